// The small window that shows the guidance page of one of the main window's tabs.
#pragma once

#include <QDialog>

class QLabel;

namespace avistrel::ui {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    // The page of topic 0..3 in the language given (1 Portuguese, anything else English). A click
    // on the page closes it.
    HelpWindow(int topic, int language, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace avistrel::ui
