// Tells the workspace to look for changes of the model once the program is done with what the user
// did, so that every change, by any command or window, is found in one place.
#pragma once

#include <QObject>

#include "core/workspace/workspace.h"

namespace avistrel::platform {

// Lives as long as the workspace's main window. After the user clicks, types, drops or closes
// something (or a timer or a queued call runs), the workspace settles when the program next waits
// for the user: the parts that changed move on, become unsaved, and every window showing them hears
// of it.
class ChangeWatch : public QObject {
  public:
    ChangeWatch(core::Workspace& workspace, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    core::Workspace& workspace_;
    bool pending_ = false;
};

}  // namespace avistrel::platform
