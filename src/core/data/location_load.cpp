// Loading a whole location: calibration, carcass set, settings, defaults and matrix, in that order.
#include "core/data/location_load.h"

#include <memory>

#include "core/data/carcass_file.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_paths.h"
#include "core/data/matrix_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

namespace fs = std::filesystem;

namespace {

LoadResult failure(Told why) {
    LoadResult r;
    r.tell(std::move(why));
    return r;
}

void clearWorkingMatrix(DataModel& m) {
    m.NutMatrix.fill(0);
    m.IngName.fill({});
    m.IngPrice.fill(0);
    m.NutName.fill({});
    m.EnzymeIngIndex.fill(0);
    m.IngCount = 0;
    m.NutCount = 18;
}

}  // namespace

void copyWorkingToImportSide(DataModel& m) {
    m.ImpIngCount = m.IngCount;
    m.ImpNutCount = m.NutCount;
    for (int i = 0; i <= kMaxIng; ++i) {
        const bool used = i >= 1 && i <= m.IngCount;
        m.ImpIngName(i) = used ? m.IngName(i) : std::string();
        m.ImpIngPrice(i) = used ? m.IngPrice(i) : 0.0;
        for (int n = 0; n <= kMaxNut; ++n) m.ImpNutMatrix(n, i) = used ? m.NutMatrix(n, i) : 0.0;
    }
    for (int n = 0; n <= kMaxNut; ++n)
        m.ImpNutName(n) = n >= 1 && n <= m.NutCount ? m.NutName(n) : std::string();
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int k = kMin; k <= kMax; ++k)
            for (int i = 1; i <= kMaxIng; ++i) m.IngRestrictCopy(d, k, i) = m.IngRestrict(d, k, i);
}

namespace {

void setTemperatureDefaults(DataModel& m) {
    m.WeekTempDefault(1) = 35;
    m.WeekTempDefault(2) = 29;
    m.WeekTempDefault(3) = 23;
    for (int w = 4; w <= 15; ++w) m.WeekTempDefault(w) = 20;
    if (m.WeekTemp(1) == 0)
        for (int w = 1; w <= 15; ++w) m.WeekTemp(w) = m.WeekTempDefault(w);
}

}  // namespace

LoadResult LoadLocation(DataModel& m, const std::string& name) {
    // Everything is read into a copy that replaces the model only when the whole location has
    // been read.
    auto work = std::make_unique<DataModel>(m);
    LoadResult result = LoadLocationInto(*work, name);
    if (result.ok) m = *work;
    return result;
}

LoadResult LoadLocationInto(DataModel& w, const std::string& name) {
    PathParts parts = SplitPathName(name);
    if (parts.name.size() > 4 && parts.name.compare(parts.name.size() - 4, 4, ".clb") == 0)
        parts.name.resize(parts.name.size() - 4);
    if (parts.name.empty()) return failure(told(kTextNoLocationNamed));

    if (!parts.folder.empty()) w.LocationFolder = parts.folder;
    w.LocationName = parts.name;
    SetLocationFileNames(w);
    w.DietCount = 5;

    const fs::path calib = findFileCaseInsensitive(w.LocationFolder, w.CalibFileName);
    if (!fs::exists(calib)) return failure(told(kTextCanNotFindFile, {toldValue(calib.string())}));

    LoadResult result;
    try {
        result.breedLabel = langText(w, readCalibrationFile(w, calib) ? kTextTraditionalBreeds : kTextLeanBreeds);

        // The carcass calibration of the location before replaces the previous one's entirely.
        w.PartAdj.fill(1.0);
        w.CarcAdjFactor.fill(0.0);
        LoadCarcassSet(w);

        const fs::path settings = findFileCaseInsensitive(w.LocationFolder, w.SettingsFileName);
        if (!fs::exists(settings)) return failure(told(kTextCanNotFindFile, {toldValue(settings.string())}));
        result.notes = readSettingsFile(w, settings);

        setTemperatureDefaults(w);
        if (w.AABasis == 0) {
            w.EffA = 0.85;
            w.EffB = 1.0;
        } else {
            w.EffA = 1.0;
            w.EffB = 0.85;
        }

        // A location without a matrix file starts with an empty matrix, never the previous one's.
        clearWorkingMatrix(w);
        const MatrixLoad matrix = LoadLP(w);
        if (!matrix.message.empty()) return failure(matrix.told);
        if (!matrix.loaded) result.tell(told(kTextNoMatrixFileFor, {toldValue(w.LocationName)}));
        if (w.IngCount > 0 && !w.MatrixFileName.empty()) copyWorkingToImportSide(w);
    } catch (const FileError& e) {
        return failure(e.told());
    } catch (const IndexError& e) {
        return failure(told(kTextValueOutsideTables, {toldValue(w.LocationName), toldValue(e.what())}));
    }

    result.ok = true;
    return result;
}

}  // namespace avistrel
