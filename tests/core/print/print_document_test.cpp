// The printed documents: a report file's sections, the current formulas with or without the diets'
// nutrients, the matrix in tables of six ingredients, and the print window's measures.
#include "core/print/print_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using avistrel::testing::TempFolder;

TEST(PrintDocument, MeasuresZoomAndPaperNames) {
    // There are 1440 twips to an inch, and the expected texts round to two decimals and drop
    // trailing zeros: 200 / 1440 = 0.1389 gives 0.14, while 720 gives 0.5 and not 0.50. The
    // separator is a point unless another character is passed.
    const struct {
        int twips;
        const char* point;
        const char* comma;
    } inches[] = {{1440, "1\"", "1\""},       {720, "0.5\"", "0,5\""},   {2880, "2\"", "2\""},
                  {1800, "1.25\"", "1,25\""}, {200, "0.14\"", "0,14\""}, {0, "0\"", "0\""}};
    for (const auto& c : inches) {
        EXPECT_EQ(ToInches(c.twips), c.point) << c.twips;
        EXPECT_EQ(ToInches(c.twips, ','), c.comma) << c.twips;
    }

    int zoom = 30;
    // Each result is stored back into zoom, so the steps chain: 30, 50, 75, 100. The repeated 100
    // shows that zooming in stops there.
    for (int expected : {50, 75, 100, 100}) EXPECT_EQ(zoom = zoomIn(zoom), expected);
    EXPECT_EQ(zoomIn(10), 30);
    // Starts from the 100 left by the loop above, so the order of these two loops matters. The
    // second argument, 10, is the lowest step reached here.
    for (int expected : {75, 50, 30, 10}) EXPECT_EQ(zoom = zoomOut(zoom, 10), expected);

    // Every paper code names its paper by a text of the table, in English and in Portuguese.
    const auto english = readTextLines(std::filesystem::path(AVISTREL_DATA_DIR) / "English.txt");
    const auto portuguese = readTextLines(std::filesystem::path(AVISTREL_DATA_DIR) / "Portug.txt");
    // Codes outside the range, the two gaps 48 and 49 inside it, and the custom paper have no text
    // and give -1.
    for (int code : {-1, 0, 48, 49, kLastPaperCode + 1, kCustomPaper})
        EXPECT_EQ(paperSizeText(code), -1) << code;
    for (int code = 1; code <= kLastPaperCode; ++code) {
        const int text = paperSizeText(code);
        if (code == 48 || code == 49) continue;
        // Must stop the test here: a -1 cast to size_t would become a huge index and make at()
        // throw below.
        ASSERT_GT(text, 0) << code;
        EXPECT_FALSE(english.at(static_cast<std::size_t>(text)).empty()) << code;
        EXPECT_FALSE(portuguese.at(static_cast<std::size_t>(text)).empty()) << code;
    }
    EXPECT_EQ(english[static_cast<std::size_t>(paperSizeText(9))], "A4 210 x 297 mm");
    // Code 50 is the first after the gap at 48 and 49, so a table that closed the gap would show a
    // wrong name here.
    EXPECT_EQ(english[static_cast<std::size_t>(paperSizeText(50))], "Letter Extra 9 1/2 x 12 in");
    EXPECT_EQ(english[static_cast<std::size_t>(paperSizeText(68))], "A3 Extra Transverse 322 x 445 mm");
    // Each choice of the border list names a border of its own.
    EXPECT_EQ(std::set<int>(kBorderChoices.begin(), kBorderChoices.end()).size(), kBorderChoices.size());

    // In the format string ^ centres a column, | parts the columns and ; ends the list, so only
    // the 1200 column is centred.
    const PrintTable t = tableOfFormat("^1200|1400;");
    EXPECT_EQ(t.widths, (std::vector<int>{1200, 1400}));
    EXPECT_EQ(t.centred, (std::vector<bool>{true, false}));
}

