// The current font of the host's editors: the system's fonts loaded and
// checked against the installed families, the host's own font, the font
// colour and the system colours.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/winapi.h"
#include "support/FontExports.h"
#include "support/SupportFrame.h"

namespace {

// The font state is the host thread's; nothing here locks.
struct FontState {
    LOGFONTW current{};
    int color = 0;
    std::wstring faceBuffer;
};

FontState& Fonts() {
    static FontState state;
    return state;
}

// The installed families, null until they are listed. The release step
// deletes the list; it also runs as the library unloads, after the other
// statics are gone, so the list is a plain pointer.
std::vector<std::wstring>* g_installedFamilies = nullptr;

void ReleaseFontList() {
    delete g_installedFamilies;
    g_installedFamilies = nullptr;
}

const bool g_fontsReleaseRegistered = [] {
    RegisterSupportReleaseStep(SupportReleaseStep::ImagesAndFonts, &ReleaseFontList);
    return true;
}();

constexpr const wchar_t* kPreferredFaces[] = {L"Tahoma", L"Verdana",         L"Arial", L"MS Sans Serif",
                                              L"Times New Roman", L"Times", L"Courier New", L"Courier"};

// The screen's vertical pixels per logical inch.
int ScreenPixelsPerInch() {
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const int dpi = screen.GetDeviceCaps(LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

int CollectFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    auto* names = reinterpret_cast<std::vector<std::wstring>*>(data);
    names->emplace_back(font->lfFaceName, wcsnlen(font->lfFaceName, LF_FACESIZE));
    return 1;
}

void ListInstalledFamilies() {
    if (g_installedFamilies) return;
    auto* families = new std::vector<std::wstring>;
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    HWND desktop = GetDesktopWindow();
    HDC dc = desktop ? GetDC(desktop) : nullptr;
    EnumFontFamiliesExW(dc, &all, &CollectFontFamily, reinterpret_cast<LPARAM>(families), 0);
    if (dc) ReleaseDC(desktop, dc);
    g_installedFamilies = families;
}

bool IsInstalled(const wchar_t* face) {
    const std::wstring name(face, wcsnlen(face, LF_FACESIZE));
    if (!g_installedFamilies) return false;
    for (const std::wstring& family : *g_installedFamilies)
        if (platform::EqualsNoCase(family, name)) return true;
    return false;
}

LOGFONTW DefaultFont() {
    LOGFONTW lf{};
    lf.lfHeight = -10;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const wchar_t* face = L"Arial";
    for (const wchar_t* preferred : kPreferredFaces) {
        if (IsInstalled(preferred)) {
            face = preferred;
            break;
        }
    }
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Whether a font can be made of the record (the font is deleted again).
bool CanCreate(const LOGFONTW& font) {
    HFONT made = CreateFontIndirectW(&font);
    if (!made) return false;
    DeleteObject(made);
    return true;
}

bool ValidateFont() {
    LOGFONTW& current = Fonts().current;
    if (current.lfCharSet > SYMBOL_CHARSET && current.lfCharSet != OEM_CHARSET) current.lfCharSet = ANSI_CHARSET;
    HFONT made = CreateFontIndirectW(&current);
    if (!made) {
        current = DefaultFont();
        made = CreateFontIndirectW(&current);
        if (!made) return false;
    }
    LOGFONTW back{};
    if (GetObjectW(made, sizeof back, &back) == static_cast<int>(sizeof back)) current = back;
    DeleteObject(made);
    if (IsInstalled(current.lfFaceName)) return true;
    current = DefaultFont();
    return CanCreate(current);
}

// Loads a font of the system into the current font and checks it; its face
// name, or null.
const wchar_t* LoadSystemFont(bool (*query)(LOGFONTW* font)) {
    FontState& state = Fonts();
    LOGFONTW font{};
    const bool queried = query(&font);
    if (queried) state.current = font;
    ListInstalledFamilies();
    if (!queried || !ValidateFont()) return nullptr;
    state.faceBuffer.assign(state.current.lfFaceName, wcsnlen(state.current.lfFaceName, LF_FACESIZE));
    return state.faceBuffer.c_str();
}

// The non-client metrics in the form without the padded border.
bool NonClientMetrics(NONCLIENTMETRICSW* metrics) {
    *metrics = NONCLIENTMETRICSW{};
    metrics->cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics->cbSize, metrics, 0) != FALSE;
}

template <LOGFONTW NONCLIENTMETRICSW::*field>
bool NonClientFont(LOGFONTW* font) {
    NONCLIENTMETRICSW metrics;
    if (!NonClientMetrics(&metrics)) return false;
    *font = metrics.*field;
    return true;
}

template <int stock>
bool StockFont(LOGFONTW* font) {
    return GetObjectW(GetStockObject(stock), sizeof *font, font) == static_cast<int>(sizeof *font);
}

bool IconTitleFont(LOGFONTW* font) {
    return SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof *font, font, 0) != FALSE;
}

// size x numerator / denominator rounded to the nearest integer, halves away
// from zero.
int MultiplyDivide(int value, int numerator, int denominator) {
    const int64_t product = static_cast<int64_t>(value) * numerator;
    const int64_t half = denominator / 2;
    const int64_t q = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(q);
}

}  // namespace

