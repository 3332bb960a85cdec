// The instruction pages and the user guide name the program's controls by the captions the user sees:
// every bracketed name of a page and every name the guide marks as a control (<b class="control">) is
// a caption of the language table or of a window's caption table, in the page's own language; each
// guide names every control of the main window, and the two guides hold the same sections and pictures.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/text_file.h"
#include "core/diets/breakdowns.h"
#include "core/diets/diet_display.h"
#include "core/diets/enzyme_top_off.h"
#include "core/diets/ingredient_feeds.h"
#include "core/diets/ingredient_restrictions.h"
#include "core/diets/nutrient_restrictions.h"
#include "core/flock/carcass_data.h"
#include "core/flock/carcass_values.h"
#include "core/flock/flock_definition.h"
#include "core/flock/stocking_density.h"
#include "core/main_window/captions.h"
#include "core/main_window/help_texts.h"
#include "core/matrix/feed_db_import.h"
#include "core/matrix/matrix_editor.h"
#include "core/matrix/sort_matrix.h"
#include "core/matrix/test_ingredient_values.h"
#include "core/reports/grid_plot.h"
#include "core/requirements/amino_ignore.h"
#include "core/requirements/amino_impact.h"
#include "core/requirements/amino_needs.h"
#include "core/requirements/calib_numbers.h"
#include "core/requirements/dilution.h"
#include "core/requirements/lysine_ratio.h"
#include "core/requirements/observed_weights.h"
#include "core/requirements/units_breeds.h"

namespace avistrel::core {
namespace {

namespace fs = std::filesystem;
const fs::path kData = AVISTREL_DATA_DIR;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A caption as the guide compares it: no access-key "&", runs of blanks as one, no blanks at the ends.
std::string normalised(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') continue;
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The texts of a language file (Windows-1252, one text a line), as UTF-8.
std::vector<std::string> languageFile(const fs::path& file) {
    std::vector<std::string> texts;
    std::istringstream in(windows1252ToUtf8(readAll(file)));
    for (std::string line; std::getline(in, line);) texts.push_back(line);
    return texts;
}

struct Captions {
    std::set<std::string> names;
    const std::vector<std::string>* texts = nullptr;

    void add(std::string_view text) {
        const std::string n = normalised(text);
        if (!n.empty()) names.insert(n);
    }
    void add(const std::vector<FixedCaption>& table) {
        for (const FixedCaption& c : table) add(c.text);
    }
    void add(const std::vector<Caption>& table) {
        for (const Caption& c : table)
            if (c.text >= 0 && static_cast<std::size_t>(c.text) < texts->size())
                add((*texts)[static_cast<std::size_t>(c.text)]);
    }
};

// Every caption the program shows in a language: its column of the language table and the windows'
// caption tables (the fixed ones read the same in every language).
Captions captionsOf(const std::vector<std::string>& texts, int language) {
    Captions c;
    c.texts = &texts;
    for (const std::string& t : texts) c.add(t);
    c.add(languageMenuCaption(language));
    c.add(fixedCaptions());
    c.add(aminoImpactCaptions());
    c.add(observedWeightsCaptions());
    c.add(aaIgnoreCaptions());
    c.add(unitsBreedsCaptions());
    c.add(lysineRatioCaptions());
    c.add(aaRatioCaptions());
    c.add(dilutionCaptions());
    c.add(calibNumbersCaptions());
    c.add(aaNeedsCaptions());
    c.add(flockDefinitionCaptions());
    c.add(carcassDataCaptions());
    c.add(carcassValuesCaptions());
    c.add(densityTabCaptions());
    c.add(matrixEditorCaptions());
    c.add(feedDbCaptions());
    c.add(testIngredientValuesCaptions());
    c.add(sortMatrixCaptions());
    c.add(enzymeSetUpCaptions());
    c.add(dietDisplayCaptions());
    c.add(breakdownCaptions());
    c.add(nutrientEditorCaptions());
    c.add(ingredientEditorCaptions());
    c.add(ingredientFeedCaptions());
    c.add(gridPlotCaptions());
    c.add(gridPlotFixedCaptions());
    return c;
}

// The names between open and close in text, entities of HTML decoded.
std::vector<std::string> marked(const std::string& text, std::string_view open, std::string_view close) {
    std::vector<std::string> names;
    for (auto at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const auto end = text.find(close, at);
        if (end == std::string::npos) break;
        std::string name = text.substr(at, end - at);
        for (const auto& [entity, c] :
             {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}})
            for (auto e = name.find(entity); e != std::string::npos; e = name.find(entity, e + 1))
                name.replace(e, std::string_view(entity).size(), c);
        names.push_back(std::move(name));
        at = end;
    }
    return names;
}

// The text a reader of a page sees: comments and tags left out, entities decoded, blanks run together;
// an element marked with a lang attribute (a caption of the other language, quoted on purpose) is left
// out whole.
std::string visibleText(const std::string& page) {
    std::string text;
    for (std::size_t at = 0; at < page.size();) {
        if (page.compare(at, 4, "<!--") == 0) {
            const auto end = page.find("-->", at);
            at = end == std::string::npos ? page.size() : end + 3;
            continue;
        }
        if (page[at] != '<') {
            text += page[at++];
            continue;
        }
        const auto close = page.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = page.substr(at + 1, close - at - 1);
        at = close + 1;
        text += ' ';
        const auto nameEnd = tag.find_first_of(" \t\r\n");
        const std::string name = tag.substr(0, nameEnd);
        if (nameEnd != std::string::npos && name != "html" && tag.find(" lang=\"") != std::string::npos) {
            const auto end = page.find("</" + name + ">", at);
            at = end == std::string::npos ? page.size() : end + name.size() + 3;
        }
    }
    for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}, {"&amp;", "&"}})
        for (auto e = text.find(entity); e != std::string::npos; e = text.find(entity, e + 1))
            text.replace(e, std::string_view(entity).size(), c);
    return " " + normalised(text) + " ";
}

