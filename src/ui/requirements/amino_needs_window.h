// The read-only windows of the last growth run's amino acids: the daily needs by sex, and the amino
// acid that limited growth on each day.
#pragma once

#include <QDialog>
#include <QWidget>
#include <string>
#include <vector>

#include "core/grid/grid.h"
#include "core/requirements/amino_needs.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_popup.h"
#include "platform/qt/grid_view.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace avistrel::ui {

// "Calculated Amino Acid Minimums".
class AANeedsWindow : public QWidget {
    Q_OBJECT

  public:
    AANeedsWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, QWidget* parent = nullptr);
    ~AANeedsWindow() override;

    core::AANeedsView view;
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Combo1_Click(int position);

    QComboBox* Combo1 = nullptr;
    platform::GridView *GridMales = nullptr, *GridFemales = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;

  private:
    std::vector<std::string> captionMisses_;
};

// The limiting amino acid by day ("Amino Acid Values").
class LimitingAAWindow : public QDialog {
    Q_OBJECT

  public:
    LimitingAAWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                     QWidget* parent = nullptr);
    ~LimitingAAWindow() override;

    core::Grid grid{"GridAA", 2, 4, 1, 1};

    QPlainTextEdit* Text1 = nullptr;
    platform::GridView* GridAA = nullptr;
    QPushButton *OKButton = nullptr, *CancelButton = nullptr;
    platform::GridPopup* Popup1 = nullptr;  // copy, clear and paste on the grid
};

}  // namespace avistrel::ui
