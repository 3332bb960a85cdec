// The enzyme top-off set-up: the enzyme added on top of every diet's least-cost formula, its dose
// per diet, and turning it off.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/diets/enzyme_top_off.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/editor_guard.h"
#include "platform/qt/grid_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace avistrel::ui {

// Works on the workspace's model; reads the main window's cost choice and shows the top-off's
// notice and button caption on it.
class EnzymeSetUpWindow : public QWidget {
    Q_OBJECT

  public:
    EnzymeSetUpWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                      QWidget* parent = nullptr);
    ~EnzymeSetUpWindow() override;

    // Shows the one set-up window of the program, loading it when it is not open yet.
    static EnzymeSetUpWindow& open(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                                   QWidget* parent);
    static EnzymeSetUpWindow* instance();

    core::EnzymeSetUp setUp;
    // Keeps the window from writing back a top-off, or limits, another window changed after it read them.
    platform::EditorGuard* guard = nullptr;
    // The number or a dose differs from what the window read.
    bool edited();

    // The entries of the window's caption table that found no control (a test requires none).
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    // The window's commands, as its controls run them.
    void OKButton_Click();
    void CancelButton_Click();
    void Check1_Click();      // All Enzymes Dosed the Same
    void Label3_Click();      // Click Here for List of Enzymes
    void TextNumber_KeyUp();  // a key released in the number box
    void GridNames_DblClick(int row);

    QLineEdit *TextNumber = nullptr, *TextName = nullptr;
    std::array<QLineEdit*, 6> TextDose{};  // diets 1..5
    QCheckBox* Check1 = nullptr;
    QPushButton *Label3 = nullptr, *OKButton = nullptr, *CancelButton = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label4 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    platform::GridView* GridNames = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void load();
    bool save();
    // The number and doses as the window read them.
    std::string loadedNumber_;
    std::array<std::string, kMaxDiet + 1> loadedDoses_;
    // The boxes into the set-up before a command, and back after it.
    void readBoxes();
    void showBoxes();
    // The main window shows the top-off as it now stands.
    void showOnMainWindow();

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
