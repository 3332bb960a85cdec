// The dialogs of the optimisation's age and withdrawal limits, feed-to-gain target and mill cost.
#include "ui/flock/optimisation_limits_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/flock/optimisation_limits.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// Builds three small dialogs that show values from the model and write them back through core save
// functions. Each constructor creates the controls, applies the captions, fills the boxes,
// attaches number checks, connects the handlers and finally fixes the window size. On confirm, the
// box texts go to a core function together with the prompter, and the window closes only if that
// function reports success. The feed-to-gain dialog also acts before the confirm: its check box
// writes to the model at once, and a typed target can change the main window's caption.
std::string str(const QLineEdit* box) { return box->text().toStdString(); }

// The label starts without text and is known by its object name. Wrapping is on for explanations;
// the short labels beside boxes turn it off.
QLabel* note(QWidget* parent, const char* name, bool wrap = true) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    return label;
}

// Wide enough for the explanations, tall enough for all of their lines.
void fitHeight(QWidget* window, int width) {
    // Wrapped labels grow taller as the window narrows, so the height is asked for at the very
    // width to be set. Call this after the captions are in place, since an empty label would give
    // too small a height.
    QLayout* layout = window->layout();
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : window->sizeHint().height();
    window->resize(width, height);
}

}  // namespace

AgeLimitWindow::AgeLimitWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("FrmAgeLimit");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note(this, "Label5"));
    auto* form = new QFormLayout;
    AV_NAMED(Text1, QLineEdit);
    AV_NAMED(Text2, QLineEdit);
    AV_NAMED(Text3, QLineEdit);
    AV_NAMED(Text4, QLineEdit);
    const char* labels[] = {"Label1", "Label2", "Label3", "Label4"};
    // Kept in step with labels by index, and used again below to attach the checks, so both arrays
    // must have the same order.
    QLineEdit* boxes[] = {Text1, Text2, Text3, Text4};
    for (int i = 0; i < 4; ++i) form->addRow(note(this, labels[i], false), boxes[i]);
    layout->addLayout(form);
    Label6 = note(this, "Label6");
    layout->addWidget(Label6);
    AV_NAMED(Command1, QPushButton);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    // Label6 carries a note worked out from the model, so it is rebuilt in the retranslate step
    // instead of coming from the fixed captions.
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::ageLimitCaptions())
        .title(kTextAgeLimitsTitle)
        .retranslate(
            [this] { platform::setCaptionOf(*Label6, qs(core::withdrawalLimitNote(workspace_.model()))); })
        .apply();

    const core::AgeLimitBoxes shown = core::ageLimitBoxes(workspace_.model());
    Text1->setText(qs(shown.Text1));
    Text2->setText(qs(shown.Text2));
    Text3->setText(qs(shown.Text3));
    Text4->setText(qs(shown.Text4));
    // Fields are numbered from 1 and the array from 0: boxes[0], which is Text1, gets
    // ageLimitField(1), and boxes[3] gets ageLimitField(4).
    for (int b = 0; b < 4; ++b)
        platform::NumberBox::attach(boxes[b], workspace_.model(), workspace_.prompter(),
                                    core::ageLimitField(b + 1),
                                    qobject_cast<QLabel*>(form->labelForField(boxes[b])));
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    fitHeight(this, 460);
}

void AgeLimitWindow::Command1_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    // The texts are passed by position, Text1 to Text4, and must keep that order. If the save
    // returns false, the window stays open with the typing intact.
    if (core::saveAgeLimits(workspace_.model(), {str(Text1), str(Text2), str(Text3), str(Text4)},
                            workspace_.prompter()))
        close();
}

