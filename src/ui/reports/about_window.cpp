// The About window.
#include "ui/reports/about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "platform/qt/qt_helpers.h"

namespace avistrel::ui {

AboutWindow::AboutWindow(const DataModel& model, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(platform::qs(langText(model, kTextAbout)));
    AV_NAMED(lblTitle, QLabel, "Avistrel");
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    AV_NAMED(lblVersion, QLabel, QStringLiteral("Version " AVISTREL_VERSION));
    AV_NAMED(lblDescription, QLabel,
             "Growth, feed formulation and flock economics of broilers: least-cost diets, their "
             "optimisation over whole growouts, and the calibration of the growth model to a farm's own "
             "flocks.");
    lblDescription->setWordWrap(true);
    AV_NAMED(cmdOK, QPushButton, "OK");
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addWidget(lblDescription);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    resize(420, 180);
}

void AboutWindow::cmdOK_Click() { close(); }

}  // namespace avistrel::ui
