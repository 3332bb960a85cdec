// The dialog that deletes every file of a location chosen from the list of locations.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace avistrel {
struct DataModel;
namespace core {
class Prompter;
}
}  // namespace avistrel

namespace avistrel::ui {

class LocationDeleteDialog : public QDialog {
    Q_OBJECT

  public:
    // locations is the main window's location list; a deleted location leaves it too. Its last item,
    // which opens a calibration file elsewhere, is not a location and is not offered.
    LocationDeleteDialog(DataModel& model, core::Prompter& prompter, QComboBox* locations,
                         QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* Delete = nullptr;

    void Delete_Click();

  private:
    DataModel& model_;
    core::Prompter& prompter_;
    QComboBox* locations_;
};

}  // namespace avistrel::ui
