// A window's guard over the parts of the model it edits: it refreshes the window when another window
// changed them, keeps it from writing back what it read before such a change, and asks before the
// window's edits are dropped.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"

class QCloseEvent;
class QWidget;

namespace avistrel::platform {

class EditorGuard : public QObject {
  public:
    struct Hooks {
        // The window holds edits not yet saved.
        std::function<bool()> edited;
        // Shows the parts as they are now, dropping the window's edits.
        std::function<void()> refresh;
        // Saves the window's edits; false when nothing was saved (the user cancelled, or the write
        // was refused).
        std::function<bool()> save;
    };

    // The window reads `reads` now (call taken() once it has). Its title becomes base and the
    // location's name; the guard hears of every change of those parts, by any window or command,
    // and watches the window's activation.
    EditorGuard(QWidget& window, core::Workspace& workspace, core::ModelParts reads, Hooks hooks,
                std::string titleBase = {});
    ~EditorGuard() override;

    // The window has just read its parts, or written them.
    void taken();
    // Before the window writes back: true when it may. Otherwise the window was refreshed, or keeps
    // its edits unsaved, as the user chose.
    bool mayWrite();
    // The window saved: the workspace finds what the save changed (the other windows that show it
    // hear of it; this one holds it as it is now), and `filed`, written to the location's files, is
    // no longer unsaved. A save that left the model as it was changes nothing. filesWritten names the
    // parts whose files the save wrote: those of them not in `filed` are unsaved, as the files no
    // longer give them back as they stand.
    void saved(core::ModelParts filed = {}, core::ModelParts filesWritten = {});
    // The window's closeEvent: with edits, asks Yes (save, and close when saved), No (close,
    // edits dropped) or Cancel (stay open with the edits). Accepts or ignores the event; true when
    // the window closes.
    bool closing(QCloseEvent* event);
    // The window came to the front: without edits of its own it shows the parts as they are now.
    void activated();
    // Shows the window's title with the location's name.
    void showTitle();
    // A new base for the title (the window changed what it edits), shown at once.
    void setTitleBase(std::string base) {
        titleBase_ = std::move(base);
        showTitle();
    }

    bool stale() const { return reading_.stale(workspace_.changes()); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    core::Workspace& workspace_;
    core::ModelReading reading_;
    Hooks hooks_;
    std::string titleBase_;
    bool asking_ = false;
    int listener_ = 0;
    std::weak_ptr<const int> workspaceAlive_;

    void heard(core::ModelParts changed, const void* by);
    // closing() for a window with edits.
    bool askClosing(QCloseEvent* event);
};

}  // namespace avistrel::platform
