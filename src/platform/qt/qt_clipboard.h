// The system clipboard's plain text through the toolkit.
#pragma once

#include "core/grid/clipboard.h"

namespace avistrel::platform {

class QtClipboard : public core::Clipboard {
  public:
    std::optional<std::string> text() const override;
    void setText(const std::string& text) override;
    void clear() override;
};

}  // namespace avistrel::platform