TEST(PrintDocument, AReportFileFallsIntoItsSections) {
    const std::vector<std::string> lines =
        readTextLines(AVISTREL_FIXTURE_DIR "/optimisation_report/OPTNorthMAR 25.TXT");
    const PrintDocument doc = reportFileDocument(lines, "Avistrel");
    ASSERT_TRUE(doc.blocks[0].isTable);
    EXPECT_EQ(doc.blocks[0].table.rows.size(), 3u);
    EXPECT_EQ(doc.blocks[0].table.rows[0],
              (std::vector<std::string>{"Location Name", "North", "Date of Optimization", "14/03/2025"}));
    // The opening table takes the first three lines, so the line at index 3 is the first one
    // printed as a text block.
    EXPECT_EQ(doc.blocks[1].text, lines[3]);
    // Nothing of the file is lost, and its last lines are the closing table.
    const std::string text = doc.plainText();
    for (const std::string& line : lines) {
        std::string cells = line;
        if (!cells.empty() && cells.back() == ';') cells.pop_back();
        // Only the label before the first Tab is looked for. Without a Tab, find gives npos and
        // substr returns the whole line; an empty line is found trivially.
        const auto tab = cells.find('\t');
        EXPECT_NE(text.find(cells.substr(0, tab)), std::string::npos) << line;
    }
    ASSERT_TRUE(doc.blocks.back().isTable);
    EXPECT_EQ(doc.blocks.back().table.rows.back()[0], "Fish meal");

    // A padded label running past the 20th character loses its padding before the Tab.
    std::vector<std::string> report(lines.begin(), lines.begin() + 6);
    // Sections go by line position: after six lines of the real report, the long label lands at
    // index 10. It has 22 characters and four blanks before its Tab.
    for (const char* l : {"  ", "a", "b", "c", "A label that runs long    \t1;", " "}) report.emplace_back(l);
    const PrintDocument trimmed = reportFileDocument(report, "");
    EXPECT_NE(trimmed.plainText().find("A label that runs long\t1"), std::string::npos)
        << trimmed.plainText();

    // A file shorter than the layout ends where the file ends.
    const PrintDocument shortDoc = reportFileDocument({"a\tb", "c"}, "");
    // Two lines give one table of two rows, with no empty blocks for the sections that never came.
    ASSERT_EQ(shortDoc.blocks.size(), 1u);
    EXPECT_EQ(shortDoc.blocks[0].table.rows.size(), 2u);
}

TEST(PrintDocument, TheMatrixPrintsInTablesOfSixAndIsLeftAsItWas) {
    auto m = avistrel::testing::englishModel();
    // Thirteen ingredients split as 6 + 6 + 1, which covers full tables and a last one with a
    // single ingredient.
    m->IngCount = 13;
    m->NutCount = 3;
    m->NutName(1) = "Amount";
    m->NutName(2) = "Energy";
    m->NutName(3) = "Protein";
    m->Lingafranca(0, 251) = " Matrix Report ";
    for (int i = 1; i <= 13; ++i) {
        m->IngName(i) = "Ing" + std::to_string(i);
        // Prices and energy values differ per ingredient, so a value printed in the wrong column
        // shows up; ingredient 13 costs 213.
        m->IngPrice(i) = 200 + i;
        m->NutMatrix(1, i) = 100;
        m->NutMatrix(2, i) = 3000 + i;
        m->NutMatrix(3, i) = 8.25;
    }
    const PrintDocument doc = matrixDocument(*m, "North", "06/01/25", "Avistrel");
    EXPECT_EQ(doc.blocks[0].text, "North   Matrix Report   06/01/25");
    // The heading plus three tables.
    ASSERT_EQ(doc.blocks.size(), 4u);
    // One column of row names and six ingredients.
    EXPECT_EQ(doc.blocks[1].table.rows[0].size(), 7u);
    // The second table holds Ing7 to Ing12, so its last cell, index 6, is Ing12.
    EXPECT_EQ(doc.blocks[2].table.rows[0][6], "Ing12");
    EXPECT_EQ(doc.blocks[3].table.rows[0], (std::vector<std::string>{"", "Ing13"}));
    // The row of nutrient 1 prints the price under its own name, in place of "Amount" and its 100.
    // The checks below make sure this substitution stays out of the model.
    EXPECT_EQ(doc.blocks[3].table.rows[1], (std::vector<std::string>{"Price", "213.0"}));
    EXPECT_EQ(doc.blocks[3].table.rows[3], (std::vector<std::string>{"Protein", "8.250"}));
    EXPECT_DOUBLE_EQ(m->NutMatrix(1, 13), 100) << "the matrix keeps its amounts";
    EXPECT_EQ(m->NutName(1), "Amount");

    // In Portuguese the nutrients are named as the main window's diet grid names them; the matrix
    // keeps its own names.
    m->NutName(3) = "Crude Protein %";
    avistrel::testing::useShippedPortuguese(*m);
    m->Language = 1;
    const PrintDocument portuguese = matrixDocument(*m, "North", "06/01/25", "Avistrel");
    EXPECT_EQ(portuguese.blocks[3].table.rows[3][0], nutrientNameShown(*m, "Crude Protein %"));
    // Without this check, the comparison above would also pass if neither side translated the
    // name.
    EXPECT_NE(portuguese.blocks[3].table.rows[3][0], "Crude Protein %");
    EXPECT_EQ(m->NutName(3), "Crude Protein %");
}

