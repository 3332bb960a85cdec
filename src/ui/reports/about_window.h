// The About window: the program's name and version, closed by its OK button.
#pragma once

#include <QDialog>

#include "core/data/data_model.h"

class QLabel;
class QPushButton;

namespace avistrel::ui {

class AboutWindow : public QDialog {
    Q_OBJECT

  public:
    explicit AboutWindow(const DataModel& model, QWidget* parent = nullptr);

    void cmdOK_Click();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
};

}  // namespace avistrel::ui
