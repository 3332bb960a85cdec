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

// A clipboard kept in memory: for tests and for running without a display.
class MemoryClipboard : public Clipboard {
  public:
    std::optional<std::string> text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void clear() override { text_.reset(); }

  private:
    std::optional<std::string> text_;
};

}  // namespace avistrel::core