TEST(PrintDocument, FormulasWithTheReportAndTheNutrientsOnRequest) {
    auto m = avistrel::testing::englishModel();
    m->DietCount = 2;
    m->NutCount = 1;
    MainGrids g;
    g.Gridformula.setTextMatrix(0, 1, "Ingredient");
    g.Gridformula.setTextMatrix(0, 2, "Diet 1");
    g.Gridformula.setTextMatrix(1, 1, "Maize with a very long name");
    // Ingredient names sit in column 1 and the diets follow from column 2, so diet 2 is column 3.
    // The printed table starts at column 1, which shifts each cell one to the left.
    g.Gridformula.setTextMatrix(1, 2, "60.5");
    g.Gridformula.setTextMatrix(1, 3, "65");
    // Row 4 of this grid holds the first nutrient, with its name in column 0.
    g.GridCurrFeed.setTextMatrix(4, 0, "Energy");
    g.GridCurrFeed.setTextMatrix(4, 2, "3100");
    const std::string report = "Report of the run";

    const PrintDocument full = formulasDocument(*m, g, &report, true, "Avistrel");
    EXPECT_EQ(full.blocks[0].text, report);
    EXPECT_EQ(full.blocks[1].text, "Ingredient Formulas for 2 diets");
    const auto& rows = full.blocks[2].table.rows;
    // Two formula rows, three rows between the grids with the caption in the middle one, then grid
    // rows 0 to 4. Energy is therefore at 5 + 4 = 9.
    ASSERT_EQ(rows.size(), 2u + 3u + 5u);
    EXPECT_EQ(rows[1][0], "Maize with a very long name") << "names are printed whole";
    EXPECT_EQ(rows[1][2], "65");
    EXPECT_EQ(rows[3][0], "Nutrients in Diets ");
    EXPECT_EQ(rows[9], (std::vector<std::string>{"Energy", "", "3100"}));

    // A null report adds no block, so the title moves up to block 0 and the table to block 1.
    const PrintDocument formulas = formulasDocument(*m, g, nullptr, false, "Avistrel");
    EXPECT_EQ(formulas.blocks[0].text, "Ingredient Formulas for 2 diets");
    EXPECT_EQ(formulas.blocks[1].table.rows.size(), 2u);
}

TEST(PrintDocument, TheReportFileIsChosenWhenItIsMissing) {
    TempFolder folder;
    auto m = std::make_unique<DataModel>();
    // Nothing is written under this name, so the file is missing and the user has to be asked.
    m->PrintFileName = (folder / "gone.txt").string();
    m->Lingafranca(0, 1189) = "Select the File to be Printed";
    ScriptedPrompter p;
    // The first dialog is cancelled and the second returns a file that exists.
    p.expectOpenFile("Select the File to be Printed", std::nullopt)
        .expectOpenFile("Select the File to be Printed", folder.write("Report.txt", "x\r\n"));
    // Cancelling gives no file, and the next call asks again.
    EXPECT_FALSE(reportFileToPrint(*m, p));
    EXPECT_EQ(reportFileToPrint(*m, p), (folder / "Report.txt").string());
    EXPECT_EQ(m->ReportFileName, (folder / "Report.txt").string());
    // Both scripted dialogs must have been used up.
    EXPECT_TRUE(p.done());
}

}  // namespace
}  // namespace avistrel::core