// Whether words stands in text as whole words: no letter or digit (nor a byte of a UTF-8 letter) touches
// it on either side.
bool holdsWords(const std::string& text, const std::string& words) {
    const auto letter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    };
    for (auto at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
        if (at > 0 && !letter(text[at - 1]) && at + words.size() < text.size() &&
            !letter(text[at + words.size()]))
            return true;
    return false;
}

struct Language {
    const char* name;
    int language;
    const char* textFile;
    const char* guide;
};
constexpr Language kLanguages[] = {{"English", 0, "English.txt", "help/index.html"},
                                   {"Portuguese", 1, "Portug.txt", "help/index-pt.html"}};

TEST(GuideCaptionsTest, InstructionPagesNameCaptionsOfTheirLanguage) {
    for (const Language& l : kLanguages) {
        const std::vector<std::string> texts = languageFile(kData / l.textFile);
        ASSERT_GT(texts.size(), 1000u) << l.textFile;
        const Captions c = captionsOf(texts, l.language);
        for (int topic = 0; topic < kHelpTopics; ++topic)
            for (const std::string& name : marked(helpText(topic, l.language), "[", "]"))
                EXPECT_TRUE(c.names.contains(normalised(name)))
                    << l.name << " instructions, topic " << topic << ": no control is captioned [" << name
                    << "]";
    }
}

TEST(GuideCaptionsTest, EveryControlTheGuideNamesHasThatCaption) {
    for (const Language& l : kLanguages) {
        const std::vector<std::string> texts = languageFile(kData / l.textFile);
        const Captions c = captionsOf(texts, l.language);
        const std::string guide = readAll(kData / l.guide);
        ASSERT_FALSE(guide.empty()) << l.guide;
        const std::vector<std::string> names = marked(guide, "<b class=\"control\">", "</b>");
        EXPECT_GT(names.size(), 100u) << l.guide << " names few controls";
        for (const std::string& name : names)
            EXPECT_TRUE(c.names.contains(normalised(name)))
                << l.guide << ": no control of the program is captioned \"" << name << "\"";
        // The guide's pictures are in its folder.
        for (const std::string& picture : marked(guide, "<img src=\"", "\""))
            EXPECT_TRUE(fs::exists(kData / "help" / picture)) << l.guide << ": " << picture;
    }
}

// Every menu entry, button, check box, option and tab of the main window is explained by each guide,
// under the caption it shows in that guide's language. The labels are left out: they are read, not
// used.
TEST(GuideCaptionsTest, EachGuideNamesEveryControlOfTheMainWindow) {
    for (const Language& l : kLanguages) {
        const std::vector<std::string> texts = languageFile(kData / l.textFile);
        std::set<std::string> named;
        for (const std::string& name : marked(readAll(kData / l.guide), "<b class=\"control\">", "</b>"))
            named.insert(normalised(name));
        for (const Caption& c : languageCaptions()) {
            const std::string_view control = c.control;
            if (c.target == CaptionTarget::ToolTip || c.target == CaptionTarget::Text ||
                control.starts_with("Label") || control.starts_with("Lbl"))
                continue;
            ASSERT_LT(static_cast<std::size_t>(c.text), texts.size()) << control;
            const std::string caption = normalised(texts[static_cast<std::size_t>(c.text)]);
            EXPECT_TRUE(caption.empty() || named.contains(caption))
                << l.guide << " never names the control " << control << ", captioned \"" << caption << "\"";
        }
    }
}

