// The program's workspace: the data model, the engines, the main grids, the prompter and the clipboard.
#include "core/workspace/workspace.h"

namespace avistrel::core {

Workspace::Workspace(Prompter& prompter, Clipboard& clipboard)
    : model_(std::make_unique<DataModel>()),
      grids_(std::make_unique<MainGrids>()),
      formulation_(std::make_unique<Formulation>(*model_)),
      search_(std::make_unique<OptimiserSearch>()),
      surface_(std::make_unique<ResponseSurface>()),
      prompter_(&prompter),
      clipboard_(&clipboard) {
    LoadResponseCoefficients(*surface_);
    changes_.watch(*model_, *grids_);
}

ModelParts Workspace::settle(const void* by) {
    if (openChanges_ > 0) return {};
    return tell(by);
}

ModelParts Workspace::tell(const void* by) {
    if (settling_) return {};
    settling_ = true;
    changes_.notice();
    // A listener that refreshes its window may itself change what others show: each hears of
    // every round until the model is still.
    ModelParts round = changes_.takeMoved();
    ModelParts all = round;
    for (int rounds = 0; !round.empty() && rounds < 4; ++rounds) {
        // Listeners may come and go while they are told: tell those present now, by number.
        std::vector<int> present;
        present.reserve(listeners_.size());
        for (const auto& l : listeners_) present.push_back(l.first);
        for (int id : present) {
            for (auto& l : listeners_)
                if (l.first == id) {
                    ChangeListener heard = l.second;
                    heard(round, by);
                    break;
                }
        }
        changes_.notice();
        round = changes_.takeMoved();
        all |= round;
    }
    settling_ = false;
    return all;
}

Change::Change(Workspace& workspace, const void* author) : workspace_(&workspace) {
    if (workspace.openChanges_++ == 0 || !workspace.changeAuthor_) workspace.changeAuthor_ = author;
}

void Change::wrote(ModelParts parts) {
    if (workspace_ && !parts.empty()) workspace_->changes_.written(parts);
}

void Change::choseLocation() {
    if (workspace_) workspace_->changes_.locationChosen();
}

ModelParts Change::end() {
    Workspace* ws = workspace_;
    if (!ws) return {};
    workspace_ = nullptr;
    // Counters move on as each change ends, so that a window taking its parts as read right after
    // its own save holds them as they are; only the outermost change tells.
    ws->changes_.notice();
    if (--ws->openChanges_ > 0) return {};
    const void* by = ws->changeAuthor_;
    ws->changeAuthor_ = nullptr;
    return ws->tell(by);
}

int Workspace::listen(ChangeListener heard) {
    listeners_.emplace_back(nextListener_, std::move(heard));
    return nextListener_++;
}

void Workspace::stopListening(int listener) {
    std::erase_if(listeners_, [listener](const auto& l) { return l.first == listener; });
}

Workspace::~Workspace() = default;

}  // namespace avistrel::core
