// The text file under a table file: opening, lines and number scanning.
#include <cstdio>
#include <string>

#include "foundation/TableFile.h"
#include "platform/files.h"
#include "platform/format.h"

namespace {

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Longest number token looked at; longer tokens are cut there.
constexpr size_t kMaxToken = 512;
// Longest line read; a longer one makes the file an error.

// Skips white space and collects the next token (up to white space or the
// end). Returns false at the end of the stream. *start receives the stream
// position of the token's first byte.
bool NextToken(FILE* file, std::string& token, long* start) {
    int c;
    do
        c = getc_unlocked(file);
    while (c != EOF && IsSpace(c));
    if (c == EOF) return false;
    *start = std::ftell(file) - 1;
    token.assign(1, (char)c);
    while (token.size() < kMaxToken && (c = getc_unlocked(file)) != EOF && !IsSpace(c))
        token += (char)c;
    // The delimiter stays unread, as a scanf conversion leaves it.
    if (c != EOF && IsSpace(c)) ungetc(c, file);
    return true;
}

// A UTF-8 byte order mark at the start of the file (a spreadsheet's text
// begins with one) is no part of its first line: the stream is left after
// it, else at the start.
void RewindPastByteOrderMark(FILE* file) {
    std::rewind(file);
    if (getc_unlocked(file) == 0xEF && getc_unlocked(file) == 0xBB && getc_unlocked(file) == 0xBF) return;
    std::rewind(file);
}

// Positions the stream after the first `used` bytes of the token when the
// token was not read whole.
void KeepUnused(FILE* file, const std::string& token, long start, size_t used) {
    if (used < token.size() && start >= 0) std::fseek(file, start + (long)used, SEEK_SET);
}

} // namespace

TableFileReader::TableFileReader() : mode(L"rt") {}

TableFileReader::~TableFileReader() {
    TableFileReader::Close();
}

int TableFileReader::ScanDouble(double* value) {
    if (!file || !value) return 0;
    std::string token;
    long start = -1;
    if (!NextToken(file, token, &start)) return 0;
    const char* end = nullptr;
    double v = platform::StrToDouble(token.c_str(), &end);
    size_t used = (size_t)(end - token.c_str());
    KeepUnused(file, token, start, used);
    if (used == 0) return 0;
    *value = v;
    return 1;
}

int TableFileReader::ScanInt(int* value) {
    if (!file || !value) return 0;
    std::string token;
    long start = -1;
    if (!NextToken(file, token, &start)) return 0;
    size_t i = 0;
    bool negative = false;
    if (token[0] == '+' || token[0] == '-') {
        negative = token[0] == '-';
        i = 1;
    }
    size_t digitsFrom = i;
    long long v = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        v = v * 10 + (token[i] - '0');
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (i == digitsFrom) {
        KeepUnused(file, token, start, 0);
        return 0;
    }
    KeepUnused(file, token, start, i);
    if (negative) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    *value = (int)v;
    return 1;
}

int TableFileReader::ScanChar(char* value) {
    if (!file || !value) return 0;
    int c = getc_unlocked(file);
    if (c == EOF) return 0;
    *value = (char)c;
    return 1;
}

const wchar_t* TableFileReader::GetFileName() {
    return fileName.GetString();
}

void TableFileReader::SetFileName(const wchar_t* name) {
    if (name) fileName.AssignWide(name);
}

int TableFileReader::Open(const wchar_t* name) {
    Close();
    if (name) SetFileName(name);
    if (fileName.IsEmpty()) return 0;
    // Only a regular file is read (a pipe or a device may never end), as a
    // stream of bytes: lines end in LF, CR LF or a CR alone, all read alike.
    file = platform::OpenRegularFile(platform::NativePath(std::wstring_view(fileName.GetString())));
    lineTooLong = 0;
    if (file) RewindPastByteOrderMark(file);
    return file ? 1 : 0;
}

int TableFileReader::Close() {
    if (!file) return 1;
    int ok = std::fclose(file) == 0;
    file = nullptr;
    return ok ? 1 : 0;
}

int TableFileReader::IsOpen() {
    return file ? 1 : 0;
}

int TableFileReader::IsClosed() {
    return file ? 0 : 1;
}

int TableFileReader::AtEnd() {
    return (!file || std::feof(file)) ? 1 : 0;
}

int TableFileReader::Rewind() {
    if (!file) return 0;
    RewindPastByteOrderMark(file);
    lineTooLong = 0;
    return 1;
}

int TableFileReader::ReadWholeLine(std::string& line) {
    line.clear();
    if (!file || lineTooLong) return 0;
    int c = getc_unlocked(file);
    if (c == EOF) return 0;
    // A line past kMaxLine bytes is refused: the reading stops there with
    // the error, rather than going on with a cut line. A CR ends a line as
    // well (the line ends of older tools); the CRs after it and one LF belong
    // to the same line end (CR LF, and CR CR LF from CR LF written through a
    // text-mode stream).
    while (c != EOF && c != '\n') {
        if (c == '\r') {
            do
                c = getc_unlocked(file);
            while (c == '\r');
            if (c != '\n' && c != EOF) ungetc(c, file);
            return 1;
        }
        if (line.size() == kMaxLine) {
            lineTooLong = 1;
            errorText.AssignWide(
                platform::FormatW(L"A line of the table file is longer than %Iu bytes.", kMaxLine).c_str());
            line.clear();
            return 0;
        }
        line += (char)c;
        c = getc_unlocked(file);
    }
    return 1;
}

int TableFileReader::SkipLines(int n) {
    if (!file) return 0;
    for (int i = 0; i < n; ++i)
        if (!ReadWholeLine(lineBuffer)) return 0;
    return 1;
}

int TableFileReader::ReadDouble(double* value) {
    return file ? ScanDouble(value) : 0;
}

int TableFileReader::ReadInt(int* value) {
    return file ? ScanInt(value) : 0;
}

int TableFileReader::ReadChar(char* value) {
    return file ? ScanChar(value) : 0;
}

int TableFileReader::ReadDoubles(MyArray<double>& values, int n) {
    for (int i = 0; i < n; ++i) {
        double v;
        if (!ReadDouble(&v)) return 0;
        if (values.Add(v) < 0) return 0;
    }
    return 1;
}

int TableFileReader::ReadAllDoubles(MyArray<double>& values) {
    double v;
    while (ReadDouble(&v))
        if (values.Add(v) < 0) break;
    return 1;
}

int TableFileReader::ReadLine(char* buffer, int size) {
    if (!file || !buffer || size <= 0) return 0;
    if (!ReadWholeLine(lineBuffer)) return 0;
    size_t n = lineBuffer.size() < (size_t)(size - 1) ? lineBuffer.size() : (size_t)(size - 1);
    lineBuffer.copy(buffer, n);
    buffer[n] = 0;
    return 1;
}

const wchar_t* TableFileReader::GetErrorText() {
    return errorText.GetString();
}
