/*
 * Reads and writes the line and word format of plot settings, and supplies the translated messages
 * shown in plots. Reading works on two levels: ReadPlotLine with PlotLineWord for whole lines, and
 * ReadPlotWord for single words straight from the stream, whose results go to the strict number
 * parsers. A parser that fails to read a number returns false and leaves the output value alone,
 * so callers can keep a default.
 */
#include "plot/PlotText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "foundation/LanguageToggle.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr size_t kMaxWord = 255;
constexpr size_t kMaxSkippedLine = 1023;

// Written out by hand because the standard isspace depends on the locale and is undefined for
// negative char values, which bytes above 127 can be.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

void WritePlotLine(std::ostream& out, const std::string& text) {
    out << text << kPlotLineEnd;
    out.flush();
}

bool ReadPlotLine(std::istream& in, std::string& line, size_t maxLength) {
    line.clear();
    // A last line without a line end still counts, and so does an empty line in the middle; false
    // means that nothing was left to read.
    if (!std::getline(in, line) && line.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLength) line.resize(maxLength);
    return true;
}

// Words count from 0: in "End BasePlot" word 1 is "BasePlot". Asking past the last word gives an
// empty string, as a blank line does for word 0.
std::string PlotLineWord(const std::string& line, int n) {
    size_t i = 0;
    for (int k = 0;; ++k) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) return std::string();
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (k == n) return line.substr(start, std::min(i - start, kMaxWord));
    }
}

std::string ReadPlotWord(std::istream& in) {
    std::string word;
    int c;
    while ((c = in.peek()) != EOF && IsBlank(static_cast<char>(c))) in.get();
    while ((c = in.peek()) != EOF && !IsBlank(static_cast<char>(c))) {
        in.get();
        // An overlong word is cut to 255 characters but consumed whole, so its tail isn't taken
        // for the next word.
        if (word.size() < kMaxWord) word.push_back(static_cast<char>(c));
    }
    // Peeking again at the end of the stream sets failbit. It is cleared while eofbit stays, so a
    // missing word shows as an empty string and not as a failed stream.
    if (c == EOF) in.clear(in.rdstate() & ~std::ios::failbit);
    return word;
}

bool ParsePlotInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Rejects text without digits, trailing characters as in "12x", and values beyond int. Parsing
    // as long long lets the int range be checked before the cast.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParsePlotUnsigned(const std::string& text, unsigned int& value) {
    // strtoull accepts a minus sign and wraps the value round, so negative text is turned away
    // first.
    if (text.empty() || text[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || v > UINT_MAX) return false;
    value = static_cast<unsigned int>(v);
    return true;
}

bool ParsePlotDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* end = nullptr;
    double v = platform::StrToDouble(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return false;
    value = v;
    return true;
}

bool ReadPlotDouble(std::istream& in, double& value) { return ParsePlotDouble(ReadPlotWord(in), value); }

std::string FormatPlotDouble(double value) { return platform::FormatA("%.15g", value); }

bool ReadPlotInt(std::istream& in, int& value) { return ParsePlotInt(ReadPlotWord(in), value); }

bool ReadPlotUnsigned(std::istream& in, unsigned int& value) { return ParsePlotUnsigned(ReadPlotWord(in), value); }

bool PlotKeyLines::Next() {
    // A line marked as pending is handed out once more, without reading, before the stream moves
    // on.
    if (pending_) {
        pending_ = false;
        return true;
    }
    return ReadPlotLine(in_, line_, maxLength_);
}

bool PlotKeyLines::Count(int& n) {
    if (!Next()) return false;
    // A negative number returns false too, but n has then already been set to it.
    return ParsePlotInt(Key(), n) && n >= 0;
}

void NotePlotLinePassedOver(const std::string& line, const char* expected) {
    if (!XmlValueProblems::Active()) return;
    XmlValueProblems::NoteText(L"The line \"" + platform::Utf8ToWide(line) + L"\" of the plot settings, where \"" +
                               platform::Utf8ToWide(expected ? expected : "") + L"\" was due, was passed over");
}

int SkipToEndOfBlock(std::istream& in, const char* name) {
    std::string line;
    for (;;) {
        // A line longer than the 1023 characters a line may hold ends it.
        if (!ReadPlotLine(in, line, kMaxSkippedLine + 1) || line.size() > kMaxSkippedLine) return 0;
        std::string first = PlotLineWord(line, 0);
        if (first.empty()) return 0;
        if (first == "End" && name && PlotLineWord(line, 1) == name) return 1;
        if (in.eof()) return 0;
    }
}

std::wstring PlotMessage(const wchar_t* key, const wchar_t* english) {
    // A text of the tables shows "%%" as "%", as a format without arguments
    // would; any other '%' stands as it is, so a translation never asks the
    // formatter for an argument. The English text is shown as it stands.
    const std::wstring text = g_languageToggle.GetMessageOr(key, nullptr);
    if (text.empty()) return english ? english : L"";
    std::wstring shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        shown.push_back(text[i]);
        // Skips the second sign of a pair, so "%%%" becomes "%%": one from the pair and one
        // standing alone.
        if (text[i] == L'%' && i + 1 < text.size() && text[i + 1] == L'%') ++i;
    }
    return shown;
}
