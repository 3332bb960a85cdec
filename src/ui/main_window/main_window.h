// The program's main window: its four tabs, grids, boxes, buttons and menus, its start-up and its
// one way out.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QTranslator>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/main_grids.h"
#include "core/workspace/main_window_access.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace avistrel::ui {

class BoxCommands;
class DietsCommands;
class RequirementsCommands;
class CalibrationCommands;
class LocationCommands;
class MenuCommands;
class NumberBoxes;
class CurrentFlockCommands;
class MatrixCommands;
class TestIngredientCommands;
class OptimisationCommands;
class FlockCommands;
class ReportCommands;
class ResponsePlotCommands;
class HelpWindow;

// Where the program finds its files.
struct ProgramPaths {
    std::filesystem::path defaults;  // the installation's read-only data folder
    std::filesystem::path program;   // the user's writable program folder
};

// The property of the calibration's final feed-to-gain box that says it shows the thinning tip, which
// a change of language keeps.
inline constexpr char kThinningTipProperty[] = "thinningTip";

// Every control carries its name both as a public member and as its objectName, so that the
// window's own command objects and the tests reach them either way. Other windows never do: they
// take what they need from the workspace and from core::MainWindowAccess, which this window
// implements. Commands that open windows not yet in the program are disabled and say so in their
// tool tip (platform::markNotAvailable); whoever adds such a window enables the control again
// (platform::markAvailable).
class MainWindow : public QMainWindow, public core::MainWindowAccess {
    Q_OBJECT

  public:
    // The workspace outlives the window.
    MainWindow(core::Workspace& workspace, ProgramPaths paths, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- What other windows read and set here (core::MainWindowAccess) ----
    core::CurrentFlockForm readForm() const override;
    void showForm(const core::CurrentFlockForm& form) override;
    int currentTab() const override;
    void showTab(int tab) override;
    void widenCurrentDiets(int twips) override;
    void runCurrentCalc() override;
    void showStatus(const std::string& text) override;
    void showEnzymeTopOff(const std::optional<std::string>& notice,
                          const std::string& buttonCaption) override;
    void showThinningNotices(bool shown) override;
    void showWeightUnit(const std::string& caption) override;
    void convertWeightBoxes(int was) override;
    void showBreedType(const std::string& caption) override;
    void showUnitsWindow(bool importedLocation) override;
    bool openLocation(const std::string& name) override;
    void showLocationInForce() override;
    void showLocationName(const std::string& name) override;
    void showFeedGainCaption(const std::string& caption) override;
    void showDilutionNotices(bool shown) override;
    void bringForward() override;

    // The load step: core::startProgram, with this window's steps at their places. False when the
    // program cannot go on (the user has been told why); the caller then ends the program without
    // showing the window.
    bool startUp();

    // The program's one way out: saves the window settings and closes every window. Runs once;
    // later calls do nothing.
    void EndProgram(int code = -1);
    bool ended() const { return ended_; }
    // Closing asks first: every other window closes (one the user keeps open keeps the program
    // open), then, with changes not in the location's files, Yes saves them, No drops them and
    // Cancel goes back. True when the program may end.
    bool mayEnd();
    // Before the work of the session in `parts` is replaced (another location chosen, another
    // matrix opened), asked as closing asks, with the text numbered question: Yes saves it with
    // closing's save, No goes on without it, Cancel stays. True when the caller may go on.
    bool mayReplaceWork(core::ModelParts parts, int question);

    // Captions, tool tips and lists from the language table, and the window state that goes with them.
    void formsetup();
    // The language menu's choice (0 English, 1 Portuguese): every caption, list item, heading and
    // box text that is a word of the language table changes to the language chosen; every control
    // keeps its state, every box its value, every list its choice and the window its title. Then
    // every other open window captions itself again, each once.
    void switchLanguage(int language);
    // The entries of the caption tables that the last formsetup found no control for (a test
    // requires none).
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }
    // Shows the temperature grid or the formula grid beside the current diets, as CheckTemp says.
    void showtemp();
    // "Adjust Formula to Change Nutrients": ticked, the formula grid is held and "Transfer Ingredients
    // for Changes" shows; unticked, the grid takes hand edits and the button is hidden.
    void showFormulaEditing(bool ticked);
    // Helpers of this window's own command objects.
    void MarkCellChangeable(core::Grid& grid, int row, int col);
    void FillList(const QString& item, QComboBox* list);
    void CenterForm(QWidget* form);