// The two guides are one guide in two languages: the same sections, the same pictures, each picture in
// the guide's own language (the Portuguese one ends in "-pt").
TEST(GuideCaptionsTest, ThePortugueseGuideHasTheEnglishGuidesSectionsAndPictures) {
    const std::string english = readAll(kData / "help/index.html");
    const std::string portuguese = readAll(kData / "help/index-pt.html");
    EXPECT_EQ(marked(english, "<a name=\"", "\""), marked(portuguese, "<a name=\"", "\""));
    std::vector<std::string> pictures = marked(english, "<img src=\"", "\"");
    EXPECT_FALSE(pictures.empty());
    for (std::string& p : pictures) p.insert(p.rfind('.'), "-pt");
    EXPECT_EQ(pictures, marked(portuguese, "<img src=\"", "\""));
}

// Each guide speaks its own language: a caption of the other language (of two words or more, that the
// guide's language does not share) stands in its text only where the guide quotes it on purpose, in an
// element marked with that language. A window's name, a button's caption or a block's heading left in
// English in the Portuguese guide is caught here even when it is not marked as a control.
TEST(GuideCaptionsTest, NeitherGuideShowsACaptionOfTheOtherLanguage) {
    const std::vector<std::string> english = languageFile(kData / "English.txt");
    const std::vector<std::string> portuguese = languageFile(kData / "Portug.txt");
    ASSERT_EQ(english.size(), portuguese.size());
    const struct {
        const char* guide;
        const std::vector<std::string>& own;
        const std::vector<std::string>& other;
    } guides[] = {{"help/index.html", english, portuguese}, {"help/index-pt.html", portuguese, english}};
    for (const auto& g : guides) {
        const std::string text = visibleText(readAll(kData / g.guide));
        ASSERT_GT(text.size(), 1000u) << g.guide;
        std::set<std::string> own;
        for (const std::string& t : g.own) own.insert(normalised(t));
        for (const std::string& t : g.other) {
            const std::string caption = normalised(t);
            if (caption.find(' ') == std::string::npos || own.contains(caption)) continue;
            EXPECT_FALSE(holdsWords(text, caption))
                << g.guide << " shows \"" << caption << "\", a text of the other language";
        }
    }
}

// One thing has one name in a language: in the texts of the windows, in the instruction pages and in
// the guide of that language. Each row is a word that names a thing the language calls otherwise.
TEST(GuideCaptionsTest, EachLanguageNamesAThingByOneTerm) {
    struct Term {
        const char* wrong;
        const char* used;
    };
    const struct {
        int language;
        const char* file;
        const char* guide;
        std::vector<Term> terms;
    } languages[] = {
        {0, "English.txt", "help/index.html",
         {{"ithdrawl", "withdrawal"}, {"Complex", "location"}, {"complex", "location"}}},
        {1, "Portug.txt", "help/index-pt.html",
         {{"ábrica", "fabricação (milling)"},
          {"omplexo", "local (location)"},
          {"estaca", "selecionada (highlighted)"},
          {"estaque", "selecione (highlight)"},
          {"eparação", "divisão (split of a flock)"},
          {"cresce o lote", "cria o lote (to grow a flock)"},
          {"cresce este lote", "cria este lote (to grow a flock)"},
          {"peito aumentada", "rendimento de peito (enhanced breast meat)"},
          {"Guardar", "Salvar (save)"},
          {"à premix", "ao premix"},
          {"às Granjas", "na Granja (farm distribution)"}}},
    };
    for (const auto& l : languages) {
        std::vector<std::pair<std::string, std::string>> places;  // where, text
        const std::vector<std::string> texts = languageFile(kData / l.file);
        for (std::size_t n = 0; n < texts.size(); ++n)
            places.emplace_back(std::string(l.file) + " text " + std::to_string(n), texts[n]);
        for (int topic = 0; topic < kHelpTopics; ++topic)
            places.emplace_back("instruction page " + std::to_string(topic), helpText(topic, l.language));
        places.emplace_back(l.guide, visibleText(readAll(kData / l.guide)));
        for (const Term& t : l.terms)
            for (const auto& [where, text] : places) {
                const std::size_t at = text.find(t.wrong);
                EXPECT_EQ(at, std::string::npos)
                    << where << " says \"" << text.substr(at == std::string::npos ? 0 : at, 60) << "\": use "
                    << t.used;
            }
    }
}

TEST(GuideCaptionsTest, AGuideTextIsReadAsItsReaderSeesIt) {
    const std::string page =
        "<html lang=\"pt-BR\"><!-- Print and Exit --><p>O menu <i lang=\"en\">Language</i> &gt; "
        "<b class=\"control\">Imprimir e Sair</b>&nbsp;fecha</p></html>";
    EXPECT_EQ(visibleText(page), " O menu > Imprimir e Sair fecha ");
    EXPECT_TRUE(holdsWords(" the Print and Exit button ", "Print and Exit"));
    EXPECT_FALSE(holdsWords(" Print and Exits ", "Print and Exit"));
    EXPECT_FALSE(holdsWords(" Cálculo Atualizado ", "Cálculo Atual"));
}

}  // namespace
}  // namespace avistrel::core
