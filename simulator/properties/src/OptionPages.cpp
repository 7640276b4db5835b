// The editor, plots and scripting interface option pages.

#include "properties/OptionPages.h"

#include <cmath>
#include <cwchar>
#include <memory>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "model/ScriptingConfiguration.h"
#include "platform/commctrl.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

constexpr const wchar_t* kEditorOptionsSection = L"tools\\graph editor";
constexpr const wchar_t* kOptionsHelp = L"Editor/Using_Models/Options.htm";
constexpr int kOptionsHelpKind = 6;

// a x b / c rounded half away from zero, as the system's MulDiv.
LONG MulDivRounded(LONG a, LONG b, LONG c) {
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c < 0 ? -c : c) / 2;
    const long long rounded = (product >= 0) == (c > 0) ? (std::llabs(product) + half) / std::llabs(c)
                                                         : -((std::llabs(product) + half) / std::llabs(c));
    return static_cast<LONG>(rounded);
}

int ScreenPixelsPerInch() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

void ShowFontFailure(const wchar_t* text) { ::MessageBox(nullptr, text, L"", MB_OK); }

// A font made from the record; when that fails, with an empty face. The
// record is read back from the font made; false when none could be made.
bool MakeAndReadBack(LOGFONTW& font) {
    HFONT made = ::CreateFontIndirectW(&font);
    if (!made) {
        font.lfFaceName[0] = 0;
        made = ::CreateFontIndirectW(&font);
    }
    if (!made) return false;
    ::GetObjectW(made, sizeof(LOGFONTW), &font);
    ::DeleteObject(made);
    return true;
}

// ---- The editor page's binding ----

const SettingsPageRow kEditorOptionRows[] = {
    {.key = L"figurefontsize", .kind = PageControl::Held, .initial = 160, .profileSection = kEditorOptionsSection,
     .profileEntry = L"figurefontsize", .profileScale = 10, .restores = true},
    {.key = L"figurefontname", .kind = PageControl::Text, .profileSection = kEditorOptionsSection,
     .profileEntry = L"figurefontname", .initialText = L"Arial", .restores = true},
    {.key = L"fontsize", .kind = PageControl::Held, .initial = 120, .profileSection = kEditorOptionsSection,
     .profileEntry = L"fontsize", .profileScale = 10, .restores = true},
    {.key = L"fontname", .kind = PageControl::Text, .profileSection = kEditorOptionsSection, .profileEntry = L"fontname",
     .initialText = L"Courier New", .restores = true},
    {.key = L"emphasizeSize", .control = CGraphEditorPropertyPage::kEmphasizeSize, .kind = PageControl::IntegerEdit,
     .lower = 0, .upper = 2147483646, .initial = 65536, .profileSection = kEditorOptionsSection,
     .profileEntry = L"emphasizeSize", .restores = true},
    {.key = L"gradientFill", .control = CGraphEditorPropertyPage::kGradientFill, .kind = PageControl::Check,
     .initial = 1, .profileSection = kEditorOptionsSection, .profileEntry = L"gradientFill", .restores = true},
    // The font texts shown beside the buttons.
    {.key = L"graphFontText", .control = CGraphEditorPropertyPage::kGraphFontText, .kind = PageControl::Text,
     .initialText = L"Arial"},
    {.key = L"equationFontText", .control = CGraphEditorPropertyPage::kEquationFontText, .kind = PageControl::Text,
     .initialText = L"Courier New"},
};
const SettingsPageLayout kEditorOptionLayout{.dialog = CGraphEditorPropertyPage::IDD,
                                       .rows = kEditorOptionRows,
                                       .rowCount = std::size(kEditorOptionRows),
                                       .helpButton = CGraphEditorPropertyPage::kHelp,
                                       .helpTopic = kOptionsHelp,
                                       .helpKind = kOptionsHelpKind};

// ---- The plots page's binding ----

const SettingsPageRow kPlotsOptionRows[] = {
    {.key = L"CurveLineThickness", .control = CPlotPropertiesPage::kLineThickness,
     .spin = CPlotPropertiesPage::kLineThicknessSpin, .kind = PageControl::IntegerEdit, .lower = 1, .upper = 50,
     .spinLower = 1, .spinUpper = 50, .spinSetsBuddy = true, .initial = 1, .profileSection = L"GraphPlot",
     .profileEntry = L"CurveLineThickness", .restores = true},
    {.key = L"InvertMouseMovement", .control = CPlotPropertiesPage::kInvertMouse, .kind = PageControl::Check,
     .initial = 0, .profileSection = L"GLPlot", .profileEntry = L"InvertMouseMovement"},
};
const SettingsPageLayout kPlotsOptionLayout{.dialog = CPlotPropertiesPage::IDD,
                                      .rows = kPlotsOptionRows,
                                      .rowCount = std::size(kPlotsOptionRows),
                                      .helpButton = CPlotPropertiesPage::kHelp,
                                      .helpTopic = kOptionsHelp,
                                      .helpKind = kOptionsHelpKind};

