// The user guide's window: the guide's HTML pages in a browser of their own.
#pragma once

#include <QDialog>
#include <filesystem>

class QTextBrowser;

namespace avistrel::ui {

class GuideWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows the page file; its links to other pages of the guide open in the same window.
    explicit GuideWindow(const std::filesystem::path& page, QWidget* parent = nullptr);
    QTextBrowser* browser = nullptr;
};

}  // namespace avistrel::ui
