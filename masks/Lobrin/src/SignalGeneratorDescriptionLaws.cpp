// The cam laws' velocity texts: the motion-profile generator's law fragments
// of masks/common, velocity only and without pi lines (the model language's
// pi is used), and the cam's own rows: CrankRod, the cycloidal law with the
// language's twopi and the modified sine with four_pi.

#include <cstring>
#include <span>

#include "lobrin/SignalGeneratorDescription.h"
#include "masks/MotionLawTexts.h"

namespace lobrin {
namespace {

using masks::LawTest;

constexpr const char* kCamCrankRodDeclarations[] = {"real hidden stroke;"};
constexpr LawTest kCamCrankRodChain[] = {
    {"u == 0", {nullptr, "dfu = 0;", nullptr}},
    {"u == 1", {nullptr, "dfu = 0;", nullptr}},
    {nullptr,
     {nullptr, "dfu = 0.5*sin(pi*u)*pi*(1.0-cos(pi*u)/sqrt(rod_length^2/(crank_length^2)-sin(pi*u)^2));", nullptr}},
};

constexpr LawTest kCamCycloidalChain[] = {
    {"u == 0", {nullptr, "dfu = 0;", nullptr}},
    {"u == 1", {nullptr, "dfu = 0;", nullptr}},
    {nullptr, {nullptr, "dfu = ( 1 - cos ( twopi * u ) );", nullptr}},
};

constexpr const char* kCamModSineConstants[] = {
    "four_pi = 12.56637061435917;",
    "two_pi2 = 2 * pi * pi;",
    "A = 2 * two_pi2 / ( 4 + pi );",
};
constexpr LawTest kCamModSineChain[] = {
    {"(u < 0.125)", {nullptr, "dfu = A * ( (1-cos(four_pi*u))/four_pi );", nullptr}},
    {"(u < 0.875)", {nullptr, "dfu = A * ( (3*sin( four_pi*(u-0.125)/3 ) + 1)/four_pi );", nullptr}},
    {"(u < 1)", {nullptr, "dfu = A * ( (1 - sin( four_pi*(u-0.875) ))/four_pi );", nullptr}},
    {nullptr, {nullptr, "dfu = 0;", nullptr}},
};

// A cam law as written: its form, hidden variables, constant lines (pi
// lines left out when written), its velocity chain's leading line and
// chain, and whether an empty line follows the constants.
struct CamLaw {
    masks::LawTextForm form;
    std::span<const char* const> declarations;
    std::span<const char* const> constants;
    const char* leading;
    std::span<const LawTest> chain;
};

bool CamLawOf(int code, CamLaw& law) {
    if (code == kCrankRod) {
        law = {masks::LawTextForm::CommonChain, kCamCrankRodDeclarations, {}, nullptr, kCamCrankRodChain};
        return true;
    }
    const masks::MotionLawText* shared = masks::MotionLawTextOf(SharedLawCode(code));
    if (!shared) return false;
    law = {shared->form, shared->declarations, shared->constants, shared->leading.velocity, shared->chain};
    if (code == kCycloidal) {
        law.declarations = {};
        law.constants = {};
        law.chain = kCamCycloidalChain;
    } else if (code == kModSine) {
        law.constants = kCamModSineConstants;
        law.chain = kCamModSineChain;
    }
    return true;
}

// The lines that declare or assign pi, which the model language has built in.
bool IsPiDeclaration(const char* line) { return std::strcmp(line, "real hidden pi;") == 0; }
bool IsPiConstant(const char* line) { return std::strncmp(line, "pi = ", 5) == 0; }

}  // namespace

void CSignalGeneratorDescription::AppendLawDeclarations() {
    CamLaw law;
    if (!CamLawOf(ProfileType, law)) return;
    for (const char* line : law.declarations)
        if (!IsPiDeclaration(line)) masks::AppendLawLine(ImplementationText, "  ", line);
}

void CSignalGeneratorDescription::AppendLawEquations() {
    CamLaw law;
    if (!CamLawOf(ProfileType, law)) return;
    MyString& text = ImplementationText;
    for (const char* line : law.constants)
        if (!IsPiConstant(line)) masks::AppendLawLine(text, "\t", line);
    switch (law.form) {
        case masks::LawTextForm::Ramp:
            masks::AppendLawChain(text, law.chain, masks::kLawVelocity);
            return;
        case masks::LawTextForm::CommonChain:
            masks::AppendLawChain(text, law.chain, masks::kLawVelocity);
            break;
        case masks::LawTextForm::SeparateParts:
            // The empty line stands where the law has constants, a pi line
            // alone included.
            if (!law.constants.empty()) text.AppendWide(L"\n");
            text.AppendWide(L"\t// velocity part\n");
            if (law.leading) masks::AppendLawLine(text, "\t", law.leading);
            masks::AppendLawChain(text, law.chain, masks::kLawVelocity);
            break;
    }
    text.AppendWide(L"\n");
}

}  // namespace lobrin
