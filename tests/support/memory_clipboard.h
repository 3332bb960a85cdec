// A clipboard kept in memory, for tests of the grid commands and of the windows that copy and paste.
#pragma once

#include <optional>
#include <string>

#include "core/grid/clipboard.h"

namespace avistrel::core {

class MemoryClipboard : public Clipboard {
  public:
    std::optional<std::string> text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void clear() override { text_.reset(); }

  private:
    std::optional<std::string> text_;
};

}  // namespace avistrel::core
