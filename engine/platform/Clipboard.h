// The system clipboard's text: copying a puzzle's code and pasting one.
#pragma once

#include <string>

namespace engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // The clipboard's text, or "" when it holds none.
    virtual std::string GetText() = 0;
    // Replaces the clipboard's text; returns whether it could.
    virtual bool SetText(const std::string& text) = 0;
};

// Used until a backend supplies the system's clipboard (headless runs, tests): a text kept in
// the process, so copy and paste still meet.
class MemoryClipboard : public IClipboard {
public:
    std::string GetText() override { return text_; }
    bool SetText(const std::string& text) override {
        text_ = text;
        return true;
    }

private:
    std::string text_;
};

}  // namespace engine
