// The amino-acids-not-tracked dialog: twelve boxes, one per amino acid, saved to the location.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/requirements/amino_ignore.h"
#include "core/workspace/workspace.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace avistrel::ui {

class AminoIgnoreWindow : public QWidget {
    Q_OBJECT

  public:
    AminoIgnoreWindow(core::Workspace& workspace, QWidget* parent = nullptr);

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void Command1_Click();  // Save and Close

    std::array<QCheckBox*, core::kTrackedAminoAcids> Check{};
    QLabel *Label1 = nullptr, *Label3 = nullptr;
    QPushButton* Command1 = nullptr;

  private:
    core::Workspace& workspace_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
