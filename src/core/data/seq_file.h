// Sequential text files as the location files use them: lines built in 14-column print zones, and the
// free-field reader that takes them back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/text_file.h"
#include "core/data/told.h"

namespace avistrel {

// Width of a print zone: a zone move continues at column 1, 15, 29, ...
inline constexpr int kPrintZoneWidth = 14;

// How the print statement shows a number, without the trailing blank it adds: a blank where a sign
// would stand (or "-"), then the shortest decimal text of the value, with "." as decimal point and no
// "0" before it (" .5", "-.25"). Double keeps 15 significant digits, Single 7. Magnitudes below 1E-4
// or of 1E+15 (Single 1E+7) and above take the exponent form " 1E-05", "-1.5E+20".
std::string numberText(double value);
std::string singleText(float value);
std::string integerText(long value);

// Builds the lines of a sequential file in memory, then saves them (Windows-1252, CR LF).
// Items follow each other directly; zone() moves to the next print zone. A number item carries the
// sign blank of numberText and a trailing blank; text items are written as they are.
//
//   SeqWriter out;
//   out.integer(ingCount).zone().integer(nutCount).endLine();   // " 12           15 "
//   out.quoted("Change Age, days").tab().text(FormatSig3(age)).endLine();
//   out.text("Thinning Control ,").integer(2).zone().integer(3).endLine();
//   out.save(folder / "Loc1.thn");
class SeqWriter {
  public:
    SeqWriter& text(std::string_view s);    // s as it is (UTF-8)
    SeqWriter& quoted(std::string_view s);  // s between two double-quote characters
    SeqWriter& tab();                       // one Tab character
    SeqWriter& number(double value);        // numberText(value) and a blank
    SeqWriter& single(float value);         // singleText(value) and a blank
    SeqWriter& integer(long value);         // integerText(value) and a blank
    // Pads with blanks to the next zone start: the first zone start at or after the current column,
    // except at the very start of a line, where the move skips the first zone.
    SeqWriter& zone();
    SeqWriter& endLine();

    // The column (1-based, in characters) where the next item starts.
    int column() const;
    // The finished lines; an unfinished line is not among them.
    const std::vector<std::string>& lines() const { return lines_; }
    // Writes the lines through writeTextLines, ending an unfinished line first. Throws FileError.
    void save(const std::filesystem::path& path);

  private:
    std::vector<std::string> lines_;
    std::string current_;
    bool open_ = false;  // an item has been put on the current line
};

// Reads a sequential file item by item, as the free-field input statement does.
//
// Fields: blanks and tabs before a field are skipped. A quoted field runs to the closing
// double quote and may hold commas. A number field ends at a blank, tab, comma or line end; an
// unquoted text field at a comma or line end, with its surrounding blanks dropped. After a field,
// blanks and tabs are skipped and one comma or the line end is taken with it, so fields run on
// across lines and a line that is empty where a field starts gives an empty field.
// Numbers are read with "." as decimal point; a "," inside a quoted number also serves as one.
//
//   SeqReader in(folder / "Loc1.thn");     // throws FileError if the file cannot be read
//   std::string label = in.readField();    // "Thinning Control"
//   long type = in.readInteger();          // 2
//   while (!in.eof()) { double v = in.readNumber(); ... }
//   std::string name = in.readLine();      // the rest of the current line, whole
//
// Reading past the end of the file, or a number field that is not a number, throws FileError
// naming the file and the line. fail() lets a caller report its own fault the same way.
class SeqReader {
  public:
    explicit SeqReader(std::filesystem::path path, TextFileKind kind = TextFileKind::Location);
    // Reads lines already in memory; path is only used in messages.
    SeqReader(std::filesystem::path path, std::vector<std::string> lines);

    // True when nothing is left to read.
    bool eof() const;
    // The rest of the current line (the whole next line when the last field ended its line).
    std::string readLine();
    // One field as text.
    std::string readField();
    // One number field; an empty field reads as 0.
    double readNumber();
    // One number field rounded to the nearest whole number (halves to the even one); a value outside
    // the range of a 32-bit integer is a FileError.
    long readInteger();

    // The line (1-based) of the last item read; 0 before the first.
    int lineNumber() const { return lastLine_; }
    const std::filesystem::path& path() const { return path_; }
    [[noreturn]] void fail(Told fault) const;

  private:
    std::string_view rest() const;
    void skipBlanks();
    void endField();
    void startItem();
    std::string takeField(bool numeric);

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::size_t line_ = 0;  // index of the current line
    std::size_t pos_ = 0;   // position in the current line
    int lastLine_ = 0;
};

}  // namespace avistrel