// ---- The scripting interface page's binding ----

#define XRL_PROTOCOLS L"tools.general.xmlrpcOptions.xrlServer.protocols."
using InterfacePage = CInterfacePropertiesPage;

// An absent switch shows what the server does without it: HTTP and TCP on,
// serial off, every transport local only.
const SettingsPageRow kInterfaceOptionRows[] = {
    {.key = L"http.enabled", .control = InterfacePage::kHttpEnabled, .kind = PageControl::Check, .initial = 1,
     .configKey = XRL_PROTOCOLS L"http.enabled"},
    {.key = L"http.localhostOnly", .control = InterfacePage::kHttpLocalOnly, .kind = PageControl::Check, .initial = 1,
     .enabledBy = L"http.enabled", .configKey = XRL_PROTOCOLS L"http.localhostOnly"},
    {.key = L"http.port", .control = InterfacePage::kHttpPort, .kind = PageControl::IntegerEdit, .lower = 0,
     .upper = 65535, .initial = 5580, .enabledBy = L"http.enabled", .label = 3125,
     .configKey = XRL_PROTOCOLS L"http.port"},
    {.key = L"http.maxConnections", .control = InterfacePage::kHttpConnections, .kind = PageControl::IntegerEdit,
     .lower = 1, .upper = 1024, .initial = 8, .enabledBy = L"http.enabled", .label = 3126,
     .configKey = XRL_PROTOCOLS L"http.maxConnections"},
    {.key = L"tcp.enabled", .control = InterfacePage::kTcpEnabled, .kind = PageControl::Check, .initial = 1,
     .configKey = XRL_PROTOCOLS L"tcp.enabled"},
    {.key = L"tcp.localhostOnly", .control = InterfacePage::kTcpLocalOnly, .kind = PageControl::Check, .initial = 1,
     .enabledBy = L"tcp.enabled", .configKey = XRL_PROTOCOLS L"tcp.localhostOnly"},
    {.key = L"tcp.port", .control = InterfacePage::kTcpPort, .kind = PageControl::IntegerEdit, .lower = 0,
     .upper = 65535, .initial = 5520, .enabledBy = L"tcp.enabled", .label = 3130,
     .configKey = XRL_PROTOCOLS L"tcp.port"},
    {.key = L"tcp.maxConnections", .control = InterfacePage::kTcpConnections, .kind = PageControl::IntegerEdit,
     .lower = 1, .upper = 1024, .initial = 8, .enabledBy = L"tcp.enabled", .label = 3131,
     .configKey = XRL_PROTOCOLS L"tcp.maxConnections"},
    {.key = L"serial.enabled", .control = InterfacePage::kSerialEnabled, .kind = PageControl::Check, .initial = 0,
     .configKey = XRL_PROTOCOLS L"serial.enabled"},
    {.key = L"serial.port", .control = InterfacePage::kSerialPort, .kind = PageControl::IntegerEdit, .lower = 1,
     .upper = 1024, .initial = 1, .enabledBy = L"serial.enabled", .label = 3136,
     .configKey = XRL_PROTOCOLS L"serial.port", .comPort = true},
    {.key = L"serial.baud", .control = InterfacePage::kBaudRate, .kind = PageControl::Held, .initial = 115200,
     .enabledBy = L"serial.enabled", .label = 3137, .configKey = XRL_PROTOCOLS L"serial.baud"},
    // The groups follow their switches.
    {.control = 3123, .kind = PageControl::EnableOnly, .enabledBy = L"http.enabled"},
    {.control = 3128, .kind = PageControl::EnableOnly, .enabledBy = L"tcp.enabled"},
    {.control = 3134, .kind = PageControl::EnableOnly, .enabledBy = L"serial.enabled"},
};
#undef XRL_PROTOCOLS
const SettingsPageLayout kInterfaceOptionLayout{.dialog = InterfacePage::IDD,
                                          .rows = kInterfaceOptionRows,
                                          .rowCount = std::size(kInterfaceOptionRows),
                                          .enableOnOpen = true,
                                          .enableNeedsGoodExchange = true};

