// The optimisation tab of the main window: the optimisation table, its boxes, options and commands.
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
#include <QVBoxLayout>

#include "platform/qt/qt_helpers.h"
#include "ui/main_window/form_layout.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

using namespace form;

// Builds the optimisation tab in two columns, the grid with its labels on the left and the boxes,
// options, buttons and notes on the right, sharing the width three to two. It only creates,
// captions and places the widgets; what a click does is connected elsewhere.
// TestIngredientCommands, for one, takes cmdDilution, Command16 and CommandEnzymeRun from the
// window in its constructor, so this must have run before that object is made.
void MainWindow::buildOptimisationTab(QWidget* tab) {
    auto* outer = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    AV_NAMED(Label31, QLabel, "Uncheck the Optimize Box to Fix at the Current Value");
    AV_NAMED(GridOpt, platform::GridView);
    AV_NAMED(Label33, QLabel, "Enter Diet Restrictions for Least Cost Content");
    AV_NAMED(Label43, QLabel, "To Optimize Feed Weights Only, Click Here");
    left->addWidget(Label31);
    // With the only stretch in the column, the grid takes the spare height and the labels keep
    // their own.
    left->addWidget(GridOpt, 1);
    left->addWidget(Label33);
    left->addWidget(Label43);
    outer->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    AV_NAMED(Label23, QLabel, "Target Wt.");
    AV_NAMED(Text9, QLineEdit);
    AV_NAMED(Label22, QLabel, "Location Name");
    AV_NAMED(Text2, QLineEdit);
    AV_NAMED(Label21, QLabel, "No. of Diets");
    AV_NAMED(TextOptDiet, QLineEdit);
    AV_NAMED(ScrollOptDiet, QScrollBar);
    addRow(form, 0, Label23, shortBox(Text9));
    addRow(form, 1, Label22, Text2);
    addRow(form, 2, Label21, withSpin(TextOptDiet, spinBar(ScrollOptDiet)));
    right->addLayout(form);
    AV_NAMED(Check1, QCheckBox, "Fix Carcass Composition");
    AV_NAMED(Check4, QCheckBox, "Optimize to Total Energy");
    AV_NAMED(CheckAge, QCheckBox, "Set Limits on Age or Withdrawal Time");
    AV_NAMED(CheckCarc, QCheckBox, "Reset Carcass Values");
    AV_NAMED(Checkkvo, QCheckBox, "Set Kestovarn");
    AV_NAMED(CheckAA, QCheckBox, "Optimize Amino Acids");
    // The order in this list is the order down the screen.
    for (QCheckBox* c : {Check1, Check4, CheckAge, CheckCarc, Checkkvo, CheckAA}) right->addWidget(c);
    auto* buttons = new QGridLayout;
    AV_NAMED(CommandOpt, QPushButton, "Run Optimization");
    AV_NAMED(Command9, QPushButton, "View Optimization");
    AV_NAMED(Command12, QPushButton, "Transfer Diets from Current");
    AV_NAMED(Command13, QPushButton, "Recalculate Min and Max");
    AV_NAMED(Command10, QPushButton, "Save Opt Input File");
    AV_NAMED(Command11, QPushButton, "Open Opt Files");
    AV_NAMED(Command17, QPushButton, "Save Optimum Diets");
    AV_NAMED(CmdTrans, QPushButton, "Transfer Opt to Current");
    AV_NAMED(Command3, QPushButton, "Create Batch File");
    AV_NAMED(cmdDilution, QPushButton, "Diet Dilution");
    AV_NAMED(Command16, QPushButton, "Enzyme Analysis");
    AV_NAMED(CommandEnzymeRun, QPushButton, "Run Enzyme Analysis");
    AV_NAMED(CMDDiet2, QPushButton, "Show Least Cost Info");
    QPushButton* b[] = {CommandOpt, Command9, Command12,   Command13, Command10,        Command11, Command17,
                        CmdTrans,   Command3, cmdDilution, Command16, CommandEnzymeRun, CMDDiet2};
    // Fills two columns row by row: i = 5 puts Command11 in row 2, column 1, and i = 12 leaves
    // CMDDiet2 alone in row 6. The bound is written by hand and has to change with the array,
    // since a button beyond it would get no place in the layout.
    for (int i = 0; i < 13; ++i) buttons->addWidget(b[i], i / 2, i % 2);
    right->addLayout(buttons);
    AV_NAMED(OptionHelp3, QRadioButton, "Show Instructions");
    // An auto-exclusive radio button cannot be unchecked by clicking it again; without this the
    // instructions option could be turned on but not off.
    OptionHelp3->setAutoExclusive(false);
    AV_NAMED(Label37, QLabel, "Enzyme");
    AV_NAMED(Labelworking, QLabel, "WORKING");
    AV_NAMED(LabelDiluteOpt, QLabel, "Feed Dilution is On");
    AV_NAMED(LblOptThin, QLabel, "Thinning is On");
    AV_NAMED(LblOptThin1, QLabel, "Will Optimize to Lowest Cost of Total Flock");
    // The list type is spelled out because the entries are pointers to different widget classes,
    // from which no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{OptionHelp3, Label37, Labelworking, LabelDiluteOpt,
                                                      LblOptThin, wrapped(LblOptThin1)})
        right->addWidget(w);
    // Takes up the height left over, so the controls stay together at the top.
    right->addStretch(1);
    outer->addLayout(right, 2);
}

}  // namespace avistrel::ui
