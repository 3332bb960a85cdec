// The growth-calibration numbers dialog.
#include "ui/requirements/calib_numbers_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/text_ids.h"
#include "core/main_window/run_calibration.h"
#include "core/requirements/calib_numbers.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// Each box with the member of the dialog's state it shows.
struct BoxField {
    // Pointers to members rather than to objects let the table be a compile-time constant. They
    // are applied to this window and to its dialog state at the time of use.
    QLineEdit* CalibNumbersWindow::*box;
    std::string core::CalibNumbersDialog::*text;
};

// The order sets the layout: five boxes for the males, then five for the females, each in column
// order. Reading and showing the boxes run over the same table, so a box missing from it would be
// neither placed, read nor filled.
constexpr BoxField kBoxes[] = {
    {&CalibNumbersWindow::TextWtMales, &core::CalibNumbersDialog::TextWtMales},
    {&CalibNumbersWindow::Text1, &core::CalibNumbersDialog::Text1},
    {&CalibNumbersWindow::Text2, &core::CalibNumbersDialog::Text2},
    {&CalibNumbersWindow::Text3, &core::CalibNumbersDialog::Text3},
    {&CalibNumbersWindow::TextDigestM, &core::CalibNumbersDialog::TextDigestM},
    {&CalibNumbersWindow::TextWtFem, &core::CalibNumbersDialog::TextWtFem},
    {&CalibNumbersWindow::Text4, &core::CalibNumbersDialog::Text4},
    {&CalibNumbersWindow::Text5, &core::CalibNumbersDialog::Text5},
    {&CalibNumbersWindow::Text6, &core::CalibNumbersDialog::Text6},
    {&CalibNumbersWindow::TextDigestF, &core::CalibNumbersDialog::TextDigestF},
};

}  // namespace

