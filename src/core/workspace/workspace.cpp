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
}

Workspace::~Workspace() = default;

}  // namespace avistrel::core
