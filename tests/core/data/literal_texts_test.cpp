// Every prompt, message, window title and tool tip takes its words from the language table: no string
// literal with words in it is handed to message(), askYesNo(), askOkCancel(), askYesNoCancel(),
// inputText() (as its text or its title), setWindowTitle(), setToolTip(), a grid's setToolTipText(),
// setStatusTip(), setWhatsThis(), setPlaceholderText(), a chart axis's setTitleText() or a status-bar note
// (showMessage(), showStatus()), nor to a file fault (FileError(), a reader's fail(), a told value), nor
// named as a file
// choice's filter, apart from words that read the same in every language (the program's name).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace avistrel {
namespace {

namespace fs = std::filesystem;

// The source without its comments; string and character literals kept as they stand.
std::string withoutComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != quote) j += s[j] == '\\' ? 2 : 1;
            out.append(s, i, j + 1 - i);
            i = j + 1;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The calls that show words: a prompt or message (its text and its title), a window's title, a tool
// tip, a status tip, a "What's This" text, a list's placeholder, a chart axis's title, a status-bar
// note, and a file fault with the values told in it.
const std::regex& promptCall() {
    static const std::regex call(
        R"re(\b(message|askYesNo|askOkCancel|askYesNoCancel|inputText|setWindowTitle|setToolTip|setToolTipText|setStatusTip|setWhatsThis|setPlaceholderText|setTitleText|showMessage|showStatus|FileError|fail|toldValue)\s*\()re");
    return call;
}

// The argument list of the call whose opening parenthesis ends at open: up to its closing one.
std::string argumentsFrom(const std::string& code, std::size_t open) {
    int depth = 1;
    std::size_t i = open;
    while (i < code.size() && depth > 0) {
        const char c = code[i];
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < code.size() && code[j] != c) j += code[j] == '\\' ? 2 : 1;
            i = j + 1;
            continue;
        }
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        ++i;
    }
    return code.substr(open, i - open);
}

// The string literals of an argument list that hold a letter: words, not separators such as ": "
// or "\n", nor figures such as "100".
std::vector<std::string> wordLiterals(const std::string& arguments) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> words;
    for (auto m = std::sregex_iterator(arguments.begin(), arguments.end(), literal);
         m != std::sregex_iterator(); ++m) {
        const std::string text = (*m)[1].str();
        for (std::size_t k = 0; k < text.size(); ++k) {
            // A letter after a backslash is an escape (\n, \t), not a word.
            if (text[k] == '\\') {
                ++k;
                continue;
            }
            if (std::isalpha(static_cast<unsigned char>(text[k]))) {
                words.push_back(text);
                break;
            }
        }
    }
    return words;
}

struct Literal {
    std::string file;  // relative to src/
    std::string call;
    std::string text;  // a literal with words handed to it
};

std::vector<Literal> literalsIn(const std::string& file, const std::string& source) {
    const std::regex& call = promptCall();
    const std::string code = withoutComments(source);
    std::vector<Literal> found;
    for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m) {
        const std::size_t open = static_cast<std::size_t>(m->position(0) + m->length(0));
        for (const std::string& text : wordLiterals(argumentsFrom(code, open)))
            found.push_back({file, (*m)[1].str(), text});
    }
    return found;
}

// A file choice's title, and the descriptions of its filter ("Description|*.ext|..."): each literal
// handed to a `filter =` or to a FileChoice's braces, cut at each "|"; the patterns ("*.txt") are no
// words.
std::vector<Literal> filterLiteralsIn(const std::string& file, const std::string& source) {
    static const std::regex start(R"re(\bfilter\s*=|\bFileChoice\s*\{)re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex inBrackets(R"re(\([^)]*\*[^)]*\))re");
    static const std::regex pattern(R"re([^;]*\*[^;]*)re");
    static const std::regex title(R"re(\.title\s*=)re");
    // Character literals ('"') would pair the quotes of the string literals wrongly: blank them.
    static const std::regex character(R"re('(?:[^'\\]|\\.)')re");
    const std::string code = std::regex_replace(withoutComments(source), character, "' '");
    std::vector<Literal> found;
    // A file choice's title is words whole.
    for (auto m = std::sregex_iterator(code.begin(), code.end(), title); m != std::sregex_iterator(); ++m) {
        const std::size_t from = static_cast<std::size_t>(m->position(0) + m->length(0));
        for (const std::string& text : wordLiterals(code.substr(from, code.find(";\n", from) - from)))
            found.push_back({file, "title", text});
    }
    // The stretches of a `filter =` statement or a FileChoice's braces; a statement ends at a ";" that
    // ends its line (a pattern list holds ";" too).
    std::vector<std::pair<std::size_t, std::size_t>> filters;
    for (auto m = std::sregex_iterator(code.begin(), code.end(), start); m != std::sregex_iterator(); ++m) {
        const std::size_t from = static_cast<std::size_t>(m->position(0) + m->length(0));
        filters.emplace_back(from, code.find(";\n", from));
    }
    // A filter's literals: those of such a stretch, and any literal shaped as one ("Files|*.ext").
    for (auto l = std::sregex_iterator(code.begin(), code.end(), literal); l != std::sregex_iterator(); ++l) {
        const auto at = static_cast<std::size_t>(l->position(0));
        const std::string text = (*l)[1].str();
        const bool inFilter = std::any_of(filters.begin(), filters.end(),
                                          [&](const auto& f) { return at >= f.first && at < f.second; });
        if (!inFilter && text.find("|*") == std::string::npos) continue;
        std::stringstream parts(text);
        for (std::string part; std::getline(parts, part, '|');) {
            const std::string words =
                std::regex_replace(std::regex_replace(part, inBrackets, ""), pattern, "");
            if (std::any_of(words.begin(), words.end(), [](unsigned char c) { return std::isalpha(c) != 0; }))
                found.push_back({file, "filter", part});
        }
    }
    return found;
}

