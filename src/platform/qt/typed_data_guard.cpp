// Asking before a window with typed data closes.
#include "platform/qt/typed_data_guard.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <string>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"

namespace avistrel::platform {

TypedDataGuard::TypedDataGuard(QWidget& window, core::Workspace& workspace, std::function<void()> save,
                               core::ModelParts writes)
    : QObject(&window), window_(window), workspace_(workspace), save_(std::move(save)), writes_(writes) {
    if (!writes_.empty()) {
        // What changed before the window was made (by the command opening it, too) is what it read.
        workspace.notice();
        read();
        workspaceAlive_ = workspace.lifetime();
        listener_ = workspace.listen([this](core::ModelParts changed, const void* by) {
            // What the window's own commands changed it holds as changed.
            if (by != &window_) return;
            for (int p = 0; p < core::kModelParts; ++p)
                if (changed.has(static_cast<core::ModelPart>(p)))
                    seen_[p] = workspace_.changes().counter(static_cast<core::ModelPart>(p));
        });
    }
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    for (QTextEdit* box : window.findChildren<QTextEdit*>())
        if (!box->isReadOnly()) connect(box, &QTextEdit::textChanged, this, [this] { typed_ = true; });
    for (GridView* grid : window.findChildren<GridView*>())
        connect(grid, &GridView::afterEdit, this, [this](int, int) { typed_ = true; });
    window.installEventFilter(this);
}

TypedDataGuard::~TypedDataGuard() {
    if (listener_ != 0 && !workspaceAlive_.expired()) workspace_.stopListening(listener_);
}

void TypedDataGuard::read() {
    for (int p = 0; p < core::kModelParts; ++p)
        seen_[p] = workspace_.changes().counter(static_cast<core::ModelPart>(p));
}

core::ModelParts TypedDataGuard::staleParts() const {
    core::ModelParts stale;
    for (int p = 0; p < core::kModelParts; ++p) {
        const auto part = static_cast<core::ModelPart>(p);
        if (writes_.has(part) && workspace_.changes().counter(part) != seen_[p])
            stale |= core::ModelParts{part};
    }
    return stale;
}

bool TypedDataGuard::mayWrite() {
    if (writes_.empty()) return true;
    const core::ModelParts stale = staleParts();
    if (stale.empty()) return true;
    const DataModel& m = workspace_.model();
    std::string question = langText(m, kTextChangedAfterRead);
    for (int p = 0; p < core::kModelParts; ++p)
        if (stale.has(static_cast<core::ModelPart>(p)))
            question += "\n  - " + core::partName(m, static_cast<core::ModelPart>(p));
    question += "\n\n" + langText(m, kTextSaveOverThem);
    asking_ = true;
    const bool overwrite = workspace_.prompter().askYesNo(question);
    asking_ = false;
    if (overwrite) read();
    return overwrite;
}

bool TypedDataGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::Close || !typed_ || asking_)
        return QObject::eventFilter(watched, event);
    // The user closing the window with typed data, and the save the answer may run, are one command.
    bool handled = false;
    runCommandOf(&window_, [&] { handled = askClosing(event); });
    return handled || QObject::eventFilter(watched, event);
}

bool TypedDataGuard::askClosing(QEvent* event) {
    asking_ = true;
    const core::YesNoCancel answer =
        workspace_.prompter().askYesNoCancel(langText(workspace_.model(), kTextSaveYourChanges));
    asking_ = false;
    switch (answer) {
        case core::YesNoCancel::No:
            typed_ = false;
            return false;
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
    return false;
}

}  // namespace avistrel::platform
