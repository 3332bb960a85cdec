// A window's guard over the parts of the model it edits.
#include "platform/qt/editor_guard.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

#include "core/data/language.h"
#include "core/data/text_ids.h"

namespace avistrel::platform {

namespace {

std::vector<std::string> texts(const core::Grid& g) {
    std::vector<std::string> t;
    t.reserve(static_cast<std::size_t>(g.rows()) * static_cast<std::size_t>(g.cols()) + 2);
    t.push_back(std::to_string(g.rows()));
    t.push_back(std::to_string(g.cols()));
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) t.push_back(g.textMatrix(r, c));
    return t;
}

std::vector<std::uint64_t> counters(const core::ModelChanges& changes) {
    std::vector<std::uint64_t> c;
    for (int p = 0; p < core::kModelParts; ++p) c.push_back(changes.counter(static_cast<core::ModelPart>(p)));
    return c;
}

}  // namespace

// The model and the main window's diets (the current diets live partly in its grid), with the
// counters then: a snapshot is only compared while no other window has changed anything since.
struct EditorGuard::Before {
    DataModel model;
    std::vector<std::string> diets;
    std::vector<std::uint64_t> counters;
};

EditorGuard::EditorGuard(QWidget& window, core::Workspace& workspace, core::ModelParts reads, Hooks hooks,
                         std::string titleBase)
    : QObject(&window),
      window_(window),
      workspace_(workspace),
      reading_(reads),
      hooks_(std::move(hooks)),
      titleBase_(std::move(titleBase)) {
    reading_.take(workspace.changes());
    window.installEventFilter(this);
    showTitle();
}

void EditorGuard::taken() {
    reading_.take(workspace_.changes());
    showTitle();
}

void EditorGuard::showTitle() {
    if (titleBase_.empty()) return;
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
    before_.reset();
    if (w == core::WriteBack::Write) {
        before_ = std::make_shared<const Before>(Before{
            workspace_.model(), texts(workspace_.grids().GridCurrFeed), counters(workspace_.changes())});
        return true;
    }
    if (w == core::WriteBack::Keep || !hooks_.refresh) return false;
    hooks_.refresh();
    taken();
    // A window without edits writes what it now shows; one whose edits were dropped lets the user
    // see the data first.
    return !edited;
}

void EditorGuard::wrote(core::ModelParts parts, bool toFiles) {
    const std::shared_ptr<const Before> before = std::move(before_);
    before_.reset();
    const bool unchanged = before && before->counters == counters(workspace_.changes()) &&
                           before->model == workspace_.model() &&
                           before->diets == texts(workspace_.grids().GridCurrFeed);
    if (!unchanged) workspace_.changes().changed(parts);
    if (toFiles) workspace_.changes().written(parts);
    taken();
}

bool EditorGuard::closing(QCloseEvent* event) {
    if (!hooks_.edited || !hooks_.edited()) {
        event->accept();
        return true;
    }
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
