// The user guide's window: the guide's HTML pages in a browser of their own.
#include "ui/main_window/guide_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"

namespace avistrel::ui {

GuideWindow::GuideWindow(const std::filesystem::path& page, QWidget* parent) : QDialog(parent) {
    setObjectName("UserGuide");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    browser = new QTextBrowser;
    browser->setObjectName("GuideBrowser");
    // Links out of the guide belong to the desktop's browser.
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(QString::fromStdU16String(page.u16string())));
    setWindowTitle(browser->documentTitle());
    connect(browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser->documentTitle()); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    platform::onCommand(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    resize(platform::twipsToPixels(11000, this), platform::twipsToPixels(9000, this));
}

}  // namespace avistrel::ui
