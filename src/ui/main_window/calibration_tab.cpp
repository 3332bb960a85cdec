// The calibration tab of the main window: the calibration flock's boxes, its diets, temperatures and
// calibration numbers, and its buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QVBoxLayout>

#include "core/data/units.h"
#include "platform/qt/qt_helpers.h"
#include "ui/main_window/form_layout.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

using namespace form;

// Builds the calibration tab: it makes the widgets, leaves each in the window's member of that
// name and sets them out in nested layouts on the tab it is given. The form, the diet grid, the
// temperatures and the calibration numbers stand side by side above two rows of buttons. The body
// connects no signal and fills in no values; the command classes reach the widgets through the
// window. It must therefore run before CurrentFlockCommands is constructed, whose wire() uses
// Command6 and comboCalibSex from this tab.
void MainWindow::buildCalibrationTab(QWidget* tab) {
    auto* outer = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);

    auto* form = new QGridLayout;
    AV_NAMED(Label8, QLabel, "Location Name");
    AV_NAMED(TextBox2, QLineEdit);
    AV_NAMED(Label9, QLabel, "Flock Sex");
    AV_NAMED(comboCalibSex, QComboBox);
    AV_NAMED(Label1, QLabel, "Flock Weight");
    AV_NAMED(Text3, QLineEdit);
    // The weight unit as every weight of the program is told, whatever the language.
    AV_NAMED(Label10, QLabel, QString::fromUtf8(weightUnitLabel(model_)));
    AV_NAMED(Label11, QLabel, "Flock Feed Conversion");
    AV_NAMED(Text4, QLineEdit);
    AV_NAMED(Label17, QLabel, "Average Flock Age, Days");
    AV_NAMED(Text5, QLineEdit);
    AV_NAMED(Label12, QLabel, "days");
    AV_NAMED(Label15, QLabel, "Computed Feed Conversion");
    AV_NAMED(Text7, QLineEdit);
    AV_NAMED(TextFinalAge, QLineEdit);
    // What the calibration found, shown and never typed.
    Text7->setReadOnly(true);
    // Read-only and not disabled: code can still set the text, and the user can select it or
    // double-click it, which TextFinalAge_DblClick() answers.
    TextFinalAge->setReadOnly(true);
    AV_NAMED(Label16, QLabel, "No. of Diets");
    AV_NAMED(TextCalibDiet, QLineEdit);
    AV_NAMED(ScrollCalibDiet, QScrollBar);
    int r = 0;
    addRow(form, r++, Label8, TextBox2);
    addRow(form, r++, Label9, comboCalibSex);
    addRow(form, r++, Label1, shortBox(Text3), Label10);
    addRow(form, r++, Label11, shortBox(Text4));
    addRow(form, r++, Label17, shortBox(Text5), Label12);
    addRow(form, r++, Label15, shortBox(Text7));
    form->addWidget(shortBox(TextFinalAge), r++, 1);
    addRow(form, r++, Label16, withSpin(TextCalibDiet, spinBar(ScrollCalibDiet)));
    AV_NAMED(Option2, QRadioButton, "Select Diets from Current Diets");
    AV_NAMED(OptionHelp, QRadioButton, "Show Instructions");
    // Radio buttons with the same parent exclude each other by default, and the one that is on
    // cannot be clicked off. Without that, these two are independent and a second click clears
    // either.
    OptionHelp->setAutoExclusive(false);
    Option2->setAutoExclusive(false);
    form->addWidget(Option2, r++, 0, 1, 3);
    form->addWidget(OptionHelp, r++, 0, 1, 3);
    AV_NAMED(LabelCalibDilut, QLabel, "Feed Dilution is On");
    AV_NAMED(LabelCalibTHIN, QLabel, "Thinning is ON");
    AV_NAMED(Label32, QLabel, "Working");
    AV_NAMED(Label39, QLabel,
             "Calibration not normal.  Diets appear to give better growth than Protein supports.");
    wrapped(Label39);
    form->addWidget(LabelCalibDilut, r++, 0, 1, 3);
    form->addWidget(LabelCalibTHIN, r++, 0, 1, 3);
    form->addWidget(Label32, r++, 0, 1, 3);
    form->addWidget(Label39, r++, 0, 1, 3);
    // What the last Run Calibration came to: accepted, or why not.
    AV_NAMED(LabelCalibVerdict, QLabel);
    wrapped(LabelCalibVerdict);
    // Hidden explicitly, so that showing the tab does not bring up the empty label; whatever sets
    // a verdict must also show it. While hidden it takes no height in the form.
    LabelCalibVerdict->setVisible(false);
    form->addWidget(LabelCalibVerdict, r++, 0, 1, 3);
    // After the last r++ r is 15, one past the verdict's row 14. That empty row takes the spare
    // height and keeps the others together at the top.
    form->setRowStretch(r, 1);
    // A layout has no maximum width, so the form gets a widget of its own to carry the limit;
    // setLayout() makes that widget the parent of what the form holds.
    auto* formBox = new QWidget;
    formBox->setLayout(form);
    formBox->setMaximumWidth(330);
    top->addWidget(formBox);

    auto* middle = new QVBoxLayout;
    AV_NAMED(GridCalibFeed, platform::GridView);
    AV_NAMED(Label13, QLabel, "Enter a value of Zero for Amino Acids to be considered non-limiting.");
    wrapped(Label13);
    middle->addWidget(GridCalibFeed, 1);
    middle->addWidget(Label13);
    // The only item of the row with a stretch factor, so the diet grid gets the spare width of a
    // wider window.
    top->addLayout(middle, 3);

    auto* right = new QVBoxLayout;
    AV_NAMED(gridCalibTemp, platform::GridView);
    gridCalibTemp->setMinimumWidth(150);
    gridCalibTemp->setMaximumWidth(200);
    AV_NAMED(
        Label14, QLabel,
        "A value of Zero is Replaced by the Standard Temperature.  Calibration is done to over 70 days to "
        "capture the Breed Growth Curve.  Temperatures entered beyond 4 weeks will be extended to 15.");
    wrapped(Label14)->setMaximumWidth(200);
    AV_NAMED(GridCalibNo, platform::GridView);
    // A twip is 1/1440 inch, so 3500 of them are about 2.43 inches; the limit is set in pixels,
    // hence the conversion.
    GridCalibNo->setMaximumWidth(platform::gridTwipsToPixels(3500, GridCalibNo));
    right->addWidget(gridCalibTemp, 1);
    right->addWidget(Label14);
    top->addLayout(right);
    top->addWidget(GridCalibNo);

    auto* buttons = new QGridLayout;
    AV_NAMED(Command4, QPushButton, "Run Calibration");
    AV_NAMED(CommandSave, QPushButton, "Save Calibration");
    AV_NAMED(CommandSAveNew, QPushButton, "Save without Calibration");
    AV_NAMED(Command6, QPushButton, "Save Calibration Diets");
    AV_NAMED(Command8, QPushButton, "View Calibration Nos.");
    AV_NAMED(CmdCalibReload, QPushButton, "Load Existing Calib. Values");
    AV_NAMED(CommandCalibWts, QPushButton, "Calibrate with Weights");
    AV_NAMED(CommandMaleFem, QPushButton, "We Have Male and Female Final Wts.");
    AV_NAMED(CommandCarcYield, QPushButton, "Calibrate Carcass Yield");
    AV_NAMED(CommandCalibNo, QPushButton, "Edit Calibration Nos.");
    QPushButton* row0[] = {Command4, CommandSave, CommandSAveNew, Command6, CommandCarcYield};
    QPushButton* row1[] = {Command8, CmdCalibReload, CommandCalibWts, CommandMaleFem, CommandCalibNo};
    // The bound 5 is the length of both arrays: a button added to a row needs the bound changed
    // too.
    for (int i = 0; i < 5; ++i) buttons->addWidget(row0[i], 0, i);
    for (int i = 0; i < 5; ++i) buttons->addWidget(row1[i], 1, i);
    outer->addLayout(buttons);
}

}  // namespace avistrel::ui
