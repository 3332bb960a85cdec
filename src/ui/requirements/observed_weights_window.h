// The observed-weights dialog: a flock's live weights by age, for the mixed flock, males and
// females, kept in the model for the calibration fit to follow.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/grid/grid.h"
#include "core/requirements/observed_weights.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/typed_data_guard.h"
#include "platform/qt/grid_popup.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QPushButton;

namespace avistrel::ui {

// Takes the model and the clipboard from the workspace; hands the user back to the main window
// through core::MainWindowAccess when the weights are saved.
class ObservedWeightsWindow : public QWidget {
    Q_OBJECT

  public:
    // Asks before the window closes with typed data not yet saved.
    platform::TypedDataGuard* typedData = nullptr;
    ObservedWeightsWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                          QWidget* parent = nullptr);
    ~ObservedWeightsWindow() override;

    // Row 0 the headings, rows 1.. the observations: age, mixed flock, males, females.
    core::Grid Grid1{"CalibWtsGrid1", core::kMaxObservations + 1, 5, 1, 0};

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Command1_Click();  // Save and Return
    // A key typed into the grid: V pastes, C copies the selection, with or without Ctrl.
    void Grid1_KeyDown(int key, int shift);

    QLabel* Label1 = nullptr;
    platform::GridView* Grid1View = nullptr;
    QPushButton* Command1 = nullptr;
    platform::GridPopup* Popup1 = nullptr;  // copy, clear and paste on the grid

  private:
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
