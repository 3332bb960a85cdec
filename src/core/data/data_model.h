// The program's shared state: every table and scalar that the computations and windows share.
#pragma once

#include <string>

#include "core/base/fixed_array.h"

namespace avistrel {

template <int... H>
using Dbl = FixedArray<double, H...>;
template <int... H>
using Int = FixedArray<int, H...>;
template <int... H>
using Str = FixedArray<std::string, H...>;
template <int... H>
using Flag = FixedArray<bool, H...>;

// Index limits used throughout.
inline constexpr int kMaxIng = 100;  // ingredients 1..100
inline constexpr int kMaxNut = 121;  // nutrients 1..121
inline constexpr int kMaxDiet = 5;   // diets 1..5
inline constexpr int kMaxDay = 100;  // days 0..100
inline constexpr int kMaxPart = 30;  // body parts 1..28 (declared 0..30)
inline constexpr int kMaxThin = 8;   // thinnings 1..7 and the final sale at NumThin + 1
inline constexpr int kMaxLocations = 200;
inline constexpr int kEnzymeSlots = 10;  // enzyme products 1..10 of a matrix
inline constexpr int kMaxLpRow = 323;    // last row of a diet's linear programme

// Restriction kinds of NutRestrict, IngRestrict and their copies.
inline constexpr int kLevel = 0;
inline constexpr int kMin = 1;
inline constexpr int kMax = 2;

// Sex index.
inline constexpr int kMixed = 0;
inline constexpr int kMales = 1;
inline constexpr int kFemales = 2;

struct DataModel {
    // ---- Matrix and ingredients ----
    Dbl<kMaxNut, kMaxIng> NutMatrix;
    Str<kMaxIng> IngName;
    Dbl<260> IngPrice;
    Str<kMaxNut> NutName;
    Str<kMaxNut> NutShortName;
    Str<20> NutShortNames;
    int IngCount = 0;
    int NutCount = 0;
    Int<kEnzymeSlots> EnzymeIngIndex;
    Dbl<kMaxNut, kMaxIng> ImpNutMatrix;
    Str<kMaxIng> ImpIngName;
    Str<kMaxNut> ImpNutName;
    Dbl<kMaxIng> ImpIngPrice;
    int ImpIngCount = 0;
    int ImpNutCount = 0;
    // The ingredient row or nutrient column the matrix editor has just added, and its name: set while
    // the restriction window reloads to list it, 0 and "" otherwise.
    int ImpSheetFlag = 0;
    std::string ImpSheetName;
    Int<kMaxNut> NutOrder;
    Int<kMaxNut> NutDirection;

    // ---- Diets, restrictions and formulation ----
    int DietCount = 5;
    Dbl<kMaxDiet, 2, kMaxNut> NutRestrict;
    Dbl<kMaxDiet, 2, kMaxNut> NutRestrictEdit;
    Dbl<kMaxDiet, 2, kMaxIng> IngRestrict;
    Dbl<kMaxDiet, 2, kMaxIng> IngRestrictCopy;
    Dbl<kMaxDiet> DietDelta;
    Dbl<6, kMaxNut> DietTable;
    Dbl<6, 15> DietTableSave;
    Dbl<kMaxDiet> DietCost;
    Dbl<kMaxDiet, kMaxIng> IngInclusion;
    Dbl<kMaxDiet, kMaxNut> DietNutValueA;
    Dbl<kMaxDiet, kMaxNut> DietNutValueB;
    Dbl<kMaxDiet, kMaxIng> ShadowPrice;

    // The linear programme of one diet (column 0 the right-hand side). Its rows reach 61 + 62 + 2 x 100:
    // the minimum block, the maximum block from row 62 and a minimum and a maximum per ingredient.
    Dbl<kMaxLpRow, 260> LPMatrix;
    Int<kMaxLpRow> LPRowType;   // 0 "=", 1 ">=", -1 "<="
    Int<kMaxLpRow> LPRowLabel;  // matrix nutrient of a nutrient row, 0 where none
    Int<kMaxLpRow> LPRowSource;
    int LPRowCount = 0;
    Int<3> LPRowKindCount;
    Dbl<260, 2> LPSolution;
    Dbl<420, 3> LPNutValues;
    Dbl<kMaxDiet, 200> LPRangeA;
    Dbl<kMaxDiet, 200> LPRangeB;
    Dbl<900> LPWork;
    double LPObjective = 0;

