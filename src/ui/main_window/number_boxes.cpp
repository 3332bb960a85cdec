// The main window's number boxes held to their ranges.
#include "ui/main_window/number_boxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <cmath>
#include <string>
#include <utility>

#include "core/data/display_format.h"
#include "core/workspace/main_form.h"
#include "platform/qt/number_box.h"
#include "ui/main_window/box_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

NumberBoxes::NumberBoxes(MainWindow& window) : QObject(&window), w_(window) {
    setObjectName("NumberBoxes");
    using core::MainNumberBox;
    struct Box {
        QLineEdit* box;
        QLabel* caption;
        const char* english;  // the caption where the label shows none
        MainNumberBox rule;
    };
    const Box boxes[] = {
        {w_.Text3, w_.Label1, "Flock Weight", MainNumberBox::CalibWeight},
        {w_.Text4, w_.Label11, "Flock Feed Conversion", MainNumberBox::CalibFeedGain},
        {w_.Text5, w_.Label17, "Average Flock Age, Days", MainNumberBox::CalibAge},
        {w_.TextCalibDiet, w_.Label16, "Number of Diets", MainNumberBox::CalibDiets},
        {w_.textCurrDiet, w_.Label3, "Number of Diets", MainNumberBox::CurrDiets},
        {w_.textCurrLivewt, w_.Label4, "Flock Final Weight", MainNumberBox::CurrWeight},
        {w_.Text6, w_.Label34, "Final Age", MainNumberBox::CurrAge},
        {w_.TextFlockSize, w_.Label35, "Flock Size", MainNumberBox::FlockSize},
        {w_.Text9, w_.Label23, "Final Live Weight", MainNumberBox::OptWeight},
        {w_.TextOptDiet, w_.Label21, "Number of Diets", MainNumberBox::OptDiets},
        {w_.TextTestWt, w_.Label4_1, "Flock Final Weight", MainNumberBox::TestWeight},
        {w_.TextTestKvo, w_.Label27, "Flock Feed Conversion", MainNumberBox::TestFeedGain},
        {w_.TextTestAge, w_.Label28, "Final Age", MainNumberBox::TestAge},
    };
    for (const Box& b : boxes) {
        // The target box of the current flock is a result for the other target: a number typed in
        // it is always checked, but it may stand empty until a run fills it.
        platform::NumberBox::InForce inForce;
        if (b.rule == MainNumberBox::CurrAge)
            inForce = [this] { return w_.combotarget->currentIndex() == core::kTargetAge; };
        if (b.rule == MainNumberBox::CurrWeight)
            inForce = [this] { return w_.combotarget->currentIndex() != core::kTargetAge; };
        auto* box = new platform::NumberBox(
            b.box, w_.model(), w_.prompter(),
            [this, b] {
                return core::mainNumberBoxField(w_.model(), b.rule,
                                                platform::NumberBox::captionOf(b.caption, b.english));
            },
            std::move(inForce));
        // The flock size typed is the flock's at once: the settings a save writes keep it, and a
        // change of it is work to save, with or without a Current Calc.
        if (b.rule == MainNumberBox::FlockSize)
            box->onTaken([this](double birds) { w_.model().FlockSize = std::lround(birds); });
        // So is the final weight, whether typed or shown by a location, a save or a run: the
        // settings keep what the box holds.
        if (b.rule == MainNumberBox::CurrWeight) {
            box->onTaken([this](double weight) { w_.model().FlockWeightTarget = weight; });
            // Shown as choosing the location shows the weight its files keep.
            box->showTakenAs([this](double weight) { return liveWeightTextKept(w_.model(), weight); });
            // A box emptied with a run's results (another target in force) shows no weight: the
            // final weight kept stands, and a save writes it.
            connect(b.box, &QLineEdit::textChanged, box, [this, box](const QString& text) {
                if (!box->box()->isModified() && !text.trimmed().isEmpty())
                    w_.model().FlockWeightTarget = box->value().value_or(0);
            });
        }
        if (b.rule == MainNumberBox::CalibWeight || b.rule == MainNumberBox::CalibFeedGain ||
            b.rule == MainNumberBox::CalibAge)
            box->onRefused([this] { w_.boxCommands->calibgo(); });
    }
}

bool NumberBoxes::allTaken() { return platform::NumberBox::allTaken(&w_); }

}  // namespace avistrel::ui
