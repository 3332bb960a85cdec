// The one checked number box.
#include "platform/qt/number_box.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/qt/command_dispatch.h"

namespace avistrel::platform {

namespace {

// A refusal whose message waits for the focus to move: a click that left the box was meant for the
// value the user typed, not for the one put back, so no command runs meanwhile. The box that refused
// holds the program only while it lives: a box gone before its message was told (its window closed
// first) holds nothing.
const QObject* teller = nullptr;
bool telling = false;

// A box pasted with a very long text keeps it whole until it is checked; the message tells its length
// (readNumberField does).
constexpr int kLongestText = 32767;

// What the user does elsewhere in the program is held while a typed number is refused, so that no
// command runs on the value the box took back:
// - the click or key that left a box and made it refuse its text does nothing else (the focus moves
//   before the click reaches what was clicked);
// - a menu opened with the mouse or a key, and a shortcut, take no focus from the box: its text is
//   checked first, and a refusal holds them.
class ActionGate : public QObject {
  public:
    static void install() {
        static ActionGate* gate = nullptr;
        if (gate || !QCoreApplication::instance()) return;
        gate = new ActionGate(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(gate);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (telling) return true;
                if (watched->inherits("QMenuBar")) return !focusedBoxTaken();
                break;
            case QEvent::Shortcut:
                if (telling) return true;
                return !focusedBoxTaken();
            default:
                break;
        }
        return false;
    }

  private:
    using QObject::QObject;

    static bool focusedBoxTaken() { return NumberBox::typingTaken(); }
};

}  // namespace

bool NumberBox::typingTaken() {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!edit || !edit->isModified()) return true;
    auto* box = edit->findChild<NumberBox*>(QString(), Qt::FindDirectChildrenOnly);
    return !box || box->check();
}

NumberBox::NumberBox(QLineEdit* box, const DataModel& model, core::Prompter& prompter, Rule rule,
                     InForce inForce)
    : QObject(box),
      box_(box),
      model_(model),
      prompter_(prompter),
      rule_(std::move(rule)),
      inForce_(std::move(inForce)) {
    setObjectName("NumberBox");
    box_->setMaxLength(kLongestText);
    box_->installEventFilter(this);
    ActionGate::install();
    kept_ = box_->text();
    // What the program shows in the box is the value it holds until the user types over it.
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!box_->isModified()) kept_ = text;
    });
}

std::string NumberBox::captionOf(const QLabel* label, const std::string& otherwise) {
    if (!label) return otherwise;
    QString text = label->text().trimmed();
    text.remove('&');
    while (text.endsWith(':')) text.chop(1);
    text = text.trimmed();
    // A caption's closing stop is no part of its name ("Birds per sq. meter."); an abbreviation's is
    // ("Weight, lbs.").
    if (text.endsWith('.')) {
        const QString word = text.mid(text.lastIndexOf(' ') + 1).chopped(1);
        const bool abbreviation =
            word.size() <= 3 && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
        if (!abbreviation) text.chop(1);
    }
    return text.isEmpty() ? otherwise : text.toStdString();
}

NumberBox* NumberBox::attach(QLineEdit* box, const DataModel& model, core::Prompter& prompter,
                             NumberField field, const QLabel* caption) {
    // The label may go before the box: a label gone names the box by its field.
    QPointer<QLabel> label(const_cast<QLabel*>(caption));
    return new NumberBox(box, model, prompter, [field = std::move(field), label] {
        NumberField named = field;
        named.name = captionOf(label, field.name);
        return named;
    });
}

std::string NumberBox::numberText() const {
    QString text = box_->text().trimmed();
    if (!unitMark_.isEmpty() && text.endsWith(unitMark_)) {
        text.chop(unitMark_.size());
        // The mark alone is no number: the box's own message says so.
        if (text.trimmed().isEmpty()) return box_->text().toStdString();
    }
    return text.toStdString();
}

FieldReading NumberBox::reading() const { return readNumberField(model_, rule_(), numberText()); }