    Int<kMaxDiet> LPErrorsByDiet;
    // What each diet's last least-cost formulation broke, as the user is told it; empty for a diet
    // that met its restrictions. Kept by diet, since the error codes are those of the last solve only.
    Str<kMaxDiet> LPErrorReport;
    Int<400> LPErrorCodes;
    int LPErrorCount = 0;
    Str<kMaxDiet, 5> DietFileLabels;
    Dbl<kMaxDiet, kMaxNut> DietFileValues;
    // The values of DietFileValues whose place in the diet file was empty: a cell of the diets that
    // showed nothing when they were saved, read as 0 and shown empty again.
    Flag<kMaxDiet, kMaxNut> DietFileEmpty;

    bool EnzymeOn = false;
    bool EnzymeAddOn = false;
    int EnzymeIng = 0;
    Dbl<kMaxDiet> EnzymeDose;
    Int<kMaxDiet> EnzymeDoseOn;
    int EnzymeNutrient = 0;
    bool EnzymeInDiet = false;
    Dbl<kMaxDiet, kMaxNut> EnzymeCredit;
    Dbl<10, 1, 20, 30> EnzymeTable;

    Dbl<kMaxDiet, 2> Dilution;
    int DilutionIng = 0;
    bool DilutionOn = false;
    Dbl<2, kMaxDiet> DilutionFeed;

    // ---- Growth inputs ----
    int FlockSex = 0;
    Dbl<2, 10> GrowthParam;
    Dbl<2, 5> CalibParamSet;
    // The calibrations accepted since the program started: a fit is the user's work until it is
    // saved, even one that gives the numbers of an earlier fit.
    int CalibFitsAccepted = 0;
    Dbl<2> MaintAdj;
    double CalibEnergyAdj = 0;
    Dbl<2, 3> TissueParam;
    Dbl<2, 3> TissueParamDefault;  // sexes 1..2 used
    Dbl<3, 3> TissueAgeCoef;
    Dbl<5, 12> TissueAA;
    double EffA = 0;
    double EffB = 0;
    bool TraditionalBreed = false;
    Str<35> BreedNames;
    Dbl<3, 2, 35> BreedParams;  // (parameter, sex, breed)
    Dbl<35> BreedYieldAdj;
    int BreedCount = 0;
    int BreedMale = 0;
    int BreedFemale = 0;
    Dbl<3, kMaxDiet> DietEndAge;
    Dbl<kMaxDiet> DietAmount;
    int DietChangeBasis = 0;
    Dbl<2, kMaxDiet> DietEnergy;
    int PhaseColumns = 0;
    Dbl<15> WeekTemp;
    Dbl<15> WeekTempDefault;
    Dbl<15> CalibTempByWeek;
    int TempFahrenheit = 0;
    int AABasis = 0;
    Int<12> AAIgnore;
    int TargetKind = 0;
    double TargetValue = 0;
    double FinalWeight = 0;
    // The current flock's final live weight as its box holds it, in the user's weight unit: what the
    // settings file keeps (FinalWeight is what a growout reached once a flock was grown).
    double FlockWeightTarget = 0;
    bool EmpiricalTermOn = false;
    Dbl<10, 5, 14> LysRatio;
    Str<10> LysRatioNames;
    Str<10, 5> LysRatioAgeLabel;
    Int<10, 5> LysRatioCols;
    int LysRatioSet = 0;
    Int<14> LysRatioNutMap;
    Dbl<2, 100> ObservedWeights;
    Int<100> ObservedAge;
    int ObservedCount = 0;

    // ---- Growth results ----
    Dbl<2, kMaxDay> BodyWeight;
    Dbl<2, kMaxDay> FeedIntake;
    Dbl<2, kMaxDay> CumFeedCost;
    Dbl<6> DietFeed;
    Dbl<10> DietFeedWt;
    double FinalAge = 0;
    int MarketDay = 0;
    bool GrowthError = false;
    int GrowthErrorCode = 0;
    double FeedGain = 0;
    Dbl<2, kMaxDay, 13> AANeeds;
    Int<kMaxDay> LimitingAAByDay;
    Dbl<14> AADayValue;
    Dbl<kMaxDay> DayRecordB;
    Str<kMaxPart> PartName;
    Dbl<3, 2, kMaxPart> PartGompertz;
    Dbl<2, kMaxPart, kMaxDay> PartWt;
    Dbl<2, kMaxPart, kMaxDay> PartPct;
    Dbl<2, kMaxPart, kMaxDay> RefPct;
    Dbl<2, kMaxPart, kMaxDay> RefPctScaled;
    Dbl<kMaxPart> PartWtAtAge;
    Dbl<2, kMaxPart, kMaxDay> PartWtEval;
    Dbl<2, kMaxPart, kMaxDay> PartWtCurrent;
    Dbl<3, kMaxDay> TissueDayTable;

