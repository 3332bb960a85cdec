// The amino acids not tracked and the location's ".val" file.
#include "core/requirements/amino_ignore.h"

#include <algorithm>

#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

// Names the amino acids for the dialog, gives it its opening ticks and keeps its choice in the
// model and in the location's file. On saving, the ticks go into the model's flags first and the
// file is then written from those flags. Loading looks only at whether the file exists and takes
// the ticks from the model.
std::string aaIgnoreCaption(const DataModel& m, int k) {
    const std::string& name = m.NutName(k + 3);
    // The short name is read one index lower than the full name: box 1 tries NutName(4), then
    // NutShortName(3).
    return name.empty() ? m.NutShortName(k + 2) : name;
}

std::filesystem::path valFile(const DataModel& m) { return locationFile(m, m.LocationName + ".val"); }

AminoFlags AAIgnoreLoad(const DataModel& m) {
    AminoFlags ticked{};
    if (m.LocationName.empty() || !FileExists(valFile(m))) return ticked;
    for (int k = 1; k <= kTrackedAminoAcids; ++k) ticked[k - 1] = m.AAIgnore(k) != 0;
    return ticked;
}

void writecheckvalue(const DataModel& m) {
    SeqWriter out;
    for (int k = 1; k <= kTrackedAminoAcids; ++k) {
        // A double quote inside the name would end the quoted field early for every reader.
        std::string name = aaIgnoreCaption(m, k);
        std::replace(name.begin(), name.end(), '"', '\'');
        out.quoted(name).zone().integer(m.AAIgnore(k) != 0 ? 1 : 0).endLine();
    }
    out.save(valFile(m));
}

bool AAIgnoreSave(DataModel& m, const AminoFlags& ticked, Prompter& prompter) {
    // The flags are set before the write because writecheckvalue reads them from the model and
    // never sees the ticks.
    for (int k = 1; k <= kTrackedAminoAcids; ++k) m.AAIgnore(k) = ticked[k - 1] ? 1 : 0;
    try {
        writecheckvalue(m);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    return true;
}

const std::vector<Caption>& aaIgnoreCaptions() {
    static const std::vector<Caption> captions{
        {"Label3", kTextCheckAminoAcidsToIgnore},
        {"Label1", kTextAminoIgnoreNote},
        {"Command1", kTextSaveAndClose},
    };
    return captions;
}

}  // namespace avistrel::core
