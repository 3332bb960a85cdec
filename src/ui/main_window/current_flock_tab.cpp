// The current-flock tab of the main window: the location list, the flock's target and results, the
// current diets, formulas and temperatures, the options under them and the commands.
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

// Builds the current-flock tab: it makes the widgets, keeps them in the window's members and lays
// them out. The form with the location, target and results is on the left, the three grids with
// their options in the middle, a column of buttons on the right and two rows of buttons beneath.
// The lists get no items here and the body connects no signal. CurrentFlockCommands does its
// wiring in its constructor through these members, so the tab must be built first; later its
// commands read the boxes into a form, run, and show the form again.
void MainWindow::buildCurrentFlockTab(QWidget* tab) {
    auto* outer = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    // The stretch of 1 gives the spare height to the form and grids; the command rows added last
    // keep their own height.
    outer->addLayout(top, 1);

    auto* form = new QGridLayout;
    form->setVerticalSpacing(3);
    AV_NAMED(Label7, QLabel, "Click on Desired Location");
    AV_NAMED(List1, QComboBox);
    // A text can be typed as well as picked, so currentText() may match no item of the list, while
    // currentIndex() can still be that of an item chosen earlier.
    List1->setEditable(true);
    // The list is as wide as the form; its longest item (the other-folder choice) shows in the
    // opened list, and does not widen the form away from the diets.
    List1->setMinimumContentsLength(14);
    List1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AV_NAMED(Text1, QLineEdit);
    // Label7 stands in the row above List1 and not beside it; the buddy ties the two together for
    // keyboard shortcuts and accessibility tools.
    Label7->setBuddy(List1);
    AV_NAMED(Label2, QLabel, "Flock Sex");
    // Read by position: the handler of comboCalibSex clamps this index to 0 to 2 before it goes
    // into FlockSex, so no choice, index -1, counts as 0.
    AV_NAMED(ComboCurrSex, QComboBox);
    AV_NAMED(Label3, QLabel, "No. of Diets");
    AV_NAMED(textCurrDiet, QLineEdit);
    AV_NAMED(ScrollCurrDiet, QScrollBar);
    AV_NAMED(Label30, QLabel, "Growth Target");
    // TargetFocusWatch compares this list's index with core::kTargetAge when the focus leaves it,
    // and may then rewrite Text6 in whole days. The items must keep the order of those constants.
    AV_NAMED(combotarget, QComboBox);
    AV_NAMED(Line1, QFrame);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    AV_NAMED(Label4, QLabel, "Flock Final Weight");
    AV_NAMED(textCurrLivewt, QLineEdit);
    // The weight unit as every weight of the program is told, whatever the language.
    AV_NAMED(Label6, QLabel, QString::fromUtf8(weightUnitLabel(model_)));
    AV_NAMED(Label34, QLabel, "Final Age");
    AV_NAMED(Text6, QLineEdit);
    AV_NAMED(Label18, QLabel, "days");
    AV_NAMED(Label5, QLabel, "Flock Feed Conversion");
    AV_NAMED(TextCurrFG, QLineEdit);
    AV_NAMED(Label20, QLabel, "Cost / Bird");
    AV_NAMED(Text8, QLineEdit);
    AV_NAMED(LabelCostperTon, QLabel, "Cost/Tonne Birds");
    AV_NAMED(TextCostperTon, QLineEdit);
    // Results of a run, shown and never typed.
    TextCurrFG->setReadOnly(true);
    Text8->setReadOnly(true);
    TextCostperTon->setReadOnly(true);
    AV_NAMED(LabelProfitperBird, QLabel, "Profit/Bird");
    AV_NAMED(TextProfitperBird, QLineEdit);
    TextProfitperBird->setReadOnly(true);
    AV_NAMED(Label35, QLabel, "Flock Size");
    AV_NAMED(TextFlockSize, QLineEdit);
    // Command14_Click() compares the index with core::kGivenCosts to decide whether the formulated
    // diets are work to save, so the order of the items matters here too.
    AV_NAMED(LPCHOICE, QComboBox);
    LPCHOICE->setMinimumContentsLength(14);
    LPCHOICE->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AV_NAMED(Label38, QLabel, "Lean Breed");
    AV_NAMED(LabelThin, QLabel, "Thinning is On");
    AV_NAMED(LabelDilution, QLabel, "Feed Dilution is On");
    AV_NAMED(LabelEnz1, QLabel, "Top Addition of Enzyme is on");
    AV_NAMED(OptionHelp1, QRadioButton, "Show Instruction");
    AV_NAMED(OptionHelp2, QRadioButton, "Show More Instructions");
    OptionHelp1->setAutoExclusive(false);
    OptionHelp2->setAutoExclusive(false);
    int r = 0;
    form->addWidget(Label7, r++, 0, 1, 3);
    form->addWidget(List1, r++, 0, 1, 3);
    form->addWidget(Text1, r++, 0, 1, 3);
    // The lists have no unit: they take the unit column too.
    form->addWidget(Label2, r, 0);
    // The label above uses r and the list r++, so both land on row 3 and the next row starts at 4.
    // Moving the increment to the label would put the list one row lower.
    form->addWidget(ComboCurrSex, r++, 1, 1, 2);
    addRow(form, r++, Label3, withSpin(textCurrDiet, spinBar(ScrollCurrDiet)));
    form->addWidget(Label30, r, 0);
    form->addWidget(combotarget, r++, 1, 1, 2);
    form->addWidget(Line1, r++, 0, 1, 3);
    // The result boxes hold numbers; the feed conversion box, which says "Run Current Calc." until a
    // calculation has run, has no unit and takes the unit's column too. The form stays narrow, so
    // that the diets and formulas beside it have the room.
    constexpr int kResultChars = 10;
    addRow(form, r++, Label4, shortBox(textCurrLivewt, kResultChars), Label6);
    addRow(form, r++, Label34, shortBox(Text6, kResultChars), Label18);
    form->addWidget(Label5, r, 0);
    Label5->setBuddy(TextCurrFG);
    form->addWidget(TextCurrFG, r++, 1, 1, 2);
    addRow(form, r++, Label20, shortBox(Text8, kResultChars));
    addRow(form, r++, LabelCostperTon, shortBox(TextCostperTon, kResultChars));
    addRow(form, r++, LabelProfitperBird, shortBox(TextProfitperBird, kResultChars));
    addRow(form, r++, Label35, shortBox(TextFlockSize, kResultChars));
    form->addWidget(LPCHOICE, r++, 0, 1, 3);
    // The breed type and the thinning note share a row.
    auto* notes = new QHBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    notes->addWidget(Label38);
    notes->addWidget(LabelThin);
    form->addLayout(notes, r++, 0, 1, 3);
    // The element type is spelled out because the list mixes QLabel and QRadioButton pointers,
    // from which a bare braced list could not deduce one type.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelDilution, LabelEnz1, OptionHelp1, OptionHelp2})
        form->addWidget(w, r++, 0, 1, 3);
    // r is now 20, one past OptionHelp2 on row 19; the empty row takes the spare height, so the
    // form stays packed at the top.
    form->setRowStretch(r, 1);
    auto* formBox = new QWidget;
    formBox->setLayout(form);
    // Maximum makes the size hint the widest the form may be. The limit follows the font and the
    // label texts, which a width in pixels would not.
    formBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    top->addWidget(formBox);

    // The diets, the formulas and the weekly temperatures side by side.
    auto* middle = new QVBoxLayout;
    // The three grids share one widget, kept in a member, so that the window can handle them as a
    // block after this function returns.
    currentGridsArea_ = new QWidget;
    auto* grids = new QHBoxLayout(currentGridsArea_);
    grids->setContentsMargins(0, 0, 0, 0);
    grids->setSpacing(3);
    AV_NAMED(GridCurrFeed, platform::GridView);
    AV_NAMED(Gridformula, platform::GridView);
    AV_NAMED(GridCurrTemp, platform::GridView);
    // The equal factors of 5 split the spare width evenly between diets and formulas; the
    // temperatures, with no factor, do not share in it.
    grids->addWidget(GridCurrFeed, 5);
    grids->addWidget(Gridformula, 5);
    grids->addWidget(GridCurrTemp);
    middle->addWidget(currentGridsArea_, 1);
    AV_NAMED(LabelRestrict, QLabel,
             "Double Click above to show Restrictions.  Light Blue Marks a value, Red at its Minimum, Dark "
             "Blue at "
             "Max");
    wrapped(LabelRestrict);
    AV_NAMED(Label36, QLabel, "Change Split Between Diet Nutrients Formulas and Weekly temperatures");
    auto* change = new QHBoxLayout;
    AV_NAMED(LabelDietChange, QLabel, "Diet Change");
    AV_NAMED(List2, QComboBox);
    AV_NAMED(LabelWorkPlot, QLabel, "Working");
    // The long hint takes the spare width of the row, and the labels and list after it keep their
    // natural size.
    change->addWidget(LabelRestrict, 1);
    change->addWidget(Label36);
    change->addWidget(LabelDietChange);
    change->addWidget(List2);
    change->addWidget(LabelWorkPlot);
    middle->addLayout(change);
    // The options under the grids.
    auto* options = new QGridLayout;
    // Check2, Check3 and Check5 are check boxes because none of them need be ticked. Nothing here
    // makes them exclusive: ratioBoxToggled() clears the other two when one is ticked.
    AV_NAMED(Check2, QCheckBox, "When Protein Changes, Ratio Amino Acids to Protein");
    AV_NAMED(Check3, QCheckBox, "When Lysine Changes, Ratio Amino Acids to it");
    AV_NAMED(Check5, QCheckBox, "When Methionine Changes, Ratio  Amino Acids to it");
    AV_NAMED(CheckColor, QCheckBox, "Show Pink Changes");
    AV_NAMED(CheckTemp, QCheckBox, "Show Temperatures");
    AV_NAMED(CheckFormula, QCheckBox, "Adjust Formula to Change Nutrients");
    AV_NAMED(Option1, QRadioButton, "Protein and Lysine Ratios");
    // Keeps Option1 independent of any other radio button under the same parent. ratioBoxToggled()
    // sets its background from Check3 and Check5.
    Option1->setAutoExclusive(false);
    options->setContentsMargins(0, 0, 0, 0);
    options->setVerticalSpacing(2);
    options->addWidget(Check2, 0, 0);
    options->addWidget(Check3, 1, 0);
    options->addWidget(Check5, 2, 0);
    options->addWidget(CheckColor, 0, 1);
    options->addWidget(CheckTemp, 1, 1);
    options->addWidget(CheckFormula, 2, 1);
    options->addWidget(Option1, 3, 1);
    // Column 2 holds nothing; it takes the spare width so that the two columns of options stay
    // together on the left.
    options->setColumnStretch(2, 1);
    middle->addLayout(options);
    top->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    AV_NAMED(Command1, QPushButton, "Current Calc.");
    AV_NAMED(Command14, QPushButton, "Run LP");
    AV_NAMED(Command15, QPushButton, "Open Diets");
    AV_NAMED(Command7, QPushButton, "Save Diets");
    AV_NAMED(Command5, QPushButton, "Use Calibration Diets");
    AV_NAMED(CommandSaveCurr, QPushButton, "Save All Current");
    AV_NAMED(Command21, QPushButton, "Select Diets from Existing Diets");
    AV_NAMED(CommandCaP, QPushButton, "Ca and aPhos");
    AV_NAMED(CommandEnzyme2, QPushButton, "Enzyme Top Off");
    AV_NAMED(Commandrequirements, QPushButton, "Change Requirements");
    AV_NAMED(commandReCalc, QPushButton, "Transfer Ingredients for Changes");
    AV_NAMED(CMDReport, QPushButton, "View Report");
    // The order here is the order on screen, top to bottom. A button made above but not listed
    // would be in no layout.
    for (QPushButton* b : {Command1, Command14, Command15, Command7, Command5, CommandSaveCurr, Command21,
                           CommandCaP, CommandEnzyme2, Commandrequirements, commandReCalc, CMDReport})
        right->addWidget(b);
    // Takes the height left under the last button, so the buttons stay together at the top and are
    // not spread down the column.
    right->addStretch(1);
    top->addLayout(right);

    auto* commands = new QGridLayout;
    AV_NAMED(cmdAA, QPushButton, "Best AAs");
    AV_NAMED(CmdAdjust, QPushButton, "Formulation by Diet");
    AV_NAMED(cmdPlotFeed1, QPushButton, "Plot Current Feed");
    AV_NAMED(CmdIng, QPushButton, "Show Ingredient Matrix");
    AV_NAMED(Command2, QPushButton, "Calculate From Formulas");
    AV_NAMED(CmdPlot1, QPushButton, "Plot Daily");
    AV_NAMED(commandShadow, QPushButton, "Shadow Prices");
    AV_NAMED(cmdPlotFeed, QPushButton, "Feed Intake Effect");
    AV_NAMED(CmdDiet1, QPushButton, "Show Nutrient Specs");
    AV_NAMED(CommandRest1, QPushButton, "Ingredient Restrictions");
    AV_NAMED(CmdKeepTrack, QPushButton, "Keep Track");
    AV_NAMED(CMDPrintForm, QPushButton, "Print Formulas");
    QPushButton* cmds[] = {cmdAA,    CmdAdjust,    cmdPlotFeed1, CmdIng,        Command2,    CmdPlot1,
                           CmdDiet1, CommandRest1, CmdKeepTrack, commandShadow, cmdPlotFeed, CMDPrintForm};
    // Six to a row: i / 6 is the row and i % 6 the column, so CommandRest1 at index 7 goes to row
    // 1, column 1. The bound 12 must match the length of cmds.
    for (int i = 0; i < 12; ++i) commands->addWidget(cmds[i], i / 6, i % 6);
    outer->addLayout(commands);
}

}  // namespace avistrel::ui
