// The language menu: the window's words change, nothing else does. What every control shows and
// allows is taken before the captions are set again and given back after, each word that came from
// the language table in the language chosen.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <filesystem>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/diets/enzyme_top_off.h"
#include "core/main_window/captions.h"
#include "core/main_window/start_up.h"
#include "platform/qt/captions.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// The caption of a label, a button (or the inner label that draws a long button caption), a menu or
// a menu entry.
QLabel* innerCaption(QAbstractButton* b) {
    return qobject_cast<QLabel*>(b->property("captionLabel").value<QObject*>());
}

QString captionOf(QObject* o) {
    if (auto* menu = qobject_cast<QMenu*>(o)) return menu->title();
    if (auto* action = qobject_cast<QAction*>(o)) return action->text();
    if (auto* label = qobject_cast<QLabel*>(o)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(o)) {
        if (QLabel* inner = innerCaption(button)) return inner->text();
        return button->text();
    }
    if (auto* box = qobject_cast<QLineEdit*>(o)) return box->text();
    return {};
}

void setCaptionOf(QObject* o, const QString& text) {
    if (platform::setCaptionOf(*o, text)) return;
    if (auto* box = qobject_cast<QLineEdit*>(o)) {
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
}

// A line edit that belongs to a list box: the list keeps its own text.
bool partOfList(const QLineEdit* e) { return qobject_cast<const QComboBox*>(e->parent()) != nullptr; }

struct Kept {
    QPointer<QObject> object;
    bool hidden = false;
    bool disabled = false;
    int checked = -1;  // -1 not checkable
    int index = -1;    // a list's choice, a tab control's tab, a scroll bar's value
    QString text;      // caption or box text
    QString listText;  // an editable list's text
};

}  // namespace

void MainWindow::switchLanguage(int language) {
    if (!std::filesystem::exists(programFile(language == 1 ? "Portug.txt" : "English.txt"))) return;
    // What is being typed in a box or a grid's cell is taken, or refused, first, as leaving it does:
    // the words change around the value typed, and a refused one holds the switch as it holds every
    // command.
    if (!platform::NumberBox::typingTaken() || !platform::GridView::takeTypedCells()) return;
    model_.Language = language;
    // This window first (its follower is the oldest), then every other open window, each once.
    platform::announceLanguageChange();
}

