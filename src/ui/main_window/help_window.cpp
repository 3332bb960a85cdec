// The small window that shows the guidance page of one of the main window's tabs.
#include "ui/main_window/help_window.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/main_window/help_texts.h"
#include "platform/qt/grid_view.h"

namespace avistrel::ui {

// Shows one help text in a scrolling label and refits its font at every resize; a mouse release
// closes the window, through the event filter when it lands on the label and through
// mouseReleaseEvent when it reaches the dialog.
HelpWindow::HelpWindow(int topic, int language, QWidget* parent) : QDialog(parent) {
    setObjectName("frmMsgBoxB");
    // Closing also deletes the window, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QApplication::applicationName());
    Label1 = new QLabel(QString::fromStdString(core::helpText(topic, language)));
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A click anywhere on the page closes it.
    Label1->installEventFilter(this);
    auto* scroll = new QScrollArea;
    scroll->setWidget(Label1);
    // The label follows the viewport's width, so the text wraps anew as the window is resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    resize(platform::twipsToPixels(9500, this), platform::twipsToPixels(7000, this));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        close();
        // Consumed here, so the same release does not travel up to mouseReleaseEvent and close
        // again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void HelpWindow::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    close();
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The layout is worked out in twips, hence the conversions from pixels.
    const core::HelpLayout l =
        core::helpLayout(platform::pixelsToTwips(width(), this), platform::pixelsToTwips(height(), this),
                         platform::pixelsToTwips(Label1->width(), this));
    QFont f = Label1->font();
    f.setPointSize(l.pointSize);
    Label1->setFont(f);
}

}  // namespace avistrel::ui