    // ---- Flock, carcass and economics ----
    Dbl<6> Density;
    // The added cost per bird as the user typed it, without the chick cost that Density(5) adds.
    double DensityAddedCost = 0;
    // A density in use fixed by the user: it stays in Density(0) when the density window closes.
    bool DensityOverride = false;
    double ChickCost = 0;
    double MillHaulCost = 0;
    long FlockSize = 0;
    double BirdPrice = 0;
    double FeedCostPerBird = 0;
    double MillCostPerBird = 0;
    double EnergyEaten = 0;
    double TotalFeed = 0;
    double FeedGainCalc = 0;
    double FeedGainTarget = 0;
    int UseFgTarget = 0;
    Dbl<2> AgeLimit;
    Dbl<2> WithdrawalLimit;
    Dbl<kMaxDiet> CaSuggest;
    Dbl<kMaxDiet> AvPSuggest;
    int ThinType = 0;
    int NumThin = 0;
    // Thinning tables hold thinnings 1..7 and the final sale after the last one (index 8).
    Dbl<kMaxThin, 2> ThinPlan;
    Dbl<kMaxThin, 2> ThinLiveWt;
    Dbl<kMaxThin> FlockTarget;
    Dbl<kMaxThin, 2> ThinResult;
    Dbl<kMaxThin, 2> ThinWeight;
    Dbl<kMaxThin, 2> ThinValue;
    double ThinCost = 0;
    double ThinBirds = 0;
    double ThinTotal = 0;
    Dbl<2, kMaxDay> ThinDayA;
    Dbl<2, kMaxDay> ThinDayB;
    Dbl<2, kMaxDay> FlockShare;
    Int<16, 6> CustPartDef;
    Str<16> CustPartNames;
    Dbl<16> CustPartValue;
    Int<30> CarcAdjPart;
    Dbl<16> CarcAdjFactor;
    Dbl<2, 28> PartAdj;
    Dbl<2, kMaxPart, kMaxDay> PartWtByDay;
    Dbl<1> CarcValuePerBird;
    bool CarcValueOn = false;
    Dbl<3> CarcMinima;
    double CarcObjective = 0;

    // ---- Optimiser (shared part) ----
    int OptMode = 0;
    long OptDiet = 0;
    Dbl<10> OptPass;
    Dbl<20> OptVar;
    Dbl<20> OptLowLimit;
    Dbl<20> OptHighLimit;
    Int<20> OptFixed;
    Dbl<20> OptScale;
    Dbl<20> OptBestVar;
    double BestCost = 0;
    double BaselineCost = 0;
    Dbl<kMaxDiet, 2, 2> OptLevels;
    Dbl<kMaxDiet> EnergyRange;
    bool LysineMode = false;
    // While the amino acids follow lysine or methionine, the diets' protein limits wait here (diet,
    // minimum 1 or maximum 2) and ProteinMode is set.
    bool ProteinMode = false;
    Dbl<kMaxDiet, 2> OptCheckLevels;
    bool FixCarcass = false;
    int FeedGainMode = 0;
    Dbl<kMaxDiet, kMaxNut> OptDietNutValue;
    Dbl<kMaxDiet, 2, kMaxNut> OptNutRestrict;
    Dbl<kMaxDiet, 2, kMaxIng> OptIngRestrict;
    // The optimised diets' own costs, change ages and formulas: the working diets go back to the
    // user's once the search is over, and the optimisation report shows these.
    Dbl<kMaxDiet> OptDietCost;
    Dbl<kMaxDiet> OptDietEndAge;
    Dbl<kMaxDiet, kMaxIng> OptIngInclusion;
    Dbl<2, 20> OptResultTable;
    Dbl<2, 20> OptResultPerf;
    Dbl<8, 700> EvalLog;
    Dbl<20, 700> SolNutValue;
    Dbl<10, kMaxDiet, 20, 20> ScanResults;
    Dbl<kMaxDiet, 20, 3> ScanLevels;
    Dbl<20> WorkValues;