    // The workspace and its parts, for this window's own command objects.
    core::Workspace& workspace() { return workspace_; }
    DataModel& model() { return workspace_.model(); }
    core::Prompter& prompter() { return workspace_.prompter(); }
    core::Clipboard& clipboard() { return workspace_.clipboard(); }
    const ProgramPaths& paths() const { return paths_; }

    // ---- Commands kept in their own units ----
    LocationCommands* locationCommands = nullptr;
    BoxCommands* boxCommands = nullptr;
    // The boxes that take a number, held to their ranges.
    NumberBoxes* numberBoxes = nullptr;
    MenuCommands* menuCommands = nullptr;
    // The diet and restriction windows: the nutrient and ingredient limits, the enzyme top-off, the
    // shadow prices, the ingredient list and the breakdowns.
    DietsCommands* dietsCommands = nullptr;
    RequirementsCommands* requirementsCommands = nullptr;
    // The report, run comparison and About windows.
    ReportCommands* reportCommands = nullptr;
    ResponsePlotCommands* responsePlots = nullptr;

    // ---- Window state ----
    // The workspace's grids, which this window's views show.
    core::MainGrids& grids;
    core::Grid* ActiveGrid = nullptr;
    int ColWidthCurrFeed = 0;
    int ColWidthFormula = 0;
    core::Colour ChangeMarkColour = core::rgb(255, 128, 128);
    int FormulaRowCount = 0;
    // Current Calc, Run LP, the diet files and the diet window.
    CurrentFlockCommands* currentFlock = nullptr;
    MatrixCommands* matrixCommands = nullptr;
    OptimisationCommands* optimisation = nullptr;
    TestIngredientCommands* testIngredient = nullptr;
    FlockCommands* flockCommands = nullptr;
    // Run Calibration, the calibration inputs, the saving of a location and the calibration dialogs.
    CalibrationCommands* calibration = nullptr;
    bool currFeedHeaderFixed = false;
    // The formula grid's shares were typed in and the diets recomputed from them.
    bool formulaRecalculated = false;
    // The current-diet grid's values of the first Current Calc, against which changes show.
    core::GridBaselineTable GridBaseline;

    // ---- Tabs and grids ----
    QTabWidget* SSTab1 = nullptr;
    platform::GridView* GridCalibFeed = nullptr;
    platform::GridView* gridCalibTemp = nullptr;
    platform::GridView* GridCalibNo = nullptr;
    platform::GridView* GridCurrFeed = nullptr;
    platform::GridView* Gridformula = nullptr;
    platform::GridView* GridCurrTemp = nullptr;
    platform::GridView* GridOpt = nullptr;
    platform::GridView* GridEnzIngred = nullptr;
    platform::GridView* Gridoutcome = nullptr;

    // ---- Tab 0: calibration of the location ----
    QLineEdit *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text7 = nullptr, *TextFinalAge = nullptr,
              *TextBox2 = nullptr, *TextCalibDiet = nullptr;
    QScrollBar* ScrollCalibDiet = nullptr;
    QComboBox* comboCalibSex = nullptr;
    QRadioButton *Option2 = nullptr, *OptionHelp = nullptr;
    QPushButton *Command4 = nullptr, *CommandSave = nullptr, *CommandSAveNew = nullptr, *Command6 = nullptr,
                *Command8 = nullptr, *CmdCalibReload = nullptr, *CommandCalibWts = nullptr,
                *CommandMaleFem = nullptr, *CommandCarcYield = nullptr, *CommandCalibNo = nullptr;
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label1 = nullptr, *Label10 = nullptr, *Label12 = nullptr,
           *Label11 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label13 = nullptr,
           *Label14 = nullptr, *Label32 = nullptr, *Label39 = nullptr, *LabelCalibDilut = nullptr,
           *LabelCalibTHIN = nullptr, *LabelCalibVerdict = nullptr;