void MainWindow::showLanguageChosen() {
    DataModel& m = model_;
    const int language = m.Language;
    const int was = shownLanguage_;
    // The words the window shows are read in the language they are in.
    m.Language = was;
    const QString title = windowTitle();

    std::vector<Kept> kept;
    for (QObject* o : findChildren<QObject*>()) {
        Kept k;
        k.object = o;
        if (auto* w = qobject_cast<QWidget*>(o)) {
            if (w->window() != this) continue;  // other windows are not this menu's business
            k.hidden = w->isHidden();
            k.disabled = w->testAttribute(Qt::WA_Disabled);
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
                k.checked = b->isChecked();
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                k.index = list->currentIndex();
                k.listText = list->currentText();
            }
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) k.index = tabs->currentIndex();
            if (auto* bar = qobject_cast<QScrollBar*>(w)) k.index = bar->value();
            if (auto* box = qobject_cast<QLineEdit*>(w); box && partOfList(box)) continue;
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            k.hidden = !a->isVisible();
            k.disabled = !a->isEnabled();
            if (a->isCheckable()) k.checked = a->isChecked();
        } else {
            continue;
        }
        k.text = captionOf(o);
        kept.push_back(std::move(k));
    }

    // Words of the table in the language left, each with its word in the language chosen; a word that
    // the table gives two meanings in the language chosen is left as it stands.
    QHash<QString, QString> words, wordsBack;
    QSet<QString> twoMeanings, twoMeaningsBack;
    for (int n = 0; n < kLanguageTexts; ++n) {
        const QString word = qs(m.Lingafranca(was, n));
        const QString chosen = qs(m.Lingafranca(language, n));
        if (word.trimmed().isEmpty() || chosen.trimmed().isEmpty()) continue;
        const auto known = words.constFind(word);
        if (known == words.constEnd())
            words.insert(word, chosen);
        else if (*known != chosen)
            twoMeanings.insert(word);
        const auto back = wordsBack.constFind(chosen);
        if (back == wordsBack.constEnd())
            wordsBack.insert(chosen, word);
        else if (*back != word)
            twoMeaningsBack.insert(chosen);
    }

    // The words the window sets itself, in the language left: a control whose text is one of them
    // shows the window's word in the language chosen; any other text (a value, a unit, a caption a
    // command has set) is the control's own and keeps its meaning.
    applyLanguageWords();
    std::vector<QString> windowWords;
    windowWords.reserve(kept.size());
    for (const Kept& k : kept) windowWords.push_back(k.object ? captionOf(k.object) : QString());

    m.Language = language;
    shownLanguage_ = language;
    core::languageChanged(grids, m);
    // Every grid shows its texts in the language chosen, each column as wide as they now need.
    for (platform::GridView* view : findChildren<platform::GridView*>())
        if (view->window() == this) view->shownTextChanged();
    // The location list's last item is a command, not a location: it reads in the language chosen,
    // as the list tells it from the locations by that text.
    if (const int other = List1->findText(qs(m.Lingafranca(was, kTextOpenLocationElsewhere))); other >= 0) {
        const QSignalBlocker quiet(List1);
        List1->setItemText(other, qs(langText(m, kTextOpenLocationElsewhere)));
    }
    applyLanguageWords();

    auto inLanguageChosen = [&](const QString& text) {
        bool number = false;
        text.trimmed().toDouble(&number);
        const auto chosen = words.constFind(text);
        // Only a word that the way back turns into itself again: a unit or a name that happens to
        // be spelt like a word is the control's own.
        if (number || text.trimmed().isEmpty() || chosen == words.constEnd() || twoMeanings.contains(text) ||
            twoMeaningsBack.contains(*chosen) || wordsBack.value(*chosen) != text)
            return text;
        return *chosen;
    };
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Kept& k = kept[i];
        QObject* o = k.object;
        if (!o) continue;
        if (auto* a = qobject_cast<QAction*>(o)) {
            if (a->isVisible() == k.hidden) a->setVisible(!k.hidden);
            if (a->isEnabled() == k.disabled) a->setEnabled(!k.disabled);
            if (k.checked >= 0 && a->isChecked() != (k.checked == 1)) {
                const QSignalBlocker quiet(a);
                a->setChecked(k.checked == 1);
            }
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            if (w->isHidden() != k.hidden) w->setHidden(k.hidden);
            if (w->testAttribute(Qt::WA_Disabled) != k.disabled) w->setEnabled(!k.disabled);
            if (auto* b = qobject_cast<QAbstractButton*>(w);
                b && k.checked >= 0 && b->isChecked() != (k.checked == 1)) {
                const QSignalBlocker quiet(b);
                b->setChecked(k.checked == 1);
            }
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                const QSignalBlocker quiet(list);
                if (list->currentIndex() != k.index && k.index < list->count())
                    list->setCurrentIndex(k.index);
                if (list->isEditable() && list->currentText() != k.listText)
                    list->setEditText(inLanguageChosen(k.listText));
            }
            if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && tabs->currentIndex() != k.index) {
                const QSignalBlocker quiet(tabs);
                tabs->setCurrentIndex(k.index);
            }
            if (auto* bar = qobject_cast<QScrollBar*>(w); bar && bar->value() != k.index) {
                const QSignalBlocker quiet(bar);
                bar->setValue(k.index);
            }
        }
        // A word the window sets stays as just set; everything else keeps its meaning.
        if (windowWords[i] != k.text || captionOf(o) == k.text) {
            const QString shown = inLanguageChosen(k.text);
            if (shown != captionOf(o)) setCaptionOf(o, shown);
        }
    }
    // The enzyme notice names the enzyme topped on: it is composed again in the language chosen.
    if (const auto notice = core::enzymeNotice(m))
        for (QLabel* label : {LabelEnz1, Label37})
            if (!label->isHidden()) label->setText(qs(*notice));
    setWindowTitle(title);
    nameControlsForAccessibility();
}

void MainWindow::nameControlsForAccessibility() {
    auto plain = [](QString text) {
        text.remove(QLatin1Char('&'));
        return text.simplified();
    };
    // A label names the control that stands beside it: its buddy, else the next widget of its form row.
    for (QLabel* label : findChildren<QLabel*>()) {
        QWidget* named = label->buddy();
        if (!named || plain(label->text()).isEmpty()) continue;
        named->setAccessibleName(plain(label->text()));
    }
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (QLabel* inner = innerCaption(b)) b->setAccessibleName(plain(inner->text()));
    // Grids and boxes that stand without a label of their own.
    const std::pair<QWidget*, int> unlabelled[] = {
        {GridCalibFeed, 990}, {gridCalibTemp, 991}, {GridCalibNo, 992}, {GridCurrFeed, 993},
        {Gridformula, 305},   {GridCurrTemp, 994},  {GridOpt, 995},     {GridEnzIngred, 996},
        {Gridoutcome, 67},    {Text1, 997},         {TextFinalAge, 998}};
    for (auto [control, text] : unlabelled) control->setAccessibleName(plain(qs(langText(model_, text))));
    // The spin bar beside a count box says what it counts.
    for (QScrollBar* bar : findChildren<QScrollBar*>())
        if (auto* box = qobject_cast<QWidget*>(bar->property("spinFor").value<QObject*>()))
            bar->setAccessibleName(box->accessibleName());
}

}  // namespace avistrel::ui
