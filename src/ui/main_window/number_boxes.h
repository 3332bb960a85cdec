// The main window's boxes that take a number, each a checked number box with its caption and its
// range: a text the user typed is checked when the user leaves the box and before a command reads
// the boxes (see platform::NumberBox).
#pragma once

#include <QObject>

#include "core/main_window/number_boxes.h"

namespace avistrel::ui {

class MainWindow;

class NumberBoxes : public QObject {
    Q_OBJECT

  public:
    explicit NumberBoxes(MainWindow& window);

    // Before a command reads the boxes: false when a box holds a refused or empty text (the user has
    // been told which); the command then runs nothing.
    bool allTaken();

  private:
    MainWindow& w_;
};

}  // namespace avistrel::ui
