// The table file: format analysis, the row window, linear lookup and column
// reading.
#include "foundation/TableFile.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "platform/format.h"

namespace {

const wchar_t* const kNoRowsText = L"No Rows can be found in data file";
const wchar_t* const kColumnText = L"Column size of table is smaller than desired";
const wchar_t* const kFirstEqualText = L"Error: First entries in table equal but columns are different.";
const wchar_t* const kLastEqualText = L"Error: Last entries in table equal but columns are different.";
const wchar_t* const kTooManyColumnsText = L"Too many columns in data file";

// Other separators, such as '|', are not in this set: AnalyseFile records them and ReadRow turns
// them into blanks before the line is split.
bool IsTokenSeparator(char c) {
    return c == ' ' || c == ',' || c == ';' || c == '\t' || c == '\n' || c == '\r';
}

// Calls f(token) for each token of the line split on " ,;\t\n" (and CR);
// stops early when f returns false.
template <class F> void ForEachToken(const std::string& line, F f) {
    // A run of separators counts as one, so "1,,2" gives two tokens and an empty field is not seen
    // as a value.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsTokenSeparator(line[i]))
            ++i;
        if (i >= line.size()) break;
        size_t from = i;
        while (i < line.size() && !IsTokenSeparator(line[i]))
            ++i;
        if (!f(line.substr(from, i - from))) return;
    }
}

// A token that starts with a number (read in the C locale).
bool ReadToken(const std::string& token, double* value) {
    const char* end = nullptr;
    double v = platform::StrToDouble(token.c_str(), &end);
    // Only the start of the token has to be a number: "7x" reads as 7, and "1|2" passes as one
    // numeric token.
    if (end == token.c_str()) return false;
    if (value) *value = v;
    return true;
}

bool IsNumericBytes(const std::string& line) {
    int tokens = 0;
    bool all = true;
    ForEachToken(line, [&](const std::string& t) {
        ++tokens;
        all = ReadToken(t, nullptr);
        return all;
    });
    // A line without tokens is not numeric, so AnalyseFile counts blank lines before the data as
    // header lines.
    return tokens > 0 && all;
}

} // namespace

