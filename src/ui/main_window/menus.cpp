// The main window's menu bar and the grids' pop-up menu.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/main_window/main_window.h"

namespace avistrel::ui {

// Builds the window's menu bar from left to right and then a separate pop-up menu, storing each
// menu and action in a member of the window. Two local helpers do the creating and naming, so the
// order of the calls below is the order the user sees. A menu has to be built before the items and
// submenus that go into it, because its pointer is read at the time of the call. Nothing is
// connected to a handler here; the actions only get their text, name, owner and first visibility.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // The member is taken by reference and filled here. A menu and the action that opens it get
    // different object names, "File1" and "File1Menu" for instance, so a lookup by name can tell
    // them apart.
    auto menu = [&](QMenu*& m, const char* name, const char* title, QMenu* parent = nullptr) {
        m = parent ? parent->addMenu(title) : bar->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(QString(name) + "Menu");
    };
    // A null menu puts the action straight on the bar, where a click triggers it without a
    // drop-down.
    auto item = [&](QAction*& a, const char* name, const char* text, QMenu* in) {
        a = in ? in->addAction(text) : bar->addAction(text);
        a->setObjectName(name);
        // Qt first gives the action to the menu or bar that created it. Making the window its
        // parent changes the owner only: the action stays listed where it was added.
        a->setParent(this);
    };
    menu(File1, "File1", "&Files");
    item(Open1, "Open1", "&Open a Location", File1);
    item(CopyComplex, "CopyComplex", "&Copy a Location to New Location", File1);
    item(Save1, "Save1", "&Save", File1);
    // Passing File1 makes this a submenu, placed between Save and Delete; without a parent it
    // would land on the bar.
    menu(eprint, "eprint", "&Print", File1);
    item(PrintCurr, "PrintCurr", "Current Calculation", eprint);
    item(Optprint, "Optprint", "Optimization Report", eprint);
    item(CurrReport, "CurrReport", "Current Report", eprint);
    item(ExistReport, "ExistReport", "Previous Report", eprint);
    item(MatPrint, "MatPrint", "Matrix Report", eprint);
    item(Deletefile, "Deletefile", "Delete A Location", File1);
    item(ShowFiles, "ShowFiles", "Show Current Files", File1);
    item(BailOut, "BailOut", "Exit", File1);
    menu(Least_Cost, "Least_Cost", "&Load Least Cost");
    item(DIetFile, "DIetFile", "Open Existing Mat File", Least_Cost);
    item(OpenRestrict, "OpenRestrict", "Open Restriction File", Least_Cost);
    item(MatCopy, "MatCopy", "Import - Paste and Sort Matrix", Least_Cost);
    menu(setval, "setval", "Set Values");
    item(EnAAPr, "EnAAPr", "Energy, Amino Acid Avail, and Prices", setval);
    item(MillHaul, "MillHaul", "Feed Milling and Hauling Cost", setval);
    item(ChickCost, "ChickCost", "Individual Chick Cost", setval);
    item(SetWithdrawal, "SetWithdrawal", "Set Withdrawal Time of Last Feed", setval);
    item(PricedeBird, "PricedeBird", "Sale Price of a Bird", setval);
    item(AAIgnore, "AAIgnore", "Amino Acids to Ignore", setval);
    item(CarcValue, "CarcValue", "Define Carcass Parts and Value", setval);
    item(PlotRange, "PlotRange", "Set Plotting Range", setval);
    menu(AARatio, "AARatio", "Amino Acid Ratios");
    item(SeeRatio, "SeeRatio", "Choose  Ratios", AARatio);
    item(SetRatio, "SetRatio", "Add New Ratios", AARatio);
    item(CarcWt, "CarcWt", "Carcass Yield", nullptr);
    menu(Daily, "Daily", "Daily");
    item(Daily1, "Daily1", "Daily Weights and Intakes", Daily);
    item(AALimit, "AALimit", "Limiting AA by day", Daily);
    item(AAImpact, "AAImpact", "Amino Acid Impacts", Daily);
    item(farmdist, "farmdist", "Show Farm Distribution", Daily);
    menu(FlockSplit, "FlockSplit", "Flock Definition");
    item(SplitThin, "SplitThin", "Splitting and Thinning", FlockSplit);
    item(FlockDensity, "FlockDensity", "Flock Density", FlockSplit);
    item(DietDilution, "DietDilution", "Diet Dilution", FlockSplit);
    item(LeastCost, "LeastCost", "Find Least Cost Calorie", nullptr);
    item(PDFREAD, "PDFREAD", "Copy and Sort New Data", nullptr);
    menu(LanguageChange, "LanguageChange", "Language");
    item(EnglishChoice, "EnglishChoice", "English", LanguageChange);
    // Qt reads this literal as UTF-8, so the source must keep that encoding for the accent to
    // show.
    item(PortChoice, "PortChoice", "Português", LanguageChange);
    item(ImportOFM, "ImportOFM", "Import OptiFeedMix", nullptr);
    item(EnzUse, "EnzUse", "Analyze Ingredient Use", nullptr);
    menu(Ahelp, "Ahelp", "Help");
    item(HelpClk, "HelpClk", "Help", Ahelp);
    item(About, "About", "About", Ahelp);

    // Owned by the window but not attached to the bar, so it appears only when code pops it up.
    Popup1 = new QMenu(this);
    Popup1->setObjectName("Popup1");
    item(CopyAll, "CopyAll", "Copy All", Popup1);
    item(CopyHot, "CopyHot", "Copy Highlighted Cells", Popup1);
    item(Clear, "Clear", "Clear Highlighted Cells", Popup1);
    item(aPaste, "aPaste", "Paste", Popup1);
    item(ResetGrid, "ResetGrid", "Reset Nutrient Restrictions to Grid Values", Popup1);
    item(SaveExcel, "SaveExcel", "Save to Spreadsheet", Popup1);
    // Hidden actions keep their place in the menu, so showing them later does not change the
    // order.
    ResetGrid->setVisible(false);
    SaveExcel->setVisible(false);
}

}  // namespace avistrel::ui
