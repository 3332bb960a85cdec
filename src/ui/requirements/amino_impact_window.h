// The amino-acid impact study window: the study runs as it opens, then shows the lowest-cost
// minimums and the impact of 10 % more of each amino acid on two tabs.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/requirements/amino_impact.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace avistrel::ui {

class AminoImpactWindow : public QWidget {
    Q_OBJECT

  public:
    AminoImpactWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                      QWidget* parent = nullptr);
    ~AminoImpactWindow() override;

    core::AminoImpact study;
    core::ImpactStart started = core::ImpactStart::NoCurrentCalc;
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Command1_Click();  // Transfer Highlighted Diet
    void GridAAMin_DblClick(int row, int col);

    QTabWidget* SSTab1 = nullptr;
    platform::GridView *GridAAMin = nullptr, *Grid1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton* Command1 = nullptr;

  private:
    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
