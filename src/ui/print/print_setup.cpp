// The print window: a report previewed as it will print, with the printer, paper, orientation,
// margins, page columns and table borders, page moves and zoom, and the print itself.
#include "ui/print/print_setup.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/value_ranges.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::BusyCursor;
using platform::qs;

namespace {

// Lengths reach the core in twips, 1440 to the inch. The text layout works at 96 pixels to the
// inch, so one pixel is 1440 / 96 = 15 twips, the factor used in htmlOf and layOut.
constexpr double kTwipsPerInch = 1440;
constexpr double kMillimetresPerInch = 25.4;
// A percentage, like zoom_; it is passed to core::zoomOut with the zoom in force.
constexpr int kSmallestZoom = 10;

// Table cells' borders by the border choice: none, top, top and sides, all.
QString cellBorder(int border) {
    // The number is the index of the choice in cmbBorders, so the order of core::kBorderChoices
    // must match these cases. Zero and numbers outside 1 to 3 give an empty style, which leaves
    // the cell without a border.
    switch (border) {
        case 1:
            return "border-top: 1px solid black;";
        case 2:
            return "border-top: 1px solid black; border-left: 1px solid black; border-right: 1px solid "
                   "black;";
        case 3:
            return "border: 1px solid black;";
        default:
            return {};
    }
}

// Table cells' padding, pixels of the layout on each side.
constexpr int kCellPadding = 2;

// The document as the text layout takes it: paragraphs keep their blanks, table columns their widths
// (twips, 15 to a pixel of the layout, the cell's padding and border within them).
QString htmlOf(const core::PrintDocument& doc, int border) {
    QString html = "<html><body style=\"font-family: sans-serif; font-size: 9pt;\">";
    const QString cellStyle = cellBorder(border);
    for (const core::PrintBlock& b : doc.blocks) {
        if (!b.isTable) {
            // Text is escaped so that "<" or "&" in a report prints as itself. The closing
            // non-breaking space gives a paragraph with no text something to lay out, so that a
            // blank line keeps its height.
            html +=
                "<p style=\"white-space: pre-wrap; margin: 0;\">" + qs(b.text).toHtmlEscaped() + "&nbsp;</p>";
            continue;
        }
        html += QString("<table cellspacing=\"0\" cellpadding=\"%1\" style=\"border-collapse: collapse;\">")
                    .arg(kCellPadding);
        // With wrap the cell's text may break onto further lines; without it the text stays on its
        // own lines. Both values keep runs of blanks.
        const QString space = b.table.wrap ? "pre-wrap" : "pre";
        for (const auto& row : b.table.rows) {
            html += "<tr>";
            for (std::size_t c = 0; c < row.size(); ++c) {
                // A table that gives no widths gets 1200 twips, 80 pixels, for its columns.
                const int width = b.table.widths.empty() ? 1200 : b.table.widthOf(c);
                // Columns past the end of the list take its last entry: with two entries, the
                // fifth column follows the second. An empty list means left alignment.
                const bool centred =
                    !b.table.centred.empty() && b.table.centred[std::min(c, b.table.centred.size() - 1)];
                // The width given is that of the content, so the padding on both sides and one
                // pixel of border come off: 1200 twips are 80 pixels, less 4 and 1, which leaves
                // 75. A very narrow column is held at 1 pixel, since the difference can fall below
                // zero. The cell's text is joined on after the arg() calls, so a "%1" in a report
                // is not taken for a place marker.
                html += QString("<td width=\"%1\" align=\"%2\" style=\"white-space: %3; %4\">")
                            .arg(std::max(1, width / 15 - 2 * kCellPadding - 1))
                            .arg(centred ? "center" : "left")
                            .arg(space)
                            .arg(cellStyle) +
                        qs(row[c]).toHtmlEscaped() + "</td>";
            }
            html += "</tr>";
        }
        html += "</table>";
    }
    return html + "</body></html>";
}

// The report laid out in a page column columnWidth pixels wide: tables wider than the column are
// split by their columns first.
void layOut(QTextDocument& doc, const core::PrintDocument& document, int border, double columnWidth,
            double height) {
    // Qt gives a document a margin of its own by default, which would take room from the column;
    // the page's margins come from the printer instead.
    doc.setDocumentMargin(0);
    // The column's width goes back to twips for the split, so a column of 600 pixels lets tables
    // be 9000 twips wide.
    doc.setHtml(htmlOf(core::fittedToWidth(document, static_cast<int>(columnWidth * 15)), border));
    // The page size makes the document break into pages of this height, which pageCount() and
    // paint rely on.
    doc.setPageSize(QSizeF(columnWidth, height));
}

// A scroll bar used as a pair of up and down arrows. Its value has no meaning of its own; it runs
// from 0 in either direction, and the "tag" property holds the last value so that scrollStep can
// tell which way it moved.
QScrollBar* spinBar(QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setRange(-10000, 10000);
    bar->setValue(0);
    bar->setFixedWidth(16);
    bar->setProperty("tag", 0);
    return bar;
}

}  // namespace