std::optional<double> NumberBox::value() const { return reading().value; }

QString NumberBox::takenText() const {
    if (!box_->isModified()) return box_->text();
    const FieldReading read = reading();
    return read ? QString::fromStdString(read.text) : kept_;
}

QString NumberBox::takenText(const QLineEdit* box) {
    if (const auto* b = box->findChild<NumberBox*>(QString(), Qt::FindDirectChildrenOnly))
        return b->takenText();
    return box->text();
}

bool NumberBox::refuse(const std::string& message, bool tellLater) {
    // The value put back, and what the window does after a refusal, are one command of the user's by
    // the box's window: a window may follow the box's text in the model.
    runCommandOf(box_, [&] {
        box_->setText(kept_);  // no longer modified
        if (refused_) refused_();
    });
    if (!tellLater) {
        prompter_.message(message);
        return false;
    }
    if (!telling) {
        telling = true;
        teller = this;
        connect(this, &QObject::destroyed, [box = static_cast<const QObject*>(this)] {
            if (teller != box) return;
            teller = nullptr;
            telling = false;
        });
        QTimer::singleShot(0, this, [this, message] {
            telling = false;
            teller = nullptr;
            prompter_.message(message);
        });
    }
    return false;
}

bool NumberBox::checkTyped(bool tellLater) {
    // Only what the user typed is checked: the values the program shows are its own.
    if (!box_->isModified()) return true;
    const QString typed = box_->text();
    const FieldReading read = reading();
    if (!read) return refuse(read.message, tellLater);
    // The number written back as taken and what the program does with it are one command of the
    // user's, by the box's window.
    runCommandOf(box_, [&] {
        // A number written again plainly, or as the program shows it, keeps the unit the user
        // typed after it.
        QString taken = QString::fromStdString(read.text);
        if (shown_) {
            const std::string shown = shown_(*read.value);
            if (readNumberText(shown, numberFormatOf(model_)).value == read.value)
                taken = QString::fromStdString(shown);
        }
        if (taken.toStdString() != numberText()) {
            if (!unitMark_.isEmpty() && typed.trimmed().endsWith(unitMark_)) taken += unitMark_;
            box_->setText(taken);
        } else {
            taken = typed;
        }
        box_->setModified(false);
        kept_ = taken;
        if (taken_) taken_(*read.value);
    });
    return true;
}

bool NumberBox::check() { return checkTyped(false); }

std::vector<NumberBox*> NumberBox::boxesOf(QWidget* window) {
    std::vector<NumberBox*> boxes;
    // The window's own boxes, not those of the dialogs it owns.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (edit->window() == window->window())
            if (auto* b = edit->findChild<NumberBox*>(QString(), Qt::FindDirectChildrenOnly))
                boxes.push_back(b);
    return boxes;
}

bool NumberBox::typedTaken(QWidget* window) {
    if (telling) return false;
    for (NumberBox* b : boxesOf(window))
        if (!b->checkTyped(false)) return false;
    return true;
}

bool NumberBox::allTaken(QWidget* window) {
    if (!typedTaken(window)) return false;
    for (NumberBox* b : boxesOf(window)) {
        // A box that is a target for one choice must hold it while that choice is made; the other
        // boxes may stand empty until a command needs them (a location's calibration flock).
        if (b->inForce_ && b->inForce_() && b->box_->isVisible() && b->box_->text().trimmed().isEmpty()) {
            const FieldReading read = readNumberField(b->model_, b->rule_(), "");
            if (!read) {
                b->prompter_.message(read.message);
                return false;
            }
        }
    }
    return true;
}

bool NumberBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Coming back to the window leaves a typed text as it was typed.
            if (!box_->isModified()) kept_ = box_->text();
            break;
        case QEvent::FocusOut: {
            // Another window or a menu taking the focus is no leaving of the box: the text is checked
            // when the user leaves it in this window, or when a command reads it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) checkTyped(true);
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) checkTyped(false);
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace avistrel::platform
