// The farm-level feed dilution window: the diluting ingredient, dilution on or off and the per-diet
// table, saved to the location.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/requirements/dilution.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/typed_data_guard.h"
#include "platform/qt/grid_popup.h"
#include "platform/qt/grid_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace avistrel::ui {

class DilutionWindow : public QWidget {
    Q_OBJECT

  public:
    // Asks before the window closes with typed data not yet saved.
    platform::TypedDataGuard* typedData = nullptr;
    DilutionWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent = nullptr);
    ~DilutionWindow() override;

    core::DilutionDialog dialog;
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Combo1_Click(int position);
    void Text1_Change(const QString& text);
    void Option_Click(bool on);
    void Command1_Click();  // apply and close

    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    platform::GridView* GridDilution = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    platform::GridPopup* Popup1 = nullptr;  // copy, clear and paste on the grid

  private:
    void showOption();

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
    bool filling_ = false;
};

}  // namespace avistrel::ui
