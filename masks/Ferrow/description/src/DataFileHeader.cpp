// Reading a data file's heading: the typed, delimited and plain forms.

#include "ferrow/DataFileHeader.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/StringHelpers.h"
#include "foundation/TableFile.h"
#include "masks/NarrowText.h"
#include "platform/files.h"
#include "platform/format.h"

namespace ferrow {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Whole lines of a stream, however long. Lines end as the table-file reader
// of data() ends them: at a LF or at a CR, the CRs after a CR and one LF
// belonging to the same line end (CR LF, and CR CR LF from CR LF written
// through a text-mode stream). A UTF-8 signature at the start of the file
// is passed over, as that reader does.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {
        if (file_) SkipSignature();
    }
    ~LineReader() {
        if (file_) std::fclose(file_);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool Open() const { return file_ != nullptr; }
    int Get() { return std::fgetc(file_); }
    void Rewind() {
        std::rewind(file_);
        SkipSignature();
    }
    // false at the end of the file with nothing read.
    bool Next(std::string& line) {
        line.clear();
        int c = getc_unlocked(file_);
        if (c == EOF) return false;
        while (c != EOF && c != '\n') {
            if (c == '\r') {
                do
                    c = getc_unlocked(file_);
                while (c == '\r');
                if (c != '\n' && c != EOF) ungetc(c, file_);
                break;
            }
            line.push_back(static_cast<char>(c));
            c = getc_unlocked(file_);
        }
        return true;
    }

private:
    void SkipSignature() {
        if (std::fgetc(file_) == 0xEF && std::fgetc(file_) == 0xBB && std::fgetc(file_) == 0xBF) return;
        std::rewind(file_);
    }

    std::FILE* file_;
};

std::string_view Trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// A "%lg" read at the start of a text (blanks skipped).
bool ReadNumber(std::string_view text, double& value) {
    const std::string copy(Trimmed(text));
    const char* end = nullptr;
    const double number = platform::StrToDouble(copy.c_str(), &end);
    if (end == copy.c_str()) return false;
    value = number;
    return true;
}

// A "%d" read at the start of a text; false when no digit stands there.
bool ReadCount(std::string_view text, long long& value) {
    std::string_view t = Trimmed(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t[0] < '0' || t[0] > '9') return false;
    long long n = 0;
    for (size_t i = 0; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        n = n * 10 + (t[i] - '0');
        if (n > (1LL << 40)) break;  // far beyond any count that is taken
    }
    value = negative ? -n : n;
    return true;
}

// The first number of the last non-empty line left in the stream.
void ReadEndTime(LineReader& reader, double& endTime) {
    std::string line, last;
    while (reader.Next(line))
        if (!Trimmed(line).empty()) last.swap(line);
    ReadNumber(last, endTime);
}

void AddName(MyArray<MyString*>& names, std::string_view text) {
    auto* name = new MyString;
    name->AssignNarrow(std::string(text).c_str());
    if (names.Add(name) < 0) delete name;
}

int Fail(MyArray<MyString*>& names) {
    names.DeleteAll();
    return 0;
}

int ReadDelimitedDataHeader(LineReader& reader, MyArray<MyString*>& names, double& endTime) {
    std::string raw;
    for (;;) {
        std::string_view line;
        // A heading of code page 1252 (older spreadsheets' CSV) keeps its
        // letters; one of UTF-8 reads as it is.
        do {
            if (!reader.Next(raw)) return Fail(names);
            raw = masks::LineAsUtf8(raw);
            line = Trimmed(raw);
        } while (line.empty());
        if (line.find_first_of(",;") != std::string_view::npos) {
            std::string field;
            auto addField = [&] {
                MyString name;
                name.AssignNarrow(std::string(Trimmed(field)).c_str());
                StripQuotes(name);
                auto* copy = new MyString(name);
                if (names.Add(copy) < 0) delete copy;
                field.clear();
            };
            for (char c : line) {
                if (c == ',' || c == ';') {
                    const std::string_view sofar = Trimmed(field);
                    const bool open = !sofar.empty() && sofar.front() == '"' &&
                                      (sofar.size() < 2 || sofar.back() != '"');
                    if (!open) {
                        addField();
                        continue;
                    }
                }
                field += c;
            }
            if (!Trimmed(field).empty()) addField();
            break;
        }
        if (IsNumberLine(line)) {
            int count = 0;
            size_t at = 0;
            while ((at = line.find_first_not_of(" \t,;", at)) != std::string_view::npos) {
                at = line.find_first_of(" \t,;", at);
                MyString name;
                name.Format(L"Column[%d]", ++count);
                AddName(names, name.ToUtf8());
                if (at == std::string_view::npos) break;
            }
            break;
        }
        // A title: the heading follows the first line of numbers.
        do {
            if (!reader.Next(raw)) return Fail(names);
        } while (!IsNumberLine(std::string_view(raw)));
    }
    // More columns than a table file holds cannot be read by data(): such a
    // heading is refused as a typed one of that count is.
    if (names.GetCount() > TableFile::kMaxColumns) return Fail(names);
    ReadEndTime(reader, endTime);
    return 1;
}

int ReadTypedDataHeader(LineReader& reader, MyArray<MyString*>& names, double& endTime) {
    const int type = reader.Get();
    auto delimited = [&] {
        reader.Rewind();
        return ReadDelimitedDataHeader(reader, names, endTime);
    };
    if (type != 't' && type != 'b') return delimited();
    std::string line;
    if (!reader.Next(line)) return delimited();
    if (line.empty() && !reader.Next(line)) return delimited();
    long long count = 0;
    if (!ReadCount(line, count)) return delimited();
    if (count < 0 || count > TableFile::kMaxColumns) return Fail(names);
    for (long long i = 0; i < count; ++i) {
        if (!reader.Next(line)) return Fail(names);
        line = masks::LineAsUtf8(line);
        if (!line.empty() && line[0] == '"') {
            const size_t close = line.rfind('"');
            if (close == 0) return Fail(names);
            AddName(names, std::string_view(line).substr(1, close - 1));
        } else {
            AddName(names, line);
        }
    }
    ReadEndTime(reader, endTime);
    return 1;
}

}  // namespace

int ReadDataFileHeader(const MyString& path, MyArray<MyString*>& names, double& endTime) {
    LineReader reader(platform::OpenRegularFile(platform::NativePath(std::wstring_view(path.Text()))));
    if (!reader.Open()) return 0;
    return ReadTypedDataHeader(reader, names, endTime);
}

}  // namespace ferrow
