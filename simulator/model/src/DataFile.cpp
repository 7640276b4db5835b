// The reader of data files.

#include "model/DataFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/SimulatorLanguage.h"
#include "foundation/StringHelpers.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kDataRecordSeparators = " ,;\t\n";

// The lines of a text, each without its line end: LF, CR LF or a CR alone
// (the line ends of older tools); CRs before a line end belong to it, so
// "\r\r\n" (CR LF written through a text-mode stream) ends one line. The
// last line may lack its line end.
class DataFileLines {
public:
    DataFileLines(std::string_view bytes, size_t start, int linesBefore = 0)
        : bytes(bytes), at(start), number(linesBefore) {}
    bool Next(std::string_view& line) {
        if (at >= bytes.size()) return false;
        // The next LF is looked for once for all the lines before it, so a
        // file of CR line ends is read in one pass.
        if (lineFeed == std::string_view::npos || lineFeed < at) {
            lineFeed = bytes.find('\n', at);
            if (lineFeed == std::string_view::npos) lineFeed = bytes.size();
        }
        const size_t cr = bytes.substr(at, lineFeed - at).find('\r');
        const size_t end = cr == std::string_view::npos ? lineFeed : at + cr;
        size_t next = end;
        while (next < bytes.size() && bytes[next] == '\r') ++next;
        if (next < bytes.size() && bytes[next] == '\n') ++next;
        line = bytes.substr(at, end - at);
        at = next;
        ++number;
        return true;
    }
    size_t Left() const { return at < bytes.size() ? bytes.size() - at : 0; }
    int Number() const { return number; }

private:
    std::string_view bytes;
    size_t at;
    int number;
    size_t lineFeed = std::string_view::npos;
};

std::string_view TrimmedDataLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

// An integer alone on its line (blanks around it allowed).
bool ReadCountLine(std::string_view line, long long& count) {
    line = TrimmedDataLine(line);
    if (line.empty() || line.size() > 18) return false;
    size_t at = 0;
    const bool negative = line[0] == '-';
    if (line[0] == '-' || line[0] == '+') at = 1;
    if (at == line.size()) return false;
    long long value = 0;
    for (; at < line.size(); ++at) {
        if (line[at] < '0' || line[at] > '9') return false;
        value = value * 10 + (line[at] - '0');
    }
    count = negative ? -value : value;
    return true;
}

