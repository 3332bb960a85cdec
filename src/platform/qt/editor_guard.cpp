// A window's guard over the parts of the model it edits.
#include "platform/qt/editor_guard.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "platform/qt/command_dispatch.h"

namespace avistrel::platform {

EditorGuard::EditorGuard(QWidget& window, core::Workspace& workspace, core::ModelParts reads, Hooks hooks,
                         std::string titleBase)
    : QObject(&window),
      window_(window),
      workspace_(workspace),
      reading_(reads),
      hooks_(std::move(hooks)),
      titleBase_(std::move(titleBase)) {
    // What the command opening the window changed so far, the window reads as it is.
    workspace.notice();
    reading_.take(workspace.changes());
    window.installEventFilter(this);
    workspaceAlive_ = workspace.lifetime();
    listener_ = workspace.listen([this](core::ModelParts changed, const void* by) { heard(changed, by); });
    showTitle();
}

EditorGuard::~EditorGuard() {
    if (!workspaceAlive_.expired()) workspace_.stopListening(listener_);
}

void EditorGuard::heard(core::ModelParts changed, const void* by) {
    // What this window's own commands changed it holds already.
    if (by == &window_)
        reading_.take(workspace_.changes(), changed);
    else if (changed.meets(reading_.parts()))
        activated();
    // The location's name may have changed with it.
    showTitle();
}

void EditorGuard::taken() {
    reading_.take(workspace_.changes());
    showTitle();
}

void EditorGuard::showTitle() {
    // A window left over once its workspace is gone has no location to name.
    if (titleBase_.empty() || workspaceAlive_.expired()) return;
    std::string title = titleBase_;
    while (!title.empty() && title.back() == ' ') title.pop_back();
    const std::string& location = workspace_.model().LocationName;
    if (!location.empty()) title += " - " + location;
    window_.setWindowTitle(QString::fromStdString(title));
}

bool EditorGuard::mayWrite() {
    const bool edited = hooks_.edited && hooks_.edited();
    asking_ = true;
    const core::WriteBack w = core::beforeWriteBack(workspace_.model(), reading_, workspace_.changes(),
                                                    edited, workspace_.prompter());
    asking_ = false;
    if (w == core::WriteBack::Write) return true;
    if (w == core::WriteBack::Keep || !hooks_.refresh) return false;
    hooks_.refresh();
    taken();
    // A window without edits writes what it now shows; one whose edits were dropped lets the user
    // see the data first.
    return !edited;
}

void EditorGuard::saved(core::ModelParts filed, core::ModelParts filesWritten) {
    // This window holds what it wrote: it is not refreshed by hearing of its own save.
    asking_ = true;
    {
        core::Change change(workspace_, &window_);
        change.wrote(filed);
        // A part whose file was written but does not give it back as the session holds it is
        // work still to save.
        core::ModelParts otherwise = filesWritten;
        otherwise -= filed;
        if (!otherwise.empty()) workspace_.changes().writtenOtherwise(otherwise);
        change.commit();
    }
    // Inside the command that ran the save, what it changed is found now: the window holds it.
    workspace_.notice();
    asking_ = false;
    taken();
}

bool EditorGuard::closing(QCloseEvent* event) {
    if (!hooks_.edited || !hooks_.edited()) {
        event->accept();
        return true;
    }
    // The user closing the window with edits, and the save the answer may run, are one command.
    bool closed = false;
    runCommandOf(&window_, [&] { closed = askClosing(event); });
    return closed;
}

bool EditorGuard::askClosing(QCloseEvent* event) {
    asking_ = true;
    const core::YesNoCancel answer =
        workspace_.prompter().askYesNoCancel(langText(workspace_.model(), kTextSaveYourChanges));
    asking_ = false;
    bool close = answer == core::YesNoCancel::No;
    if (answer == core::YesNoCancel::Yes) close = hooks_.save && hooks_.save();
    if (close)
        event->accept();
    else
        event->ignore();
    return close;
}

void EditorGuard::activated() {
    // A window brought back to the front shows what other windows saved meanwhile, unless it holds
    // edits of its own: those are asked about when it saves.
    if (asking_ || !stale() || (hooks_.edited && hooks_.edited()) || !hooks_.refresh) return;
    hooks_.refresh();
    taken();
}

bool EditorGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowActivate) activated();
    return QObject::eventFilter(watched, event);
}

}  // namespace avistrel::platform
