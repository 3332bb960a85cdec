// Asks before a window closes with what the user typed in it not yet taken: Save, Discard or Cancel.
#pragma once

#include <QObject>
#include <functional>

#include "core/workspace/workspace.h"

class QWidget;

namespace avistrel::platform {

// Made at the end of a window's constructor, once its boxes and grids exist: whatever the user types
// in a box or a grid of the window from then on is typed data. The window's save command calls
// taken() once it took what was typed (and show() after showing its data afresh). Closing the window
// with typed data asks Yes (run `save`: the window closes when the save took the data), No (close,
// the typed data dropped) or Cancel (stay open with them).
class TypedDataGuard : public QObject {
  public:
    TypedDataGuard(QWidget& window, core::Workspace& workspace, std::function<void()> save);

    bool typed() const { return typed_; }
    // What was typed is taken (saved), or the window shows its data afresh.
    void taken() { typed_ = false; }
    // Something was typed that no box or grid of the window reports by itself.
    void typedSomething() { typed_ = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    core::Workspace& workspace_;
    std::function<void()> save_;
    bool typed_ = false;
    bool asking_ = false;
};

}  // namespace avistrel::platform