std::vector<Literal> literalsHandedToPrompts(const fs::path& src) {
    std::vector<Literal> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string file = fs::relative(entry.path(), src).generic_string();
        for (Literal& l : literalsIn(file, text.str())) found.push_back(std::move(l));
        for (Literal& l : filterLiteralsIn(file, text.str())) found.push_back(std::move(l));
    }
    return found;
}

// Words that read the same in every language.
const std::set<std::string> kSameInEveryLanguage = {
    "Avistrel",        // the program's name
    "Kestovarn",       // the name of the feed-to-gain measure
    ".nut",            // a file name's ending
    "command1_click",  // the names of the procedures an unexpected error names
    "CommandOpt_Click",
};

TEST(LanguageTest, NoLiteralReachesAPromptATitleOrAToolTip) {
    const fs::path src = fs::path(AVISTREL_DATA_DIR).parent_path() / "src";
    const std::vector<Literal> found = literalsHandedToPrompts(src);
    EXPECT_GT(found.size(), 0u) << "the scan found nothing in " << src;
    for (const Literal& l : found) {
        if (kSameInEveryLanguage.contains(l.text)) continue;
        ADD_FAILURE() << l.file << ": " << l.call << "(\"" << l.text
                      << "\"...) shows English in every language; take its text from the language table";
    }
}

// The scan itself: it finds every literal with words however the call is written (wrapped, split
// over lines, a title after the text, a choice between two literals, pieces joined to a value), and
// skips comments, separators, figures and the calls' own look-ups.
TEST(LanguageTest, LiteralScanFindsEveryWordLiteralOfACallAndSkipsComments) {
    const std::vector<Literal> found = literalsIn(
        "x.cpp",
        "// prompter.message(\"in a comment\");\n"
        "/* setToolTip(\"in a block\") */\n"
        "w->setWindowTitle(qs(\"wrapped\"));\n"
        "prompter.askYesNo(\n    \"split \" + name);\n"
        "prompter.message(langText(m, kTextX));\n"
        "prompter.message(langText(m, kTextX) + \": \" + f(\"(\") + \"\\n\" + std::to_string(100));\n"
        "prompter.inputText(langText(m, kTextX), \"a title\", \"100\");\n"
        "prompter.message(a ? \"first\" : \"second\");\n"
        "prompter.message(n + \" tail\"); box->setPlaceholderText(\"placeholder\");\n"
        "action->setStatusTip(tr(\"status\"));\n"
        "feed.setToolTipText(\"grid tip\");\n"
        "w.statusBar()->showMessage(\"status note\", 5000);\n"
        "throw FileError(path, 3, \"a fault\");\n"
        "in.fail(told(kTextX, {toldValue(\"\\\"\" + text + \"\\\"\"), toldValue(\"a value\")}));\n");
    std::vector<std::string> texts;
    for (const Literal& l : found) texts.push_back(l.call + ":" + l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "setWindowTitle:wrapped", "askYesNo:split ", "inputText:a title", "message:first",
                         "message:second", "message: tail", "setPlaceholderText:placeholder",
                         "setStatusTip:status", "setToolTipText:grid tip", "showMessage:status note",
                         "FileError:a fault", "fail:a value", "toldValue:a value"}));
    // A file choice's title and its filter's descriptions are words; the patterns, alone or in brackets, are
    // not.
    std::vector<std::string> filters;
    for (const Literal& l :
         filterLiteralsIn("x.cpp",
                          "choice.filter = langText(m, kTextX) + \"|*.TXT;*.txt\";\n"
                          "choice.filter = \"Diets|*.dts|Calibration Diets (*.dts)|*.dts\";\n"
                          "choice.filter = \"Matrix File|*Matrix.txt;*.mat\";\n"
                          "choice.title = \"Pick one\"; choice.title = langText(m, kTextX);\n"
                          "prompter.chooseOpenFile(FileChoice{t, \"Text|*.txt\", f, \"*.txt\"});\n"
                          "choose({title, \"Carcass Files (*.crc)|*.crc\", folder, \"\"});\n"))
        filters.push_back(l.text);
    EXPECT_EQ(filters, (std::vector<std::string>{"Pick one", "Diets", "Calibration Diets (*.dts)",
                                                 "Matrix File", "Text", "Carcass Files (*.crc)"}));
}

}  // namespace
}  // namespace avistrel
