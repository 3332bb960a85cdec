// Asking before a window with typed data closes.
#include "platform/qt/typed_data_guard.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/grid_view.h"

namespace avistrel::platform {

TypedDataGuard::TypedDataGuard(QWidget& window, core::Workspace& workspace, std::function<void()> save)
    : QObject(&window), window_(window), workspace_(workspace), save_(std::move(save)) {
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    for (QTextEdit* box : window.findChildren<QTextEdit*>())
        if (!box->isReadOnly()) connect(box, &QTextEdit::textChanged, this, [this] { typed_ = true; });
    for (GridView* grid : window.findChildren<GridView*>())
        connect(grid, &GridView::afterEdit, this, [this](int, int) { typed_ = true; });
    window.installEventFilter(this);
}

bool TypedDataGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::Close || !typed_ || asking_)
        return QObject::eventFilter(watched, event);
    asking_ = true;
    const core::YesNoCancel answer =
        workspace_.prompter().askYesNoCancel(langText(workspace_.model(), kTextSaveYourChanges));
    asking_ = false;
    switch (answer) {
        case core::YesNoCancel::No:
            typed_ = false;
            return QObject::eventFilter(watched, event);
        case core::YesNoCancel::Cancel:
            event->ignore();
            return true;
        case core::YesNoCancel::Yes:
            break;
    }
    asking_ = true;
    if (save_) save_();
    asking_ = false;
    if (typed_ || !window_.isVisible()) {
        // Not taken (refused, or cancelled): the window stays open with what was typed. Or the save
        // closed the window itself already.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace avistrel::platform
