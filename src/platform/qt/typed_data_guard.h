// Asks before a window closes with what the user typed in it not yet taken: Save, Discard or Cancel;
// and before it saves over parts of the model that another window changed after it read them.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"

class QWidget;

namespace avistrel::platform {

// Made at the end of a window's constructor, once its boxes and grids exist: whatever the user types
// in a box or a grid of the window from then on is typed data. The window's save command calls
// taken() once it took what was typed (and show() after showing its data afresh). Closing the window
// with typed data asks Yes (run `save`: the window closes when the save took the data), No (close,
// the typed data dropped) or Cancel (stay open with them).
//
// `writes` are the parts of the model the window's save writes over. The window holds them as they
// were when it was made; what its own commands change (a core::Change by the window) it holds as
// changed. The save asks mayWrite() first: when another window or command changed one of them
// since, the user chooses between saving over that change and keeping the window's values unsaved.
class TypedDataGuard : public QObject {
  public:
    TypedDataGuard(QWidget& window, core::Workspace& workspace, std::function<void()> save,
                   core::ModelParts writes = {});
    ~TypedDataGuard() override;

    bool typed() const { return typed_; }
    // What was typed is taken (saved), or the window shows its data afresh.
    void taken() { typed_ = false; }
    // Something was typed that no box or grid of the window reports by itself.
    void typedSomething() { typed_ = true; }

    // The parts the window writes that another window or command changed since it read them.
    core::ModelParts staleParts() const;
    // Before the save writes: true when nothing it writes over changed meanwhile, or the user chose
    // to save over the change (the window then holds the parts as they are now).
    bool mayWrite();
    // The window read its parts afresh: it holds them as they are now.
    void read();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Asks about the close: true when it goes no further (the window stays open, or the save
    // closed it already).
    bool askClosing(QEvent* event);

    QWidget& window_;
    core::Workspace& workspace_;
    std::function<void()> save_;
    core::ModelParts writes_;
    std::array<std::uint64_t, core::kModelParts> seen_{};
    int listener_ = 0;
    std::weak_ptr<const int> workspaceAlive_;
    bool typed_ = false;
    bool asking_ = false;
};

}  // namespace avistrel::platform