    // ---- Tab 1: current flock ----
    QComboBox *List1 = nullptr, *combotarget = nullptr, *ComboCurrSex = nullptr, *LPCHOICE = nullptr,
              *List2 = nullptr;
    QLineEdit *textCurrLivewt = nullptr, *Text6 = nullptr, *TextCurrFG = nullptr, *Text8 = nullptr,
              *TextCostperTon = nullptr, *Text1 = nullptr, *TextFlockSize = nullptr, *textCurrDiet = nullptr;
    QScrollBar* ScrollCurrDiet = nullptr;
    QCheckBox *Check2 = nullptr, *Check3 = nullptr, *Check5 = nullptr, *CheckColor = nullptr,
              *CheckTemp = nullptr, *CheckFormula = nullptr;
    QRadioButton *Option1 = nullptr, *OptionHelp1 = nullptr, *OptionHelp2 = nullptr;
    QPushButton *Command1 = nullptr, *Command14 = nullptr, *Command15 = nullptr, *Command7 = nullptr,
                *Command5 = nullptr, *CommandSaveCurr = nullptr, *Command2 = nullptr, *CmdIng = nullptr,
                *CmdDiet1 = nullptr, *cmdAA = nullptr, *CmdAdjust = nullptr, *CmdPlot1 = nullptr,
                *CmdKeepTrack = nullptr, *CMDReport = nullptr, *CMDPrintForm = nullptr,
                *cmdPlotFeed1 = nullptr, *cmdPlotFeed = nullptr, *commandShadow = nullptr,
                *CommandCaP = nullptr, *CommandEnzyme2 = nullptr, *CommandRest1 = nullptr,
                *Commandrequirements = nullptr, *commandReCalc = nullptr;
    QLabel *Label7 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label18 = nullptr, *Label20 = nullptr, *Label30 = nullptr, *Label34 = nullptr,
           *Label35 = nullptr, *Label36 = nullptr, *Label38 = nullptr, *LabelCostperTon = nullptr,
           *LabelProfitperBird = nullptr, *LabelDietChange = nullptr, *LabelEnz1 = nullptr,
           *LabelThin = nullptr, *LabelDilution = nullptr, *LabelWorkPlot = nullptr, *LabelRestrict = nullptr;
    QFrame* Line1 = nullptr;

    // ---- Tab 2: optimisation ----
    QLineEdit *Text9 = nullptr, *Text2 = nullptr, *TextOptDiet = nullptr;
    QScrollBar* ScrollOptDiet = nullptr;
    QPushButton *CommandOpt = nullptr, *Command9 = nullptr, *Command12 = nullptr, *Command13 = nullptr,
                *Command10 = nullptr, *Command11 = nullptr, *Command17 = nullptr, *CmdTrans = nullptr,
                *Command3 = nullptr, *cmdDilution = nullptr, *Command16 = nullptr,
                *CommandEnzymeRun = nullptr, *CMDDiet2 = nullptr;
    QCheckBox *CheckAA = nullptr, *Check1 = nullptr, *Check4 = nullptr, *CheckAge = nullptr,
              *CheckCarc = nullptr, *Checkkvo = nullptr;
    QRadioButton* OptionHelp3 = nullptr;
    QRadioButton* OptionHelp4 = nullptr;
    QLabel *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label31 = nullptr, *Label33 = nullptr,
           *Label37 = nullptr, *Label43 = nullptr, *Labelworking = nullptr, *LabelDiluteOpt = nullptr,
           *LblOptThin = nullptr, *LblOptThin1 = nullptr;

    // ---- Tab 3: ingredient testing ----
    QLineEdit *TextTestWt = nullptr, *TextTestAge = nullptr;
    QPushButton *CommandEnzTest = nullptr, *Command18 = nullptr, *Command19 = nullptr, *Command20 = nullptr;
    QLabel *Label4_1 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr,
           *Label19 = nullptr, *Label24 = nullptr, *Label25 = nullptr, *Label40 = nullptr, *Label41 = nullptr,
           *Label42 = nullptr;

    // ---- Outside the tabs ----
    QPushButton* Command21 = nullptr;
    QLineEdit *TextTestKvo = nullptr, *TextProfitperBird = nullptr;
    QLabel* Label26 = nullptr;

