// The ingredient-testing tab of the main window: the ingredients tested, the results and the commands.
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

// Builds the ingredient-testing tab, with the ingredient and result grids on the left and the
// targets, commands and notes on the right. It only creates and places the widgets;
// TestIngredientCommands connects several of them later and reads the three target boxes when an
// analysis is run. The two buttons with long captions draw them through a label of their own.
void MainWindow::buildTestIngredientTab(QWidget* tab) {
    auto* outer = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    AV_NAMED(Label24, QLabel);
    AV_NAMED(Label25, QLabel);
    AV_NAMED(GridEnzIngred, platform::GridView);
    AV_NAMED(Label29, QLabel, "Results");
    AV_NAMED(Gridoutcome, platform::GridView);
    AV_NAMED(Label19, QLabel);
    for (QLabel* l : {Label24, Label25}) left->addWidget(wrapped(l));
    left->addWidget(GridEnzIngred, 1);
    left->addWidget(Label29);
    // The results get two parts of the spare height to the ingredients' one.
    left->addWidget(Gridoutcome, 2);
    left->addWidget(Label19);
    outer->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    AV_NAMED(OptionHelp4, QRadioButton, "Show Instructions");
    // Lets a second click turn the option off again, which an auto-exclusive radio button would
    // refuse.
    OptionHelp4->setAutoExclusive(false);
    right->addWidget(OptionHelp4);
    auto* form = new QGridLayout;
    AV_NAMED(Label4_1, QLabel, "Flock Final Weight");
    AV_NAMED(TextTestWt, QLineEdit);
    AV_NAMED(Label27, QLabel, "Flock Feed Conversion");
    AV_NAMED(TextTestKvo, QLineEdit);
    AV_NAMED(Label28, QLabel, "Final Age");
    AV_NAMED(TextTestAge, QLineEdit);
    addRow(form, 0, Label4_1, shortBox(TextTestWt));
    addRow(form, 1, Label27, shortBox(TextTestKvo));
    addRow(form, 2, Label28, shortBox(TextTestAge));
    right->addLayout(form);
    AV_NAMED(CommandEnzTest, QPushButton, "Run Analysis");
    AV_NAMED(Command18, QPushButton, "Click Here for List of Ingredients to select One Added to The Control");
    AV_NAMED(
        Command19, QPushButton,
        "Select Current  Ingredients to be analyzed - Up to 4  - Click Here to Transfer From Control Diet");
    AV_NAMED(Command20, QPushButton, "Review Outcome");
    // A push button does not wrap its text, so these two get a label laid over their face.
    for (QPushButton* p : {Command18, Command19}) {
        // Long captions wrap inside their buttons.
        auto* l = new QLabel(p->text(), p);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        // Mouse events pass through the label, so the button beneath gets the hover and the click.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(6, 4, 6, 4);
        h->addWidget(l);
        // Leaves room for more lines than the label asks for: a hint of 30 gives a minimum of 72.
        p->setMinimumHeight(l->sizeHint().height() * 2 + 12);
        // The button's own text is emptied below, so whoever changes the caption later needs this
        // property to reach the label.
        p->setProperty("captionLabel", QVariant::fromValue(static_cast<QObject*>(l)));
        // Cleared only after the label has copied it; left in place, it would be drawn behind the
        // label.
        p->setText({});
    }
    for (QPushButton* p : {CommandEnzTest, Command18, Command19, Command20}) right->addWidget(p);
    AV_NAMED(Label40, QLabel);
    AV_NAMED(Label41, QLabel);
    AV_NAMED(Label42, QLabel);
    AV_NAMED(Label26, QLabel);
    for (QLabel* l : {Label40, Label41, Label42, Label26}) right->addWidget(wrapped(l));
    right->addStretch(1);
    // A layout has no maximum width of its own, so the column goes into a widget that can be
    // limited.
    auto* rightBox = new QWidget;
    rightBox->setLayout(right);
    rightBox->setMaximumWidth(380);
    outer->addWidget(rightBox, 2);
}

}  // namespace avistrel::ui
