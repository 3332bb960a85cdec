// The one checked number box: a helper attached to a QLineEdit that holds what the user types to the
// box's rule (its caption and its range from the table of value ranges), in the number format in
// force. Every window's boxes that take a number are made with it, and every command reads them
// through it.
//
//   auto* size = new platform::NumberBox(TextFlockSize, model, prompter,
//                                        [&] { return namedRange(ValueRange::FlockSize, "Flock Size"); });
//   ...
//   if (!platform::NumberBox::allTaken(this)) return;   // a command: runs nothing on a refusal
//
// A typed text is checked when the user leaves the box (Tab, Return, a click elsewhere in the window)
// and before a command reads it. A refused text is told once, naming the box and its range in the
// language chosen and showing the text cut short, and the box takes back the value it held; the
// focus stays where the user put it. A number taken is written back at once as taken, plainly with
// the decimal separator in force ("12,500" becomes "12500", "2.50" becomes "2.5"), or as the program
// shows that value where the box says how (showTakenAs: "2.4" becomes "2.400" in a weight box).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/prompter.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace avistrel::platform {

class NumberBox : public QObject {
    Q_OBJECT

  public:
    // The box's rule now: its caption as the window shows it and its range in the user's units.
    using Rule = std::function<NumberField()>;
    // Whether the box is read as a number now (a result box that is a target only for one choice).
    using InForce = std::function<bool()>;

    NumberBox(QLineEdit* box, const DataModel& model, core::Prompter& prompter, Rule rule,
              InForce inForce = {});

    // A box whose range does not change while it is shown, named by its label's text as the label
    // shows it now (the language chosen), or by the field's name without a label.
    static NumberBox* attach(QLineEdit* box, const DataModel& model, core::Prompter& prompter,
                             NumberField field, const QLabel* caption = nullptr);
    // A label's text as a box's name: without its access key and its colon.
    static std::string captionOf(const QLabel* label, const std::string& otherwise);

    QLineEdit* box() const { return box_; }

    // Checks a typed text now: true when the box holds a number of its range, or nothing typed since
    // it was last taken (or it is not in force). Otherwise the box shows again the value it held,
    // the user is told at once, and false.
    bool check();
    // The box's value; none when its text is no number of its range.
    std::optional<double> value() const;
    // The text a command may read: the box's text once taken; while a typed text waits to be
    // checked, that text as the box would take it, or the value the box held when it would refuse
    // it (the user is told when the box is left or a command checks it).
    QString takenText() const;
    // The same for any box: its number box's taken text, or its text when it is no number box.
    static QString takenText(const QLineEdit* box);
    // Called after a refusal has put the old value back (a window that follows its boxes).
    void onRefused(std::function<void()> refused) { refused_ = std::move(refused); }
    // Called with the value once a typed text is taken (a window that applies a box as it is left).
    void onTaken(std::function<void(double)> taken) { taken_ = std::move(taken); }
    // A unit the box shows after its number (the inch mark of a margin, "%" of a dose): typed or
    // shown after the number, with blanks before it or not, it is no part of the number.
    void setUnitMark(QString mark) { unitMark_ = std::move(mark); }
    // How the program shows a value in this box (its digits, the decimal separator in force): a
    // number taken is written back so, as a start or a run would show it, wherever that text reads
    // back as the same number; otherwise plainly.
    void showTakenAs(std::function<std::string(double)> shown) { shown_ = std::move(shown); }

    // Before a command reads a window's boxes: every number box in `window` is checked, and an
    // empty target box (one with an InForce rule, in force and shown) is refused too. False, after
    // telling the first refusal, when one is refused or a refusal is still to be told; the command
    // then runs nothing.
    static bool allTaken(QWidget* window);
    // The same for a command that needs no target (opening or saving diets): every typed text is
    // checked, and an empty box is left to the command that needs it.
    static bool typedTaken(QWidget* window);
    // The box the user is typing in, in any window, takes its text or refuses it now (the user is
    // told); false on a refusal. A command of the whole program (a menu's) runs only after it.
    static bool typingTaken();
    // Every number box of the window, in the order they were made.
    static std::vector<NumberBox*> boxesOf(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // tellLater: the user is leaving the box, and the message waits until the focus has moved.
    bool checkTyped(bool tellLater);
    bool refuse(const std::string& message, bool tellLater);
    // The box's text without its unit mark, and the reading of it.
    std::string numberText() const;
    FieldReading reading() const;

    QLineEdit* box_;
    const DataModel& model_;
    core::Prompter& prompter_;
    Rule rule_;
    InForce inForce_;
    std::function<void()> refused_;
    std::function<void(double)> taken_;
    std::function<std::string(double)> shown_;
    QString unitMark_;
    QString kept_;  // the value the box held when the user entered it
};

}  // namespace avistrel::platform
