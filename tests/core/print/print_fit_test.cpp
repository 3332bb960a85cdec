// Reports fitted to the page's width: wide tables split by their columns, each part with the labels,
// and nothing cut.
#include <gtest/gtest.h>

#include <memory>

#include "core/print/print_document.h"

namespace avistrel::core {
namespace {

// Block 0 is the title and block 1 the table. Cell c of row r reads "r.c", as in "2.4", so a test
// can tell from a cell's text which source column it came from.
PrintDocument withTable(const std::string& format, int columns, int rows) {
    PrintDocument doc;
    doc.header = "Avistrel";
    PrintBlock title;
    title.text = "Title";
    doc.blocks.push_back(title);
    PrintBlock b;
    b.isTable = true;
    b.table = tableOfFormat(format);
    b.table.wrap = true;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row{"label" + std::to_string(r)};
        for (int c = 1; c < columns; ++c) row.push_back(std::to_string(r) + "." + std::to_string(c));
        b.table.rows.push_back(std::move(row));
    }
    doc.blocks.push_back(b);
    return doc;
}

// The labels' width comes off every part first. At 9360, (9360 - 2800) / 1200 gives room for five
// value columns, so six need two parts; at 4000 there is room for one, hence six parts of two
// columns.
TEST(PrintFit, WideTablesAreSplitByColumnsIntoPartsThatFit) {
    struct Case {
        int width;
        std::vector<std::size_t> partColumns;  // columns of each part, the labels included
    };
    // A label column of 2800 and six value columns of 1200: 10000 twips in all.
    const Case cases[] = {
        {10000, {7}},       // fits as it is
        {12000, {7}},       //
        {9360, {4, 4}},     // five fit: split evenly, three and three
        {6400, {4, 4}},     // three fit
        {5200, {3, 3, 3}},  // two fit
        {4000, {2, 2, 2, 2, 2, 2}},
    };
    const PrintDocument doc = withTable("2800|1200;", 7, 3);
    for (const Case& c : cases) {
        const PrintDocument fitted = fittedToWidth(doc, c.width);
        // The count includes the title block, and it must hold before the parts are indexed below.
        ASSERT_EQ(fitted.blocks.size(), 1 + c.partColumns.size()) << c.width;
        EXPECT_EQ(fitted.blocks[0].text, "Title");
        EXPECT_EQ(fitted.header, "Avistrel");
        // The source column expected right after the labels in the coming part.
        std::size_t next = 1;
        for (std::size_t p = 0; p < c.partColumns.size(); ++p) {
            const PrintTable& t = fitted.blocks[1 + p].table;
            EXPECT_TRUE(t.wrap);
            EXPECT_LE(t.width(), c.width) << c.width << " part " << p;
            ASSERT_EQ(t.rows.size(), 3u);
            for (std::size_t r = 0; r < 3; ++r) {
                ASSERT_EQ(t.rows[r].size(), c.partColumns[p]) << c.width << " part " << p;
                EXPECT_EQ(t.rows[r][0], "label" + std::to_string(r)) << "every part keeps the labels";
                EXPECT_EQ(t.rows[r][1], std::to_string(r) + "." + std::to_string(next));
            }
            // The repeated label column is not counted as progress: at 5200 next goes 1, 3, 5, 7,
            // and 7 is one past the last value column.
            next += c.partColumns[p] - 1;
        }
        EXPECT_EQ(next, 7u) << c.width << ": every column is printed once";
    }
}

TEST(PrintFit, ShortRowsGoOnlyIntoThePartsTheyHaveCellsFor) {
    PrintDocument doc = withTable("2800|1200;", 7, 1);
    PrintTable& t = doc.blocks[1].table;
    // A row with only its label, like a heading inside the table; it has no cell for the second
    // part.
    t.rows.push_back({"Nutrients in Diets "});
    t.rows.push_back({"Energy", "3000", "3100"});
    const PrintDocument fitted = fittedToWidth(doc, 6400);
    // At 6400 three value columns fit, so the title is followed by a part for columns 1 to 3 and
    // one for columns 4 to 6.
    ASSERT_EQ(fitted.blocks.size(), 3u);
    EXPECT_EQ(fitted.blocks[1].table.rows.size(), 3u);
    // The row keeps its three cells and is not padded to the part's four columns.
    EXPECT_EQ(fitted.blocks[1].table.rows[2], (std::vector<std::string>{"Energy", "3000", "3100"}));
    // Only the full row from withTable reaches columns 4 to 6.
    EXPECT_EQ(fitted.blocks[2].table.rows.size(), 1u);
}

TEST(PrintFit, TableWhoseLabelsAndOneColumnDoNotFitIsNarrowed) {
    // The widths are 3000 + 1500 + 1500 = 6000. Labels and one column already take 4500, so no
    // split by columns could fit 3000.
    const PrintDocument doc = withTable("^3000|1500;", 3, 2);
    const PrintDocument fitted = fittedToWidth(doc, 3000);
    ASSERT_EQ(fitted.blocks.size(), 2u);
    const PrintTable& t = fitted.blocks[1].table;
    EXPECT_LE(t.width(), 3000);
    EXPECT_EQ(t.rows, doc.blocks[1].table.rows);
    // All widths shrink by the same factor, 3000 / 6000, so the proportions stay.
    EXPECT_EQ(t.widths, (std::vector<int>{1500, 750, 750}));
    // The centring given by "^" must survive the narrowing.
    EXPECT_EQ(t.centred, (std::vector<bool>{true, false, false}));
}

TEST(PrintFit, MatrixHeadingsWrapWithinTheirColumns) {
    auto m = std::make_unique<DataModel>();
    m->IngCount = 2;
    m->NutCount = 2;
    m->NutName(2) = "Energy";
    m->IngName(1) = "Poultry by-product meal";
    m->IngName(2) = "Maize";
    const PrintDocument doc = matrixDocument(*m, "North", "06/01/25", "Avistrel");
    ASSERT_EQ(doc.blocks.size(), 2u);
    EXPECT_TRUE(doc.blocks[1].table.wrap);
    // The cell holds the whole ingredient name; fitting it to the column is left to the table's
    // wrap flag.
    EXPECT_EQ(doc.blocks[1].table.rows[0][1], "Poultry by-product meal");
}

}  // namespace
}  // namespace avistrel::core
