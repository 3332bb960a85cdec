// A Prompter for tests: it checks each text shown against a script and gives the scripted answers.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/grid/prompter.h"

namespace avistrel::core {

// Use: script the prompts in order (expectMessage, expectYesNo, ...), run the code, then check
// problems() is empty. A prompt that does not match the next step, or arrives after the script
// ran out, is recorded as a problem and answered as a cancel (No, Cancel, no text, no file).
// shown() lists every text shown, in order, scripted or not.
class ScriptedPrompter : public Prompter {
  public:
    enum class Kind { Message, YesNo, OkCancel, YesNoCancel, Input, OpenFile, SaveFile };

    ScriptedPrompter& expectMessage(std::string text) { return push(Kind::Message, std::move(text)); }
    ScriptedPrompter& expectYesNo(std::string text, bool yes) {
        return push(Kind::YesNo, std::move(text), yes);
    }
    ScriptedPrompter& expectOkCancel(std::string text, bool ok) {
        return push(Kind::OkCancel, std::move(text), ok);
    }
    ScriptedPrompter& expectYesNoCancel(std::string text, YesNoCancel answer) {
        Step& s = push(Kind::YesNoCancel, std::move(text)).steps_.back();
        s.threeWay = answer;
        return *this;
    }
    // The prompt to expect and the answer (nullopt: the user cancels).
    ScriptedPrompter& expectInput(std::string prompt, std::optional<std::string> answer) {
        Step& s = push(Kind::Input, std::move(prompt)).steps_.back();
        s.textAnswer = std::move(answer);
        return *this;
    }
    // The file dialog's title to expect and the file chosen (nullopt: the user cancels).
    ScriptedPrompter& expectOpenFile(std::string title, std::optional<std::filesystem::path> file) {
        Step& s = push(Kind::OpenFile, std::move(title)).steps_.back();
        s.fileAnswer = std::move(file);
        return *this;
    }
    ScriptedPrompter& expectSaveFile(std::string title, std::optional<std::filesystem::path> file) {
        Step& s = push(Kind::SaveFile, std::move(title)).steps_.back();
        s.fileAnswer = std::move(file);
        return *this;
    }

    void message(const std::string& text, const std::string& title = {}) override {
        next(Kind::Message, text, title);
    }
    bool askYesNo(const std::string& text, const std::string& title = {}) override {
        auto s = next(Kind::YesNo, text, title);
        return s && s->yes;
    }
    bool askOkCancel(const std::string& text, const std::string& title = {}) override {
        auto s = next(Kind::OkCancel, text, title);
        return s && s->yes;
    }
    YesNoCancel askYesNoCancel(const std::string& text, const std::string& title = {}) override {
        auto s = next(Kind::YesNoCancel, text, title);
        return s ? s->threeWay : YesNoCancel::Cancel;
    }
    std::optional<std::string> inputText(const std::string& prompt, const std::string& title = {},
                                         const std::string& defaultText = {}) override {
        defaults_.push_back(defaultText);
        auto s = next(Kind::Input, prompt, title);
        return s ? s->textAnswer : std::nullopt;
    }
    std::optional<std::filesystem::path> chooseOpenFile(const FileChoice& choice) override {
        auto s = next(Kind::OpenFile, choice.title, choice.title);
        return s ? s->fileAnswer : std::nullopt;
    }
    std::optional<std::filesystem::path> chooseSaveFile(const FileChoice& choice) override {
        auto s = next(Kind::SaveFile, choice.title, choice.title);
        return s ? s->fileAnswer : std::nullopt;
    }

    // Every text shown (message or prompt; a file dialog's title), in order.
    const std::vector<std::string>& shown() const { return shown_; }
    // The titles shown with them, in the same order.
    const std::vector<std::string>& titles() const { return titles_; }
    // The default texts offered by the text prompts, in order.
    const std::vector<std::string>& defaults() const { return defaults_; }
    // Mismatches and scripted steps that never came.
    std::vector<std::string> problems() const {
        std::vector<std::string> p = problems_;
        for (const Step& s : steps_) p.push_back("never shown: " + kindName(s.kind) + " \"" + s.text + "\"");
        return p;
    }
    bool done() const { return problems().empty(); }
    // Forgets the steps not shown yet and the problems found, for a road that starts afresh.
    void forget() {
        steps_.clear();
        problems_.clear();
    }

  private:
    struct Step {
        Kind kind;
        std::string text;
        bool yes = false;
        YesNoCancel threeWay = YesNoCancel::Cancel;
        std::optional<std::string> textAnswer;
        std::optional<std::filesystem::path> fileAnswer;
    };

    static std::string kindName(Kind k) {
        switch (k) {
            case Kind::Message:
                return "message";
            case Kind::YesNo:
                return "yes/no question";
            case Kind::OkCancel:
                return "OK/Cancel question";
            case Kind::YesNoCancel:
                return "Yes/No/Cancel question";
            case Kind::Input:
                return "text prompt";
            case Kind::OpenFile:
                return "open-file dialog";
            case Kind::SaveFile:
                return "save-file dialog";
        }
        return "prompt";
    }

    ScriptedPrompter& push(Kind kind, std::string text, bool yes = false) {
        steps_.push_back(Step{kind, std::move(text), yes, YesNoCancel::Cancel, std::nullopt, std::nullopt});
        return *this;
    }

    std::optional<Step> next(Kind kind, const std::string& text, const std::string& title) {
        shown_.push_back(text);
        titles_.push_back(title);
        if (steps_.empty()) {
            problems_.push_back("unexpected " + kindName(kind) + " \"" + text + "\"");
            return std::nullopt;
        }
        Step s = std::move(steps_.front());
        steps_.pop_front();
        if (s.kind != kind || s.text != text) {
            problems_.push_back("expected " + kindName(s.kind) + " \"" + s.text + "\", got " +
                                kindName(kind) + " \"" + text + "\"");
            return std::nullopt;
        }
        return s;
    }

    std::deque<Step> steps_;
    std::vector<std::string> shown_;
    std::vector<std::string> titles_;
    std::vector<std::string> defaults_;
    std::vector<std::string> problems_;
};

}  // namespace avistrel::core