LOGFONTW& SupportCurrentFont() { return Fonts().current; }

bool SupportValidateCurrentFont() {
    ListInstalledFamilies();
    return ValidateFont();
}

int& SupportFontColor() { return Fonts().color; }

int SupportFontPoints(int height) {
    double p = static_cast<double>(height) * 72.0 / ScreenPixelsPerInch();
    p = p < 0 ? -p : p * 0.733;
    return static_cast<int>(std::floor(p + 0.5));
}

const wchar_t* CaptionFontName() { return LoadSystemFont(&NonClientFont<&NONCLIENTMETRICSW::lfCaptionFont>); }
const wchar_t* SmallCaptionFontName() { return LoadSystemFont(&NonClientFont<&NONCLIENTMETRICSW::lfSmCaptionFont>); }
const wchar_t* MenuFontName() { return LoadSystemFont(&NonClientFont<&NONCLIENTMETRICSW::lfMenuFont>); }
const wchar_t* StatusFontName() { return LoadSystemFont(&NonClientFont<&NONCLIENTMETRICSW::lfStatusFont>); }
const wchar_t* MessageFontName() { return LoadSystemFont(&NonClientFont<&NONCLIENTMETRICSW::lfMessageFont>); }
const wchar_t* GUIFontName() { return LoadSystemFont(&StockFont<DEFAULT_GUI_FONT>); }
const wchar_t* SystemFontName() { return LoadSystemFont(&StockFont<SYSTEM_FONT>); }
const wchar_t* IconFontName() { return LoadSystemFont(&IconTitleFont); }

const wchar_t* GetFontName() {
    const LOGFONTW& current = Fonts().current;
    MyString& text = SupportResultText();
    text = MyString(std::wstring(current.lfFaceName, wcsnlen(current.lfFaceName, LF_FACESIZE)).c_str());
    return text.GetString();
}

int FontSize() { return SupportFontPoints(Fonts().current.lfHeight); }

int GetFontSize() { return FontSize(); }

int FontSizeOrg() { return Fonts().current.lfHeight; }

int GetFontAttributes() {
    const LOGFONTW& f = Fonts().current;
    int bits = 0;
    if (f.lfWeight > FW_NORMAL) bits |= 1;
    if (f.lfItalic) bits |= 2;
    if (f.lfUnderline) bits |= 4;
    if (f.lfStrikeOut) bits |= 8;
    if (f.lfCharSet == SYMBOL_CHARSET) bits |= 16;
    if (f.lfCharSet == OEM_CHARSET) bits |= 32;
    if (f.lfPitchAndFamily) bits |= 64;
    return bits;
}

void SetFont(const wchar_t* face, int size, int bold, int underline, int italic, int strikeOut, const wchar_t* script) {
    LOGFONTW f{};
    if (face) std::wcsncpy(f.lfFaceName, face, LF_FACESIZE - 1);
    f.lfHeight = -MultiplyDivide(size, ScreenPixelsPerInch(), 72);
    f.lfPitchAndFamily = VARIABLE_PITCH;
    f.lfWeight = bold > 0 ? FW_BOLD : FW_NORMAL;
    f.lfItalic = italic > 0 ? 1 : 0;
    f.lfUnderline = underline > 0 ? 1 : 0;
    f.lfStrikeOut = strikeOut > 0 ? 1 : 0;
    f.lfCharSet = ANSI_CHARSET;
    if (script) {
        const std::wstring s = script;
        if (s == L"oem") f.lfCharSet = OEM_CHARSET;
        if (s == L"symbol") f.lfCharSet = SYMBOL_CHARSET;
    }
    const std::wstring name(f.lfFaceName);
    if (name.size() >= 6 && platform::EqualsNoCase(name.substr(0, 6), L"symbol")) f.lfCharSet = SYMBOL_CHARSET;
    Fonts().current = f;
}

int SetFontColor(int color) {
    Fonts().color = color;
    return color;
}

int GetFontColor() { return Fonts().color; }

HGDIOBJ GetSystemFont() { return GetStockObject(SYSTEM_FONT); }

int MenuHeight() { return static_cast<int>((static_cast<DWORD>(GetDialogBaseUnits()) >> 16) & 0xFFFF); }

COLORREF ToolTipBackground() { return GetSysColor(COLOR_INFOBK); }
COLORREF ToolTipForeground() { return GetSysColor(COLOR_INFOTEXT); }
COLORREF GetColorButtonFace() { return GetSysColor(COLOR_BTNFACE); }
COLORREF GetColorButtonHighlight() { return GetSysColor(COLOR_BTNHIGHLIGHT); }
COLORREF GetColorButtonShadow() { return GetSysColor(COLOR_BTNSHADOW); }