// For reports made from the program's own data: given_ stays empty, so buildDocument chooses the
// report by model_.PrintKind. The model, the grids and the prompter are held by reference or
// pointer, and must outlive the window.
PrintSetup::PrintSetup(DataModel& model, const core::MainGrids& grids, core::Prompter& prompter,
                       std::string locationName, QWidget* parent, std::string flockResults)
    : QDialog(parent),
      model_(model),
      grids_(&grids),
      prompter_(prompter),
      locationName_(std::move(locationName)),
      flockResults_(std::move(flockResults)) {
    setUp();
}

// For a report another window has already made. buildDocument returns given_ before it reaches the
// grids, so none are needed here.
PrintSetup::PrintSetup(DataModel& model, core::Prompter& prompter, core::PrintDocument document,
                       QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter), given_(std::move(document)) {
    setUp();
}

// Shared by both constructors, and the order matters. The controls must exist before UpdatePreview
// fills them, and the document before the preview is drawn for it. built_ is set last because
// buildControls already applies the language once, when there is no document to put into it.
void PrintSetup::setUp() {
    setObjectName("frmSetup");
    // Qt deletes the window when it closes, so it must be created with new and not used by its
    // owner after that.
    setAttribute(Qt::WA_DeleteOnClose);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    // Millimetres where the user's locale measures in metres; the plain "C" locale names no country
    // and keeps inches, the measure of the papers' names.
    const QLocale locale;
    // Settled before buildControls, which picks the unit marks and steps by it. A measurement
    // system other than the metric one, the British one included, gives inches.
    metric_ = locale.language() != QLocale::C && locale.measurementSystem() == QLocale::MetricSystem;
    buildControls();
    buildDocument();
    UpdatePreview();
    built_ = true;
}

PrintSetup::~PrintSetup() = default;

// A code without a text gives an empty name; fillPaperSizes leaves such codes out of the list.
QString PrintSetup::paperName(int code) const {
    const int text = code == core::kCustomPaper ? kTextCustomPaper : core::paperSizeText(code);
    return text < 0 ? QString() : qs(langText(model_, text));
}

QPageSize PrintSetup::paperOfCode(int code) {
    // Tabloid Extra is the printers' paper 52, 11.69 x 18 in (297 x 457 mm) as its name says; the
    // toolkit's paper of that number is half an inch wider.
    constexpr int kTabloidExtra = 52;
    if (code == kTabloidExtra) return QPageSize(QSizeF(11.69, 18), QPageSize::Inch, "Tabloid Extra");
    // The codes are the Windows paper numbers, which Qt turns into its own page size: 9, for
    // example, is A4.
    return QPageSize(QPageSize::id(code));
}

// The PDF entry is known by its empty data, not by its place or its caption, which changes with
// the language. The result is -1 while the list has not been filled.
int PrintSetup::pdfEntry() const {
    for (int i = 0; i < cmbDevice->count(); ++i)
        if (cmbDevice->itemData(i).toString().isEmpty()) return i;
    return -1;
}

