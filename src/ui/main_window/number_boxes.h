// The main window's boxes that take a number, held to their ranges: a text the user typed is checked
// when the user leaves the box (another control clicked, Tab, Return) and before a command reads
// the boxes. A refused text is told once, naming the box by its caption and the range, and the box
// takes back the value it had when the user entered it; the focus stays where the user put it.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

#include "core/main_window/number_boxes.h"

class QLabel;
class QLineEdit;

namespace avistrel::ui {

class MainWindow;

class NumberBoxes : public QObject {
    Q_OBJECT

  public:
    // Installs itself on the boxes; made after the window's other command objects, so that it sees a
    // box's leaving before their handlers read the box.
    explicit NumberBoxes(MainWindow& window);

    // Before a command reads the boxes: every box holding a typed text not yet checked is checked
    // now. False when one is refused (the user has been told and the box shows its old value), or
    // when a box just left was refused and its message is still to come; the command then does not
    // run.
    bool allTaken();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Box {
        QLineEdit* box;
        QLabel* caption;
        const char* english;  // the caption where the label shows none
        core::MainNumberBox rule;
    };
    // Checks the box's typed text, if any; on refusal puts the old value back and tells the user,
    // at once or, when the user is leaving the box, once the focus has moved.
    bool check(const Box& b, bool tellLater);
    // The box is read as a number now (the age box only while the age is the target).
    bool inForce(const Box& b) const;

    MainWindow& w_;
    std::vector<Box> boxes_;
    QHash<const QLineEdit*, QString> kept_;  // each box's value when the user entered it
    bool telling_ = false;                   // a refusal waits to be told
};

}  // namespace avistrel::ui
