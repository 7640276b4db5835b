// The graph plot's application defaults and its fonts.
#include <atomic>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "platform/app.h"
#include "platform/log.h"
#include "plot/GraphPlot.h"

namespace {

constexpr const wchar_t* kSection = L"GraphPlot";

// The profile returns an unsigned number. The cast back to int restores negative values such as a
// font height of -12, and colours come through with their bits unchanged.
int ProfileInt(CWinApp* app, const wchar_t* key, int fallback) {
    return static_cast<int>(app->GetProfileInt(kSection, key, fallback));
}

void SetFaceName(LOGFONTW& font, const std::wstring& name) {
    // An empty name keeps the face the font already has.
    if (name.empty()) return;
    std::wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    // wcsncpy writes no terminator when the name fills the space, so the last character is set
    // here. Longer names are cut to LF_FACESIZE - 1 characters.
    font.lfFaceName[LF_FACESIZE - 1] = 0;
}

// a x b / c rounded to the nearest integer, halves away from zero; -1 for
// c = 0 or a result outside the int range.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // The product is formed as a double, because two ints multiplied as ints could overflow.
    double q = static_cast<double>(a) * b / c;
    // Each sign needs its own rounding: 2.5 goes to 3 and -2.5 to -3, whereas floor(q + 0.5) alone
    // would turn -2.5 into -2.
    q = q >= 0 ? std::floor(q + 0.5) : std::ceil(q - 0.5);
    if (q > INT_MAX || q < INT_MIN) return -1;
    return static_cast<int>(q);
}

// The largest font height in tenths of a point that a plot makes (1000
// points); anything larger is no usable font.
constexpr long long kLargestHeight = 10000;

// Shared by all plots and threads, so the warning about a failed font is logged once in the life
// of the program.
std::atomic<bool> fontFailureLogged{false};

}  // namespace

// This covers the base part only. The graph's own defaults are read by ReadGraphDefaultSettings,
// which includes the base part.
void GraphPlot::ReadDefaultSettings() { Plot::ReadDefaultSettings(); }

// The keys and their meaning must match WriteDefaultSettings: a key spelled differently there
// would be read here as its fallback value. Without an application object only the background
// colour is applied again, and the fonts are still recreated.
void GraphPlot::ReadGraphDefaultSettings() {
    Plot::ReadDefaultSettings();
    if (CWinApp* app = AfxGetApp()) {
        grid->SetDrawGrid(ProfileInt(app, L"DrawGrid", 1));
        grid->SetGridColor(static_cast<COLORREF>(ProfileInt(app, L"GridColor", static_cast<int>(RGB(166, 202, 240)))));
        int xTicks = ProfileInt(app, L"XTicks", 10), yTicks = ProfileInt(app, L"YTicks", 10);
        int zTicks = ProfileInt(app, L"ZTicks", 10);
        grid->SetXTicks(xTicks);
        grid->SetYTicks(yTicks);
        grid->SetZTicks(zTicks);
        SetPlotBGColor(static_cast<COLORREF>(ProfileInt(app, L"PlotBGColor", static_cast<int>(GetSysColor(COLOR_WINDOW)))));
        SetXLinear(ProfileInt(app, L"XLinear", 1));
        SetYLinear(ProfileInt(app, L"YLinear", 1));
        SetZLinear(ProfileInt(app, L"ZLinear", 1));
        showTitle = ProfileInt(app, L"ShowPlotTitle", 1);
        titleColor = static_cast<COLORREF>(ProfileInt(app, L"TitleColor", 0));
        labelColor = static_cast<COLORREF>(ProfileInt(app, L"LabelColor", 0));
        valuesColor = static_cast<COLORREF>(ProfileInt(app, L"ValuesColor", 0));
        showXValues = ProfileInt(app, L"ShowXValues", 1);
        titlePosition = ProfileInt(app, L"TitlePosition", 1);
        grid->SetUse3DLook(ProfileInt(app, L"Use3DLook", 0));
        useLegenda = ProfileInt(app, L"UseLegenda", 1);
        // The legend follows useLegenda, so it is updated after the flag has been read.
        UpdateLegenda();
        // The profile has no key for the shared Y axis, so the present value is put through its
        // setter again.
        SetSharedYAxis(sharedYAxis);
    } else {
        SetPlotBGColor(plotBGColor);
    }
    ReadFontDefaultSettings();
}

