// The print window: a report previewed as it will print, with the printer, paper, orientation,
// margins, page columns and table borders, page moves and zoom, and the print itself.
#pragma once

#include <QDialog>
#include <QPageSize>
#include <QPrinter>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/data/value_ranges.h"
#include "core/grid/prompter.h"
#include "core/main_window/main_grids.h"
#include "core/print/print_document.h"

class QComboBox;
class QLineEdit;
class QPrintPreviewWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace avistrel::platform {
class NumberBox;
}

namespace avistrel::ui {

class PrintSetup : public QDialog {
    Q_OBJECT

  public:
    // Shows the report of PrintKind: a report file, the current formulas (with the report text and
    // the diets' nutrients, or with the nutrients on request) or the ingredient matrix of the
    // location listed as locationName; the current formulas come with flockResults, the results
    // of the last Current Calc. The report is built once, when the window opens.
    PrintSetup(DataModel& model, const core::MainGrids& grids, core::Prompter& prompter,
               std::string locationName, QWidget* parent = nullptr, std::string flockResults = {});
    // Shows a report another window has built.
    PrintSetup(DataModel& model, core::Prompter& prompter, core::PrintDocument document,
               QWidget* parent = nullptr);
    ~PrintSetup() override;

    // The paper of a paper code (1..68) as it prints.
    static QPageSize paperOfCode(int code);
    // The entry of the printer list that prints to a PDF file: the one that names no printer.
    int pdfEntry() const;

    // Empties the preview.
    void ClearPreview();
    // Brings the controls in line with the printer and shows the report again.
    void UpdatePreview();
    // Prints the report to a PDF file; false when it could not be written.
    bool printToPdf(const std::filesystem::path& file);

    const core::PrintDocument& document() const { return document_; }
    // The width (pixels of 96 to the inch) the report takes when laid out in a page column of the
    // width given, with the window's borders.
    double laidOutWidth(double columnWidth) const;
    int zoom() const { return zoom_; }
    int pageColumns() const { return columns_; }
    int tableBorder() const { return border_; }
    QPrinter& printer() { return printer_; }
    // The caption table's entries that found no control.
    const std::vector<std::string>& captionMisses() const { return captionMisses_; }

    QPrintPreviewWidget* VSPrinter1 = nullptr;
    QComboBox *cmbDevice = nullptr, *cmbPaperSizes = nullptr, *cmbColumns = nullptr, *cmbBorders = nullptr;
    QRadioButton* opOrient[2] = {};
    QLineEdit* txtPaperSize[2] = {};
    QScrollBar* scrlPaperSize[2] = {};
    QLineEdit* txtMargin[4] = {};
    QScrollBar* scrlMargin[4] = {};
    // The margin and paper size boxes' checks, in the order of their boxes.
    platform::NumberBox* marginBox[4] = {};
    platform::NumberBox* paperSizeBox[2] = {};
    QPushButton *CMDPAGEUP = nullptr, *CMDPageDown = nullptr, *CMDZOOMIN = nullptr, *CMDzoomout = nullptr,
                *cmdOK = nullptr, *CmdCancel = nullptr;

    void CMDPAGEUP_Click();
    void CMDPageDown_Click();
    void CMDZOOMIN_Click();
    void CMDzoomout_Click();
    void cmdOK_Click();

  private:
    void setUp();
    void buildControls();
    void buildDocument();
    // The report in the language in force, after a change of language.
    void documentInLanguage();
    void fillPaperSizes();
    // The name of a paper code in the language in force.
    QString paperName(int code) const;
    void paint(QPrinter* printer);
    // The margin or the custom paper size as its boxes hold them, applied to the page.
    void applyMargin(int index, double inches);
    void applyPaperSize();
    // A click of a box's scroll bar: a step more or less, within the box's range; the value shown
    // then, or nothing when a text typed in the box was refused.
    std::optional<double> scrollStep(QScrollBar* bar, platform::NumberBox* box, const NumberField& field,
                                     double step, int value);
    // A margin box's range and name, in millimetres where the locale measures in metres.
    NumberField marginRange(int index) const;
    // The range of the paper's height (0) or width (1), in the unit the boxes show.
    NumberField paperSizeRange(int index) const;
    // A margin box's value in inches.
    double marginInches(double shown) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setZoom(int zoom);

    DataModel& model_;
    const core::MainGrids* grids_ = nullptr;
    core::Prompter& prompter_;
    std::optional<core::PrintDocument> given_;
    std::string locationName_;
    std::string flockResults_;
    QPrinter printer_{QPrinter::HighResolution};
    core::PrintDocument document_;
    bool empty_ = false;             // the preview shows nothing
    bool built_ = false;             // the report has been built once
    int kind_ = 0;                   // the PrintKind the report was built for
    std::optional<bool> nutrients_;  // the answer to whether the formulas come with the diets' nutrients
    int zoom_ = 50;
    int columns_ = 1;
    int border_ = 0;
    std::vector<std::string> captionMisses_;
    int paperCode_ = 9;
    bool updating_ = false;
    // The margins are shown in millimetres where the locale measures in metres, in inches elsewhere.
    bool metric_ = false;
};

}  // namespace avistrel::ui
