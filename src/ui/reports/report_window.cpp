// The report window: a report's text or its grids on tabs, with copy and print.
#include "ui/reports/report_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/print/print_document.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "platform/qt/window_opening.h"
#include "ui/print/print_setup.h"

namespace avistrel::ui {

using platform::qs;

// Shows one of two faces in the same space: a text held in face_, or borrowed grids on tabs.
// showText and showTabs fill their face and bring it up through showTextFace, which decides which
// widgets and buttons are visible. Copy and print then act on the face that is up, judged by
// whether Text1 is hidden. showReport goes through showText and afterwards notes what it showed,
// so that a change of language can compose the caption and the calibration values again.
ReportWindow::ReportWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    setObjectName("REPORT");
    auto* layout = new QVBoxLayout(this);
    AV_NAMED(Text1, QTextEdit);
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QTextEdit::NoWrap);
    // A tab stop is eight digits wide in the edit's font: where a digit takes 7 pixels, stops fall
    // every 56.
    Text1->setTabStopDistance(Text1->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    layout->addWidget(Text1, 1);
    AV_NAMED(TextTargetWt, QLineEdit);
    TextTargetWt->setReadOnly(true);
    layout->addWidget(TextTargetWt);
    AV_NAMED(SSTab1, QTabWidget);
    layout->addWidget(SSTab1, 1);

    auto* buttons = new QHBoxLayout;
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Command2, QPushButton);
    AV_NAMED(Command3, QPushButton);
    AV_NAMED(Command4, QPushButton);
    AV_NAMED(Command5, QPushButton);
    AV_NAMED(CmdPrint, QPushButton);
    // The buttons stand in this order, not by number: copy, add comments, clear, show the text,
    // show the tabs, print.
    for (QPushButton* b : {Command1, Command4, Command3, Command5, Command2, CmdPrint}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    platform::followLanguage(*this, workspace.model(), captionMisses_)
        .captions(core::reportWindowCaptions())
        .retranslate([this] {
            // The grids are filled before the titles and notes are written, so a note that reads
            // from its grid finds the new contents. Without tabs there is nothing to fill.
            if (refill_ && !tabs_.empty()) refill_();
            retitleTabs();
            retitleText();
        })
        .apply();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    showTextFace(true);
    resize(760, 520);
}

// The views let go of the grids before the grids' owners do.
ReportWindow::~ReportWindow() { clearTabs(); }

void ReportWindow::clearTabs() {
    // Each view drops its grid while the view still exists; the grids belong to others and are not
    // deleted here.
    for (platform::GridView* view : views_) view->setGrid(nullptr);
    views_.clear();
    notes_.clear();
    tabs_.clear();
    while (SSTab1->count() > 0) {
        QWidget* page = SSTab1->widget(0);
        // removeTab only takes the page out of the tab widget and does not delete it. Deleting the
        // page takes along its view, its note and the connections made with the page as context.
        SSTab1->removeTab(0);
        delete page;
    }
}

void ReportWindow::showTextFace(bool text) {
    // Each face has its own caption.
    if (text && !face_.caption.empty())
        setWindowTitle(qs(face_.caption));
    else if (!text && tabsCaption_ >= 0)
        setWindowTitle(qs(langText(workspace_.model(), tabsCaption_)));
    Text1->setVisible(text);
    SSTab1->setVisible(!text);
    // Depends on the box's text being set already, so showTabs has to write the target weight
    // before it switches to the tabs.
    TextTargetWt->setVisible(!text && !TextTargetWt->text().isEmpty());
    // Comments and clearing belong to the text; switching faces only when there are both.
    Command3->setVisible(text);
    Command4->setVisible(text);
    Command5->setVisible(!text);
    Command2->setVisible(text && !tabs_.empty());
}

void ReportWindow::showText(const QString& caption, const std::string& text, bool flockReport) {
    face_ = core::ReportTextFace{caption.toStdString(), text, flockReport};
    // A caption handed over as plain words has no language number. Were the old number kept, the
    // next change of language would put the earlier report's caption over this text. showReport
    // sets both marks again after this call.
    textCaption_ = -1;
    calibrationOf_.reset();
    setWindowTitle(caption);
    Text1->setPlainText(qs(text));
    showTextFace(true);
}

void ReportWindow::retitleText() {
    const DataModel& m = workspace_.model();
    if (textCaption_ >= 0) {
        face_.caption = langText(m, textCaption_);
        // isHidden tells whether the edit itself was hidden, so it gives the right face even
        // before the window is first shown, when isVisible would be false for both.
        if (!Text1->isHidden()) setWindowTitle(qs(face_.caption));
    }
    // The calibration values are composed again in the language in force; comments added after them
    // stay as they were typed.
    if (calibrationOf_ && face_.text.starts_with(calibrationText_)) {
        // The stored text serves as the prefix to swap: with 300 characters of values and a face
        // text of 340, the last 40 are kept and put after the new values. A text that no longer
        // starts with the prefix is left alone.
        std::string again = core::writeReport2(m, *calibrationOf_);
        face_.text = again + face_.text.substr(calibrationText_.size());
        // The new values become the prefix to look for next time; with the old ones kept, a second
        // change of language would find no match.
        calibrationText_ = std::move(again);
        Text1->setPlainText(qs(face_.text));
    }
}

