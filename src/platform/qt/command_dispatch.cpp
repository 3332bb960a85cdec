// Every user's action runs as one change of the model by the window it is in.
#include "platform/qt/command_dispatch.h"

#include <QObject>
#include <QWidget>
#include <memory>

namespace avistrel::platform {

namespace {

// The workspace a window's commands change, kept by the window (its child) for the controls of it
// that know none.
class WindowWorkspace : public QObject {
  public:
    WindowWorkspace(QWidget& window, core::Workspace& workspace)
        : QObject(&window), workspace_(&workspace), alive_(workspace.lifetime()) {}
    // Null once the workspace is gone (a window deleted late).
    core::Workspace* workspace() const { return alive_.expired() ? nullptr : workspace_; }

  private:
    core::Workspace* workspace_;
    std::weak_ptr<const int> alive_;
};

WindowWorkspace* workspaceKeptBy(const QWidget* window) {
    // A class of no meta-object of its own: found by its type, not by qobject_cast.
    for (QObject* child : window->children())
        if (auto* kept = dynamic_cast<WindowWorkspace*>(child)) return kept;
    return nullptr;
}

}  // namespace

const QWidget* commandAuthor(const QObject* from) {
    for (const QObject* o = from; o; o = o->parent())
        if (o->isWidgetType()) return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

void runCommand(core::Workspace& workspace, const QObject* from, FunctionRef<void()> command) {
    core::Change change(workspace, commandAuthor(from));
    command();
    change.commit();
}

void runCommandOf(const QObject* from, FunctionRef<void()> command) {
    const QWidget* author = commandAuthor(from);
    for (const QWidget* window = author; window; window = commandAuthor(window->parentWidget()))
        if (const WindowWorkspace* kept = workspaceKeptBy(window)) {
            if (core::Workspace* workspace = kept->workspace()) {
                core::Change change(*workspace, author);
                command();
                change.commit();
                return;
            }
            break;
        }
    command();
}

namespace detail {

void keepWorkspaceOf(const QObject* context, core::Workspace& workspace) {
    auto* window = const_cast<QWidget*>(commandAuthor(context));
    if (!window || workspaceKeptBy(window)) return;
    new WindowWorkspace(*window, workspace);
}

}  // namespace detail

}  // namespace avistrel::platform
