// The main window's number boxes held to their ranges.
#include "ui/main_window/number_boxes.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "core/data/number_field.h"
#include "core/workspace/main_form.h"
#include "ui/main_window/box_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

namespace {

// The box's caption as its label shows it, or its English caption where the label is empty.
std::string captionOf(const QLabel* label, const char* english) {
    QString text = label->text().trimmed();
    text.remove('&');
    while (text.endsWith(':')) text.chop(1);
    text = text.trimmed();
    return text.isEmpty() ? std::string(english) : text.toStdString();
}

}  // namespace

NumberBoxes::NumberBoxes(MainWindow& window) : QObject(&window), w_(window) {
    setObjectName("NumberBoxes");
    using core::MainNumberBox;
    boxes_ = {
        {w_.Text3, w_.Label1, "Flock Weight", MainNumberBox::CalibWeight},
        {w_.Text4, w_.Label11, "Flock Feed Conversion", MainNumberBox::CalibFeedGain},
        {w_.Text5, w_.Label17, "Average Flock Age, Days", MainNumberBox::CalibAge},
        {w_.TextCalibDiet, w_.Label16, "Number of Diets", MainNumberBox::CalibDiets},
        {w_.textCurrDiet, w_.Label3, "Number of Diets", MainNumberBox::CurrDiets},
        {w_.textCurrLivewt, w_.Label4, "Flock Final Weight", MainNumberBox::CurrWeight},
        {w_.Text6, w_.Label34, "Final Age", MainNumberBox::CurrAge},
        {w_.TextFlockSize, w_.Label35, "Flock Size", MainNumberBox::FlockSize},
        {w_.Text9, w_.Label23, "Final Live Weight", MainNumberBox::OptWeight},
        {w_.TextOptDiet, w_.Label21, "Number of Diets", MainNumberBox::OptDiets},
        {w_.TextTestWt, w_.Label4_1, "Flock Final Weight", MainNumberBox::TestWeight},
        {w_.TextTestKvo, w_.Label27, "Flock Feed Conversion", MainNumberBox::TestFeedGain},
        {w_.TextTestAge, w_.Label28, "Final Age", MainNumberBox::TestAge},
    };
    for (const Box& b : boxes_) {
        b.box->installEventFilter(this);
        kept_.insert(b.box, b.box->text());
    }
}

bool NumberBoxes::inForce(const Box& b) const {
    return b.rule != core::MainNumberBox::CurrAge || w_.combotarget->currentIndex() == core::kTargetAge;
}

bool NumberBoxes::check(const Box& b, bool tellLater) {
    // Only what the user typed is checked: the values the program shows are its own.
    if (!b.box->isModified() || !inForce(b)) return true;
    const QString typed = b.box->text();
    const FieldReading read = readNumberField(
        w_.model(), core::mainNumberBoxField(w_.model(), b.rule, captionOf(b.caption, b.english)), typed.toStdString());
    if (read) {
        b.box->setModified(false);
        kept_.insert(b.box, typed);
        return true;
    }
    b.box->setText(kept_.value(b.box));  // no longer modified
    if (b.rule == core::MainNumberBox::CalibWeight || b.rule == core::MainNumberBox::CalibFeedGain ||
        b.rule == core::MainNumberBox::CalibAge)
        w_.boxCommands->calibgo();
    if (!tellLater) {
        w_.prompter().message(read.message);
        return false;
    }
    // The message waits until the focus has gone where the user sent it, and is told once; the box
    // is not entered again, so leaving anything else asks nothing.
    if (!telling_) {
        telling_ = true;
        QTimer::singleShot(0, this, [this, message = read.message] {
            telling_ = false;
            w_.prompter().message(message);
        });
    }
    return false;
}

bool NumberBoxes::allTaken() {
    // A box left with a refused text whose message is still to come: the click that left it was
    // meant for the value the user typed, not for the one put back, so it runs nothing.
    if (telling_) return false;
    for (const Box& b : boxes_)
        if (!check(b, false)) return false;
    return true;
}

bool NumberBoxes::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    for (const Box& b : boxes_) {
        if (b.box != watched) continue;
        if (type == QEvent::FocusIn) {
            // Coming back to the window leaves a typed text as it was typed.
            if (!b.box->isModified()) kept_.insert(b.box, b.box->text());
        } else if (type == QEvent::FocusOut) {
            // Another window or a menu taking the focus is no leaving of the box: the text is checked
            // when the user leaves it in this window, or when a command reads it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) check(b, true);
        } else {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) check(b, false);
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace avistrel::ui