// The baud rates of the list, in its order.
constexpr int kBaudRates[] = {75, 110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

bool IsListedBaudRate(int rate) {
    for (int listed : kBaudRates)
        if (listed == rate) return true;
    return false;
}

}  // namespace

// ---- CGraphEditorPropertyPage ----

BEGIN_MESSAGE_MAP(CGraphEditorPropertyPage, CSettingsPage)
    ON_BN_CLICKED(CGraphEditorPropertyPage::kGraphFontButton, &CGraphEditorPropertyPage::OnGraphFont)
    ON_BN_CLICKED(CGraphEditorPropertyPage::kEquationFontButton, &CGraphEditorPropertyPage::OnEquationFont)
    ON_BN_CLICKED(CGraphEditorPropertyPage::kRestoreDefault, &CGraphEditorPropertyPage::OnRestoreDefault)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CGraphEditorPropertyPage::CGraphEditorPropertyPage() : CSettingsPage(kEditorOptionLayout) { TakeTitleFromLanguage(); }

LONG CGraphEditorPropertyPage::PreviewHeight(int size, int dpi) {
    return -MulDivRounded(static_cast<LONG>(std::floor(size * 0.7)), dpi, 720);
}

void CGraphEditorPropertyPage::MakeFont(LOGFONTW& font, const wchar_t* faceKey, const wchar_t* sizeKey,
                                        const wchar_t* failure, int dpi) {
    font.lfHeight = PreviewHeight(static_cast<int>(GetValue(sizeKey)), dpi);
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    const std::wstring face = GetText(faceKey);
    if (!face.empty()) std::wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    LOGFONTW made = font;
    if (MakeAndReadBack(made)) font = made;
    else ShowFontFailure(failure);
}

BOOL CGraphEditorPropertyPage::OnInitDialog() {
    // The values are taken from the profile before the controls show them.
    binding.FillFromProfile(SimulatorProfile());
    const int dpi = ScreenPixelsPerInch();
    MakeFont(graphFont, L"figurefontname", L"figurefontsize", L"Failed to create a good graph editor font", dpi);
    MakeFont(equationFont, L"fontname", L"fontsize", L"Failed to create a good equation editor font", dpi);
    CSettingsPage::OnInitDialog();
    UpdateFontTexts();
    return TRUE;
}

void CGraphEditorPropertyPage::UpdateFontTexts() {
    UpdateData(TRUE);
    auto text = [&](const LOGFONTW& font, const wchar_t* sizeKey) {
        return std::wstring(font.lfFaceName) + L" " + std::to_wstring(static_cast<int>(GetValue(sizeKey)) / 10);
    };
    SetText(L"graphFontText", text(graphFont, L"figurefontsize"));
    SetText(L"equationFontText", text(equationFont, L"fontsize"));
    UpdateData(FALSE);
    Invalidate();
}

void CGraphEditorPropertyPage::ChooseFont(LOGFONTW& font, const wchar_t*, const wchar_t* sizeKey) {
    const int dpi = ScreenPixelsPerInch();
    const int size = static_cast<int>(GetValue(sizeKey));
    LOGFONTW initial = font;
    initial.lfHeight = -MulDivRounded(size, dpi, 720);
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
    dialog.m_cf.iPointSize = size;
    if (dialog.DoModal() != IDOK) return;
    dialog.GetCurrentFont(&font);
    SetValue(sizeKey, dialog.GetSize());
    font.lfHeight = PreviewHeight(dialog.GetSize(), dpi);
    UpdateFontTexts();
}

void CGraphEditorPropertyPage::OnGraphFont() { ChooseFont(graphFont, L"figurefontname", L"figurefontsize"); }

void CGraphEditorPropertyPage::OnEquationFont() { ChooseFont(equationFont, L"fontname", L"fontsize"); }

void CGraphEditorPropertyPage::OnRestoreDefault() {
    binding.RestoreDefaults();
    SetText(L"graphFontText", L"Arial");
    SetText(L"equationFontText", L"Courier New");
    const int dpi = ScreenPixelsPerInch();
    for (auto [font, sizeKey, faceText] : {std::tuple{&graphFont, L"figurefontsize", L"Arial"},
                                           std::tuple{&equationFont, L"fontsize", L"Courier New"}}) {
        *font = LOGFONTW{};
        font->lfHeight = PreviewHeight(static_cast<int>(GetValue(sizeKey)), dpi);
        font->lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        font->lfWeight = FW_NORMAL;
        std::wcsncpy(font->lfFaceName, faceText, LF_FACESIZE - 1);
    }
    UpdateData(FALSE);
    UpdateFontTexts();
}