void ReportWindow::showTabs(int caption, const std::vector<Tab>& tabs, std::function<QString()> targetWt,
                            std::function<void()> refill) {
    // Comes first so that the old views let go of their grids and the per-tab lists start empty,
    // in step with the new tabs.
    clearTabs();
    tabsCaption_ = caption;
    targetWt_ = std::move(targetWt);
    refill_ = std::move(refill);
    tabs_ = tabs;
    for (const Tab& tab : tabs_) {
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        auto* view = new platform::GridView(page);
        // The count is taken before this view is added, so the first tab's view is named Grid0.
        view->setObjectName("Grid" + QString::number(views_.size()));
        // The tables' headings stand in their rows too: none of them is cut.
        view->setWholeTextShown(true);
        view->setGrid(tab.grid);
        view->useSharedKeys(&workspace_.clipboard());
        pageLayout->addWidget(view, 1);
        if (tab.doubleClicked) connect(view, &platform::GridView::cellDoubleClicked, page, tab.doubleClicked);
        if (tab.scrolled)
            connect(view->verticalScrollBar(), &QScrollBar::valueChanged, page,
                    [view, scrolled = tab.scrolled] {
                        // Passes on the row at the view's top edge instead of the scroll bar's
                        // value, then repaints so that what the callback changed in the grid is
                        // drawn.
                        scrolled(view->rowAt(0));
                        view->viewport()->update();
                    });
        QLabel* note = nullptr;
        if (tab.note) {
            note = new QLabel(page);
            note->setWordWrap(true);
            pageLayout->addWidget(note);
        }
        // A null goes in for a tab without a note, which keeps notes_, views_ and tabs_ matched by
        // index.
        notes_.push_back(note);
        views_.push_back(view);
        SSTab1->addTab(page, {});
    }
    SSTab1->setCurrentIndex(0);
    // Gives the pages, added with empty titles, their names, and fills the target weight box whose
    // text showTextFace checks next.
    retitleTabs();
    showTextFace(false);
    setWindowTitle(qs(langText(workspace_.model(), caption)));
}

void ReportWindow::retitleTabs() {
    if (tabs_.empty()) return;
    const DataModel& m = workspace_.model();
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        SSTab1->setTabText(static_cast<int>(i), qs(langText(m, tabs_[i].title)));
        if (notes_[i]) notes_[i]->setText(tabs_[i].note());
    }
    TextTargetWt->setText(targetWt_ ? targetWt_() : QString());
    // The text face keeps its own caption.
    if (Text1->isHidden() && tabsCaption_ >= 0) setWindowTitle(qs(langText(m, tabsCaption_)));
}

void ReportWindow::showReport(int mainTab, const std::string& locationName) {
    core::CMDReport_Click(workspace_.model());
    const core::ReportTextFace face = core::reportTextFace(workspace_.model(), mainTab, locationName);
    showText(qs(face.caption), face.text, face.flockReport);
    // Set after showText, which clears the caption number and the calibration marks.
    textCaption_ = core::reportCaption(face.flockReport);
    if (!face.flockReport) {
        // Only the calibration values are composed again on a change of language; for a flock
        // report just the caption follows.
        calibrationOf_ = locationName;
        calibrationText_ = face.text;
    }
}

void ReportWindow::Command1_Click() {
    if (!Text1->isHidden() || tabs_.empty()) {
        core::copyReportText(face_, workspace_.clipboard());
        return;
    }
    // The grid the user is looking at, all of it.
    const int open = std::max(SSTab1->currentIndex(), 0);
    // currentIndex is -1 when no tab is current, which was raised to 0 above; that index exists
    // because an empty tabs_ returned earlier. A tab without a grid copies nothing.
    if (core::Grid* grid = tabs_[static_cast<std::size_t>(open)].grid)
        core::copyAllToClipboard(*grid, workspace_.clipboard());
}

void ReportWindow::Command2_Click() {
    // Without this check the window could switch to an empty tab face.
    if (!tabs_.empty()) showTextFace(false);
}

void ReportWindow::Command3_Click() {
    core::clearReport(workspace_.model(), face_);
    Text1->clear();
}

void ReportWindow::Command4_Click() {
    const std::optional<std::string> answer =
        workspace_.prompter().inputText(langText(workspace_.model(), kTextCommentPrompt));
    core::addComment(workspace_.model(), face_, answer);
    Text1->setPlainText(qs(face_.text));
    // setPlainText puts the cursor back at the start; moving it to the end brings the foot of the
    // text into view.
    Text1->moveCursor(QTextCursor::End);
}

void ReportWindow::Command5_Click() { showTextFace(true); }

PrintSetup* ReportWindow::CmdPrint_Click() {
    core::PrintDocument document;
    if (!Text1->isHidden() || tabs_.empty()) {
        document = core::textDocument(face_.text, langText(workspace_.model(), kTextProgramTitle));
    } else {
        document.header = langText(workspace_.model(), kTextProgramTitle);
        const Tab& tab = tabs_[static_cast<std::size_t>(std::max(SSTab1->currentIndex(), 0))];
        if (tab.grid) core::addGrid(document, langText(workspace_.model(), tab.title), *tab.grid);
    }
    // The maker moves the document into the new window, so it can serve for one PrintSetup only.
    return &platform::openWindowAfresh<PrintSetup>(*this, [&](QWidget* parent) {
        return new PrintSetup(workspace_.model(), workspace_.prompter(), std::move(document), parent);
    });
}

}  // namespace avistrel::ui
