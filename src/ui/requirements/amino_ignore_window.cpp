// The amino-acids-not-tracked dialog.
#include "ui/requirements/amino_ignore_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "platform/qt/captions.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// Offers one check box per tracked amino acid, ticked from the stored flags as the window is
// built, and writes all the flags back on Command1. The Check array links the steps: the
// constructor fills it, the language callback puts the names on its boxes, and the save reads the
// ticks from it.
AminoIgnoreWindow::AminoIgnoreWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("frmAAIgnore");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Label3, QLabel);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    layout->addWidget(Label3);
    auto* boxes = new QGridLayout;
    const DataModel& m = workspace_.model();
    const core::AminoFlags ticked = core::AAIgnoreLoad(m);
    // k counts from 1 for object names and captions, while the flags and Check count from 0. Box
    // 8, for example, is named Check8, uses flag 7 and sits in row 1 of column 1.
    for (int k = 1; k <= core::kTrackedAminoAcids; ++k) {
        QCheckBox* box = new QCheckBox;
        box->setObjectName(QString("Check%1").arg(k));
        QFont font = box->font();
        font.setPointSizeF(9.75);
        box->setFont(font);
        box->setChecked(ticked[k - 1]);
        // Boxes 1 to 6 in the left column, 7 to 12 in the right.
        boxes->addWidget(box, (k - 1) % 6, (k - 1) / 6);
        // The slots must be filled before followLanguage is set up below, because its callback
        // goes through every pointer without a null test.
        Check[k - 1] = box;
    }
    layout->addLayout(boxes);
    AV_NAMED(Label1, QLabel);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    AV_NAMED(Command1, QPushButton);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::aaIgnoreCaptions())
        .title(kTextTitleAminoNotTracked)
        .retranslate([this] {
            // The matrix's names of the amino acids, shown in the language in use.
            const DataModel& m = workspace_.model();
            for (int k = 1; k <= core::kTrackedAminoAcids; ++k)
                Check[k - 1]->setText(qs(nutrientNameShown(m, core::aaIgnoreCaption(m, k))));
        })
        .apply();
    resize(520, 380);
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void AminoIgnoreWindow::Command1_Click() {
    core::AminoFlags ticked{};
    for (int k = 0; k < core::kTrackedAminoAcids; ++k) ticked[k] = Check[k]->isChecked();
    // The window closes only when the save reports success; otherwise it stays open with the ticks
    // as the user left them.
    if (core::AAIgnoreSave(workspace_.model(), ticked, workspace_.prompter())) close();
}

}  // namespace avistrel::ui