FeedGainWindow::FeedGainWindow(core::Workspace& workspace, core::MainWindowAccess& mainWindow,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace), mainWindow_(mainWindow) {
    setObjectName("frmFeedGain");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    AV_NAMED(Text1, QLineEdit);
    layout->addWidget(Text1);
    AV_NAMED(Check1, QCheckBox);
    layout->addWidget(Check1);
    AV_NAMED(Command1, QPushButton);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    // Must be set before the retranslate step below, which puts it into the explanation. It is
    // kept as a member so that a later change of language explains the same figure, not whatever
    // has been typed since.
    currentFeedGain_ = core::feedGainShown(workspace_.model(), mainWindow_.readForm().TextCurrFG);
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::feedGainCaptions())
        .title(kTextFeedGainTitle)
        .retranslate([this] {
            platform::setCaptionOf(*Label1,
                                   qs(core::feedGainExplanation(workspace_.model(), currentFeedGain_)));
        })
        .apply();
    Text1->setText(qs(currentFeedGain_));
    Check1->setChecked(workspace_.model().UseFgTarget == 1);
    platform::NumberBox::attach(Text1, workspace_.model(), workspace_.prompter(), core::feedGainField());
    // A number taken (the box has checked it first) names the target at once.
    platform::onCommand(workspace_, Text1, &QLineEdit::editingFinished, this, [this] { Text1_LostFocus(); });
    // The clicked signal answers the user only; setting the box from the model with setChecked
    // does not send it.
    platform::onCommand(workspace_, Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    fitHeight(this, 440);
}

// An empty result leaves the main window's caption as it was. This handler neither closes the
// window nor reads the check box.
void FeedGainWindow::Text1_LostFocus() {
    if (const auto caption = core::feedGainTargetTyped(workspace_.model(), str(Text1)))
        mainWindow_.showFeedGainCaption(*caption);
}

// Written at each click without waiting for Command1, which passes the box's state again when it
// saves.
void FeedGainWindow::Check1_Click() { workspace_.model().UseFgTarget = Check1->isChecked() ? 1 : 0; }

void FeedGainWindow::Command1_Click() {
    const auto caption =
        core::saveFeedGainTarget(workspace_.model(), str(Text1), Check1->isChecked(), workspace_.prompter());
    // No caption means that the target was not saved, so the window stays open and the main window
    // is left alone.
    if (!caption) return;
    mainWindow_.showFeedGainCaption(*caption);
    close();
}

MillHaulWindow::MillHaulWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("frmMillHaul");
    const DataModel& m = workspace_.model();
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    AV_NAMED(Combo1, QComboBox);
    // Five items without text come first so that the unit can be selected at once; the retranslate
    // step fills in their wording later.
    for (int i = 0; i < 5; ++i) Combo1->addItem(QString());
    // Keeps the index on one of the five items: a stored 7 selects item 4, and a stored -1 selects
    // item 0 rather than leaving the list without a choice.
    Combo1->setCurrentIndex(std::clamp(m.Units(3), 0, 4));
    layout->addWidget(Combo1);
    // The unit's note has no wording of its own here: the label stays out of sight.
    AV_NAMED(Label2, QLabel);
    Label2->hide();
    layout->addWidget(Label2);
    AV_NAMED(Text1, QLineEdit);
    Text1->setText(qs(showSig4(m, m.MillHaulCost)));
    platform::NumberBox::attach(Text1, m, workspace_.prompter(), core::millHaulField());
    layout->addWidget(Text1);
    AV_NAMED(Command1, QPushButton);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    platform::followLanguage(*this, m, captionMisses_)
        .captions(core::millHaulCaptions())
        .title(kTextMillHaulTitle)
        .retranslate([this] {
            // The units list: its texts change, the unit chosen stays.
            const std::vector<std::string> units = core::millHaulUnitItems(workspace_.model());
            // Stops at the shorter of the two lists, so neither is read past its end. Replacing
            // the texts in place keeps the selection, which clearing and refilling the list would
            // lose.
            for (int i = 0; i < Combo1->count() && i < static_cast<int>(units.size()); ++i)
                Combo1->setItemText(i, qs(units[i]));
        })
        .apply();
    platform::onCommand(workspace_, Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    fitHeight(this, 400);
}

// Another unit chosen: the box shows the cost as kept; nothing is kept before the confirm.
void MillHaulWindow::Combo1_Click() {
    // The figure comes from the model and is not converted to the new unit, so switching units
    // replaces an amount typed but not yet confirmed.
    Text1->setText(qs(showSig4(workspace_.model(), workspace_.model().MillHaulCost)));
}

void MillHaulWindow::Command1_Click() {
    if (!platform::NumberBox::allTaken(this)) return;
    // Unit and amount are handed over together, and a refusal leaves the window open with both as
    // the user set them.
    if (!core::saveMillHaul(workspace_.model(), Combo1->currentIndex(), str(Text1), workspace_.prompter()))
        return;
    close();
}

}  // namespace avistrel::ui
