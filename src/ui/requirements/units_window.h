// The units, breeds and amino-acid basis dialog ("Set Location Values Here").
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/requirements/units_breeds.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/editor_guard.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace avistrel::ui {

// Edits the units, the amino-acid basis, the breeds and the breed type of the data model; sets the
// main window's weight and breed-type captions. importedLocation: opened for a location the
// database import has just made.
class UnitsWindow : public QWidget {
    Q_OBJECT

  public:
    UnitsWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow, bool importedLocation,
                QWidget* parent = nullptr);

    core::UnitsDialog dialog;
    // Keeps the dialog from writing back units another window or location changed after it read them.
    platform::EditorGuard* guard = nullptr;
    bool edited() const { return !(dialog == loaded_); }

    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    void ComboMales_Click(int position);
    void ComboFemales_Click(int position);
    void CheckMales_Click(bool ticked);
    void Checkfemales_Click(bool ticked);
    void Option2_Click(bool traditional);
    void OKButton_Click();

    QLabel *Label1 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    // Under the weight list: that the location's weights are not converted to the unit chosen.
    QLabel* LabelWeightNote = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QComboBox *ComboMales = nullptr, *ComboFemales = nullptr;
    QCheckBox *CheckMales = nullptr, *Checkfemales = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton* OKButton = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The dialog's state into the controls.
    void showDialog();
    void showWeightNote();
    void load();
    bool save();

    core::UnitsDialog loaded_;
    bool importedLocation_ = false;

    core::Workspace& workspace_;
    core::MainWindowAccess& mainWindow_;
    std::vector<std::string> captionMisses_;
};

}  // namespace avistrel::ui
