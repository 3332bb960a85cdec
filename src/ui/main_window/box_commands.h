// The main window's tab changes, diet-count spin bars, text boxes and mouse wheel.
#pragma once

#include <string>

#include <QObject>
#include <QString>

class QLineEdit;
class QScrollBar;

namespace avistrel::ui {

class MainWindow;

class BoxCommands : public QObject {
    Q_OBJECT

  public:
    explicit BoxCommands(MainWindow& window);

    void tabChanged(int tab);
    // A step of a diet-count spin bar (its value after the click).
    void ScrollCalibDiet_Change(int value);
    void ScrollCurrDiet_Change(int value);
    void ScrollOptDiet_Change(int value);
    void TextBox2_LostFocus();
    void TextCalibDiet_LostFocus();
    void textCurrDiet_LostFocus();
    void textCurrLivewt_LostFocus();
    // Enables Run Calibration when the calibration flock's weight, feed conversion, age and diet
    // count are all given.
    void calibgo();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // n from the spin bar's step, shown in the box; the bar back at rest. Nothing when the bar is at
    // rest already.
    int spin(QScrollBar* bar, QLineEdit* box, int value);
    // A target box left: the report takes the new target when its value changed.
    void targetLeft(const QLineEdit* box, bool ageTarget, QString& held);

    MainWindow& w_;
    std::string TextBox2Handled_;  // the location name last taken from TextBox2
    // What the target boxes held when the user last came into them or the report last took them.
    QString weightHeld_;
    QString ageHeld_;
};

}  // namespace avistrel::ui
