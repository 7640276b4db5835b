// Reading and interpolating 2D lookup tables.

#include "ostwin/LookupTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "platform/format.h"

namespace {

// The file's text with every carriage return before a line feed dropped.
std::string TextModeContents(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(bytes[i]);
    }
    return text;
}

// One line from `pos`: up to a line feed, a NUL character or the end of the
// text, which is consumed. True when the line ended with a line feed.
bool ReadLine(const std::string& text, size_t& pos, std::string& line) {
    line.clear();
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c == '\n') return true;
        if (c == '\0') return false;
        line.push_back(c);
    }
    return false;
}

// The next number from `pos` (in the C locale), after white space and at
// most one comma: the rows after the second line may separate their numbers
// as the first two lines do, so a comma-separated table reads whole. False
// at the end of the text or at text that does not begin with a number (a
// second comma, an empty field, included).
bool ReadNumber(const std::string& text, size_t& pos, double& value) {
    auto skipSpace = [&] {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
    };
    skipSpace();
    if (pos < text.size() && text[pos] == ',') {
        ++pos;
        skipSpace();
    }
    if (pos >= text.size()) return false;
    const char* start = text.c_str() + pos;
    const char* end = start;
    value = platform::StrToDouble(start, &end);
    if (end == start) return false;
    pos += static_cast<size_t>(end - start);
    return true;
}

MyString JoinFolder(const MyString& folder, const wchar_t* name) {
    MyString joined(folder);
    const int n = joined.GetLength();
    if (n > 0 && !IsPathSeparator(joined.GetAt(n - 1))) joined.AppendChar(L'/');
    joined.AppendWide(name);
    return joined;
}

// Whether every axis value is at most the next one (a value that is not a
// number makes the axis unordered).
bool Ascending(const MyArray<double>& axis) {
    for (int k = 0; k + 1 < axis.GetCount(); ++k)
        if (!(axis[k] <= axis[k + 1])) return false;
    return true;
}

// Row or column of an axis around a coordinate: the interval's first index,
// its second (equal to the first when the value is held) and the first
// index's weight. False for an interval of zero width. The interval is the
// first whose upper value is at least x; on an ascending axis a bisection
// finds it, on any other a walk from the start.
bool Bracket(const MyArray<double>& axis, bool ascending, double x, int& first, int& second, double& weight) {
    const int n = axis.GetCount();
    int i = 0;
    if (x >= axis[0]) {
        i = n - 1;
        if (ascending) {
            const double* values = axis.GetData();
            const double* upper = std::lower_bound(values + 1, values + n, x);
            if (upper != values + n) i = static_cast<int>(upper - values) - 1;
        } else {
            for (int k = 0; k + 1 < n; ++k) {
                if (axis[k + 1] >= x) {
                    i = k;
                    break;
                }
            }
        }
    }
    if (i <= n - 2) {
        const double width = axis[i + 1] - axis[i];
        if (width == 0) return false;
        weight = 1 - (x - axis[i]) / width;
        first = i;
        second = i + 1;
    } else {
        weight = 1;
        first = second = i;
    }
    return true;
}

} // namespace

CLookupTable::Values::Values() {
    rows.SetGrowBy(1);
    rowAxis.SetGrowBy(50);
    columnAxis.SetGrowBy(50);
}

CLookupTable::Values::~Values() {
    for (int i = rows.GetCount() - 1; i >= 0; --i)
        delete[] rows[i];
}

namespace {

bool SameBits(const double* a, const double* b, int count) {
    return count == 0 || std::memcmp(a, b, sizeof(double) * static_cast<size_t>(count)) == 0;
}

} // namespace

bool CLookupTable::Values::operator==(const Values& other) const {
    const int n = rowAxis.GetCount(), m = columnAxis.GetCount();
    if (n != other.rowAxis.GetCount() || m != other.columnAxis.GetCount() || rows.GetCount() != n ||
        other.rows.GetCount() != n)
        return false;
    if (!SameBits(rowAxis.GetData(), other.rowAxis.GetData(), n) ||
        !SameBits(columnAxis.GetData(), other.columnAxis.GetData(), m))
        return false;
    for (int i = 0; i < n; ++i)
        if (!SameBits(rows[i], other.rows[i], m)) return false;
    return true;
}

CLookupTable::CLookupTable(const MyString& fileName, const MyString& modelPath)
    : fileName(fileName), modelPath(modelPath) {}