void GraphPlot::ReadFontDefaultSettings() {
    // This comes before the test for an application, so the fonts are marked as not prepared in
    // either case. Only the descriptions are filled below; the fonts themselves are made later by
    // PrepareFonts.
    RecreateFonts();
    CWinApp* app = AfxGetApp();
    if (!app) return;
    struct Font {
        LOGFONTW* font;
        const wchar_t* prefix;
        int height;
    } fonts[] = {{&titleLogFont, L"title", 12}, {&valuesLogFont, L"values", 10}, {&labelLogFont, L"label", 12}};
    for (const Font& f : fonts) {
        // The keys are the prefix and the field's name joined, for example titleHeight.
        std::wstring p(f.prefix);
        f.font->lfHeight = ProfileInt(app, (p + L"Height").c_str(), f.height);
        f.font->lfPitchAndFamily = static_cast<BYTE>(ProfileInt(app, (p + L"PitchFamily").c_str(), 34));
        f.font->lfWeight = ProfileInt(app, (p + L"Weight").c_str(), FW_NORMAL);
        f.font->lfItalic = static_cast<BYTE>(ProfileInt(app, (p + L"Italic").c_str(), 0));
        f.font->lfUnderline = static_cast<BYTE>(ProfileInt(app, (p + L"Underline").c_str(), 0));
        f.font->lfStrikeOut = static_cast<BYTE>(ProfileInt(app, (p + L"StrikeOut").c_str(), 0));
        f.font->lfQuality = 2;
        SetFaceName(*f.font, app->GetProfileString(kSection, (p + L"FontName").c_str(), L"Arial"));
    }
    // This has to follow the loop, since it copies the label font's finished description and then
    // turns it upright.
    verticalLabelLogFont = labelLogFont;
    verticalLabelLogFont.lfEscapement = verticalLabelLogFont.lfOrientation = 900;
    UpdateLegenda();
}

// The fonts' quality and angles are not saved, because the reader sets them itself.
void GraphPlot::WriteDefaultSettings() {
    Plot::WriteDefaultSettings();
    CWinApp* app = AfxGetApp();
    if (!app) return;
    auto put = [&](const wchar_t* key, int value) { app->WriteProfileInt(kSection, key, value); };
    put(L"DrawGrid", grid->GetDrawGrid());
    put(L"GridColor", static_cast<int>(grid->GetGridColor()));
    put(L"XTicks", grid->GetXTicks());
    put(L"YTicks", grid->GetYTicks());
    put(L"ZTicks", grid->GetZTicks());
    put(L"PlotBGColor", static_cast<int>(plotBGColor));
    put(L"XLinear", GetXLinear());
    put(L"YLinear", GetYLinear());
    put(L"ZLinear", GetZLinear());
    put(L"ShowPlotTitle", showTitle);
    put(L"TitleColor", static_cast<int>(titleColor));
    put(L"LabelColor", static_cast<int>(labelColor));
    put(L"ValuesColor", static_cast<int>(valuesColor));
    put(L"ShowXValues", showXValues);
    put(L"TitlePosition", titlePosition);
    put(L"Use3DLook", grid->GetUse3DLook());
    put(L"UseLegenda", useLegenda);
    struct Font {
        const LOGFONTW* font;
        const wchar_t* prefix;
    } fonts[] = {{&titleLogFont, L"title"}, {&valuesLogFont, L"values"}, {&labelLogFont, L"label"}};
    for (const Font& f : fonts) {
        std::wstring p(f.prefix);
        put((p + L"Height").c_str(), f.font->lfHeight);
        put((p + L"PitchFamily").c_str(), f.font->lfPitchAndFamily);
        app->WriteProfileString(kSection, (p + L"FontName").c_str(), f.font->lfFaceName);
        put((p + L"Weight").c_str(), f.font->lfWeight);
        put((p + L"Italic").c_str(), f.font->lfItalic);
        put((p + L"Underline").c_str(), f.font->lfUnderline);
        put((p + L"StrikeOut").c_str(), f.font->lfStrikeOut);
    }
}

// PrepareFonts creates each font in an object that has none yet, so the old objects are replaced
// and not reused. Pointers to the old fonts are invalid afterwards. Call this after any change to
// a font description, as PrepareFonts does nothing while fontsPrepared is set.
void GraphPlot::RecreateFonts() {
    for (CFont** font : {&labelFont, &verticalLabelFont, &titleFont, &valuesFont}) {
        delete *font;
        *font = new CFont();
    }
    fontsPrepared = 0;
}

