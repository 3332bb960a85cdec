// Which language text captions which control of the main window.
#include "core/main_window/captions.h"

namespace avistrel::core {

const std::vector<Caption>& languageCaptions() {
    using T = CaptionTarget;
    static const std::vector<Caption> captions = {
        // Menu entries
        {"AAImpact", 623},
        {"AALimit", 232},
        {"About", 9},
        {"Ahelp", 206},
        {"BailOut", 140},
        {"CarcWt", 44},
        // Check boxes
        {"CheckAA", 285},
        {"CheckAge", 361},
        {"CheckColor", 374},
        {"Checkkvo", 356},
        {"Checkkvo", 170, T::ToolTip},
        {"CheckTemp", 375},
        {"Check1", 350},
        {"Check2", 416},
        {"Check3", 288},
        // Command buttons
        {"CMDPrintForm", 310},
        {"cmdAA", 231},
        {"CmdAdjust", 198},
        {"CmdCalibReload", 236},
        {"CMDDiet2", 371},
        {"cmdDilution", 110},
        {"CmdDiet1", 373},
        {"CmdIng", 369},
        {"CmdKeepTrack", 223},
        {"CmdPlot1", 297},
        {"cmdPlotFeed1", 296},
        {"CMDReport", 411},
        {"CmdTrans", 400},
        {"CmdTrans", 43, T::ToolTip},
        {"Command1", 81},
        {"Command10", 332},
        {"Command11", 277},
        {"Command12", 399},
        {"Command15", 272},
        {"Command17", 333},
        {"Command2", 31},
        {"Command3", 79},
        {"Command4", 320},
        {"Command6", 328},
        {"Command7", 331},
        {"Command8", 409},
        {"Command9", 410},
        {"CommandCarcYield", 34},
        {"CommandOpt", 324},
        {"CommandSave", 327},
        {"CommandSaveCurr", 326},
        {"CommandSAveNew", 334},
        // Further menu entries
        {"CopyComplex", 0},
        {"CurrReport", 87},
        {"Daily", 89},
        {"Daily1", 90},
        {"DietDilution", 110},
        {"EnAAPr", 126},
        {"eprint", 4},
        {"File1", 1},
        {"FlockDensity", 183},
        {"FlockSplit", 182},
        {"HelpClk", 206},
        // Labels
        {"Label1", 193},
        {"Label10", 224},
        {"Label11", 186},
        {"Label12", 142},
        {"Label15", 69},
        {"Label16", 267},
        {"Label17", 22},
        {"Label18", 93},
        {"Label2", 189},
        {"Label20", 74},
        {"Label21", 267},
        {"Label22", 241},
        {"Label23", 384},
        {"Label30", 205},
        {"Label31", 404},
        {"Label33", 130},
        {"Label34", 166},
        {"Label35", 190},
        {"Label36", 49},
        {"Label5", 186},
        {"Label6", 224},
        {"Label7", 65},
        {"Label8", 241},
        {"Label9", 189},
        {"Label3", 267},
        {"LabelCalibDilut", 152},
        {"LabelDietChange", 108},
        {"LabelDiluteOpt", 152},
        {"LabelDilution", 152},
        {"Labelworking", 423},
        {"LabelWorkPlot", 423},
        // Menu entries
        {"Least_Cost", 2},
        {"LeastCost", 169},
        {"MatPrint", 251},
        {"MillHaul", 155},
        // Option buttons
        {"OptionHelp", 370},
        {"OptionHelp1", 370},
        {"OptionHelp2", 372},
        {"OptionHelp3", 370},
        {"Option2", 344},
        // Menu entries
        {"Open1", 3},
        {"setval", 365},
        {"PrintCurr", 81},
        {"SetWithdrawal", 366},
        {"Save1", 5},
        // Text boxes
        {"Text1", 65, T::Text},
        {"Text8", 121, T::ToolTip},
        {"TextBox2", 25, T::ToolTip},
        {"TextCurrFG", 122, T::ToolTip},
        // Tabs of SSTab1; the fourth keeps its caption
        {"0", 42, T::Tab},
        {"1", 84, T::Tab},
        {"2", 280, T::Tab},
    };
    return captions;
}

const std::vector<FixedCaption>& fixedCaptions() {
    static const std::vector<FixedCaption> fixed = {
        {"CommandRest1", "View ING Restrict."},
        {"Deletefile", "Delete Location"},
        {"Label13",
         "Enter a value of Zero for Amino Acids to be considered non-limiting.  The Blue Cells in the Diet "
         "Grid "
         "require a value to calibrate."},
        {"LabelRestrict",
         "Double Click above to show Restrictions.  Light Blue Marks a value, Red at its Minimum, Dark Blue "
         "at "
         "Max"},
    };
    return fixed;
}

std::string languageMenuCaption(int language) { return language == 1 ? "Língua" : "Language"; }

const std::vector<ListItems>& languageLists() {
    static const std::vector<ListItems> lists = {
        {"List2", {178, 156}},
        {"LPCHOICE", {242, 203}},
        {"ComboCurrSex", {261, 247, 161}},
        {"comboCalibSex", {261, 247, 161}},
        {"combotarget", {233, 154, 178}},
    };
    return lists;
}

}  // namespace avistrel::core
