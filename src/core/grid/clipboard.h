// The system clipboard's plain text, behind one interface so grid commands can be tested.
#pragma once

#include <optional>
#include <string>

namespace avistrel::core {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The clipboard's plain text; nullopt when it holds none.
    virtual std::optional<std::string> text() const = 0;
    // Replaces the clipboard's content by the text.
    virtual void setText(const std::string& text) = 0;
    virtual void clear() = 0;
};

}  // namespace avistrel::core