int32_t ReadInt32LE(const unsigned char* p) {
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    int32_t value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

double ReadDoubleLE(const unsigned char* p) {
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
    double value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

std::wstring DefectText(const wchar_t* key, const wchar_t* english, long long a = 0, long long b = 0) {
    MyString text;
    text.Format(SimulatorMessage(key, english).c_str(), static_cast<int>(a), static_cast<int>(b));
    return text.Text();
}

// The text of names: UTF-8, as the system writes them; a text that is not
// well-formed UTF-8 is taken as code page 1252, the narrow text of a
// spreadsheet's CSV and of the plot points' files.
std::wstring NameText(std::string_view bytes) {
    std::wstring text = platform::Utf8ToWide(bytes);
    if (text.find(L'\uFFFD') != std::wstring::npos && bytes.find("\xEF\xBF\xBD") == std::string_view::npos)
        return platform::Cp1252ToWide(bytes);
    return text;
}

// The name on a header line: after a leading double quote up to the last
// one (to the line's end without a second), else the whole line.
MyString HeaderName(std::string_view line) {
    if (!line.empty() && line[0] == '"') {
        line.remove_prefix(1);
        const size_t close = line.rfind('"');
        if (close != std::string_view::npos) line = line.substr(0, close);
    }
    return MyString(NameText(line).c_str());
}

// The number of the line that holds the byte at `offset`.
int LineOfByte(std::string_view bytes, size_t offset) {
    DataFileLines lines(bytes, 0);
    std::string_view line;
    while (lines.Next(line) && bytes.size() - lines.Left() <= offset) {
    }
    return lines.Number();
}

enum class HeaderKind { None, Text, Binary };

// A header only where the file really has one: "t" alone on the first line
// and a count line after it; 'b', four count bytes and the quote of the
// first name. Any other file (a column-name file whose first name begins
// with t or b among them) is read by its column names.
HeaderKind DetectHeader(std::string_view bytes) {
    if (bytes.size() >= 6 && bytes[0] == 'b' && bytes[5] == '"') return HeaderKind::Binary;
    if (bytes.empty() || bytes[0] != 't') return HeaderKind::None;
    DataFileLines lines(bytes, 0);
    std::string_view first, second;
    long long count = 0;
    if (!lines.Next(first) || first != "t" || !lines.Next(second) || !ReadCountLine(second, count))
        return HeaderKind::None;
    return HeaderKind::Text;
}

bool ReadTextHeader(std::string_view bytes, bool takeNames, DataFileContents& out, size_t& recordsAt,
                    int& linesBefore, std::wstring& defect) {
    DataFileLines lines(bytes, 0);
    std::string_view line;
    long long count = 0;
    lines.Next(line);
    lines.Next(line);
    ReadCountLine(line, count);
    // Every name takes a line of its own.
    if (count < 0 || static_cast<unsigned long long>(count) > lines.Left()) {
        defect = DefectText(L"DataFileBadColumnCount", L"the column count %d does not fit the file", count);
        return false;
    }
    for (long long i = 0; i < count; ++i) {
        bool read = lines.Next(line);
        if (read && line.empty()) read = lines.Next(line);
        if (!read) {
            defect = DefectText(L"DataFileEndsBeforeName", L"the file ends before column name %d", i + 1);
            return false;
        }
        if (takeNames) out.names.push_back(HeaderName(line));
    }
    recordsAt = bytes.size() - lines.Left();
    linesBefore = lines.Number();
    return true;
}

bool ReadBinaryHeader(std::string_view bytes, bool takeNames, DataFileContents& out, size_t& recordsAt,
                      std::wstring& defect) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const long long count = ReadInt32LE(data + 1);
    size_t at = 5;
    // Every name takes its two quotes at least.
    if (count < 0 || static_cast<unsigned long long>(count) > (bytes.size() - at) / 2) {
        defect = DefectText(L"DataFileBadColumnCount", L"the column count %d does not fit the file", count);
        return false;
    }
    for (long long i = 0; i < count; ++i) {
        if (at >= bytes.size() || bytes[at] != '"') {
            defect = DefectText(L"DataFileNameWithoutQuote", L"column name %d does not begin with a double quote",
                                i + 1);
            return false;
        }
        const size_t close = bytes.find('"', at + 1);
        if (close == std::string_view::npos) {
            defect = DefectText(L"DataFileEndsInName", L"the file ends inside column name %d", i + 1);
            return false;
        }
        if (takeNames)
            out.names.push_back(MyString(NameText(bytes.substr(at + 1, close - at - 1)).c_str()));
        at = close + 1;
    }
    recordsAt = at;
    return true;
}

void ReadBinaryRecords(std::string_view bytes, size_t at, DataFileContents& out) {
    const size_t n = out.columns.size();
    const size_t records = (bytes.size() - at) / (8 * n);
    for (auto& column : out.columns) column.reserve(records);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    for (size_t r = 0; r < records; ++r) {
        for (size_t c = 0; c < n; ++c) out.columns[c].push_back(ReadDoubleLE(data + (r * n + c) * 8));
    }
}

// A record line without the double quotes around its values, as Python's
// csv module (QUOTE_ALL) and spreadsheets write them ("0.5","1"): they
// quote the value, they are no part of it. Other lines are given as they
// are.
std::string_view UnquotedRecord(std::string_view line, std::string& buffer) {
    if (line.find('"') == std::string_view::npos) return line;
    buffer.clear();
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(kDataRecordSeparators, at);
        if (start == std::string_view::npos) break;
        buffer.append(line.substr(at, start - at));
        size_t end = line.find_first_of(kDataRecordSeparators, start);
        if (end == std::string_view::npos) end = line.size();
        std::string_view token = line.substr(start, end - start);
        if (token.size() >= 2 && token.front() == '"' && token.back() == '"') token = token.substr(1, token.size() - 2);
        buffer.append(token);
        at = end;
    }
    return buffer;
}

// Text records. Until a line has been passed over, each line must be a
// number line: the first that is not (a units line, an empty line) is
// passed over with the lines after it up to the next number line, and from
// then on lines are no longer checked. Empty lines are ignored; any other
// line gives the first n numbers of its tokens.
bool ReadTextRecords(DataFileLines& lines, DataFileContents& out, std::wstring& defect) {
    const size_t n = out.columns.size();
    bool checking = true;
    bool passing = false;
    std::string_view line;
    std::string token, unquoted;
    while (lines.Next(line)) {
        line = UnquotedRecord(line, unquoted);
        if (checking) {
            const bool numbers = IsNumberLine(line);
            if (!numbers) {
                passing = true;
                continue;
            }
            if (passing) checking = false;
        }
        if (TrimmedDataLine(line).empty()) continue;
        size_t at = 0;
        for (size_t c = 0; c < n; ++c) {
            const size_t start = line.find_first_not_of(kDataRecordSeparators, at);
            if (start == std::string_view::npos) {
                defect = DefectText(L"DataFileShortRecord", L"line %d holds fewer than %d numbers", lines.Number(),
                                    static_cast<long long>(n));
                return false;
            }
            size_t end = line.find_first_of(kDataRecordSeparators, start);
            if (end == std::string_view::npos) end = line.size();
            token.assign(line.substr(start, end - start));
            const char* rest = nullptr;
            const double value = platform::StrToDouble(token.c_str(), &rest);
            if (rest == token.c_str()) {
                defect = DefectText(L"DataFileNotANumber", L"value %d of line %d is no number",
                                    static_cast<long long>(c + 1), lines.Number());
                return false;
            }
            out.columns[c].push_back(value);
            at = end;
        }
    }
    return true;
}

}  // namespace

