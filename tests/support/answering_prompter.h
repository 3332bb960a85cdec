// A Prompter for tests that walk roads nobody scripted in advance: it answers each prompt by rules
// set before a command (the first rule whose text fits), and everything else as the user who
// closes the box would, keeping every text shown.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/grid/prompter.h"

namespace avistrel::core {

class AnsweringPrompter : public Prompter {
  public:
    enum class Kind { Message, YesNo, OkCancel, YesNoCancel, Input, OpenFile, SaveFile };

    // What a rule answers.
    struct Answer {
        bool yes = false;  // Yes / OK
        YesNoCancel threeWay = YesNoCancel::Cancel;
        std::optional<std::string> text;            // an input's answer (nullopt: Cancel)
        std::optional<std::filesystem::path> file;  // a file choice's answer (nullopt: Cancel)
    };
    // A rule: the answer to a prompt it fits, nullopt for a prompt it does not.
    using Rule = std::function<std::optional<Answer>(Kind, const std::string& text)>;

    // Prompts the rule fits get its answer, until clear(); rules set first are asked first.
    AnsweringPrompter& answer(Rule rule) {
        rules_.push_back(std::move(rule));
        return *this;
    }
    void clear() { rules_.clear(); }

    void message(const std::string& text, const std::string& = {}) override { note(Kind::Message, text); }
    bool askYesNo(const std::string& text, const std::string& = {}) override {
        const Answer* a = note(Kind::YesNo, text);
        return a && a->yes;
    }
    bool askOkCancel(const std::string& text, const std::string& = {}) override {
        const Answer* a = note(Kind::OkCancel, text);
        return a && a->yes;
    }
    YesNoCancel askYesNoCancel(const std::string& text, const std::string& = {}) override {
        const Answer* a = note(Kind::YesNoCancel, text);
        return a ? a->threeWay : YesNoCancel::Cancel;
    }
    std::optional<std::string> inputText(const std::string& prompt, const std::string& = {},
                                         const std::string& = {}) override {
        const Answer* a = note(Kind::Input, prompt);
        return a ? a->text : std::nullopt;
    }
    std::optional<std::filesystem::path> chooseOpenFile(const FileChoice& choice) override {
        const Answer* a = note(Kind::OpenFile, choice.title);
        return a ? a->file : std::nullopt;
    }
    std::optional<std::filesystem::path> chooseSaveFile(const FileChoice& choice) override {
        const Answer* a = note(Kind::SaveFile, choice.title);
        return a ? a->file : std::nullopt;
    }

    // Every text shown (a message, a question, a file dialog's title), in order.
    const std::vector<std::string>& shown() const { return shown_; }

  private:
    const Answer* note(Kind kind, const std::string& text) {
        shown_.push_back(text);
        for (const Rule& rule : rules_)
            if ((given_ = rule(kind, text))) return &*given_;
        return nullptr;
    }

    std::vector<Rule> rules_;
    std::optional<Answer> given_;
    std::vector<std::string> shown_;
};

}  // namespace avistrel::core