// Builds the boxes, ties them to the language and to their ranges, loads the numbers and finally
// sets up the guard. Two copies of the state run through the class: dialog takes what the boxes
// hold, and loaded_ keeps what was last loaded or saved. The difference between them is what
// counts as an unsaved edit.
CalibNumbersWindow::CalibNumbersWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("Calibno");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(LabelHelp, QLabel);
    LabelHelp->setWordWrap(true);
    AV_NAMED(Label1, QLabel);
    layout->addWidget(LabelHelp);
    layout->addWidget(Label1);

    auto* grid = new QGridLayout;
    const char* headings[] = {"LabelB0", "LabelB1", "LabelB2", "LabelB3"};
    for (int c = 0; c < 4; ++c) {
        auto* heading = new QLabel;
        heading->setObjectName(headings[c]);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, c + 1);
    }
    auto* males = new QLabel;
    males->setObjectName("LabelMales");
    auto* females = new QLabel;
    females->setObjectName("LabelFemales");
    grid->addWidget(males, 1, 0);
    grid->addWidget(females, 2, 0);
    // All ten boxes must exist before the loop over kBoxes, which uses each one through its member
    // pointer without a null test.
    AV_NAMED(TextWtMales, QLineEdit);
    AV_NAMED(Text1, QLineEdit);
    AV_NAMED(Text2, QLineEdit);
    AV_NAMED(Text3, QLineEdit);
    AV_NAMED(TextDigestM, QLineEdit);
    AV_NAMED(TextWtFem, QLineEdit);
    AV_NAMED(Text4, QLineEdit);
    AV_NAMED(Text5, QLineEdit);
    AV_NAMED(Text6, QLineEdit);
    AV_NAMED(TextDigestF, QLineEdit);
    int i = 0;
    for (const BoxField& f : kBoxes) {
        QLineEdit* box = this->*f.box;
        // Wide enough for a full-precision curve number.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance("0.0000000000") + 12);
        // Five boxes fill a row, after the heading row and the column of sex labels. TextWtFem,
        // with i = 5, lands in row 2, column 1, and TextDigestF, with i = 9, in row 2, column 5.
        grid->addWidget(box, 1 + i / 5, 1 + i % 5);
        ++i;
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(Command3, QPushButton);
    AV_NAMED(CommandBreed, QPushButton);
    for (QPushButton* b : {Command1, Command3, CommandBreed, Command2}) buttons->addWidget(b);
    layout->addLayout(buttons);

    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::calibNumbersCaptions())
        .captions(core::calibNumbersSymbols())
        .captions(core::calibNumbersToolTips())
        .title(kTextTitleCalibrationNos)
        .apply();

    // Each box held to the range of its growth number.
    QLineEdit* const curves[2][5] = {{TextWtMales, Text1, Text2, Text3, TextDigestM},
                                     {TextWtFem, Text4, Text5, Text6, TextDigestF}};
    // The first index is s - kMales, so the males' boxes are row 0 of the array. The range is
    // supplied by a callback with its own copies of s and p, which lets it be read from the model
    // when it is needed.
    for (int s = kMales; s <= kFemales; ++s)
        for (int p = 0; p <= 4; ++p)
            new platform::NumberBox(
                curves[s - kMales][p], workspace_.model(), workspace_.prompter(),
                [this, s, p] { return core::calibNumberField(workspace_.model(), s, p); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Command2, &QPushButton::clicked, this, [this] { close(); });
    platform::onCommand(workspace_, Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    platform::onCommand(workspace_, CommandBreed, &QPushButton::clicked, this,
                        [this] { CommandBreed_Click(); });

    // The boxes are loaded before the guard is created, and the title must be set by then because
    // the guard is given its text. Saving and closing use the guard pointer, so neither may run
    // before this point.
    load();
    guard = new platform::EditorGuard(
        *this, workspace, {core::ModelPart::CalibrationNumbers, core::ModelPart::Calibration},
        {[this] { return edited(); }, [this] { load(); }, [this] { return save(); }},
        windowTitle().toStdString());
}

// Replaces whatever is typed in the boxes with the model's numbers. Setting loaded_ to the same
// state makes the window count as unedited.
void CalibNumbersWindow::load() {
    core::CalibnoFormLoad(dialog, workspace_.model());
    loaded_ = dialog;
    showBoxes();
}

// The boxes are read first because dialog does not follow the typing. Asking therefore also
// updates dialog, but leaves loaded_ alone.
bool CalibNumbersWindow::edited() {
    readBoxes();
    return !(dialog == loaded_);
}

// Each step can stop the save: a box whose entry is not accepted, the guard's refusal, or a failed
// write. All of them return before loaded_ changes, so the edits still count as unsaved. Only
// after the write does loaded_ take the new state and the guard hear of it.
bool CalibNumbersWindow::save() {
    if (!platform::NumberBox::allTaken(this)) return false;
    readBoxes();
    if (!guard->mayWrite()) return false;
    if (!core::CalibnoSave(dialog, workspace_.model(), workspace_.prompter())) return false;
    loaded_ = dialog;
    guard->saved();
    return true;
}

// Closing with numbers typed and not saved asks first; Cancel keeps them in the boxes.
void CalibNumbersWindow::closeEvent(QCloseEvent* event) { guard->closing(event); }

// Copies the texts as typed, without checking them; the check of the entries is made in save.
void CalibNumbersWindow::readBoxes() {
    for (const BoxField& f : kBoxes) dialog.*f.text = (this->*f.box)->text().toStdString();
}

void CalibNumbersWindow::showBoxes() {
    for (const BoxField& f : kBoxes) (this->*f.box)->setText(qs(dialog.*f.text));
}

void CalibNumbersWindow::Command1_Click() {
    // The calibration tab's numbers show the curves now in force, so that a double click there
    // cannot bring the old ones back.
    if (save()) core::refreshCalibNumbers(workspace_.grids().GridCalibNo, workspace_.model());
}

// Copies what the boxes hold now, including numbers that have not been saved.
void CalibNumbersWindow::Command3_Click() {
    readBoxes();
    workspace_.clipboard().setText(core::CalibnoCopyAll(workspace_.model(), dialog));
}

// The boxes are read first so that the breed's numbers are loaded over the current entries, and
// they are shown only if the load succeeds. loaded_ stays as it was, so numbers that differ from
// it are unsaved edits until Command1 stores them.
void CalibNumbersWindow::CommandBreed_Click() {
    readBoxes();
    if (core::CalibnoLoadBreed(dialog, workspace_.model(), workspace_.prompter())) showBoxes();
}

}  // namespace avistrel::ui
