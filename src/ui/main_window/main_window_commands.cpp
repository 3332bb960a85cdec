// The main window's own small commands (the grids' pop-up menu, the language menu, the help options,
// the display options) and the commands whose window is not in the program yet.
#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <filesystem>

#include "core/grid/grid_commands.h"
#include "core/main_window/start_up.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_opening.h"
#include "ui/main_window/help_window.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

// Ties the window's pop-up menu, language, help and display options to their handlers, and marks
// the commands that cannot run yet. The grid commands act on ActiveGrid, which the grids' wiring
// sets on focus or a mouse press. Clear and paste go through changeCellsAsTyped, so the model
// hears of the changed cells as if they had been typed; the copies change nothing and go straight
// to the core. The help page, its ticked option and the model's HelpTopic move together, the
// page's finished signal being what unticks the option.
void MainWindow::wireCommands() {
    platform::onCommand(workspace_, BailOut, &QAction::triggered, this, [this] { close(); });
    platform::onCommand(workspace_, CopyAll, &QAction::triggered, this, [this] {
        // The check covers the time before a grid has been focused or pressed.
        if (ActiveGrid) core::copyAllToClipboard(*ActiveGrid, clipboard());
    });
    platform::onCommand(workspace_, CopyHot, &QAction::triggered, this, [this] {
        // The menu's copy is handed on as Ctrl+C, so menu and key share one path in the core.
        if (ActiveGrid) core::GridKeyDown(*ActiveGrid, core::kKeyC, core::kCtrlKey, clipboard());
    });
    platform::onCommand(workspace_, Clear, &QAction::triggered, this, [this] {
        // The grid is taken once into a local, so the clear and the comparison around it work on
        // the same grid even if ActiveGrid moves on.
        if (core::Grid* grid = ActiveGrid)
            changeCellsAsTyped(*grid, [grid] { core::ClearGridSelection(*grid); });
    });
    platform::onCommand(workspace_, aPaste, &QAction::triggered, this, [this] {
        if (core::Grid* grid = ActiveGrid)
            changeCellsAsTyped(*grid, [this, grid] {
                core::PasteClipboardToGrid(*grid, core::kKeyV, core::kCtrlKey, clipboard());
            });
    });
    platform::onCommand(workspace_, EnglishChoice, &QAction::triggered, this, [this] { switchLanguage(0); });
    platform::onCommand(workspace_, PortChoice, &QAction::triggered, this, [this] { switchLanguage(1); });
    // The help options show the page of their tab while they are ticked; unticking one, clicking
    // the page or going to another tab closes it.
    const std::pair<QRadioButton*, int> helps[] = {
        {OptionHelp, 0}, {OptionHelp1, 1}, {OptionHelp2, 3}, {OptionHelp3, 2}, {OptionHelp4, 4}};
    // The topics do not follow the options' order: OptionHelp2 opens topic 3 and OptionHelp3 topic
    // 2.
    for (auto [option, topic] : helps) {
        // Option and topic are copied into the handler, because the table they come from is gone
        // once wireCommands returns.
        platform::onCommand(workspace_, option, &QRadioButton::clicked, this,
                            [this, option = option, topic = topic](bool ticked) {
                                // Clicked comes from the user's click and not from setChecked, so
                                // the ticking and unticking done by showHelp and by the page's end
                                // does not come back here.
                                if (ticked)
                                    showHelp(topic, option);
                                else
                                    closeHelp();
                            });
    }
    // This signal also comes when code changes the tab, as EnzUse_Click does, so the page closes
    // then too.
    platform::onCommand(workspace_, SSTab1, &QTabWidget::currentChanged, this, [this] { closeHelp(); });
    // Toggled, not clicked: setting the boxes by code at start-up must run the same handling.
    platform::onCommand(workspace_, CheckTemp, &QCheckBox::toggled, this, [this] { showtemp(); });
    // The colour is only stored here, pink when ticked and white when not; this handler repaints
    // no cell.
    platform::onCommand(workspace_, CheckColor, &QCheckBox::toggled, this, [this](bool on) {
        ChangeMarkColour = on ? core::rgb(255, 128, 128) : core::rgb(255, 255, 255);
    });
    platform::onCommand(workspace_, CheckFormula, &QCheckBox::toggled, this,
                        [this](bool on) { showFormulaEditing(on); });
    auto* plotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    // The key works whichever child of this window has the focus, as long as the window is the
    // active one.
    plotKey->setContext(Qt::WindowShortcut);
    // isHidden tells whether the button itself was hidden. isVisible would also be false for a
    // shown button on a tab that is not in front, and the key would then fail to hide it.
    platform::onCommand(workspace_, plotKey, &QShortcut::activated, this,
                        [this] { cmdPlotFeed1->setVisible(cmdPlotFeed1->isHidden()); });
}