void PrintSetup::buildControls() {
    // The preview works on printer_ itself, so a change of paper, margins or orientation there
    // shows at the next updatePreview(), which asks paint to draw the pages again.
    VSPrinter1 = new QPrintPreviewWidget(&printer_, this);
    VSPrinter1->setObjectName("VSPrinter1");
    connect(VSPrinter1, &QPrintPreviewWidget::paintRequested, this, &PrintSetup::paint);

    auto named = [](auto* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    cmbDevice = named(new QComboBox(this), "cmbDevice");
    cmbPaperSizes = named(new QComboBox(this), "cmbPaperSizes");
    cmbColumns = named(new QComboBox(this), "cmbColumns");
    cmbBorders = named(new QComboBox(this), "cmbBorders");
    // The printers' and papers' names do not set the settings' width, which would change with the
    // language and the printer chosen: a long name shows in full in the open list.
    for (QComboBox* list : {cmbDevice, cmbPaperSizes}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(20);
    }
    // The entry's text is read back as the number of columns, and UpdatePreview selects entry
    // columns_ - 1, so the entries must run from 1 without gaps.
    cmbColumns->addItems({"1", "2"});
    for (const int b : core::kBorderChoices) cmbBorders->addItem(qs(langText(model_, b)));
    // Index 0 is portrait and 1 is landscape, here and in UpdatePreview.
    opOrient[0] = named(new QRadioButton(this), "opOrient0");
    opOrient[1] = named(new QRadioButton(this), "opOrient1");
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the height and 1 the width. The texts given here are replaced by the real
        // paper's size when setUp calls UpdatePreview.
        txtPaperSize[i] = named(new QLineEdit(i == 0 ? "11" : "8.5", this), QString("txtPaperSize%1").arg(i));
        scrlPaperSize[i] = named(spinBar(this), QString("scrlPaperSize%1").arg(i));
    }
    // The index stands for left, right, top and bottom in that order, as in marginRange,
    // applyMargin and UpdatePreview.
    for (int i = 0; i < 4; ++i) {
        txtMargin[i] = named(new QLineEdit(this), QString("txtMargin%1").arg(i));
        scrlMargin[i] = named(spinBar(this), QString("scrlMargin%1").arg(i));
    }
    CMDPAGEUP = named(new QPushButton(this), "CMDPAGEUP");
    CMDPageDown = named(new QPushButton(this), "CMDPageDown");
    CMDZOOMIN = named(new QPushButton(this), "CMDZOOMIN");
    CMDzoomout = named(new QPushButton(this), "CMDzoomout");
    cmdOK = named(new QPushButton(this), "cmdOK");
    CmdCancel = named(new QPushButton(this), "CmdCancel");

    auto* paper = named(new QGroupBox(this), "fraPaperSize");
    auto* pg = new QGridLayout(paper);
    pg->addWidget(cmbPaperSizes, 0, 0, 1, 3);
    for (int i = 0; i < 2; ++i) {
        auto* label = named(new QLabel(paper), QString("lblPaperSize%1").arg(i));
        label->setBuddy(txtPaperSize[i]);
        pg->addWidget(label, i + 1, 0);
        pg->addWidget(txtPaperSize[i], i + 1, 1);
        pg->addWidget(scrlPaperSize[i], i + 1, 2);
    }
    pg->addWidget(opOrient[0], 3, 0, 1, 3);
    pg->addWidget(opOrient[1], 4, 0, 1, 3);

    auto* layout = named(new QGroupBox(this), "fraLayout");
    auto* lg = new QGridLayout(layout);
    auto* columnsLabel = named(new QLabel(layout), "lblColumns");
    columnsLabel->setBuddy(cmbColumns);
    lg->addWidget(columnsLabel, 0, 0);
    lg->addWidget(cmbColumns, 0, 1, 1, 2);
    lg->addWidget(named(new QLabel(layout), "lblMargins"), 1, 0, 1, 3);
    for (int i = 0; i < 4; ++i) {
        auto* label = named(new QLabel(layout), QString("lblMargin%1").arg(i));
        label->setBuddy(txtMargin[i]);
        lg->addWidget(label, i + 2, 0);
        lg->addWidget(txtMargin[i], i + 2, 1);
        lg->addWidget(scrlMargin[i], i + 2, 2);
    }
    auto* bordersLabel = named(new QLabel(layout), "lblBorders");
    bordersLabel->setBuddy(cmbBorders);
    lg->addWidget(bordersLabel, 6, 0);
    lg->addWidget(cmbBorders, 6, 1, 1, 2);

    // The settings scroll where the screen is too low for them; OK and Cancel stay in view below.
    auto* settings = new QWidget;
    auto* side = new QVBoxLayout(settings);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(cmbDevice);
    side->addWidget(paper);
    side->addWidget(layout);
    side->addWidget(named(new QLabel(this), "lblPages"));
    auto* pages = new QHBoxLayout;
    pages->addWidget(CMDPageDown);
    pages->addWidget(CMDPAGEUP);
    side->addLayout(pages);
    side->addWidget(named(new QLabel(this), "lblZoom"));
    auto* zooms = new QHBoxLayout;
    zooms->addWidget(CMDzoomout);
    zooms->addWidget(CMDZOOMIN);
    side->addLayout(zooms);
    side->addStretch(1);
    auto* settingsView = new QScrollArea(this);
    settingsView->setWidget(settings);
    settingsView->setWidgetResizable(true);
    settingsView->setFrameShape(QFrame::NoFrame);
    settingsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The settings are as wide as their captions in the language chosen.
    platform::followLanguage(*this, model_, captionMisses_)
        .captions(core::printSetupCaptions())
        .title(kTextTitlePrint)
        .retranslate([this, settings, settingsView] {
            // The entries are renamed in place from the code kept in their data, so the choice
            // stands. On the first run the paper and printer lists are still empty, and nothing is
            // done for them.
            for (int i = 0; i < cmbPaperSizes->count(); ++i)
                cmbPaperSizes->setItemText(i, paperName(cmbPaperSizes->itemData(i).toInt()));
            if (const int pdf = pdfEntry(); pdf >= 0)
                cmbDevice->setItemText(pdf, qs(langText(model_, kTextPdfFile)));
            for (int i = 0; i < cmbBorders->count(); ++i)
                cmbBorders->setItemText(
                    i, qs(langText(model_, core::kBorderChoices[static_cast<std::size_t>(i)])));
            // The horizontal scroll bar is switched off, so the view must be wide enough for the
            // settings and the vertical bar together, or their right edge would be cut off.
            settingsView->setMinimumWidth(settings->sizeHint().width() +
                                          settingsView->verticalScrollBar()->sizeHint().width());
            if (built_) documentInLanguage();
        })
        .apply();
    auto* column = new QVBoxLayout;
    column->addWidget(settingsView, 1);
    column->addWidget(cmdOK);
    column->addWidget(CmdCancel);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(VSPrinter1, 1);
    outer->addLayout(column);
    // On a screen with 1024 x 768 available the limit is 984 x 708, so the window opens at 984 x
    // 680.
    QSize size(1000, 680);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);

    // A printer's entry holds the printer's name; the PDF file's entry holds none.
    connect(cmbDevice, &QComboBox::activated, this, [this](int index) {
        const QString device = cmbDevice->itemData(index).toString();
        const bool pdf = device.isEmpty();
        // Choosing the device already in force changes nothing. For a PDF the format alone
        // decides; for a printer the name must match as well.
        if (pdf == (printer_.outputFormat() == QPrinter::PdfFormat) &&
            (pdf || device == printer_.printerName()))
            return;
        ClearPreview();
        if (pdf) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
        } else {
            printer_.setOutputFormat(QPrinter::NativeFormat);
            printer_.setPrinterName(device);
        }
        // The papers on offer depend on the device, so the list is filled again before
        // UpdatePreview looks for the paper's code in it.
        fillPaperSizes();
        UpdatePreview();
    });
    connect(cmbPaperSizes, &QComboBox::activated, this, [this] {
        const int code = cmbPaperSizes->currentData().toInt();
        if (code != paperCode_) {
            ClearPreview();
            // Set before applyPaperSize, which does nothing unless the custom paper is the one
            // chosen. The size boxes still show the paper just left, so a custom size starts from
            // that one.
            paperCode_ = code;
            if (code != core::kCustomPaper)
                printer_.setPageSize(paperOfCode(code));
            else
                applyPaperSize();
        }
        UpdatePreview();
    });
    for (int i = 0; i < 2; ++i) {
        connect(opOrient[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Both buttons signal when the choice moves; the one switched off is ignored.
            // UpdatePreview also sets a button, but then the orientation already agrees and the
            // next check stops there.
            if (!on) return;
            const auto orientation = i == 0 ? QPageLayout::Portrait : QPageLayout::Landscape;
            if (printer_.pageLayout().orientation() == orientation) return;
            ClearPreview();
            printer_.setPageOrientation(orientation);
            UpdatePreview();
        });
    }
    connect(cmbBorders, &QComboBox::activated, this, [this](int index) {
        if (index == border_) return;
        border_ = index;
        UpdatePreview();
    });
    connect(cmbColumns, &QComboBox::activated, this, [this] {
        const int n = cmbColumns->currentText().toInt();
        if (n == columns_) return;
        columns_ = n;
        UpdatePreview();
    });
    // The window's own filter goes before the number boxes' checks, so that it sees Return after them.
    for (QLineEdit* box :
         {txtMargin[0], txtMargin[1], txtMargin[2], txtMargin[3], txtPaperSize[0], txtPaperSize[1]})
        box->installEventFilter(this);
    // The boxes are held to the table's ranges as any number box is, and named in the language chosen;
    // a value taken is applied to the page at once.
    for (int i = 0; i < 4; ++i) {
        marginBox[i] =
            new platform::NumberBox(txtMargin[i], model_, prompter_, [this, i] { return marginRange(i); });
        marginBox[i]->setUnitMark(metric_ ? "mm" : "\"");
        marginBox[i]->onTaken([this, i](double shown) { applyMargin(i, marginInches(shown)); });
        // One step is 1 mm or 0.1 inch. When scrollStep returns nothing, the typed text was not
        // accepted and the margin stays as it was.
        connect(scrlMargin[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            if (const auto shown =
                    scrollStep(scrlMargin[i], marginBox[i], marginRange(i), metric_ ? 1 : 0.1, v))
                applyMargin(i, marginInches(*shown));
        });
    }
    // The paper's height and width in the margins' unit.
    for (int i = 0; i < 2; ++i) {
        paperSizeBox[i] = new platform::NumberBox(txtPaperSize[i], model_, prompter_,
                                                  [this, i] { return paperSizeRange(i); });
        paperSizeBox[i]->setUnitMark(metric_ ? "mm" : "\"");
        paperSizeBox[i]->onTaken([this](double) { applyPaperSize(); });
        // The stepped value itself is not needed here: scrollStep has written it into its box, and
        // applyPaperSize reads both boxes.
        connect(scrlPaperSize[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            if (scrollStep(scrlPaperSize[i], paperSizeBox[i], paperSizeRange(i), metric_ ? 1 : 0.1, v))
                applyPaperSize();
        });
    }
    connect(CMDPAGEUP, &QPushButton::clicked, this, &PrintSetup::CMDPAGEUP_Click);
    connect(CMDPageDown, &QPushButton::clicked, this, &PrintSetup::CMDPageDown_Click);
    connect(CMDZOOMIN, &QPushButton::clicked, this, &PrintSetup::CMDZOOMIN_Click);
    connect(CMDzoomout, &QPushButton::clicked, this, &PrintSetup::CMDzoomout_Click);
    connect(cmdOK, &QPushButton::clicked, this, &PrintSetup::cmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool PrintSetup::eventFilter(QObject* watched, QEvent* event) {
    // Anything other than a line edit goes straight to the dialog's own handling.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    // A box entered shows its value chosen, so that typing replaces it.
    if (event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    // Return takes the box's value (its number box has checked it) and goes no further: the
    // dialog's default button would print.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Finds the report's source and fills document_. With nothing to print it sets empty_, which makes
// paint leave the page blank and documentInLanguage do nothing. It runs again from
// documentInLanguage when the headings must change language.
void PrintSetup::buildDocument() {
    if (given_) {
        document_ = *given_;
        return;
    }
    kind_ = model_.PrintKind;
    const std::string header = langText(model_, kTextProgramTitle);
    switch (kind_) {
        case core::kPrintReportFile: {
            // No file returned means there is nothing to print; the window still opens, with an
            // empty page.
            const auto file = core::reportFileToPrint(model_, prompter_);
            empty_ = !file;
            if (!file) return;
            try {
                document_ = core::reportFileDocument(readTextLines(*file, TextFileKind::Table), header);
            } catch (const FileError& e) {
                // A file that cannot be read is reported to the user and then treated as an empty
                // report, so the error does not leave the constructor.
                prompter_.message(failureText(model_, e));
                empty_ = true;
            }
            return;
        }
        case core::kPrintCurrentFormulas:
            // This report takes the model's report text and the flock results, and has the
            // nutrients without asking.
            document_ =
                core::formulasDocument(model_, *grids_, &model_.ReportText, true, header, flockResults_);
            return;
        case core::kPrintFormulas: {
            // The answer is kept, so laying the report out again in another language does not ask
            // the user a second time.
            if (!nutrients_) nutrients_ = prompter_.askYesNo(langText(model_, kTextNutrientsInDietsToo));
            document_ = core::formulasDocument(model_, *grids_, nullptr, *nutrients_, header);
            return;
        }
        case core::kPrintMatrix:
            document_ = core::matrixDocument(model_, locationName_, showToday(model_), header);
            return;
        default:
            empty_ = true;
    }
}

void PrintSetup::documentInLanguage() {
    if (empty_) return;
    // The formulas and the matrix are laid out again with their headings in the language in force; a
    // report file or another window's report keeps its words, and takes the program's title in the
    // language in force when it has it.
    if (!given_ && (kind_ == core::kPrintCurrentFormulas || kind_ == core::kPrintFormulas ||
                    kind_ == core::kPrintMatrix)) {
        // The new document replaces document_ as a whole, header included, so the title needs no
        // separate change.
        buildDocument();
    } else if (isLangText(model_, kTextProgramTitle, document_.header)) {
        // A header that is not the program's title in some form known to isLangText belongs to the
        // report and is left alone.
        document_.header = langText(model_, kTextProgramTitle);
    }
    // Only the words change: the zoom and the page shown stay.
    const int page = VSPrinter1->currentPage();
    VSPrinter1->updatePreview();
    VSPrinter1->setCurrentPage(page);
}

void PrintSetup::ClearPreview() {
    // The preview is laid out again from the report on the next update.
    VSPrinter1->updatePreview();
}

void PrintSetup::fillPaperSizes() {
    const QSignalBlocker quiet(cmbPaperSizes);
    cmbPaperSizes->clear();
    const bool pdf = printer_.outputFormat() == QPrinter::PdfFormat;
    const QPrinterInfo info(printer_);
    const QList<QPageSize> supported = pdf ? QList<QPageSize>() : info.supportedPageSizes();
    // A code is listed if it has a name in the text table and Qt knows its size.
    for (int code = 1; code <= core::kLastPaperCode; ++code) {
        if (core::paperSizeText(code) < 0) continue;
        const QPageSize size(QPageSize::id(code));
        if (!size.isValid()) continue;
        // A PDF can have any of these papers. A printer offers those whose Windows number is among
        // the sizes it reports.
        const bool offered = pdf || std::any_of(supported.begin(), supported.end(),
                                                [&](const QPageSize& s) { return s.windowsId() == code; });
        if (offered) cmbPaperSizes->addItem(paperName(code), code);
    }
    // The custom paper comes last, and for a printer depends on whether it accepts sizes of the
    // user's own.
    if (pdf || info.supportsCustomPageSizes())
        cmbPaperSizes->addItem(paperName(core::kCustomPaper), core::kCustomPaper);
}

// Brings the controls into line with printer_, border_, columns_ and paperCode_, then redraws the
// preview. The handlers change that state first and call this afterwards.
void PrintSetup::UpdatePreview() {
    // Setting the controls and handling waiting events below can lead back here through the
    // handlers; the flag makes such a nested call return at once.
    if (updating_) return;
    updating_ = true;
    const BusyCursor busy;
    // Lets waiting events such as repaints through before the slow layout, while clicks and keys
    // wait, so that no setting changes halfway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The list is filled once, on the first update. Printers carry their name as data, and the PDF
    // entry added after them carries none.
    if (cmbDevice->count() == 0) {
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            if (!name.isEmpty()) cmbDevice->addItem(name, name);
        cmbDevice->addItem(qs(langText(model_, kTextPdfFile)));
        const int current = printer_.outputFormat() == QPrinter::PdfFormat
                                ? pdfEntry()
                                : cmbDevice->findData(printer_.printerName());
        // A printer not found in the list gives -1, and the first entry is taken. Where no
        // printers are installed that entry is the PDF file, and the next line switches printer_
        // to match it.
        cmbDevice->setCurrentIndex(std::max(current, 0));
        if (cmbDevice->currentIndex() == pdfEntry()) printer_.setOutputFormat(QPrinter::PdfFormat);
        fillPaperSizes();
    }

    // A full update goes back to 50 percent; documentInLanguage redraws the preview directly so
    // that the zoom is kept.
    setZoom(50);
    const QPageLayout layout = printer_.pageLayout();
    const int orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    opOrient[orientation]->setChecked(true);
    if (cmbBorders->currentIndex() != border_) cmbBorders->setCurrentIndex(border_);
    if (cmbColumns->currentIndex() != columns_ - 1) cmbColumns->setCurrentIndex(columns_ - 1);
    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    const double inches[4] = {margins.left(), margins.right(), margins.top(), margins.bottom()};
    for (int i = 0; i < 4; ++i) {
        // The converters take twips whichever unit is shown: a margin of 0.5 inch is 720 twips,
        // which reads as 0.5 or 12.7.
        const double twips = inches[i] * kTwipsPerInch;
        const char separator = decimalSeparator(model_);
        const QString text =
            qs(metric_ ? core::ToMillimetres(twips, separator) : core::ToInches(twips, separator));
        // Setting the same text again would still move the cursor and drop the selection, so an
        // unchanged box is left alone.
        if (txtMargin[i]->text() != text) txtMargin[i]->setText(text);
    }
    const int item = cmbPaperSizes->findData(paperCode_);
    if (item >= 0 && cmbPaperSizes->currentIndex() != item) cmbPaperSizes->setCurrentIndex(item);
    const bool custom = paperCode_ == core::kCustomPaper;
    // The size can be typed or stepped for the custom paper alone; for a named paper the boxes
    // just show it.
    for (int i = 0; i < 2; ++i) {
        txtPaperSize[i]->setEnabled(custom);
        scrlPaperSize[i]->setEnabled(custom);
    }
    // A paper named in millimetres is shown to the millimetre it is, not through its size in inches.
    const QSizeF paper = layout.pageSize().size(metric_ ? QPageSize::Millimeter : QPageSize::Inch);
    // A millimetre is 1440 / 25.4, about 56.69 twips, so the 210 mm width of A4 goes to the
    // converter as about 11906 twips.
    const double twipsPerUnit = metric_ ? kTwipsPerInch / kMillimetresPerInch : kTwipsPerInch;
    const char separator = decimalSeparator(model_);
    const auto shown = [&](double size) {
        const double twips = size * twipsPerUnit;
        return qs(metric_ ? core::ToMillimetres(twips, separator) : core::ToInches(twips, separator));
    };
    // The page size carries no orientation, so turning a paper to landscape does not swap the
    // height and width shown.
    txtPaperSize[0]->setText(shown(paper.height()));
    txtPaperSize[1]->setText(shown(paper.width()));

    VSPrinter1->updatePreview();
    updating_ = false;
}

// The zoom is kept in percent for the next zoom step and given to the preview as a factor: 50
// becomes 0.5.
void PrintSetup::setZoom(int zoom) {
    zoom_ = zoom;
    VSPrinter1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    VSPrinter1->setZoomFactor(zoom / 100.0);
}

// Draws the whole report on any printer given: the preview's, the real one or a PDF. They share
// this one path, so the layout previewed is the layout printed.
void PrintSetup::paint(QPrinter* printer) {
    // The painter is opened before the check for an empty report, so that there is still a page, a
    // blank one.
    QPainter painter(printer);
    if (empty_) return;
    // The layout works in pixels of 96 to the inch; the painter scales them to the printer.
    const double scale = printer->resolution() / 96.0;
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    // The page rectangle leaves out the margins. At 1200 dots to the inch the scale is 12.5, so a
    // printable width of 9600 dots is 768 pixels of the layout.
    const double width = page.width() / scale;
    const double height = page.height() / scale;

    // Sizes in pixels of the layout, which the painter's scale brings to the printer.
    QFont headerFont("sans-serif");
    headerFont.setPixelSize(14);
    headerFont.setBold(true);
    // The title's line takes 1.8 times the font's height, which leaves space between it and the
    // report.
    const double headerHeight = QFontMetricsF(headerFont).height() * 1.8;
    const double gap = columns_ > 1 ? 24 : 0;
    // With 768 pixels and two columns, the gap of 24 comes off and each column is 372 wide; a
    // single column has the full width.
    const double columnWidth = (width - gap * (columns_ - 1)) / columns_;
    const double bodyHeight = height - headerHeight;

    QTextDocument doc;
    layOut(doc, document_, border_, columnWidth, bodyHeight);
    // A page of the document is one column here, not one sheet of paper. Five of them in two
    // columns need three sheets, and the last sheet stops after its first column.
    const int pages = doc.pageCount();
    const QString header = qs(document_.header);
    for (int sheet = 0; sheet * columns_ < pages; ++sheet) {
        // A printer starts on its first page, so a new one is asked for from the second sheet on.
        if (sheet > 0) printer->newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(headerFont);
        painter.drawText(QRectF(0, 0, width, headerHeight), Qt::AlignLeft | Qt::AlignTop, header);
        for (int c = 0; c < columns_; ++c) {
            const int p = sheet * columns_ + c;
            if (p >= pages) break;
            painter.save();
            // Moves the document so that its page p lands in column c below the title. With
            // columns 372 wide, a gap of 24, a body of 900 and a title of 30, page 3 in the second
            // column moves by 396 across and 30 - 2700 down; its top, at 2700 in the document,
            // comes out at 30. The rectangle given to drawContents keeps the neighbouring pages
            // out of the column.
            painter.translate(c * (columnWidth + gap), headerHeight - p * bodyHeight);
            doc.drawContents(&painter, QRectF(0, p * bodyHeight, columnWidth, bodyHeight));
            // Undoes this column's shift, which would otherwise add to the next one; the restore
            // after the loop undoes the scale for the next sheet.
            painter.restore();
        }
        painter.restore();
    }
}

double PrintSetup::laidOutWidth(double columnWidth) const {
    QTextDocument doc;
    // The great height keeps the report on one page, so page breaks play no part in the
    // measurement.
    layOut(doc, document_, border_, columnWidth, 1e6);
    // The widest frame of the layout: a table wider than the column runs past the page's edge.
    double widest = 0;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        widest = std::max(widest, doc.documentLayout()->frameBoundingRect(frame).right());
    // The frames cover the tables; the ideal width covers the paragraphs outside them.
    return std::max(widest, doc.idealWidth());
}

// Turns a move of a spinBar into one step of its box, and returns the new value in the unit shown.
// It changes the box's text only; the caller applies the value to the page.
std::optional<double> PrintSetup::scrollStep(QScrollBar* bar, platform::NumberBox* box,
                                             const NumberField& field, double step, int value) {
    const int tag = bar->property("tag").toInt();
    // Remembered before the check below can return, so the next move is still compared with the
    // bar's latest position.
    bar->setProperty("tag", value);
    // A text typed and not yet checked is checked first; a step goes from the value in force and
    // stops at the ends of the box's range, as a spin box does.
    if (!box->check()) return std::nullopt;
    // An empty box counts as the lowest value allowed.
    const double shown = box->value().value_or(field.min);
    // A vertical bar's value falls when its upper arrow is pressed, so a smaller value means a
    // step up: from 0 to -1, a margin of 0.5 inch becomes 0.6. A step past either end stops at
    // that end.
    const double stepped = std::clamp(value < tag ? shown + step : shown - step, field.min, field.max);
    box->box()->setText(qs(showNumber(model_, stepped, "#0.0#")));
    return stepped;
}

NumberField PrintSetup::marginRange(int index) const {
    static constexpr int marginNames[4] = {kTextLeftMarginInches, kTextRightMarginInches,
                                           kTextTopMarginInches, kTextBottomMarginInches};
    // "Left margin, mm", "Right margin, mm", "Top margin, mm", "Bottom margin, mm".
    static constexpr int marginMillimetreNames[4] = {2900, 2901, 2902, 2903};
    const int i = std::clamp(index, 0, 3);
    NumberField field = namedRange(ValueRange::PrintMarginInches,
                                   langText(model_, metric_ ? marginMillimetreNames[i] : marginNames[i]));
    // The table holds the range in inches, so both ends are converted to match the number the user
    // types in millimetres.
    if (metric_) {
        field.min *= kMillimetresPerInch;
        field.max *= kMillimetresPerInch;
    }
    return field;
}

NumberField PrintSetup::paperSizeRange(int index) const {
    static constexpr int inchNames[2] = {kTextPaperHeightInches, kTextPaperWidthInches};
    static constexpr int millimetreNames[2] = {kTextPaperHeightMillimetres, kTextPaperWidthMillimetres};
    const int i = std::clamp(index, 0, 1);
    NumberField field = namedRange(ValueRange::PaperSizeInches,
                                   langText(model_, metric_ ? millimetreNames[i] : inchNames[i]));
    if (metric_) {
        field.min *= kMillimetresPerInch;
        field.max *= kMillimetresPerInch;
    }
    return field;
}

// The printer's margins are set in inches, whatever the box shows: 12.7 mm gives 0.5.
double PrintSetup::marginInches(double shown) const { return metric_ ? shown / kMillimetresPerInch : shown; }

void PrintSetup::applyMargin(int index, double inches) {
    // The printer takes all four margins together, so the ones in force are read first and one of
    // them is replaced.
    QMarginsF m = printer_.pageLayout().margins(QPageLayout::Inch);
    switch (index) {
        case 0:
            m.setLeft(inches);
            break;
        case 1:
            m.setRight(inches);
            break;
        case 2:
            m.setTop(inches);
            break;
        default:
            m.setBottom(inches);
    }
    if (m != printer_.pageLayout().margins(QPageLayout::Inch)) printer_.setPageMargins(m, QPageLayout::Inch);
    // Runs even when the margin did not change, so the box goes back to showing the margin in
    // force, also when the printer refuses the new one.
    UpdatePreview();
}

void PrintSetup::applyPaperSize() {
    // The size boxes also show named papers, whose size must not be replaced by a custom one.
    if (paperCode_ != core::kCustomPaper) return;
    const std::optional<double> height = paperSizeBox[0]->value();
    const std::optional<double> width = paperSizeBox[1]->value();
    // A size needs both numbers; until then the paper stays as it is.
    if (!height || !width) return;
    ClearPreview();
    // The width comes first in QSizeF, though the boxes have the height at index 0. The size is
    // passed in the unit typed, so millimetres are not rounded through inches.
    printer_.setPageSize(
        QPageSize(QSizeF(*width, *height), metric_ ? QPageSize::Millimeter : QPageSize::Inch, "Custom"));
    UpdatePreview();
}

// Goes to the next higher page number. The preview counts pages from 1, so the last page equals
// pageCount().
void PrintSetup::CMDPAGEUP_Click() {
    if (VSPrinter1->currentPage() < VSPrinter1->pageCount())
        VSPrinter1->setCurrentPage(VSPrinter1->currentPage() + 1);
}

void PrintSetup::CMDPageDown_Click() {
    if (VSPrinter1->currentPage() > 1) VSPrinter1->setCurrentPage(VSPrinter1->currentPage() - 1);
}

void PrintSetup::CMDZOOMIN_Click() { setZoom(core::zoomIn(zoom_)); }

// The limit keeps repeated clicks from shrinking the page to nothing.
void PrintSetup::CMDzoomout_Click() { setZoom(core::zoomOut(zoom_, kSmallestZoom)); }

bool PrintSetup::printToPdf(const std::filesystem::path& file) {
    // A printer of its own takes the file, so printer_ and the preview keep their settings. The
    // page layout is copied over, which brings the paper, orientation and margins along.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(printer_.pageLayout());
    // The path goes over as UTF-16, so letters outside the system's code page survive.
    pdf.setOutputFileName(QString::fromStdU16String(file.u16string()));
    paint(&pdf);
    return FileExists(file);
}

void PrintSetup::cmdOK_Click() {
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        core::FileChoice choice;
        choice.title = langText(model_, kTextPrintToPdfFile);
        choice.filter = langText(model_, kTextPdfFiles) + "|*.pdf";
        choice.folder = std::filesystem::path(model_.LocationFolder);
        const auto file = prompter_.chooseSaveFile(choice);
        // Cancelling the choice of file returns to the window, with its settings kept, instead of
        // closing it.
        if (!file) return;
        if (!printToPdf(*file))
            prompter_.message(langTextWith(model_, kTextCouldNotWriteFile, {file->string()}));
    } else {
        paint(&printer_);
    }
    accept();
}

}  // namespace avistrel::ui
