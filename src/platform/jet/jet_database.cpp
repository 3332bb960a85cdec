// Read-only access to Jet (.mdb) database files through libmdb.
#include "platform/jet/jet_database.h"

#include <mdbtools.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace avistrel::platform {

namespace {

constexpr int kRowOffsetMask = 0x1fff;  // the low bits of a row pointer on a data page

std::string_view trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view trimBlanks(std::string_view s) {
    s = trimTrailingBlanks(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Jet compares object names without regard to case; the program's own table names may carry trailing blanks.
bool sameName(std::string_view a, std::string_view b) {
    a = trimTrailingBlanks(a);
    b = trimTrailingBlanks(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string shortestText(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Parses a whole text as a number; false when anything but one number (and blanks) is there.
bool parseNumber(std::string_view s, double& out) {
    std::string t(trimBlanks(s));
    std::replace(t.begin(), t.end(), ',', '.');
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (first != last && *first == '+') ++first;
    if (first == last) return false;
    auto res = std::from_chars(first, last, out);
    return res.ec == std::errc() && res.ptr == last;
}

// A single-precision value read as the decimal it was typed as (0.9 stays 0.9, not 0.8999999762).
double singleToDouble(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

std::int64_t readInt64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

struct GFreeDeleter {
    void operator()(char* p) const { g_free(p); }
};
using GString = std::unique_ptr<char, GFreeDeleter>;

struct TableDefDeleter {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefDeleter>;

}  // namespace

// ---- JetValue ----

double JetValue::asNumber() const {
    // An infinity or a NaN is no value a table of the program holds: a damaged field or a text
    // such as "inf".
    switch (kind_) {
        case Kind::Number:
            if (!std::isfinite(number_)) throw JetError("a field holds no finite number");
            return number_;
        case Kind::Text: {
            double v = 0;
            if (parseNumber(text_, v) && std::isfinite(v)) return v;
            throw JetError("the text \"" + text_ + "\" is not a number");
        }
        case Kind::Null:
            break;
    }
    throw JetError("a null field where a number is needed");
}

std::string JetValue::asText() const {
    switch (kind_) {
        case Kind::Text:
            return text_;
        case Kind::Number:
            return shortestText(number_);
        case Kind::Null:
            break;
    }
    throw JetError("a null field where a text is needed");
}

// ---- JetTable ----

JetTable::JetTable(std::string name, std::vector<std::string> columns, std::vector<Row> rows)
    : name_(std::move(name)), columns_(std::move(columns)), rows_(std::move(rows)) {}

int JetTable::columnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i], column)) return static_cast<int>(i);
    return -1;
}

const JetValue& JetTable::value(std::size_t row, int field) const {
    if (row >= rows_.size())
        throw JetError("row " + std::to_string(row) + " outside the " + std::to_string(rows_.size()) +
                       " rows of table " + name_);
    if (field < 0 || field >= columnCount())
        throw JetError("field " + std::to_string(field) + " outside the " + std::to_string(columnCount()) +
                       " fields of table " + name_);
    return rows_[row][static_cast<std::size_t>(field)];
}

const JetValue& JetTable::value(std::size_t row, std::string_view column) const {
    int field = columnIndex(column);
    if (field < 0) throw JetError("table " + name_ + " has no column " + std::string(column));
    return value(row, field);
}

JetTable JetTable::select(const std::vector<std::string>& columnNames) const {
    std::vector<int> fields;
    for (const auto& c : columnNames) {
        int f = columnIndex(c);
        if (f < 0) throw JetError("table " + name_ + " has no column " + c);
        fields.push_back(f);
    }
    std::vector<Row> rows;
    rows.reserve(rows_.size());
    for (const auto& r : rows_) {
        Row out;
        out.reserve(fields.size());
        for (int f : fields) out.push_back(r[static_cast<std::size_t>(f)]);
        rows.push_back(std::move(out));
    }
    std::vector<std::string> names;
    for (int f : fields) names.push_back(columns_[static_cast<std::size_t>(f)]);
    return JetTable(name_, std::move(names), std::move(rows));
}

// ---- JetDatabase ----

struct JetDatabase::Impl {
    MdbHandle* mdb = nullptr;
    std::uintmax_t fileSize = 0;

    ~Impl() {
        if (mdb) mdb_close(mdb);
    }

    std::vector<MdbCatalogEntry*> userTables() const {
        std::vector<MdbCatalogEntry*> out;
        if (!mdb->catalog) return out;
        for (guint i = 0; i < mdb->catalog->len; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (e && e->object_type == MDB_TABLE && mdb_is_user_table(e)) out.push_back(e);
        }
        return out;
    }

    // A table definition that libmdb can walk: its page map must be there, or fetching rows
    // reads through a null pointer.
    static TableDefPtr readTableDef(MdbCatalogEntry* entry) {
        TableDefPtr t(mdb_read_table(entry));
        if (!t || !t->usage_map || t->map_sz == 0 || !mdb_read_columns(t.get()) || !t->columns)
            return nullptr;
        return t;
    }

    // Checks the system table of objects before libmdb builds the table list from it: libmdb
    // would crash on a damaged page map, and it stops quietly at a page it cannot read, so
    // that a cut-off file would look like one with fewer tables. The table must yield every
    // row its definition counts.
    bool catalogReadable() const {
        MdbCatalogEntry entry{};
        entry.mdb = mdb;
        std::strcpy(entry.object_name, "MSysObjects");
        entry.object_type = MDB_TABLE;
        entry.table_pg = 2;  // where every Jet file keeps it
        TableDefPtr t = readTableDef(&entry);
        if (!t) return false;
        mdb_rewind_table(t.get());
        std::uintmax_t n = 0;
        while (n < t->num_rows && mdb_fetch_row(t.get())) ++n;
        return n == t->num_rows;
    }

    MdbCatalogEntry* findTable(std::string_view name) const {
        for (auto* e : userTables())
            if (sameName(e->object_name, name)) return e;
        return nullptr;
    }

    // Converts one cracked field; `rowStart` and `rowSize` bound the row on the current page.
    JetValue fieldValue(const MdbColumn& col, const MdbField& f, int rowStart, std::size_t rowSize,
                        const std::string& table) const {
        // A yes/no column keeps its value in the null mask: a set bit is "yes".
        if (col.col_type == MDB_BOOL) return JetValue(f.is_null ? 0.0 : -1.0);
        if (f.is_null) return JetValue();

        const long start = f.start;
        const long end = start + f.siz;
        if (f.siz < 0 || start < rowStart || end > rowStart + static_cast<long>(rowSize) ||
            end > static_cast<long>(mdb->fmt->pg_size))
            throw JetError("damaged row in table " + table);
        const unsigned char* p = mdb->pg_buf + start;
        auto need = [&](int n) {
            if (f.siz < n) throw JetError("damaged field " + std::string(col.name) + " in table " + table);
        };

        switch (col.col_type) {
            case MDB_BYTE:
                need(1);
                return JetValue(static_cast<double>(p[0]));
            case MDB_INT:
                need(2);
                return JetValue(
                    static_cast<double>(static_cast<std::int16_t>(mdb_get_int16(mdb->pg_buf, start))));
            case MDB_LONGINT:
            case MDB_COMPLEX:
                need(4);
                return JetValue(
                    static_cast<double>(static_cast<std::int32_t>(mdb_get_int32(mdb->pg_buf, start))));
            case MDB_FLOAT:
                need(4);
                return JetValue(singleToDouble(mdb_get_single(mdb->pg_buf, start)));
            case MDB_DOUBLE:
            case MDB_DATETIME:
                need(8);
                return JetValue(mdb_get_double(mdb->pg_buf, start));
            case MDB_MONEY:
                // Currency is a scaled integer of ten-thousandths.
                need(8);
                return JetValue(static_cast<double>(readInt64(p)) / 10000.0);
            case MDB_NUMERIC: {
                need(17);
                GString s(mdb_numeric_to_string(mdb, start, col.col_scale, col.col_prec));
                double v = 0;
                if (!s || !parseNumber(s.get(), v))
                    throw JetError("unreadable decimal in column " + std::string(col.name) + " of table " +
                                   table);
                return JetValue(v);
            }
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID: {
                GString s(mdb_col_to_string(mdb, mdb->pg_buf, start, col.col_type, f.siz));
                return JetValue(std::string(s ? s.get() : ""));
            }
            case MDB_BINARY:
                return JetValue(
                    std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(f.siz)));
            default:
                // Long binary objects are of no use to this program.
                return JetValue(std::string());
        }
    }
};

JetDatabase::JetDatabase() = default;

JetDatabase::JetDatabase(const std::filesystem::path& file) { open(file); }

JetDatabase::~JetDatabase() = default;
JetDatabase::JetDatabase(JetDatabase&&) noexcept = default;
JetDatabase& JetDatabase::operator=(JetDatabase&&) noexcept = default;

void JetDatabase::open(const std::filesystem::path& file) {
    close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw JetError("the file is not there");
    auto impl = std::make_unique<Impl>();
    impl->fileSize = std::filesystem::file_size(file, ec);
    if (ec) throw JetError("the file cannot be read");
    impl->mdb = mdb_open(file.c_str(), MDB_NOFLAGS);
    if (!impl->mdb) throw JetError("not a Jet database");
    // A Jet file is made of whole pages: anything else was cut off in a copy or a download.
    if (impl->fileSize % static_cast<std::uintmax_t>(impl->mdb->fmt->pg_size) != 0)
        throw JetError("the file is incomplete");
    if (!impl->catalogReadable() || !mdb_read_catalog(impl->mdb, MDB_TABLE))
        throw JetError("the table list does not read");
    impl_ = std::move(impl);
    file_ = file;
}

void JetDatabase::close() {
    impl_.reset();
    file_.clear();
}

bool JetDatabase::isOpen() const { return impl_ != nullptr; }

const std::filesystem::path& JetDatabase::file() const { return file_; }

std::vector<std::string> JetDatabase::tableNames() const {
    if (!impl_) throw JetError("no database is open");
    std::vector<std::string> names;
    for (auto* e : impl_->userTables()) names.emplace_back(trimTrailingBlanks(e->object_name));
    return names;
}

bool JetDatabase::hasTable(std::string_view name) const {
    if (!impl_) throw JetError("no database is open");
    return impl_->findTable(name) != nullptr;
}

JetTable JetDatabase::readTable(std::string_view name) const {
    if (!impl_) throw JetError("no database is open");
    MdbCatalogEntry* entry = impl_->findTable(name);
    const std::string tableName(trimTrailingBlanks(name));
    if (!entry) throw JetError("the database has no table " + tableName);

    TableDefPtr table = Impl::readTableDef(entry);
    if (!table) throw JetError("the layout of table " + tableName + " does not read");
    const guint numCols = table->columns->len;

    // Fields are numbered in the table's column order, whatever order libmdb lists them in.
    std::vector<guint> order(numCols);
    for (guint i = 0; i < numCols; ++i) order[i] = i;
    auto column = [&](guint i) { return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i)); };
    std::stable_sort(order.begin(), order.end(),
                     [&](guint a, guint b) { return column(a)->col_num < column(b)->col_num; });
    std::vector<std::string> names;
    for (guint i : order) names.emplace_back(trimTrailingBlanks(column(i)->name));

