// The demo location with its diets on the calibration tab, as Run Calibration hands them to the fit.
#pragma once

#include <memory>
#include <string>

#include "core/data/breeds.h"
#include "core/data/calib_inputs_file.h"
#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/model/calibration.h"
#include "core/workspace/main_grids.h"

namespace avistrel::testing {

struct DemoCalibration {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    core::MainGrids grids;
    std::string problem;  // why the demo could not be set up

    DataModel& m() { return *model; }

    DemoCalibration() {
        DataModel& m = *model;
        m.setStartupDefaults();
        m.ProgramFolder = AVISTREL_DATA_DIR "/";
        if (!LoadLanguage(m).loaded) {
            problem = "no language file";
            return;
        }
        SetSettingsLabels(m);
        LoadBreeds(m);
        m.LocationFolder = AVISTREL_DATA_DIR "/";
        const LoadResult load = LoadLocation(m, "DemoFarm");
        if (!load.ok) {
            problem = load.message;
            return;
        }
        m.DietFileName = "DemoFarm.dts";
        const DietFileResult diets = LoadDietFile(m);
        if (!diets.read()) {
            problem = diets.message;
            return;
        }
        // Each diet of the diet file in its column: the feed eaten on it, its energy and nutrients.
        for (int k = 1; k <= diets.dietCount; ++k) {
            grids.GridCalibFeed.setTextMatrix(3, k, FormatSig5(ConvertWeight(m, 2, m.DietFileValues(k, 1))));
            for (int n = 1; n <= 14; ++n)
                grids.GridCalibFeed.setTextMatrix(n + 3, k, FormatSig5(m.DietFileValues(k, n + 1)));
        }
        for (int w = 1; w <= 15; ++w)
            grids.gridCalibTemp.setTextMatrix(w, 1, FormatSig3(m.CalibTempByWeek(w)));
    }

    // The fit of a flock of `sex` on these diets: weight in kg, feed-to-gain, age in days.
    CalibrationResult calibrate(int sex, double weight, double feedGain, int age) {
        DataModel& m = *model;
        ReadFeedProgramGrid(m, 2, grids.GridCalibFeed, FeedProgramBoxes{{}, "4"});
        for (int d = 1; d <= 4; ++d) {
            for (int r = 1; r <= 15; ++r) m.EnzTestBase(d, r) = m.DietTable(d, r);
            for (int s = 0; s <= 2; ++s) m.DietEnergy(s, d) = m.DietTable(d, 1);
        }
        for (int w = 1; w <= 15; ++w) m.WeekTemp(w) = m.CalibTempByWeek(w);
        m.CalibMode = 1;
        m.FlockSex = kMixed;
        const CalibrationBoxes boxes{FormatSig4(weight), FormatSig4(feedGain), std::to_string(age), "4", sex};
        return CalibrateFlock(m, 1, boxes, grids.GridCalibFeed);
    }
};

}  // namespace avistrel::testing
