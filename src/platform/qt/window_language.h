// A window that follows the language: its caption tables, its title and the texts it composes itself
// are applied when it is made and again, once, whenever the language menu changes the language
// (announceLanguageChange). Qt's own LanguageChange events, which reach a window several times over
// (from each translator installed or removed, and through each window above it), are left to Qt's
// own widgets. Only words change: what the user typed in a box,
// the choices, and what is enabled, checked or hidden stay as they are.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/data/caption_table.h"

class QEvent;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace avistrel {
struct DataModel;
}

namespace avistrel::platform {

class WindowLanguage : public QObject {
  public:
    // Follows the language of m for window (which owns this object); every entry of the tables that
    // finds no control is written to misses each time they are applied.
    WindowLanguage(QWidget& window, const DataModel& m, std::vector<std::string>& misses);
    // The same for a window that keeps no list of its own: misses() holds them.
    WindowLanguage(QWidget& window, const DataModel& m);
    ~WindowLanguage() override;

    // A caption table from the language table; tabs takes its Tab entries.
    WindowLanguage& captions(const std::vector<core::Caption>& table, QTabWidget* tabs = nullptr);
    // A caption table that reads the same in every language (names, units, signs).
    WindowLanguage& captions(const std::vector<core::FixedCaption>& table);
    // The window's title: a language text.
    WindowLanguage& title(int text);
    // Texts the window composes itself (a caption that tells its state, a title with a name in
    // it): run after the tables on every change of language.
    WindowLanguage& retranslate(std::function<void()> hook);

    // Applies the tables, the title and the hook; a window calls it once when built.
    void apply();

    // Text n of the language in force.
    QString text(int n) const;
    const std::vector<std::string>& misses() const { return misses_; }
    // How many times the texts were applied: once when made, once for each change of language.
    int applied() const { return applied_; }

  private:
    struct Table {
        const std::vector<core::Caption>* texts = nullptr;
        const std::vector<core::FixedCaption>* fixed = nullptr;
        QPointer<QTabWidget> tabs;
    };
    QWidget& window_;
    const DataModel& model_;
    std::vector<std::string> ownMisses_;
    std::vector<std::string>& misses_;
    std::vector<Table> tables_;
    int title_ = -1;
    int applied_ = 0;
    std::vector<std::function<void()>> hooks_;
    // What each text box was last given by a table, to tell it from what the user typed since.
    std::vector<std::pair<QPointer<QLineEdit>, QString>> boxTexts_;
};

// Makes window follow the language of m (the helper belongs to the window):
//     platform::followLanguage(*this, workspace.model(), captionMisses_)
//         .captions(core::nutrientEditorCaptions()).title(kTextDietNutrientRestrictions).apply();
WindowLanguage& followLanguage(QWidget& window, const DataModel& m, std::vector<std::string>& misses);
WindowLanguage& followLanguage(QWidget& window, const DataModel& m);

// Tells every window of the program that the language changed: each follower applies its texts once.
void announceLanguageChange();

}  // namespace avistrel::platform
