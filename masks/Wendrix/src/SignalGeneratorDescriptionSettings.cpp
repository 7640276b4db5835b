// The description's settings block (writer and reader) and the read-back of
// parameter values from the type text.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "masks/ParameterReadBack.h"
#include "platform/format.h"
#include "wendrix/SignalGeneratorDescription.h"

namespace wendrix {
namespace {

using Description = CSignalGeneratorDescription;

// One keyword line of the block: the writer walks the rows in order and the
// reader looks a line's first word up in them.
struct SettingsLine {
    enum class Kind { Keyword, Number, Integer };
    const char* key;
    Kind kind;
    double Description::*number = nullptr;
    int Description::*integer = nullptr;
    // Keyword lines: the keyword of a code ("Unknown" outside the table) and
    // the number of codes.
    const wchar_t* (*keyword)(int) = nullptr;
    int codes = 0;
    // Another key read into the same field.
    const char* alias = nullptr;
    // The line holds the value divided by alpha.
    bool perAlpha = false;
};

using K = SettingsLine::Kind;

const SettingsLine kSettingsLines[] = {
    {"MotionType", K::Keyword, nullptr, &Description::MotionType, &MotionTypeKeyword, kMotionTypeCount},
    {"Stroke", K::Number, &Description::Stroke, nullptr, nullptr, 0, "Amplitude"},
    {"StartTime", K::Number, &Description::StartTime},
    {"StopTime", K::Number, &Description::StopTime},
    {"ReturnTime", K::Number, &Description::ReturnTime},
    {"EndTime", K::Number, &Description::EndTime},
    {"Period", K::Number, &Description::Period},
    {"CV", K::Number, &Description::CV},
    {"CA", K::Number, &Description::CA},
    {"n", K::Number, &Description::n, nullptr, nullptr, 0, nullptr, true},
    {"alpha", K::Number, &Description::alpha},
    {"BB", K::Number, &Description::BB},
    {"BM", K::Number, &Description::BM},
    {"ProfileType", K::Keyword, nullptr, &Description::ProfileType, &ProfileTypeKeyword, kProfileTypeCount},
    {"DoOutputPosition", K::Integer, nullptr, &Description::DoOutputPosition},
    {"DoOutputVelocity", K::Integer, nullptr, &Description::DoOutputVelocity},
    {"DoOutputAcceleration", K::Integer, nullptr, &Description::DoOutputAcceleration},
    {"InputChoice", K::Integer, nullptr, &Description::InputChoice},
    {"GenerateEvents", K::Integer, nullptr, &Description::GenerateEvents},
};

// The longest first word and keyword value a line is read with; a longer
// word is no key.
constexpr size_t kWordLimit = 1023;
// The characters of a line that are seen; the rest of a longer line is
// dropped.
constexpr size_t kLineLimit = 2047;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

const char* SkipSpace(const char* p) {
    while (IsSpace(*p)) ++p;
    return p;
}

// The next word from p (after white space) into word; p moves past it.
// false when there is none or it is longer than the limit.
bool ScanWord(const char*& p, std::string& word) {
    p = SkipSpace(p);
    const char* start = p;
    while (*p && !IsSpace(*p)) ++p;
    word.assign(start, p);
    return !word.empty() && word.size() <= kWordLimit;
}

bool ScanNumber(const char* p, double& value) {
    const char* end = nullptr;
    const double read = platform::StrToDouble(SkipSpace(p), &end);
    if (end == SkipSpace(p)) return false;
    value = read;
    return true;
}

// An integer as "%d" reads one: an optional sign and at least one digit;
// values beyond int clamp.
bool ScanInteger(const char* p, int& value) {
    p = SkipSpace(p);
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (*digits < '0' || *digits > '9') return false;
    const long long read = std::strtoll(p, nullptr, 10);
    value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    return true;
}

// A narrow word against an ASCII keyword, exactly.
bool EqualsKeyword(const std::string& word, const wchar_t* keyword) {
    size_t i = 0;
    for (; i < word.size() && keyword[i]; ++i)
        if (static_cast<unsigned char>(word[i]) != keyword[i]) return false;
    return i == word.size() && !keyword[i];
}

const SettingsLine* FindLine(const std::string& key) {
    for (const SettingsLine& line : kSettingsLines) {
        if (key == line.key || (line.alias && key == line.alias)) return &line;
    }
    return nullptr;
}

// The lines of a narrow text, each without its line end (a CR before the LF
// goes too) and cut to the characters a line is read with; after the end of
// the text every line is empty.
class LineReader {
public:
    explicit LineReader(const char* text) : p_(text ? text : "") {}
    const std::string& Next() {
        const char* end = std::strchr(p_, '\n');
        const size_t length = end ? static_cast<size_t>(end - p_) : std::strlen(p_);
        line_.assign(p_, length < kLineLimit ? length : kLineLimit);
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        p_ = end ? end + 1 : p_ + length;
        return line_;
    }

private:
    const char* p_;
    std::string line_;
};

// Model parameters that the type text carries and the fields they go to,
// each under its condition on the motion type and law.
struct ReadBackName {
    const wchar_t* name;
    double Description::*field;
    bool (*applies)(const Description&);
};

bool Always(const Description&) { return true; }
bool HasReturn(const Description& d) { return d.MotionType == kPulse || d.MotionType == kContinuousPulse; }
bool HasPeriod(const Description& d) {
    return d.MotionType == kIntermittentStep || d.MotionType == kContinuousPulse;
}
bool UsesCV(const Description& d) { return d.ProfileType == kPartialTrapezoidal || d.ProfileType == kPartialCubic; }
bool UsesCA(const Description& d) { return d.ProfileType == kPartialCubic; }
bool UsesGenModSine(const Description& d) { return d.ProfileType == kGenModSineConstVelocity; }
bool Uses13579(const Description& d) { return d.ProfileType == k13579Polynomial; }

const ReadBackName kReadBackNames[] = {
    {L"stroke", &Description::Stroke, &Always},
    {L"start_time", &Description::StartTime, &Always},
    {L"stop_time", &Description::StopTime, &Always},
    {L"return_time", &Description::ReturnTime, &HasReturn},
    {L"end_time", &Description::EndTime, &HasReturn},
    {L"period", &Description::Period, &HasPeriod},
    {L"CV", &Description::CV, &UsesCV},
    {L"CA", &Description::CA, &UsesCA},
    {L"n", &Description::n, &UsesGenModSine},
    {L"alpha", &Description::alpha, &UsesGenModSine},
    {L"BB", &Description::BB, &Uses13579},
    {L"BM", &Description::BM, &Uses13579},
};

}  // namespace

void CSignalGeneratorDescription::WriteSettingsBlock() {
    if (!ShowWizard) return;
    MyString line;
    ImplementationText.AppendWide(L"/*\n");
    for (const SettingsLine& row : kSettingsLines) {
        switch (row.kind) {
            case K::Keyword:
                line.Format(L"%S\t%s\n", row.key, row.keyword(this->*row.integer));
                break;
            case K::Number:
                line.Format(L"%S\t%.13lg\n", row.key, row.perAlpha ? this->*row.number / alpha : this->*row.number);
                break;
            case K::Integer:
                line.Format(L"%S\t%d\n", row.key, this->*row.integer);
                break;
        }
        ImplementationText.Append(line);
    }
    ImplementationText.AppendWide(L"DescriptionEnd\n");
    ImplementationText.AppendWide(L"*/\n");
}

void CSignalGeneratorDescription::ReadSettingsBlock() {
    nRead_ = false;
    LineReader lines(ImplementationText.ToUtf8());
    lines.Next();  // the comment's opening
    std::string line = lines.Next();
    if (line.empty()) line = lines.Next();
    while (ReadSettingsLine(line.c_str())) line = lines.Next();
    // The block holds n / alpha: only a value read from it is multiplied
    // back, so a text without a block leaves n as it was.
    if (nRead_) n *= alpha;
    nRead_ = false;
}

int CSignalGeneratorDescription::ReadSettingsLine(const char* text) {
    const char* p = text ? text : "";
    std::string key;
    if (!ScanWord(p, key)) return 0;
    const SettingsLine* row = FindLine(key);
    if (!row) return 0;
    switch (row->kind) {
        case K::Keyword: {
            std::string word;
            if (!ScanWord(p, word)) break;
            for (int code = 0; code < row->codes; ++code) {
                if (EqualsKeyword(word, row->keyword(code))) {
                    this->*row->integer = code;
                    break;
                }
            }
            break;
        }
        case K::Number:
            if (ScanNumber(p, this->*row->number) && row->perAlpha) nRead_ = true;
            break;
        case K::Integer:
            ScanInteger(p, this->*row->integer);
            break;
    }
    return 1;
}

void CSignalGeneratorDescription::ReadBackParameters() {
    for (const ReadBackName& entry : kReadBackNames) {
        if (entry.applies(*this)) masks::ReadBackNumber(TypeText, entry.name, this->*entry.field);
    }
}

}  // namespace wendrix