    // ---- Menus ----
    QMenu *File1 = nullptr, *eprint = nullptr, *Least_Cost = nullptr, *setval = nullptr, *AARatio = nullptr,
          *Daily = nullptr, *FlockSplit = nullptr, *LanguageChange = nullptr, *Ahelp = nullptr,
          *Popup1 = nullptr;
    QAction *Open1 = nullptr, *CopyComplex = nullptr, *Save1 = nullptr, *PrintCurr = nullptr,
            *Optprint = nullptr, *CurrReport = nullptr, *ExistReport = nullptr, *MatPrint = nullptr,
            *Deletefile = nullptr, *ShowFiles = nullptr, *BailOut = nullptr, *DIetFile = nullptr,
            *OpenRestrict = nullptr, *MatCopy = nullptr, *EnAAPr = nullptr, *MillHaul = nullptr,
            *ChickCost = nullptr, *SetWithdrawal = nullptr, *PricedeBird = nullptr, *AAIgnore = nullptr,
            *CarcValue = nullptr, *PlotRange = nullptr, *SeeRatio = nullptr, *SetRatio = nullptr,
            *CarcWt = nullptr, *Daily1 = nullptr, *AALimit = nullptr, *AAImpact = nullptr,
            *farmdist = nullptr, *SplitThin = nullptr, *FlockDensity = nullptr, *DietDilution = nullptr,
            *LeastCost = nullptr, *PDFREAD = nullptr, *EnglishChoice = nullptr, *PortChoice = nullptr,
            *ImportOFM = nullptr, *EnzUse = nullptr, *HelpClk = nullptr, *About = nullptr;
    // The guidance page open, if any.
    HelpWindow* helpWindow() const;

    // Pop-up menu of the grids
    QAction *CopyAll = nullptr, *CopyHot = nullptr, *Clear = nullptr, *aPaste = nullptr, *ResetGrid = nullptr,
            *SaveExcel = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class StartUp;

    // The words of formsetup without its start-up state: captions, tool tips, list items (each list
    // keeping its choice), grid headings and the accessible names that follow the captions.
    void applyLanguageWords();
    // The window's words, shown in the language shownLanguage_, in the model's language now: run once
    // for each change of language, as every other window's texts are (platform::followLanguage).
    void showLanguageChosen();
    // Every box, list and grid takes the caption of its label as its accessible name; buttons whose
    // caption is drawn by an inner label take that label's text.
    void nameControlsForAccessibility();
    // The whole window, its frame included, within the free area of its screen: a window larger
    // than the area shrinks to it, one partly off it moves in. The frame is known only once the
    // window manager has framed the window, so this runs again shortly after the window is shown.
    void keepFrameInView();

    // One builder per tab, each in its own file (calibration_tab.cpp, current_flock_tab.cpp,
    // optimisation_tab.cpp, test_ingredient_tab.cpp), and the menus (menus.cpp).
    void buildCalibrationTab(QWidget* tab);
    void buildCurrentFlockTab(QWidget* tab);
    void buildOptimisationTab(QWidget* tab);
    void buildTestIngredientTab(QWidget* tab);
    void buildMenus();
    void wireGrids();
    void wireCommands();
    void markLaterCommands();
    void fillLists();
    void applyLayoutRules();
    // Shows the guidance page of topic, ticking its option while the page is open; any page open
    // before is closed.
    void showHelp(int topic, QRadioButton* option);
    void closeHelp();
    void showPopup(core::Grid* grid, QAction* extra);
    // A paste, cut or clear the user makes in one of the grids whose typing the model follows: each
    // cell it changed goes through the grid's after-edit handling, as if typed there.
    void changeCellsAsTyped(core::Grid& grid, const std::function<void()>& change);
    void onCurrFeedAfterEdit(int row, int col);
    void onCurrFeedDoubleClick(int row, int col);
    void onCurrFeedKey(int key, int shift);
    void sayNotAvailable(const QString& what);
    std::filesystem::path programFile(const char* name) const;

    core::Workspace& workspace_;
    DataModel& model_;
    ProgramPaths paths_;
    QWidget* currentGridsArea_ = nullptr;
    std::vector<std::string> captionMisses_;
    // Qt's own texts (message-box buttons, file dialogs) in Portuguese while Português is chosen.
    std::unique_ptr<QTranslator> portugueseQtTexts_;
    bool ended_ = false;
    bool started_ = false;
    bool framePlaced_ = false;
    int shownLanguage_ = 0;  // the language the window's words are in
    QRect keptFrame_;        // the frame the last run kept, put back once the window is framed
};

}  // namespace avistrel::ui