// Returns 1 if a font was made from the description. 0 means either that an argument was missing
// and the font is untouched, or that it now holds the default GUI font and can still be drawn
// with.
int GraphPlot::CreateScaledFont(CDC* dc, CDC* referenceDC, CFont* font, LOGFONTW* description, double scale,
                                int vertical) {
    if (!dc && !referenceDC) return 0;
    if (!font || !description) return 0;
    CDC* reference = referenceDC ? referenceDC : dc;
    LONG stored = description->lfHeight;
    double tenths = scale * 10.0;
    // A scale outside the int range, or one that is not a number, becomes INT_MIN. Any point size
    // other than 0 times that is beyond the largest height, so no font is tried.
    long long multiplier = tenths >= INT_MIN && tenths <= INT_MAX ? static_cast<long long>(tenths) : INT_MIN;
    // The stored height is turned into whole points and then into scaled tenths of a point. At 96
    // pixels per inch, -16 gives 16 * 72 / 96 = 12 points, and a scale of 1 makes that 120. The
    // multiplier is a whole number, so a scale of 1.25 counts as 12 and gives 144.
    long long height = static_cast<long long>(MulDiv(-stored, 72, reference->GetDeviceCaps(LOGPIXELSY))) * multiplier;
    if (vertical) description->lfEscapement = description->lfOrientation = 900;
    BOOL made = FALSE;
    if (height >= -kLargestHeight && height <= kLargestHeight) {
        description->lfHeight = static_cast<LONG>(height);
        made = font->CreatePointFontIndirect(description, dc ? dc : reference);
        if (!made) {
            // The second attempt leaves the face to the system, which picks one by the other
            // attributes, and uses the screen instead of the given device.
            description->lfFaceName[0] = 0;
            made = font->CreatePointFontIndirect(description, nullptr);
        }
    }
    // The scaled height was only lent to the description. Without this step the next call would
    // scale an already scaled height, and the settings would save it.
    description->lfHeight = stored;
    if (made) return 1;
    // Fonts are made while drawing, on model and worker threads, where
    // nobody may be asked: the plot draws with the default GUI font.
    font->DeleteObject();
    font->CreateStockObject(DEFAULT_GUI_FONT);
    // The exchange returns the earlier value, so even if two threads fail together only one of
    // them logs.
    if (!fontFailureLogged.exchange(true))
        platform::Log(platform::LogLevel::Warning, L"Failed to create a good font; the default GUI font is used");
    return 0;
}

// Makes the fonts once and then returns at once until RecreateFonts clears the flag, so a new
// scale or device has no effect before that. With no device at all the flag stays clear and a
// later call can try again.
void GraphPlot::PrepareFonts(CDC* dc, CDC* referenceDC) {
    if (fontsPrepared) return;
    CDC* reference = referenceDC ? referenceDC : dc;
    if (!reference) return;
    // The results are not checked, because a font that could not be made has been given the
    // default GUI font.
    CreateScaledFont(dc, referenceDC, labelFont, &labelLogFont, fontScale, 0);
    CreateScaledFont(dc, referenceDC, verticalLabelFont, &verticalLabelLogFont, fontScale, 1);
    CreateScaledFont(dc, referenceDC, titleFont, &titleLogFont, fontScale, 0);
    CreateScaledFont(dc, referenceDC, valuesFont, &valuesLogFont, fontScale, 0);
    if (legenda) legenda->PrepareFont(dc, referenceDC);
    CDC* target = dc ? dc : reference;
    int rx = reference->GetDeviceCaps(LOGPIXELSX), ry = reference->GetDeviceCaps(LOGPIXELSY);
    // The ratio of the drawing device's resolution to the reference's: 600 against 96 gives 6.25,
    // and a single device gives 1. A reference that reports no resolution also counts as 1, which
    // avoids a division by zero.
    pixelScaleX = rx > 0 ? static_cast<double>(target->GetDeviceCaps(LOGPIXELSX)) / rx : 1.0;
    pixelScaleY = ry > 0 ? static_cast<double>(target->GetDeviceCaps(LOGPIXELSY)) / ry : 1.0;
    if (grid) grid->SetScale(pixelScaleX * lineScale, lineScale * pixelScaleY);
    fontsPrepared = 1;
}
