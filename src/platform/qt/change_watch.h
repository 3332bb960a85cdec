// Ends the change of what the user did that no command named, once the program is done with it,
// so that every change, by any command or window, is found in one place.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::platform {

// Lives as long as the workspace's main window. A command names its change itself (core::Change);
// what the user changes without one (a box typed in, a cell edited) is told as a change by the
// window the user worked in (the one that took the click or the key) once the program is back
// waiting for the user. A question asked inside a command waits in a loop of its own: nothing is
// told there, and the question is never the author.
class ChangeWatch : public QObject {
  public:
    ChangeWatch(core::Workspace& workspace, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    core::Workspace& workspace_;
    bool pending_ = false;
    // The window that took the first click or key since the last change was told; null for a
    // timer or a queued call.
    const void* author_ = nullptr;
};

}  // namespace avistrel::platform