bool ParseDataFile(std::string_view bytes, bool takeNames, size_t columnCount, DataFileContents& out,
                   std::wstring& defect) {
    out = DataFileContents();
    defect.clear();
    // A byte order mark (a spreadsheet's UTF-8 text begins with one) is no
    // part of the first name or header line.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    size_t recordsAt = 0;
    int linesBefore = 0;
    bool read = true;
    const HeaderKind header = DetectHeader(bytes);
    // A text never holds a zero byte; a file that does (a MAT-file, a
    // picture, UTF-16 text) is no data file of these forms.
    if (header != HeaderKind::Binary) {
        const size_t zero = bytes.find('\0');
        if (zero != std::string_view::npos) {
            defect = DefectText(L"DataFileNotText", L"the file is no text: line %d holds a zero byte",
                                LineOfByte(bytes, zero));
            return false;
        }
    }
    switch (header) {
        case HeaderKind::Binary:
            out.form = DataFileForm::Binary;
            read = ReadBinaryHeader(bytes, takeNames, out, recordsAt, defect);
            break;
        case HeaderKind::Text:
            out.form = DataFileForm::Text;
            read = ReadTextHeader(bytes, takeNames, out, recordsAt, linesBefore, defect);
            break;
        case HeaderKind::None: {
            out.form = DataFileForm::ColumnNames;
            DataFileLines lines(bytes, 0);
            std::string_view line;
            while (lines.Next(line) && TrimmedDataLine(line).empty()) {
            }
            line = TrimmedDataLine(line);
            if (!line.empty() && !IsNumberLine(line)) {
                MyArray<MyString*> names, units;
                SplitNameLine(MyString(NameText(line).c_str()), names, units);
                for (int i = 0; i < names.GetCount(); ++i) out.names.push_back(*names[i]);
                names.DeleteAll();
                units.DeleteAll();
            }
            recordsAt = bytes.size() - lines.Left();
            linesBefore = lines.Number();
            takeNames = true;
            break;
        }
    }
    if (!read) {
        out = DataFileContents();
        return false;
    }
    out.namesGiven = takeNames;
    const size_t n = takeNames ? out.names.size() : columnCount;
    // A column takes at least one byte of every record.
    if (n > bytes.size()) {
        defect = DefectText(L"DataFileBadColumnCount", L"the column count %d does not fit the file",
                            static_cast<long long>(n));
        out = DataFileContents();
        return false;
    }
    out.columns.resize(n);
    if (n == 0) return true;
    if (out.form == DataFileForm::Binary) {
        ReadBinaryRecords(bytes, recordsAt, out);
        return true;
    }
    DataFileLines lines(bytes, recordsAt, linesBefore);
    if (!ReadTextRecords(lines, out, defect)) {
        out = DataFileContents();
        return false;
    }
    return true;
}

int SplitNameLine(const MyString& line, MyArray<MyString*>& names, MyArray<MyString*>& units) {
    const std::string text = platform::WideToUtf8(line.Text());
    const bool quoted = text.find('"') != std::string::npos;
    // The tokens: runs of characters between separators. In a line with
    // quotes a doubled quote inside a quoted name is one quote of the name,
    // as comma-separated files write one ("a""b" is a"b).
    std::vector<std::string> tokens;
    if (quoted) {
        std::string token;
        bool inQuotes = false;
        auto end = [&] {
            if (!token.empty()) tokens.push_back(std::move(token));
            token.clear();
        };
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                if (inQuotes && at + 1 < text.size() && text[at + 1] == '"') {
                    token += '"';
                    ++at;
                    continue;
                }
                inQuotes = !inQuotes;
                end();
            } else if (c == ' ' || c == '\t') {
                end();
            } else {
                token += c;
            }
        }
        end();
    } else {
        const std::string_view separators(" ,;\t\n");
        const std::string_view all(text);
        size_t at = 0;
        while (at < all.size()) {
            const size_t start = all.find_first_not_of(separators, at);
            if (start == std::string_view::npos) break;
            size_t end = all.find_first_of(separators, start);
            if (end == std::string_view::npos) end = all.size();
            tokens.emplace_back(all.substr(start, end - start));
            at = end;
        }
    }
    std::vector<std::pair<std::string_view, std::string_view>> found;
    for (const std::string& each : tokens) {
        std::string_view token = each;
        if (!found.empty() && (token == "," || token == ";")) continue;
        if (!quoted && token.size() >= 2 && token.front() == '"' && token.back() == '"')
            token = token.substr(1, token.size() - 2);
        std::string_view name = token;
        std::string_view unit;
        const size_t open = token.find('{');
        if (open != std::string_view::npos) {
            const size_t close = token.find('}', open);
            if (close != std::string_view::npos) {
                name = token.substr(0, open);
                unit = token.substr(open + 1, close - open - 1);
            }
        }
        if (!name.empty()) found.emplace_back(name, unit);
    }
    const int room = static_cast<int>(found.size());
    if (!names.Reserve(names.GetCount() + room) || !units.Reserve(units.GetCount() + room)) return 0;
    for (const auto& [name, unit] : found) {
        names.Add(new MyString(platform::Utf8ToWide(name).c_str()));
        units.Add(new MyString(platform::Utf8ToWide(unit).c_str()));
    }
    return found.empty() ? 0 : 1;
}
