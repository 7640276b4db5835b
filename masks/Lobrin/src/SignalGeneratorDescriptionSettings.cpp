// The cam description's settings block (writer and reader), the read-back of
// parameter values from the type text and the change of the output kind.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "lobrin/SignalGeneratorDescription.h"
#include "masks/ParameterReadBack.h"
#include "platform/format.h"

namespace lobrin {
namespace {

using Description = CSignalGeneratorDescription;

// One keyword line of the cam block, in the writer's order; the reader looks
// a line's first word up in the same rows.
struct CamSettingsLine {
    enum class Kind { Keyword, Number, Integer };
    const wchar_t* key;
    Kind kind;
    double Description::*number = nullptr;
    int Description::*integer = nullptr;
    // Keyword lines: the keyword of a code and the number of codes.
    const wchar_t* (*keyword)(int) = nullptr;
    int codes = 0;
};

using CamKind = CamSettingsLine::Kind;

const CamSettingsLine kCamSettingsLines[] = {
    {L"MotionType", CamKind::Keyword, nullptr, &Description::MotionType, &MotionTypeKeyword, kMotionTypeCount},
    {L"Stroke", CamKind::Number, &Description::Stroke},
    {L"CrankLength", CamKind::Number, &Description::CrankLength},
    {L"StartAngle", CamKind::Number, &Description::StartAngle},
    {L"StopAngle", CamKind::Number, &Description::StopAngle},
    {L"ReturnAngle", CamKind::Number, &Description::ReturnAngle},
    {L"EndAngle", CamKind::Number, &Description::EndAngle},
    {L"CV", CamKind::Number, &Description::CV},
    {L"CA", CamKind::Number, &Description::CA},
    {L"n", CamKind::Number, &Description::n},
    {L"alpha", CamKind::Number, &Description::alpha},
    {L"BB", CamKind::Number, &Description::BB},
    {L"BM", CamKind::Number, &Description::BM},
    {L"ProfileType", CamKind::Keyword, nullptr, &Description::ProfileType, &ProfileTypeKeyword, kProfileTypeCount},
    {L"OutputIsTranslational", CamKind::Integer, nullptr, &Description::OutputIsTranslational},
};

// The longest keyword and keyword value; a longer word is cut there and so
// matches nothing.
constexpr size_t kCamWordLimit = 1023;
// The longest line in bytes, without its line feed; a longer one ends the
// reading.
constexpr size_t kCamLineLimit = 2046;

bool IsCamSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

const wchar_t* SkipCamSpace(const wchar_t* p) {
    while (*p && IsCamSpace(*p)) ++p;
    return p;
}

// The next word from p, cut to the word limit; p moves past the whole word.
std::wstring ScanCamWord(const wchar_t*& p) {
    p = SkipCamSpace(p);
    const wchar_t* start = p;
    while (*p && !IsCamSpace(*p)) ++p;
    const size_t length = static_cast<size_t>(p - start);
    return std::wstring(start, length < kCamWordLimit ? length : kCamWordLimit);
}

bool ScanCamNumber(const wchar_t* p, double& value) {
    p = SkipCamSpace(p);
    const wchar_t* end = nullptr;
    const double read = platform::StrToDouble(p, &end);
    if (end == p) return false;
    value = read;
    return true;
}

// An integer as "%d" reads one: an optional sign and a digit at least;
// values beyond int clamp.
bool ScanCamInteger(const wchar_t* p, int& value) {
    p = SkipCamSpace(p);
    const wchar_t* digits = (*p == L'+' || *p == L'-') ? p + 1 : p;
    if (*digits < L'0' || *digits > L'9') return false;
    const long long read = std::wcstoll(p, nullptr, 10);
    value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    return true;
}

// The lines of a UTF-8 text, each without its line feed (a CR stays). false
// at the end of the text and for a line over the limit.
class CamLineReader {
public:
    explicit CamLineReader(const char* text) : p_(text ? text : "") {}
    bool Next(std::string& line) {
        if (!*p_) return false;
        const char* end = std::strchr(p_, '\n');
        const size_t length = end ? static_cast<size_t>(end - p_) : std::strlen(p_);
        if (length > kCamLineLimit) return false;
        line.assign(p_, length);
        p_ = end ? end + 1 : p_ + length;
        return true;
    }

private:
    const char* p_;
};

// Model parameters of the type text and the fields they go to, each under
// its condition; "n" is handled apart (it is divided by alpha).
struct CamReadBackName {
    const wchar_t* name;
    double Description::*field;
    bool (*applies)(const Description&);
};

bool CamIsCrankRod(const Description& d) { return d.ProfileType == kCrankRod; }
bool CamHasStroke(const Description& d) { return d.ProfileType != kCrankRod; }
bool CamAlways(const Description&) { return true; }
bool CamHasReturn(const Description& d) { return d.MotionType == kContinuousPulse; }
bool CamUsesCV(const Description& d) { return d.ProfileType == kPartialTrapezoidal || d.ProfileType == kPartialCubic; }
bool CamUsesCA(const Description& d) { return d.ProfileType == kPartialCubic; }
bool CamUses13579(const Description& d) { return d.ProfileType == k13579Polynomial; }
bool CamUsesGenModSine(const Description& d) { return d.ProfileType == kGenModSineConstVelocity; }

const CamReadBackName kCamReadBackNames[] = {
    {L"crank_length", &Description::CrankLength, &CamIsCrankRod},
    {L"rod_length", &Description::Stroke, &CamIsCrankRod},
    {L"stroke", &Description::Stroke, &CamHasStroke},
    {L"start_angle", &Description::StartAngle, &CamAlways},
    {L"stop_angle", &Description::StopAngle, &CamAlways},
    {L"return_angle", &Description::ReturnAngle, &CamHasReturn},
    {L"end_angle", &Description::EndAngle, &CamHasReturn},
    {L"CV", &Description::CV, &CamUsesCV},
    {L"CA", &Description::CA, &CamUsesCA},
    {L"BB", &Description::BB, &CamUses13579},
    {L"BM", &Description::BM, &CamUses13579},
    {L"alpha", &Description::alpha, &CamUsesGenModSine},
};

}  // namespace

void CSignalGeneratorDescription::WriteSettingsBlock() {
    if (!ShowWizard) return;
    MyString line;
    ImplementationText.AppendWide(L"/*\n");
    for (const CamSettingsLine& row : kCamSettingsLines) {
        switch (row.kind) {
            case CamKind::Keyword:
                line.Format(L"%s\t%s\n", row.key, row.keyword(this->*row.integer));
                break;
            case CamKind::Number:
                line.Format(L"%s\t%.13lg\n", row.key, this->*row.number);
                break;
            case CamKind::Integer:
                line.Format(L"%s\t%d\n", row.key, this->*row.integer);
                break;
        }
        ImplementationText.Append(line);
    }
    ImplementationText.AppendWide(L"DescriptionEnd\n");
    ImplementationText.AppendWide(L"*/\n");
}

void CSignalGeneratorDescription::ReadSettingsBlock() {
    // A copy: ToUtf8's buffer is the text's own, and the fields change while
    // it is read.
    const std::string text = ImplementationText.ToUtf8();
    CamLineReader lines(text.c_str());
    std::string line;
    if (!lines.Next(line)) return;  // the comment's opening
    if (!lines.Next(line)) return;
    if (line.empty() && !lines.Next(line)) return;
    MyString wide;
    do {
        wide.AssignNarrow(line.c_str());
    } while (ReadSettingsLine(wide.Text()) && lines.Next(line));
}

int CSignalGeneratorDescription::ReadSettingsLine(const wchar_t* text) {
    const wchar_t* p = text ? text : L"";
    const std::wstring key = ScanCamWord(p);
    if (key.empty()) return 0;
    for (const CamSettingsLine& row : kCamSettingsLines) {
        if (key != row.key) continue;
        switch (row.kind) {
            case CamKind::Keyword: {
                const std::wstring word = ScanCamWord(p);
                for (int code = 0; code < row.codes; ++code) {
                    if (word == row.keyword(code)) {
                        this->*row.integer = code;
                        break;
                    }
                }
                break;
            }
            case CamKind::Number:
                ScanCamNumber(p, this->*row.number);
                break;
            case CamKind::Integer:
                ScanCamInteger(p, this->*row.integer);
                break;
        }
        return 1;
    }
    return 0;  // "DescriptionEnd" and any other keyword
}

void CSignalGeneratorDescription::ReadBackParameters() {
    for (const CamReadBackName& entry : kCamReadBackNames) {
        if (entry.applies(*this)) masks::ReadBackNumber(TypeText, entry.name, this->*entry.field);
    }
    if (ProfileType == kGenModSineConstVelocity) {
        // The model's n is the ratio times alpha; without a value for n the
        // ratio stays as it was.
        double modelN = 0.0;
        if (masks::ReadBackNumber(TypeText, L"n", modelN)) n = alpha != 0.0 ? modelN / alpha : 0.0;
    }
}

int CSignalGeneratorDescription::SetOutputIsTranslational(int translational) {
    const int previous = OutputIsTranslational;
    const int flag = translational ? 1 : 0;
    if (flag != (previous ? 1 : 0)) Stroke *= flag ? 1.0 / kStrokeDegreesPerMetre : kStrokeDegreesPerMetre;
    OutputIsTranslational = flag;
    return previous;
}

}  // namespace lobrin
