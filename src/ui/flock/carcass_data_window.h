// The carcass-data window: part trees of the current and optimised runs, parts and bird value by
// age, the daily growth table, and the part-weight recalibration from actual weights.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/flock/carcass_data.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace avistrel::ui {

class CarcassDataWindow : public QWidget {
    Q_OBJECT

  public:
    // formMode: core::kCarcassTreeMode or core::kDailyGrowthMode; calibrationMode: opened by
    // "Calibrate Carcass Yield".
    CarcassDataWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, int formMode,
                      bool calibrationMode, QWidget* parent = nullptr);
    ~CarcassDataWindow() override;

    core::CarcassDataWindow data;

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Commandcal_Click();  // Adjust Values
    void Option1_Click();     // Show Info
    void Savex_Click();       // Save to File

    QTabWidget* SSTab1 = nullptr;
    platform::GridView *GridCurrCarc = nullptr, *GridOptCarc = nullptr, *GridbyAge = nullptr,
                       *GridDaily = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QPushButton *Commandcal = nullptr, *Option1 = nullptr, *Savex = nullptr;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
