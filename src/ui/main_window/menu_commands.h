// The main window's menu items and small command buttons that lead to a print, a file, a question or
// another command.
#pragma once

#include <QObject>

namespace avistrel::ui {

class MainWindow;
class PrintSetup;

class MenuCommands : public QObject {
    Q_OBJECT

  public:
    explicit MenuCommands(MainWindow& window);

    // Opens the print window on the report of PrintKind.
    PrintSetup* showPrint();
    // Items that run another command follow that command's availability; called once every command
    // of the window is wired.
    void followRoutedCommands();

    void CommandSAveNew_Click();
    void DIetFile_Click();
    void farmdist_Click();
    void HelpClk_Click();
    void EnzUse_Click();
    void Label43_Click();
    void Option1_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    MainWindow& w_;
};

}  // namespace avistrel::ui
