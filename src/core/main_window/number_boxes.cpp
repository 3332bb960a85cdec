// The ranges of the main window's number boxes.
#include "core/main_window/number_boxes.h"

#include "core/data/units.h"
#include "core/data/value_ranges.h"

namespace avistrel::core {

// Sorts the boxes by the quantity they hold, so that boxes of different tabs asking for the same
// thing share one entry of the range table and differ only in caption.
NumberField mainNumberBoxField(const DataModel& m, MainNumberBox box, const std::string& caption) {
    switch (box) {
        case MainNumberBox::CalibWeight:
        case MainNumberBox::CurrWeight:
        case MainNumberBox::OptWeight:
        case MainNumberBox::TestWeight: {
            NumberField f = weightRange(m, ValueRange::LiveWeightKg);
            // Leading blanks of the label are stripped, since the name adds its own: "Weight" and
            // " kg" give "Weight, kg".
            std::string unit = weightUnitLabel(m);
            while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
            f.name = unit.empty() ? caption : caption + ", " + unit;
            return f;
        }
        case MainNumberBox::CalibFeedGain:
        case MainNumberBox::TestFeedGain:
            return namedRange(ValueRange::FeedGain, caption);
        case MainNumberBox::CalibAge:
        case MainNumberBox::CurrAge:
        case MainNumberBox::TestAge:
            return namedRange(ValueRange::AgeDays, caption);
        case MainNumberBox::CalibDiets:
        case MainNumberBox::CurrDiets:
        case MainNumberBox::OptDiets:
            return namedRange(ValueRange::DietCount, caption);
        case MainNumberBox::FlockSize:
            return namedRange(ValueRange::FlockSize, caption);
    }
    // Each box listed returns above; one added to the enumeration without a case would end here,
    // held to the age range.
    return namedRange(ValueRange::AgeDays, caption);
}

}  // namespace avistrel::core
