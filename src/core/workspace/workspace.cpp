// The program's workspace: the data model, the engines, the main grids, the prompter and the clipboard.
#include "core/workspace/workspace.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

ModelParts Workspace::notice() {
    if (openChanges_ == 0) checkNothingUnnoticed();
    return changes_.notice();
}

void Workspace::checkNothingUnnoticed() const {
#ifndef NDEBUG
    // Before the program has chosen its first location, the model holds nobody's work yet: the
    // program is still setting itself up.
    if (!changes_.locationInUse()) return;
    const ModelParts stray = changes_.unnoticed();
    if (stray.empty()) return;
    std::string parts;
    for (int p = 0; p < kModelParts; ++p)
        if (stray.has(static_cast<ModelPart>(p))) parts += " " + std::to_string(p);
    std::fprintf(stderr, "Parts of the model were written outside any change:%s\n", parts.c_str());
    std::abort();
#endif
}

ModelParts Workspace::tell(const void* by) {
    if (telling_) return {};
    // Whatever way the telling ends (a listener may throw), the workspace tells again next time.
    struct Telling {
        bool& on;
        explicit Telling(bool& flag) : on(flag) { on = true; }
        ~Telling() { on = false; }
        Telling(const Telling&) = delete;
        Telling& operator=(const Telling&) = delete;
    } telling(telling_);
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
    return all;
}

Change::Change(Workspace& workspace, const void* author) : workspace_(&workspace) {
    if (workspace.openChanges_ == 0) workspace.checkNothingUnnoticed();
    if (workspace.openChanges_++ == 0 || !workspace.changeAuthor_) workspace.changeAuthor_ = author;
}

Change::~Change() {
    Workspace* ws = close();
    if (!ws) return;
    // Not committed: what the command changed stays counted, and nobody is told.
    ws->changes_.notice();
    if (ws->openChanges_ == 0) ws->changes_.takeMoved();
}

void Change::wrote(ModelParts parts) {
    if (!workspace_ || parts.empty()) return;
    workspace_->changes_.written(parts);
    filed_ = true;
}

void Change::choseLocation() {
    if (!workspace_) return;
    workspace_->changes_.locationChosen();
    filed_ = true;
}

Workspace* Change::close() {
    Workspace* ws = workspace_;
    if (!ws) return nullptr;
    workspace_ = nullptr;
    if (--ws->openChanges_ == 0) ws->changeAuthor_ = nullptr;
    return ws;
}

ModelParts Change::commit() {
    const void* by = workspace_ ? workspace_->changeAuthor_ : nullptr;
    Workspace* ws = close();
    if (!ws) return {};
    // Only the outermost change tells. One inside it that wrote parts to the location's files (or
    // read a location) moves the counters on as it ends, so that a window taking its parts as read
    // right after its own save holds them as they are; the others leave the looking to the
    // outermost, however many a command runs.
    if (ws->openChanges_ > 0) {
        if (filed_) ws->changes_.notice();
        return {};
    }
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