void CGraphEditorPropertyPage::OnPaint() {
    CSettingsPage::OnPaint();
    if (!m_hWnd) return;
    CClientDC dc(this);
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetBkMode(OPAQUE);
    int height = 0;
    struct Sample {
        LOGFONTW* font;
        const wchar_t* text;
    };
    const Sample samples[] = {{&graphFont, L"Graph Editor Font"}, {&equationFont, L"Equation Editor Font"}};
    for (size_t i = 0; i < std::size(samples); ++i) {
        LOGFONTW record = *samples[i].font;
        if (!MakeAndReadBack(record)) {
            ShowFontFailure(L"Failed to create a good font");
            continue;
        }
        *samples[i].font = record;
        CFont font;
        font.CreateFontIndirect(&record);
        CFont* old = dc.SelectObject(&font);
        const int y = i == 0 ? 120 : height + 130;
        dc.TextOut(10, y, samples[i].text);
        if (i == 0) height = dc.GetTextExtent(samples[i].text).cy;
        dc.SelectObject(old);
    }
}

void CGraphEditorPropertyPage::OnOK() {
    if (!UpdateData(TRUE)) return;
    SetText(L"figurefontname", graphFont.lfFaceName);
    SetText(L"fontname", equationFont.lfFaceName);
    binding.WriteToProfile(SimulatorProfile());
    CSettingsPage::OnOK();
}

// ---- CPlotPropertiesPage ----

BEGIN_MESSAGE_MAP(CPlotPropertiesPage, CSettingsPage)
    ON_BN_CLICKED(CPlotPropertiesPage::kRestoreDefault, &CPlotPropertiesPage::OnRestoreDefault)
END_MESSAGE_MAP()

CPlotPropertiesPage::CPlotPropertiesPage() : CSettingsPage(kPlotsOptionLayout) { TakeTitleFromLanguage(); }

BOOL CPlotPropertiesPage::OnInitDialog() {
    binding.FillFromProfile(SimulatorProfile());
    return CSettingsPage::OnInitDialog();
}

void CPlotPropertiesPage::OnRestoreDefault() {
    // The mouse flag is not among the restored rows and keeps what it shows.
    binding.RestoreDefaults(this);
}

void CPlotPropertiesPage::OnOK() {
    if (!UpdateData(TRUE)) return;
    binding.WriteToProfile(SimulatorProfile());
    CSettingsPage::OnOK();
}

// ---- CInterfacePropertiesPage ----

CInterfacePropertiesPage::CInterfacePropertiesPage() : CSettingsPage(kInterfaceOptionLayout) { TakeTitleFromLanguage(); }

int CInterfacePropertiesPage::ReadSettings() {
    std::unique_ptr<xrlConfiguration> configuration = OpenScriptingConfiguration();
    if (!configuration) return 0;
    return binding.FillFromConfiguration(*configuration) ? 1 : 0;
}

int CInterfacePropertiesPage::WriteSettings() {
    std::unique_ptr<xrlConfiguration> configuration = OpenScriptingConfiguration();
    if (!configuration) return 0;
    bool written = binding.WriteToConfiguration(*configuration);
    wxString userFile;
    written = configuration->GetUserFileName(&userFile) && written;
    written = !userFile.empty() && configuration->Save(userFile) && written;
    return written ? 1 : 0;
}

BOOL CInterfacePropertiesPage::OnInitDialog() {
    ReadSettings();
    CSettingsPage::OnInitDialog();
    for (int rate : kBaudRates) baudRates.AddString(std::to_wstring(rate).c_str());
    const int stored = static_cast<int>(GetValue(L"serial.baud"));
    int row = baudRates.FindStringExact(-1, std::to_wstring(stored).c_str());
    if (row < 0) row = baudRates.FindStringExact(-1, L"115200");
    baudRates.SetCurSel(row);
    return TRUE;
}

void CInterfacePropertiesPage::DoDataExchange(CDataExchange* dx) {
    CSettingsPage::DoDataExchange(dx);
    DDX_Control(dx, kBaudRate, baudRates);
}

void CInterfacePropertiesPage::UpdateEnabled() {
    CSettingsPage::UpdateEnabled();
    UpdateData(FALSE);
}

void CInterfacePropertiesPage::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (const int row = baudRates.GetCurSel(); row >= 0) {
        CString text;
        baudRates.GetLBText(row, text);
        const int rate = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
        if (IsListedBaudRate(rate)) SetValue(L"serial.baud", rate);
    }
    WriteSettings();
    CSettingsPage::OnOK();
}