    // ---- Working variables shared by the growth model, fits and optimiser ----
    Dbl<14> CurDietNut;
    double PrevDayWeight = 0;
    double DayFactor = 0;
    double DayTempFactor = 0;
    // Per sex, the day's damping of the intake by the diet's protein surplus (1 without a surplus;
    // at or below 0 the surplus leaves the bird nothing to eat).
    Dbl<2> DayProteinDamping;
    int GrowDiet = 0;
    int SimSex = 0;
    int GrowEndDay = 0;
    int LimitingAAToday = 0;
    bool GrowthRunFlag = false;
    Dbl<2, kMaxDay> EnergyReqParts;
    Dbl<2, 14, kMaxDay> EnergyPartsStore;
    Dbl<2, kMaxDay> CalibSexTerm;
    Dbl<2, 5> CalibSexTable;
    Dbl<2, 5> CalibSexValue;
    double CalibTargetAge = 0;
    int CalibMode = 0;
    int SavedFlockSex = 0;
    double SimplexFirstValue = 0;
    Dbl<kMaxDiet, 2> SimplexParamStore;
    Dbl<20> OptVarsWork;
    Dbl<kMaxDiet, 2> DietLevelWork;
    Dbl<kMaxDiet, 3> DietLevelStore;
    Dbl<5> ResponseCoef;
    Dbl<5> SurfaceInputs;
    Dbl<kMaxDiet, 20> OptNutVarA;
    Dbl<kMaxDiet, 20> OptNutVarB;
    int OptSubMode = 0;
    int OptReportFlag = 0;
    int SimplexState = 0;
    Dbl<2, kMaxDay> OptCarcTable;
    Dbl<2, kMaxDay> OptDayTable;
    Dbl<2, kMaxPart, kMaxDay> OptPartTable;
    Dbl<kMaxPart> OptPartAtAge;
    Dbl<kMaxDiet, 8, 14> EnzTestTable;

    // ---- Settings and texts ----
    Int<3> Units;
    Str<4, 3199> Lingafranca;
    int Language = 0;
    std::string LocaleName;
    int DecimalComma = 0;
    std::string ShortDateFormat;
    Str<10> SettingsLabels;
    Str<10> SettingsLabels2;
    std::string ReportText;
    int ReportKind = 0;
    int PrintKind = 0;
    std::string PrintFileName;
    int HelpTopic = 0;
    int RunCounter = 0;
    int CalcRunMode = 0;
    FixedArray<long, 100> WindowOptions;
    std::string NutNameFile;
    Dbl<kMaxDiet, 15> EnzTestBase;
    Dbl<6, 20> EnzTestNew;
    Int<4> TestIngFlags;
    Dbl<3> FitTarget;
    Dbl<3> FitBestParam;
    Dbl<2> CalibFeedGain;
    Dbl<2, 10> CalibInputs;
    Int<10> CalibDietChanged;
    Int<10> CarcMode;
    Int<6> TabFieldCount;  // the numbers of a tab-separated location-file line, in order

    // ---- Locations and files ----
    std::string ProgramFolder;
    std::string LocationFolder;
    std::string LocationName;
    std::string LocationScratch;
    Str<1, kMaxLocations> LocationList;
    Str<18> LocationFiles;
    std::string CalibFileName;
    std::string SettingsFileName;
    std::string MatrixFileName;
    std::string CarcFileName;
    std::string DietFileName;
    std::string RestrictFileName;
    std::string CalFileName;
    std::string MatFileName;
    std::string ReportFileName;
    std::string DietFileFolder;
    int UseDietFileFolder = 0;
    std::string DataExt;
    bool RestrictLoaded = false;  // set when the restriction file was not found
    std::string StopFileFolder;
    int DietCountCopy = 0;
    int DietBlockFlag = 0;
    int DietFileFlag = 0;
    Int<30> DataFillFlags;

    // Sets the values the program holds right after start-up, before any file is read.
    void setStartupDefaults();

    // Every table and scalar equal: how a reader that fails shows it left the model untouched.
    bool operator==(const DataModel&) const = default;
};

}  // namespace avistrel