// Ticked, "Adjust Formula to Change Nutrients" holds the formula grid still and offers "Transfer
// Ingredients for Changes"; unticked, the grid takes hand edits and the button goes.
void MainWindow::showFormulaEditing(bool ticked) {
    commandReCalc->setVisible(ticked);
    grids.Gridformula.setEditable(!ticked);
    // The view already has this grid; it is handed over again once the editable flag has changed,
    // as the Ctrl+T switch of the results grid does.
    Gridformula->setGrid(&grids.Gridformula);
}

// Every command whose window or computation is not in the program yet.
void MainWindow::markLaterCommands() {
    // Held as QObject because the list mixes menu actions, push buttons, check boxes and radio
    // buttons.
    QObject* later[] = {Command4,
                        CommandSave,
                        CommandSAveNew,
                        Command6,
                        Command8,
                        CmdCalibReload,
                        CommandCalibWts,
                        CommandMaleFem,
                        CommandCarcYield,
                        Command1,
                        Command14,
                        Command15,
                        Command7,
                        Command5,
                        CommandSaveCurr,
                        Command2,
                        CmdIng,
                        CmdDiet1,
                        cmdAA,
                        CmdAdjust,
                        CmdPlot1,
                        CmdKeepTrack,
                        CMDReport,
                        CMDPrintForm,
                        cmdPlotFeed1,
                        cmdPlotFeed,
                        commandShadow,
                        CommandCaP,
                        CommandEnzyme2,
                        CommandRest1,
                        Commandrequirements,
                        commandReCalc,
                        CommandOpt,
                        Command9,
                        Command12,
                        Command13,
                        Command10,
                        Command11,
                        Command17,
                        CmdTrans,
                        Command3,
                        cmdDilution,
                        Command16,
                        CommandEnzymeRun,
                        CMDDiet2,
                        CommandEnzTest,
                        Command18,
                        Command19,
                        Command20,
                        Command21,
                        CheckAA,
                        Check1,
                        Check4,
                        CheckAge,
                        CheckCarc,
                        Checkkvo,
                        Option1,
                        Option2,
                        Open1,
                        CopyComplex,
                        Save1,
                        PrintCurr,
                        Optprint,
                        CurrReport,
                        ExistReport,
                        MatPrint,
                        Deletefile,
                        ShowFiles,
                        DIetFile,
                        OpenRestrict,
                        MatCopy,
                        EnAAPr,
                        MillHaul,
                        ChickCost,
                        SetWithdrawal,
                        PricedeBird,
                        AAIgnore,
                        CarcValue,
                        PlotRange,
                        SeeRatio,
                        SetRatio,
                        CarcWt,
                        Daily1,
                        AALimit,
                        farmdist,
                        SplitThin,
                        FlockDensity,
                        DietDilution,
                        LeastCost,
                        PDFREAD,
                        ImportOFM,
                        EnzUse,
                        HelpClk,
                        About,
                        ResetGrid,
                        SaveExcel};
    // A command may stay listed after it is wired: its command object lifts the mark with
    // markAvailable, as the MenuCommands constructor does for PrintCurr. This must therefore run
    // before those objects are built, or it would put their marks back.
    for (QObject* o : later) platform::markNotAvailable(o);
}

// The text reads as the command's name, a colon and the notice, and leaves the status bar after
// 5000 ms.
void MainWindow::sayNotAvailable(const QString& what) {
    statusBar()->showMessage(what + ": " + platform::notAvailable(), 5000);
}

void MainWindow::showHelp(int topic, QRadioButton* option) {
    // The earlier page goes first, so that its finished handler unticks its own option before the
    // new one is ticked.
    closeHelp();
    model_.HelpTopic = topic;
    HelpWindow& help = platform::keepWindow<HelpWindow>(
        *this, [&](QWidget* parent) { return new HelpWindow(topic, model_.Language, parent); });
    // Needed even after a click: if the page just closed belonged to this same option, its end has
    // unticked it.
    option->setChecked(true);
    // However the page goes, its option is no longer ticked.
    connect(&help, &QDialog::finished, option, [option] { option->setChecked(false); });
    // Shown last, when the finished handler is already in place. The option is that connection's
    // context, so the handler cannot run on a destroyed button.
    platform::present(help, this);
}

// The option is not unticked here; the page's finished handler, connected in showHelp, sees to it.
void MainWindow::closeHelp() { platform::closeWindowOf<HelpWindow>(); }

HelpWindow* MainWindow::helpWindow() const { return platform::openWindowOf<HelpWindow>(); }

}  // namespace avistrel::ui
