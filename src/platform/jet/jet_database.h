// Read-only access to Jet (.mdb) database files: table list, rows and field values.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace avistrel::platform {

// Raised for a file that cannot be opened as a Jet database, a table that is not there, a
// field asked for outside a row, a value of the wrong kind, or a table whose pages do not read.
// The message does not name the file: the caller knows which one it opened.
class JetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One field of a row: a null, a number (every numeric, currency, date and yes/no column; dates
// as days since 30 December 1899, yes as -1 and no as 0) or a text in UTF-8.
class JetValue {
  public:
    enum class Kind { Null, Number, Text };

    JetValue() = default;
    explicit JetValue(double number) : kind_(Kind::Number), number_(number) {}
    explicit JetValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }

    // The value as a number: a text must hold one number and nothing else (blanks around it
    // allowed, "." or "," as decimal sign). A null, any other text, an infinity or a NaN raises
    // JetError.
    double asNumber() const;
    // The value as a text: numbers in their shortest exact form with "." as decimal sign.
    // A null raises JetError.
    std::string asText() const;

    bool operator==(const JetValue&) const = default;

  private:
    Kind kind_ = Kind::Null;
    double number_ = 0;
    std::string text_;
};

// The rows of one table (or of a selection of its columns), read in full.
class JetTable {
  public:
    using Row = std::vector<JetValue>;

    JetTable() = default;
    JetTable(std::string name, std::vector<std::string> columns, std::vector<Row> rows);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& columns() const { return columns_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    std::size_t rowCount() const { return rows_.size(); }
    const std::vector<Row>& rows() const { return rows_; }

    // Position of a column, found by name without regard to case or trailing blanks; -1 when
    // the table has no such column.
    int columnIndex(std::string_view column) const;

    // Field `field` (counted from 0 in the table's column order) of row `row`.
    const JetValue& value(std::size_t row, int field) const;
    // Field of a row by column name.
    const JetValue& value(std::size_t row, std::string_view column) const;

    // The named columns only, in the order given, so that positions count in that order.
    JetTable select(const std::vector<std::string>& columnNames) const;

  private:
    std::string name_;
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
};

// An open Jet 3 or Jet 4 database file, read-only. Closed on destruction.
class JetDatabase {
  public:
    JetDatabase();
    // Opens `file`; raises JetError when it is missing or is not a readable Jet database.
    explicit JetDatabase(const std::filesystem::path& file);
    ~JetDatabase();
    JetDatabase(JetDatabase&&) noexcept;
    JetDatabase& operator=(JetDatabase&&) noexcept;
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    // Opens `file`, closing the one open before; raises JetError as the constructor does.
    void open(const std::filesystem::path& file);
    void close();
    bool isOpen() const;
    const std::filesystem::path& file() const;

    // The user tables, in catalogue order, their names without trailing blanks.
    std::vector<std::string> tableNames() const;
    // True when a table of that name exists (case and trailing blanks do not matter).
    bool hasTable(std::string_view name) const;
    // Every row of a table; raises JetError when the table is missing or its data do not read.
    JetTable readTable(std::string_view name) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
};

}  // namespace avistrel::platform
