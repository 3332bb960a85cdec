// A window's caption tables applied again on every change of language.
#include "platform/qt/window_language.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWidget>
#include <vector>

#include "core/data/language.h"
#include "platform/qt/captions.h"
#include "platform/qt/editor_guard.h"
#include "platform/qt/qt_helpers.h"

namespace avistrel::platform {

namespace {

// Every window's follower alive, in the order they were made: the language menu tells each once.
std::vector<WindowLanguage*>& followers() {
    static std::vector<WindowLanguage*> all;
    return all;
}

}  // namespace

WindowLanguage::WindowLanguage(QWidget& window, const DataModel& m, std::vector<std::string>& misses)
    : QObject(&window), window_(window), model_(m), misses_(misses) {
    setObjectName(QStringLiteral("windowLanguage"));
    followers().push_back(this);
}

WindowLanguage::~WindowLanguage() { std::erase(followers(), this); }

WindowLanguage::WindowLanguage(QWidget& window, const DataModel& m) : WindowLanguage(window, m, ownMisses_) {}

WindowLanguage& WindowLanguage::captions(const std::vector<core::Caption>& table, QTabWidget* tabs) {
    tables_.push_back({&table, nullptr, tabs});
    return *this;
}

WindowLanguage& WindowLanguage::captions(const std::vector<core::FixedCaption>& table) {
    tables_.push_back({nullptr, &table, nullptr});
    return *this;
}

WindowLanguage& WindowLanguage::title(int text) {
    title_ = text;
    return *this;
}

WindowLanguage& WindowLanguage::retranslate(std::function<void()> hook) {
    hooks_.push_back(std::move(hook));
    return *this;
}

QString WindowLanguage::text(int n) const { return qs(langText(model_, n)); }

void WindowLanguage::apply() {
    ++applied_;
    misses_.clear();
    for (const Table& t : tables_) {
        std::vector<std::string> missed;
        if (t.fixed) {
            missed = applyCaptions(window_, *t.fixed);
        } else {
            // A text box keeps what the user typed: only a box that still shows the table's text
            // takes the text of the language chosen.
            std::vector<std::pair<QLineEdit*, QString>> typed;
            for (const core::Caption& c : *t.texts) {
                if (c.target != core::CaptionTarget::Text) continue;
                auto* box = window_.findChild<QLineEdit*>(c.control);
                if (!box) continue;
                for (const auto& [given, was] : boxTexts_)
                    if (given == box && box->text() != was) typed.emplace_back(box, box->text());
            }
            missed = applyCaptions(window_, t.tabs, *t.texts, [this](int n) { return text(n); });
            for (const core::Caption& c : *t.texts) {
                if (c.target != core::CaptionTarget::Text) continue;
                auto* box = window_.findChild<QLineEdit*>(c.control);
                if (!box) continue;
                bool known = false;
                for (auto& [given, was] : boxTexts_)
                    if (given == box) {
                        was = box->text();
                        known = true;
                    }
                if (!known) boxTexts_.emplace_back(box, box->text());
            }
            for (auto& [box, kept] : typed) {
                const QSignalBlocker quiet(box);
                box->setText(kept);
            }
        }
        misses_.insert(misses_.end(), missed.begin(), missed.end());
    }
    if (title_ >= 0) {
        // A window that guards what it edits shows its title with the location's name.
        EditorGuard* guard = nullptr;
        for (QObject* child : window_.children())
            if (!guard) guard = dynamic_cast<EditorGuard*>(child);
        if (guard)
            guard->setTitleBase(text(title_).toStdString());
        else
            window_.setWindowTitle(text(title_));
    }
    for (const auto& hook : hooks_) hook();
}

WindowLanguage& followLanguage(QWidget& window, const DataModel& m, std::vector<std::string>& misses) {
    return *new WindowLanguage(window, m, misses);
}

WindowLanguage& followLanguage(QWidget& window, const DataModel& m) { return *new WindowLanguage(window, m); }

void announceLanguageChange() {
    // A follower may make or end others while it applies its texts: those alive now are told, each
    // once.
    std::vector<QPointer<WindowLanguage>> now;
    now.reserve(followers().size());
    for (WindowLanguage* f : followers()) now.emplace_back(f);
    for (const QPointer<WindowLanguage>& f : now)
        if (f) f->apply();
}

}  // namespace avistrel::platform
