// Where a user's action reaches the program: every button, menu item, cell edit and typed box runs
// its command as one change of the model by the window it is in, so that every write to the model
// belongs to a change that names its author, and the windows that show the parts it changed hear of
// them once, when the command ends.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/data/function_ref.h"
#include "core/workspace/workspace.h"

class QWidget;

namespace avistrel::platform {

// The window a command run from `from` (a control, a window, a command object of a window) runs
// in: the author of its change. Null when `from` is in no window.
const QWidget* commandAuthor(const QObject* from);

// Runs `command` as one change of the workspace by the window `from` is in, committed when it
// returns: the listeners hear once, then, what it changed. Inside another command's change it
// belongs to that one. A command that ends by an exception tells nobody.
void runCommand(core::Workspace& workspace, const QObject* from, FunctionRef<void()> command);

// The same, for a control that knows no workspace (a grid's typed cell, its copy and paste keys, a
// typed box taking its number, a grid's own menu, a window closing): the workspace of the window
// `from` is in, as its commands were connected (onCommand), or of a window that window is in. A
// control of no such window runs `command` as it is.
void runCommandOf(const QObject* from, FunctionRef<void()> command);

namespace detail {

// Calls a slot as Qt would: a member function on the context, or a function object, with as many
// of the signal's values as it takes.
template <typename Slot, typename Context, typename... A>
decltype(auto) callSlot(Slot& slot, Context* context, A&&... a) {
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return std::invoke(slot, context, std::forward<A>(a)...);
    else
        return std::invoke(slot, std::forward<A>(a)...);
}

template <typename Slot, typename Context, typename... A>
concept SlotTakes = (std::is_member_function_pointer_v<Slot> && std::invocable<Slot&, Context*, A...>) ||
                    (!std::is_member_function_pointer_v<Slot> && std::invocable<Slot&, A...>);

// Keeps the workspace of a window for the controls of it that know none (runCommandOf).
void keepWorkspaceOf(const QObject* context, core::Workspace& workspace);

// The slot of a command: runs it as one change, with as many of the signal's values as it takes.
template <typename Context, typename Slot>
struct CommandSlot {
    core::Workspace* workspace;  // none: the workspace of a window `context` is in
    Context* context;
    Slot slot;

    template <typename... A>
    requires SlotTakes<Slot, Context, A...>
    void operator()(A&&... a) {
        const auto call = [&] { callSlot(slot, context, std::forward<A>(a)...); };
        if (workspace)
            runCommand(*workspace, context, call);
        else
            runCommandOf(context, call);
    }
};

}  // namespace detail

// connect() for a command: when `signal` of `sender` comes, `slot` runs as one change by the window
// `context` is in (runCommand). Every control that reaches the program is connected so:
//
//     platform::onCommand(workspace_, Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
//     platform::onCommand(workspace_, w.Open1, &QAction::triggered, this, &LocationCommands::Open1_Click);
template <typename Sender, typename Signal, typename Context, typename Slot>
QMetaObject::Connection onCommand(core::Workspace& workspace, const Sender* sender, Signal signal,
                                  Context* context, Slot slot) {
    detail::keepWorkspaceOf(context, workspace);
    return QObject::connect(sender, signal, context,
                            detail::CommandSlot<Context, Slot>{&workspace, context, std::move(slot)});
}

// The same for a window that knows no workspace (a print preview, a grid's own menu): its commands
// change the workspace of a window it is in (runCommandOf).
template <typename Sender, typename Signal, typename Context, typename Slot>
QMetaObject::Connection onCommand(const Sender* sender, Signal signal, Context* context, Slot slot) {
    return QObject::connect(sender, signal, context,
                            detail::CommandSlot<Context, Slot>{nullptr, context, std::move(slot)});
}

}  // namespace avistrel::platform
