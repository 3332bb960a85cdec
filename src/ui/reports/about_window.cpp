// The About window.
#include "ui/reports/about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

// Three labels and an OK button make up the dialog; the name is fixed here, while the version and
// description are written by the retranslate callback, so they follow a change of language.
AboutWindow::AboutWindow(const DataModel& model, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    AV_NAMED(lblTitle, QLabel, "Avistrel");
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    AV_NAMED(lblVersion, QLabel);
    AV_NAMED(lblDescription, QLabel);
    lblDescription->setWordWrap(true);
    AV_NAMED(cmdOK, QPushButton, "OK");
    // As the default button it also answers the Enter key.
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addWidget(lblDescription);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    platform::onCommand(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    resize(420, 180);
    platform::followLanguage(*this, model)
        .title(kTextAbout)
        .retranslate([this, &model] {
            // The version number is placed inside a sentence of the chosen language, so the whole
            // line is composed again at each retranslation.
            lblVersion->setText(platform::qs(langTextWith(model, kTextAboutVersion, {AVISTREL_VERSION})));
            lblDescription->setText(platform::qs(langText(model, kTextAboutDescription)));
        })
        .apply();
}

// Closing goes through QDialog's usual close handling, as the title bar's button does.
void AboutWindow::cmdOK_Click() { close(); }

}  // namespace avistrel::ui
