// The text of a PDF file as the toolkit writes it: the glyphs of every page's text operators mapped
// back to characters through the fonts' character maps. Enough to check what a print holds.
#pragma once

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace avistrel::ui::testing {

// Recovers text and a page count from a PDF's raw bytes by pattern matching, without a full
// parser. pdfText reads the whole file and has pdfObjects cut it into numbered objects, whose
// compressed streams pass through inflate on the way. It then goes over the objects twice: first
// to build a glyph table for each font, then to translate the strings the content streams show, so
// the tables must be complete before the second pass. pdfPageCount needs none of this and searches
// the file's bytes directly.
inline std::string inflate(const std::string& data) {
    std::string out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    char buffer[65536];
    int status = Z_OK;
    // Each round yields at most 65536 bytes, so 150000 bytes take rounds of 65536, 65536 and
    // 18928. The loop ends at the end of the stream or on an error, and what was decoded until
    // then is kept.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        // This reaches zlib's function, not a recursion: the z_stream argument brings the global
        // inflate into the overload set.
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return out;
}

struct PdfObject {
    std::string dictionary;
    std::string stream;  // inflated when it was compressed
};

// Keyed by object number, for generation 0 only; when a number occurs twice, the later object
// replaces the earlier.
inline std::map<int, PdfObject> pdfObjects(const std::string& pdf) {
    std::map<int, PdfObject> objects;
    const std::regex start(R"((\d+) 0 obj)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), start); it != std::sregex_iterator(); ++it) {
        const std::size_t from = static_cast<std::size_t>(it->position()) + it->length();
        const std::size_t end = pdf.find("endobj", from);
        const std::string body = pdf.substr(from, end - from);
        PdfObject o;
        const std::size_t s = body.find("stream");
        o.dictionary = body.substr(0, s);
        if (s != std::string::npos) {
            // Skips the 6 letters of the keyword and its line end, CR LF or LF, because the zlib
            // data must start at its very first byte.
            std::size_t data = s + 6;
            if (body[data] == '\r') ++data;
            if (body[data] == '\n') ++data;
            const std::string raw = body.substr(data, body.rfind("endstream") - data);
            o.stream = o.dictionary.find("FlateDecode") != std::string::npos ? inflate(raw) : raw;
        }
        objects[std::stoi((*it)[1])] = std::move(o);
    }
    return objects;
}

// Every page's text, each text object on a line of its own.
inline std::string pdfText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::map<int, PdfObject> objects = pdfObjects(pdf);

    // Font object -> glyph code -> character.
    std::map<int, std::map<unsigned, char32_t>> fonts;
    const std::regex toUnicode(R"(/ToUnicode (\d+) 0 R)");
    const std::regex pair(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)");
    for (const auto& [number, object] : objects) {
        std::smatch m;
        // Only an object that refers to a character map is treated as a font.
        if (!std::regex_search(object.dictionary, m, toUnicode)) continue;
        const auto cmap = objects.find(std::stoi(m[1]));
        if (cmap == objects.end()) continue;
        const std::string& text = cmap->second.stream;
        for (std::size_t at = text.find("beginbfchar"); at != std::string::npos;
             at = text.find("beginbfchar", at + 1)) {
            const std::string block = text.substr(at, text.find("endbfchar", at) - at);
            for (auto p = std::sregex_iterator(block.begin(), block.end(), pair); p != std::sregex_iterator();
                 ++p)
                fonts[number][std::stoul((*p)[1], nullptr, 16)] =
                    static_cast<char32_t>(std::stoul((*p)[2], nullptr, 16));
        }
        // Ranges: "<lo> <hi> <first>" or "<lo> <hi> [<c1> <c2> ...]", one to a line.
        const std::regex hex("<([0-9A-Fa-f]+)>");
        for (std::size_t at = text.find("beginbfrange"); at != std::string::npos;
             at = text.find("beginbfrange", at + 1)) {
            std::istringstream block(text.substr(at, text.find("endbfrange", at) - at));
            for (std::string line; std::getline(block, line);) {
                // With <0000> <0002> <0041>, codes 0, 1 and 2 become A, B and C; with <0005>
                // <0006> [<0041> <0061>], 5 becomes A and 6 becomes a. Lines with fewer than three
                // hex values, such as the opening keyword's, are passed over.
                std::vector<unsigned> codes;
                for (auto h = std::sregex_iterator(line.begin(), line.end(), hex);
                     h != std::sregex_iterator(); ++h)
                    codes.push_back(static_cast<unsigned>(std::stoul((*h)[1], nullptr, 16)));
                if (codes.size() < 3) continue;
                const bool array = line.find('[') != std::string::npos;
                for (unsigned c = codes[0]; c <= codes[1]; ++c) {
                    const std::size_t k = c - codes[0];
                    if (array && k + 2 >= codes.size()) break;
                    fonts[number][c] = static_cast<char32_t>(array ? codes[k + 2] : codes[2] + k);
                }
            }
        }
    }

    std::string text;
    // The number in a font's resource name is looked up as its object number, so /F7 must be
    // object 7.
    const std::regex token(R"(/F(\d+) [\d.]+ Tf|<([0-9A-Fa-f]+)> Tj|\bBT\b)");
    // The map runs by ascending object number, so text comes out in that order, whatever the page
    // tree says.
    for (const auto& [number, object] : objects) {
        if (object.stream.find(" Tj") == std::string::npos) continue;
        const std::map<unsigned, char32_t>* font = nullptr;
        const std::string& s = object.stream;
        for (auto t = std::sregex_iterator(s.begin(), s.end(), token); t != std::sregex_iterator(); ++t) {
            if ((*t)[1].matched) {
                const auto f = fonts.find(std::stoi((*t)[1]));
                font = f == fonts.end() ? nullptr : &f->second;
            } else if ((*t)[2].matched) {
                const std::string hex = (*t)[2];
                // Four hex digits make one glyph code: 00030024 is read as 3 and then 0x24.
                for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
                    const unsigned code = std::stoul(hex.substr(i, 4), nullptr, 16);
                    // A glyph without a mapping, or shown before a known font is chosen, becomes a
                    // question mark, as does any character beyond ASCII below.
                    const char32_t c = font && font->count(code) ? font->at(code) : U'?';
                    // Blanks come back as Tabs or no-break spaces.
                    if (c == U'\t' || c == 0xA0)
                        text += ' ';
                    else
                        text += c < 0x80 ? static_cast<char>(c) : '?';
                }
            } else {
                text += '\n';
            }
        }
    }
    return text;
}

// The number of pages of a PDF file.
inline int pdfPageCount(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The word boundary keeps the /Type /Pages tree nodes out of the count. Page dictionaries must
    // stand uncompressed in the file to be found.
    const std::regex page(R"(/Type /Page\b(?!s))");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

}  // namespace avistrel::ui::testing