    MdbHandle* mdb = impl_->mdb;
    std::vector<MdbField> fields(std::max<guint>(numCols, 1));
    std::vector<JetTable::Row> rows;
    // Each row takes at least its two-byte pointer on a page: more rows than that means the
    // page chain loops.
    const std::uintmax_t maxRows = impl_->fileSize / 2;
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        if (rows.size() >= maxRows) throw JetError("the rows of table " + tableName + " do not end");
        int start = 0;
        std::size_t size = 0;
        if (table->cur_row == 0 ||
            mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0)
            throw JetError("damaged row in table " + tableName);
        start &= kRowOffsetMask;
        if (mdb_crack_row(table.get(), start, size, fields.data()) < 0)
            throw JetError("damaged row in table " + tableName);
        JetTable::Row row;
        row.reserve(numCols);
        for (guint i : order) row.push_back(impl_->fieldValue(*column(i), fields[i], start, size, tableName));
        rows.push_back(std::move(row));
    }
    // A page that does not read ends the rows early without a word from libmdb.
    if (rows.size() < table->num_rows)
        throw JetError("table " + tableName + " is damaged: " + std::to_string(rows.size()) + " of its " +
                       std::to_string(table->num_rows) + " rows read");
    return JetTable(tableName, std::move(names), std::move(rows));
}

}  // namespace avistrel::platform
