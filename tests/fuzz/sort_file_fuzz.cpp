// Fuzz target: the sort file of the outside-matrix dialog, read and applied to a pasted matrix.
#include "core/matrix/sort_matrix.h"
#include "fuzz_support.h"

using namespace avistrel;

// A refused file must be named in the error and give no names; an accepted one is applied to a
// small pasted matrix, whose labels and columns must still agree in number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch() / "FuzzSort.txt";
    fuzz::writeInput(file, data, size);
    const core::SortFileRead r = core::readSortFile(file);
    if (!r.ok()) {
        fuzz::requireNamed(r.error, "FuzzSort.txt");
        if (!r.names.empty()) fuzz::fault("a refused sort file gave names");
        return 0;
    }
    if (r.names.size() > 121) fuzz::fault("a sort file gave more than 121 names");
    core::SortMatrix s;
    // The matrix is fixed, so the names read from the input need not match its headings.
    core::pasteSortMatrix(s, "Name\tPrice\tME\tProtein\nCorn\t1\t3300\t8\n");
    core::applySortOrder(s, r.names);
    if (s.GridNutnames.cols() != s.GridMat.cols())
        fuzz::fault("the labels no longer match the matrix columns");
    return 0;
}
