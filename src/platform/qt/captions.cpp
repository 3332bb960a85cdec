// A window's caption table applied to its controls by name.
#include "platform/qt/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVariant>
#include <cstdlib>

namespace avistrel::platform {

// The kinds tested share no subclass, so the order of the casts does not matter; check boxes,
// radio buttons and push buttons all land in the QAbstractButton branch. A line edit or a bare
// widget falls through to false.
bool setCaptionOf(QObject& o, const QString& text) {
    if (auto* menu = qobject_cast<QMenu*>(&o)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(&o)) {
        action->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(&o)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(&o)) {
        group->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&o)) {
        // A button without this property yields an invalid QVariant, hence a null pointer, and
        // takes the text itself.
        if (auto* inner = qobject_cast<QLabel*>(button->property("captionLabel").value<QObject*>()))
            inner->setText(text);
        else
            button->setText(text);
    } else {
        return false;
    }
    return true;
}

bool setCaption(QObject& root, const char* control, const QString& text) {
    // findChild looks only below root, so root's own name is compared first. If the object found
    // takes no caption, the search does not go on to another of the same name.
    QObject* o = root.objectName() == control ? &root : root.findChild<QObject*>(control);
    return o && setCaptionOf(*o, text);
}

std::vector<std::string> applyCaptions(QObject& root, QTabWidget* tabs,
                                       const std::vector<core::Caption>& table,
                                       FunctionRef<QString(int)> text) {
    std::vector<std::string> misses;
    for (const core::Caption& c : table) {
        const QString shown = text(c.text);
        bool found = false;
        switch (c.target) {
            case core::CaptionTarget::Caption:
                found = setCaption(root, c.control, shown);
                break;
            case core::CaptionTarget::ToolTip:
                // Searched as a QWidget below root: an entry naming a QAction, or root itself,
                // counts as a miss.
                if (auto* w = root.findChild<QWidget*>(c.control)) {
                    w->setToolTip(shown);
                    found = true;
                }
                break;
            case core::CaptionTarget::Text:
                if (auto* e = root.findChild<QLineEdit*>(c.control)) {
                    e->setText(shown);
                    found = true;
                }
                break;
            case core::CaptionTarget::Tab: {
                // Here the control field holds a tab's zero-based index as text: with three tabs,
                // "2" is the last one and "3" is a miss.
                const int tab = std::atoi(c.control);
                if (tabs && tab >= 0 && tab < tabs->count()) {
                    tabs->setTabText(tab, shown);
                    found = true;
                }
                break;
            }
        }
        if (!found) misses.push_back(std::string(c.control) + " (text " + std::to_string(c.text) + ")");
    }
    return misses;
}

// Each entry goes through setCaption, so tool tips, line edits and tabs are out of reach here. A
// miss does not stop the entries after it.
std::vector<std::string> applyCaptions(QObject& root, const std::vector<core::FixedCaption>& table) {
    std::vector<std::string> misses;
    for (const core::FixedCaption& c : table)
        if (!setCaption(root, c.control, QString::fromUtf8(c.text)))
            misses.push_back(std::string(c.control) + " (\"" + c.text + "\")");
    return misses;
}

}  // namespace avistrel::platform