CLookupTable::~CLookupTable() = default;

void CLookupTable::Clear() {
    values.reset();
    readPath.AssignWide(L"");
    loaded = 0;
}

bool CLookupTable::ShareValuesWith(const CLookupTable& other) {
    if (!values || !other.values) return false;
    if (values == other.values) return true;
    if (!(*values == *other.values)) return false;
    values = other.values;
    return true;
}

MyString CLookupTable::ResolveFileName() const {
    if (FileExists(fileName.GetString())) return fileName;
    const MyString inModelFolder = JoinFolder(modelPath, fileName.GetString());
    if (FileExists(inModelFolder.GetString())) return inModelFolder;
    MyString filePart;
    GetPathFileName(fileName.GetString(), filePart);
    return JoinFolder(modelPath, filePart.GetString());
}

int CLookupTable::ParseNumberLine(const char* line, MyArray<double>& values) {
    const char* p = line;
    while (*p) {
        const size_t length = std::strcspn(p, " ,\t\n");
        if (length > 0) {
            const std::string token(p, length);
            const char* end = token.c_str();
            const double value = platform::StrToDouble(token.c_str(), &end);
            if (end != token.c_str()) values.Add(value);
        }
        p += length;
        if (*p) ++p;
    }
    return values.GetCount();
}

int CLookupTable::Read() {
    Clear();
    const MyString path = ResolveFileName();
    std::string bytes;
    if (!platform::ReadWholeFile(ToNativePath(path.GetString()), &bytes)) return 0;
    // A UTF-8 signature (a spreadsheet's text begins with one) is no part of
    // the first number.
    const std::string_view signature = "\xEF\xBB\xBF";
    const std::string text = TextModeContents(
        bytes.compare(0, signature.size(), signature) == 0 ? bytes.substr(signature.size()) : bytes);

    size_t pos = 0;
    std::string line1, line2;
    ReadLine(text, pos, line1);
    if (!ReadLine(text, pos, line2)) return 0;

    auto read = std::make_shared<Values>();
    MyArray<double>& rowAxis = read->rowAxis;
    MyArray<double>& columnAxis = read->columnAxis;
    MyArray<double*>& rows = read->rows;
    MyArray<double> firstRow;
    const int count1 = ParseNumberLine(line1.c_str(), columnAxis);
    const int count2 = ParseNumberLine(line2.c_str(), firstRow);
    if (count1 == 0 || count2 == 0) return 0;
    int columns;
    if (count2 == count1) {
        columnAxis.RemoveAt(0); // the corner entry
        columns = count1 - 1;
    } else if (count2 == count1 + 1) {
        columns = count1;
    } else {
        return 0;
    }
    if (columns == 0) return 0;

    // The first data row, then the rest: numbers separated by white space.
    double* row = new double[columns + 1]();
    for (int j = 0; j < columns; ++j)
        row[j] = firstRow[j + 1];
    rowAxis.Add(firstRow[0]);
    rows.Add(row);
    double value;
    while (ReadNumber(text, pos, value)) {
        rowAxis.Add(value);
        row = new double[columns + 1]();
        rows.Add(row);
        int j = 0;
        while (j < columns && ReadNumber(text, pos, row[j]))
            ++j;
        if (j < columns) {
            // A row cut short: its missing values stay 0 and reading ends.
            row[j] = 0;
            break;
        }
    }
    read->rowsAscending = Ascending(rowAxis);
    read->columnsAscending = Ascending(columnAxis);
    values = std::move(read);
    readPath = path;
    loaded = 1;
    return 1;
}

int CLookupTable::Lookup(double x, double y, double* value) {
    if (!loaded && !Read()) return 0;
    const Values& table = *values;
    if (table.rowAxis.GetCount() == 0 || table.columnAxis.GetCount() == 0) return 0;
    const MyArray<double*>& rows = table.rows;
    int i, i2, j, j2;
    double c, d;
    if (!Bracket(table.rowAxis, table.rowsAscending, x, i, i2, c)) return 0;
    if (!Bracket(table.columnAxis, table.columnsAscending, y, j, j2, d)) return 0;
    *value = c * d * rows[i][j] + c * (1 - d) * rows[i][j2] + (1 - c) * d * rows[i2][j] +
             (1 - c) * (1 - d) * rows[i2][j2];
    return 1;
}