int IsNumericLine(const MyString& line) {
    MyString copy(line);
    const char* bytes = copy.ToUtf8();
    return bytes && IsNumericBytes(bytes) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Construction and state

TableFile::TableFile(const wchar_t* name) {
    if (name) fileName.AssignWide(name);
}

TableFile::~TableFile() {
    Close();
    FreeBuffers();
}

void TableFile::SetFileName(const wchar_t* name) {
    // Everything learnt from the previous file is dropped, so the next lookup analyses the file
    // again. A null name keeps the old name but still clears this state.
    Close();
    FreeBuffers();
    separator = ' ';
    separatorMode = 0;
    rowsLoaded = 0;
    columns = 0;
    headerLines = 0;
    anchorX = 0.0;
    lastRowFound = 0;
    TableFileReader::SetFileName(name);
}

int TableFile::Open(const wchar_t* name) {
    if (!TableFileReader::Open(name)) return 0;
    // headerLines must already be right for this file. AnalyseFile sets it to 0 before it opens,
    // which leaves the stream at the very first line.
    return RewindPastHeader();
}

int TableFile::Rewind() {
    return RewindPastHeader();
}

int TableFile::RewindPastHeader() {
    if (!TableFileReader::Rewind()) return 0;
    return SkipLines(headerLines);
}

int TableFile::GetInterpolationKind() {
    return 1;
}

void TableFile::AddRef() {
    referenceCount.fetch_add(1);
}

void TableFile::Release() {
    // fetch_sub returns the count before the subtraction, so 1 means that the last reference has
    // just gone. Only objects made with new may be released this way.
    if (referenceCount.fetch_sub(1) == 1) delete this;
}

void TableFile::FreeBuffers() {
    delete[] window;
    delete[] spareWindow;
    delete[] rowValues;
    // A null window is the mark of the unloaded state: LoadRowsFor tests it to decide whether the
    // file must be analysed first.
    window = spareWindow = rowValues = nullptr;
    rowText.clear();
    rowText.shrink_to_fit();
}

// Needs columns > 0. AnalyseFile may already have made rowValues, which is kept. If one allocation
// fails, all three buffers are freed, so no half-built window remains.
int TableFile::AllocateWindows() {
    size_t n = (size_t)kWindowRows * (size_t)columns;
    window = new (std::nothrow) double[n];
    spareWindow = new (std::nothrow) double[n];
    if (!rowValues) rowValues = new (std::nothrow) double[columns];
    if (!window || !spareWindow || !rowValues) {
        FreeBuffers();
        return 0;
    }
    return 1;
}

// Returns the object to the unloaded state after a failure. errorText is left alone so that the
// caller can still read the reason.
void TableFile::Reset() {
    headerLines = 0;
    Close();
    FreeBuffers();
    rowsLoaded = 0;
    columns = 0;
    lastRowFound = 0;
}

// ---------------------------------------------------------------------------
// Format analysis

int TableFile::AnalyseFile() {
    // Finds the header length, the column count and the separator. On success the stream stands
    // somewhere after the header probe, not at the first data row, so callers rewind before
    // reading rows. A file without data rows also succeeds, with columns left at 0.
    separator = ' ';
    headerLines = 0;
    separatorMode = 0;
    columns = 0;
    rowsLoaded = 0;
    lastRowFound = 0;
    FreeBuffers();
    if (!Open()) {
        errorText.Empty();
        return 0;
    }

    // Old form: "t", a line end (LF, CR LF or a CR alone), then the column
    // count.
    int c1 = getc_unlocked(file);
    int c2 = getc_unlocked(file);
    if (c2 == '\r') {
        c2 = getc_unlocked(file);
        if (c2 != '\n') {
            // After a CR alone this byte is already part of the column count, as in "t\r2\r", so
            // it goes back to the stream for ScanInt.
            if (c2 != EOF) ungetc(c2, file);
            c2 = '\n';
        }
    }
    int n = 0;
    if (c1 == 't' && c2 == '\n' && ScanInt(&n)) {
        if (n > kMaxColumns) {
            errorText.AssignWide(kTooManyColumnsText);
            return 0;
        }
        columns = n > 0 ? n : 0;
        // The header is the "t" line, the count line and one name line per column: a count of 2
        // gives 4 header lines.
        headerLines = n > 0 ? n + 2 : 0;
    } else {
        // The probe above has consumed bytes of what is now an ordinary first line, so reading
        // starts over.
        TableFileReader::Rewind();
        std::string line;
        while (ReadWholeLine(line)) {
            if (IsNumericBytes(line)) break;
            ++headerLines;
            line.clear();
        }
        if (lineTooLong) return 0;
        // Count the numbers of the first data row; any other character
        // between them is the separator (the last one of the line wins).
        size_t i = 0;
        // For "0;10" the number 0 makes column 1, ';' becomes the separator and switches to
        // separator mode, and 10 makes column 2. Blanks and tabs alone leave the mode at 0.
        while (i < line.size()) {
            char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            const char* start = line.c_str() + i;
            const char* end = nullptr;
            platform::StrToDouble(start, &end);
            if (end > start) {
                ++columns;
                i += (size_t)(end - start);
            } else {
                separatorMode = 1;
                separator = c;
                ++i;
            }
        }
        if (columns > kMaxColumns) {
            columns = 0;
            errorText.AssignWide(kTooManyColumnsText);
            return 0;
        }
    }
    if (columns > 0) {
        rowValues = new (std::nothrow) double[columns];
        if (!rowValues) return 0;
        rowText.reserve((size_t)columns * 40 + 1);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The window

int TableFile::ReadRow() {
    if (!file || columns <= 0 || !rowValues) return 0;
    // Without a separator, values are scanned across line ends, so "2\n5\n" is one row of two
    // columns and blank lines are passed over.
    if (!separatorMode) {
        for (int c = 0; c < columns; ++c)
            if (!ScanDouble(&rowValues[c])) return 0;
        return 1;
    }
    // With a separator, one line is one row. An empty line or one with too few values fails, while
    // values past the last column are ignored.
    if (!ReadWholeLine(rowText)) return 0;
    if (separator != ',' && separator != ';') {
        for (char& ch : rowText)
            if (ch == separator) ch = ' ';
    }
    int read = 0;
    bool ok = true;
    ForEachToken(rowText, [&](const std::string& t) {
        if (read >= columns) return false;
        ok = ReadToken(t, &rowValues[read]);
        if (ok) ++read;
        return ok;
    });
    return ok && read == columns ? 1 : 0;
}

// While rows are read, the window is a ring and row r sits in slot r % kWindowRows. This puts the
// rows back in file order, oldest first. With 4096 slots and 5000 rows read, the oldest kept row
// is in slot 904, so slots 904 to 4095 are copied first, then 0 to 903.
void TableFile::FinishWindow() {
    if (rowsLoaded <= kWindowRows) return;
    int start = rowsLoaded % kWindowRows;
    if (start != 0) {
        size_t rowBytes = sizeof(double) * (size_t)columns;
        for (int r = 0; r < kWindowRows; ++r)
            std::memcpy(spareWindow + (size_t)r * columns,
                        window + (size_t)((start + r) % kWindowRows) * columns, rowBytes);
        std::swap(window, spareWindow);
    }
    // The next stored row then goes to slot 0, over the oldest one.
    rowsLoaded = kWindowRows;
}

int TableFile::ReadRowsFor(double x, bool secondOrder) {
    // Once the end is reached there is nothing to add: the window keeps the last rows and the
    // lookup extrapolates from them.
    if (AtEnd()) return 1;
    if (!window) {
        if (columns == 0) {
            if (!AnalyseFile() || !RewindPastHeader()) return 0;
            rowsLoaded = 0;
        }
        if (columns == 0) return 1; // a file without data rows
        if (!AllocateWindows()) return 0;
    }
    auto store = [&]() {
        std::memcpy(window + (size_t)(rowsLoaded % kWindowRows) * columns, rowValues,
                    sizeof(double) * columns);
        if (!secondOrder)
            anchorX = rowValues[0];
        else if (rowsLoaded == 0)
            anchorX = rowValues[0]; // the file's first row
        ++rowsLoaded;
        // Keep the count bounded on long files; the window stays in order.
        if (rowsLoaded >= 2 * kWindowRows) FinishWindow();
    };
    auto stop = [&]() {
        // The order must be restored even here, because stopping at the end of the file is a
        // success and the window is searched next.
        FinishWindow();
        if (lineTooLong) return 0;
        if (std::feof(file)) return 1;
        if (secondOrder) errorText.AssignWide(L"Error reading value from file.");
        return 0;
    };
    // Catch up to the first row at or after x.
    for (;;) {
        // The row is stored before it is compared, so the first row at or after x is in the window
        // too.
        if (!ReadRow()) return stop();
        double rowX = rowValues[0];
        store();
        if (!(x > rowX)) break;
    }
    // Read ahead, so that rows on both sides of x stay in the window.
    int ahead = rowsLoaded < kWindowRows ? kWindowRows - rowsLoaded : kWindowRows / 2;
    // With 4096 slots and x = 6000.5 in a table of x = 0, 1, 2, ..., catching up ends at row 6001
    // and 2048 more rows follow, leaving rows 3954 to 8049.
    for (int k = 0; k < ahead; ++k) {
        if (!ReadRow()) return stop();
        store();
    }
    FinishWindow();
    return 1;
}

int TableFile::ReadRowsUntil(double x) {
    return ReadRowsFor(x, false);
}

int TableFile::ReadNumberRowsUntil(double x) {
    return ReadRowsFor(x, true);
}

int TableFile::LoadRowsFor(double x) {
    if (window) {
        if (rowsLoaded > 0 && x > GetRowX(rowsLoaded - 1) && !ReadRowsUntil(x)) return 0;
        // The comparison is strict because a table point is looked up in the interval on its left,
        // which would lie before the window if x equalled its first row.
        if (rowsLoaded > 0 && x > GetRowX(0)) return 1;
        if (rowsLoaded > 0 && GetRowX(0) == anchorX) return 1;
    } else if (!AnalyseFile()) {
        return 0;
    }
    // Read again from the first data row.
    if (IsClosed()) {
        if (!Open()) {
            errorText.Empty();
            return 0;
        }
    } else if (!RewindPastHeader()) {
        return 0;
    }
    // The allocated window is used again from slot 0. lastRowFound may be stale now, but
    // LookupInWindow checks it before use.
    rowsLoaded = 0;
    return ReadRowsUntil(x);
}

// ---------------------------------------------------------------------------
// Linear lookup

int TableFile::Lookup(double x, int column, double* out) {
    errorText.Empty();
    int row = LoadRowsFor(x) ? LookupInWindow(x, column, out) : -1;
    // Dropping all state makes the next call analyse the file afresh, so a file corrected in the
    // meantime is picked up.
    if (row < 0) Reset();
    return row;
}

// Returns the left row of the interval used, or the last row beyond the table. The index counts
// within the window, not the file. On failure *out is not written.
int TableFile::LookupInWindow(double x, int column, double* out) {
    int n = rowsLoaded;
    if (n <= 0 || !window) {
        errorText.AssignWide(kNoRowsText);
        return -1;
    }
    if (column < 0 || column >= columns) {
        errorText.AssignWide(kColumnText);
        return -1;
    }
    auto X = [&](int r) { return window[(size_t)r * columns]; };
    auto V = [&](int r) { return window[(size_t)r * columns + column]; };
    // The straight line through rows a and b, written from row `from`.
    auto line = [&](int a, int b, int from, const wchar_t* equalText) {
        // Two rows with the same x define no line and would divide by zero; they are usable only
        // when their values agree.
        if (X(a) == X(b)) {
            if (V(a) == V(b)) {
                *out = V(a);
                return true;
            }
            if (equalText) errorText.AssignWide(equalText);
            return false;
        }
        // Beyond the table the line is written from the last row: with rows (1, 10) and (3, 30), x
        // = 5 gives 30 + 20 * 2 / 2 = 50.
        if (from == a && x == X(b))
            *out = V(b); // a table point gives its own value
        else if (from == a)
            *out = V(a) + (V(b) - V(a)) * (x - X(a)) / (X(b) - X(a));
        else
            *out = V(b) + (V(b) - V(a)) * (x - X(b)) / (X(b) - X(a));
        return true;
    };
    if (n == 1) {
        // One row: its value holds everywhere.
        *out = V(0);
        return 0;
    }
    if (x < X(0)) return line(0, 1, 0, kFirstEqualText) ? 0 : -1;
    if (x > X(n - 1)) return line(n - 2, n - 1, n - 1, kLastEqualText) ? n - 1 : -1;
    if (x < X(1)) return line(0, 1, 0, kFirstEqualText) ? 0 : -1;
    // Rising x values resume at the interval found last instead of at row 1. The remembered index
    // counts only if it is inside the window and its row is not past x.
    int i = (lastRowFound > 0 && lastRowFound < n && x >= X(lastRowFound)) ? lastRowFound : 1;
    while (i < n && !(X(i) >= x))
        ++i;
    if (i >= n) return -1; // x is not a number
    if (!line(i - 1, i, i - 1, nullptr)) return -1;
    lastRowFound = i - 1;
    return i - 1;
}

// ---------------------------------------------------------------------------
// Column reading

int TableFile::ReadColumn(MyArray<double>& x, MyArray<double>& y, int column) {
    Close();
    // This first open only separates a file that cannot be opened, which returns 0, from the later
    // failures, which return 1 with both arrays untouched.
    if (!TableFileReader::Open()) {
        errorText.Empty();
        return 0;
    }
    // The analysis also frees the window, so a lookup after this call loads its rows anew.
    if (!AnalyseFile() || !RewindPastHeader()) return 1;
    rowsLoaded = 0;
    lastRowFound = 0;
    if (column < 0 || column >= columns) return 1;
    x.RemoveAll();
    y.RemoveAll();
    x.SetGrowBy(4096);
    y.SetGrowBy(4096);
    // Reading ends at the first row that cannot be read, and the rows before it are kept.
    while (ReadRow()) {
        if (x.Add(rowValues[0]) < 0 || y.Add(rowValues[column]) < 0) break;
    }
    return 1;
}
