// The graph plot page of the plot properties sheet.
#include "properties/GraphPlotPage.h"

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/commdlg.h"
#include "platform/resources.h"
#include "plot/GraphPlot.h"
#include "plot/Grid.h"
#include "properties/PlotPropertiesSheet.h"

namespace {

using Page = CGraphPlotPage;

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kSwatch = BS_OWNERDRAW;

const platform::DialogItemTemplate kGraphPlotPageItems[] = {
    {Page::kTitleCheck, L"IDC_PLOT_TITLE_CHECK", WC_BUTTON, kCheck | BS_LEFTTEXT, 0, 3, 6, 57, 10, L"Plot &Title :"},
    {Page::kTitleEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 66, 4, 115, 14, L""},
    {Page::kLeftTitleRadio, L"IDC_LEFT_TITLE", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 199, 8, 29, 10,
     L"&Left"},
    {Page::kMiddleTitleRadio, L"IDC_TITLE_MIDDLE", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 233, 8, 36, 10, L"&Middle"},
    {Page::kRightTitleRadio, L"IDC_TITLE_RIGHT", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 274, 8, 32, 10, L"&Right"},
    {Page::kColorsGroup, L"IDC_COLOR_BOX", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 3, 22, 90, 71, L"Colors"},
    {Page::kBackgroundColorButton, L"IDC_SET_BG_COLOR_BUT", WC_BUTTON, kPush, 0, 11, 33, 47, 14, L"&Background"},
    {Page::kBackgroundColor, L"IDC_BACKGROUND_COLOR", WC_BUTTON, kSwatch, 0, 66, 33, 17, 13, L"Background"},
    {Page::kPlotBackgroundColorButton, L"IDC_SET_PLOT_BG_COLOR_BUT", WC_BUTTON, kPush, 0, 11, 53, 47, 14, L"&Plot"},
    {Page::kPlotBackgroundColor, L"IDC_PLOT_BACKGROUND_COLOR", WC_BUTTON, kSwatch, 0, 66, 53, 17, 13,
     L"Plot Background"},
    {Page::kGridColorButton, L"IDC_SET_GRID_COLOR_BUT", WC_BUTTON, kPush, 0, 11, 73, 47, 14, L"&Grid"},
    {Page::kGridColor, L"IDC_PLOT_GRID_COLOR", WC_BUTTON, kSwatch, 0, 66, 73, 17, 13, L"Grid Color"},
    {1866, L"", WC_BUTTON, BS_GROUPBOX, 0, 65, 28, 19, 19, L""},
    {1867, L"", WC_BUTTON, BS_GROUPBOX, 0, 65, 48, 19, 19, L""},
    {1868, L"", WC_BUTTON, BS_GROUPBOX, 0, 65, 68, 19, 19, L""},
    {1015, L"IDC_TICKS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 100, 22, 77, 31, L"Grid"},
    {Page::kDrawGridCheck, L"IDC_DRAW_GRID_CHECK", WC_BUTTON, kCheck, 0, 105, 35, 51, 10, L"&Show Grid"},
    {1025, L"IDC_BACKGROUND_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 100, 55, 77, 38, L"Background"},
    {Page::kWindowsColorsCheck, L"IDC_SYSTEM_COLOR_CHECK", WC_BUTTON, kCheck, 0, 105, 64, 68, 10, L"&Windows Default"},
    {Page::k3DLookCheck, L"IDC_3DLOOK_CHECK", WC_BUTTON, kCheck, 0, 105, 77, 61, 10, L"&3D Look"},
    {1032, L"IDC_SCALE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 183, 22, 79, 71, L"Axes"},
    {Page::kLogXCheck, L"IDC_X_LOGARITHMIC_CHECK", WC_BUTTON, kCheck, 0, 191, 32, 64, 10, L"Logarithmic &X"},
    {Page::kLogYCheck, L"IDC_Y_LOGARITHMIC_CHECK", WC_BUTTON, kCheck, 0, 191, 48, 64, 10, L"Logarithmic &Y"},
    {Page::kXValuesCheck, L"IDC_X_VALUES_CHECK", WC_BUTTON, kCheck, 0, 191, 63, 67, 10, L"Sh&ow X-Values"},
    {Page::kShowLegendCheck, L"IDC_SHOW_LEGEND", WC_BUTTON, kCheck, 0, 191, 77, 67, 10, L"Show Legen&d"},
    {1031, L"IDC_FONTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 269, 22, 56, 71, L"Fonts"},
    {Page::kTitleFontButton, L"IDC_TITLE_FONT_BUTTON", WC_BUTTON, kPush, 0, 280, 33, 35, 14, L"T&itle"},
    {Page::kValuesFontButton, L"IDC_VALUES_FONT_BUTTON", WC_BUTTON, kPush, 0, 280, 53, 35, 14, L"&Values"},
    {Page::kLabelFontButton, L"IDC_LABEL_FONT_BUTTON", WC_BUTTON, kPush, 0, 280, 73, 35, 14, L"L&abel"},
    {1026, L"IDC_PLOT_EXAMPLE", WC_STATIC, SS_LEFT, 0, 4, 99, 48, 8, L"Plot Example :"},
    {Page::kPreview, L"", WC_BUTTON, BS_OWNERDRAW | BS_FLAT, 0, 4, 110, 319, 122, L""},
    {1033, L"", WC_BUTTON, BS_GROUPBOX, 0, 3, 105, 322, 128, L""},
    {Page::kUseDefaultButton, L"IDC_USE_DEFAULT_BUT", WC_BUTTON, kPush, 0, 4, 237, 66, 14, L"&Use Default"},
    {Page::kSetDefaultCheck, L"IDC_SET_DEFAULT", WC_BUTTON, kCheck, 0, 75, 239, 72, 10, L"Set As De&fault"},
    {Page::kHelpButton, L"IDC_HELP_BUT", WC_BUTTON, kPush, 0, 273, 237, 50, 14, L"&Help"},
};
const platform::DialogTemplate kGraphPlotPage = {
    Page::IDD, L"IDD_GRAPHPLOT_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 329, 255, L"Plot Properties", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kGraphPlotPageItems)};
const platform::ResourceEntry kGraphPlotPageResources[] = {PLATFORM_DIALOG(kGraphPlotPage)};
PLATFORM_MODULE_RESOURCES(kGraphPlotPageResources);

const wchar_t* const kGraphPageDialogProps = L"DialogProps";
const wchar_t* const kGraphPageSetAsDefault = L"SetAsDefault";

}  // namespace

void ShowPlotPropertiesHelp() { ShowHelpTopic(L"Simulator/Running/plotproperties.htm", 1); }

BEGIN_MESSAGE_MAP(CGraphPlotPage, CPropertyPage)
    ON_BN_CLICKED(CGraphPlotPage::kTitleFontButton, &CGraphPlotPage::OnTitleFont)
    ON_BN_CLICKED(CGraphPlotPage::kValuesFontButton, &CGraphPlotPage::OnValuesFont)
    ON_BN_CLICKED(CGraphPlotPage::kLabelFontButton, &CGraphPlotPage::OnLabelFont)
    ON_BN_CLICKED(CGraphPlotPage::kBackgroundColorButton, &CGraphPlotPage::OnBackgroundColor)
    ON_BN_CLICKED(CGraphPlotPage::kPlotBackgroundColorButton, &CGraphPlotPage::OnPlotBackgroundColor)
    ON_BN_CLICKED(CGraphPlotPage::kGridColorButton, &CGraphPlotPage::OnGridColor)
    ON_BN_CLICKED(CGraphPlotPage::kTitleCheck, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kDrawGridCheck, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kLogXCheck, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kLogYCheck, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kLeftTitleRadio, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kMiddleTitleRadio, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kRightTitleRadio, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kShowLegendCheck, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kWindowsColorsCheck, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::k3DLookCheck, &CGraphPlotPage::OnSettingChanged)
    ON_EN_KILLFOCUS(CGraphPlotPage::kTitleEdit, &CGraphPlotPage::OnSettingChanged)
    ON_BN_CLICKED(CGraphPlotPage::kXValuesCheck, &CGraphPlotPage::OnShowXValues)
    ON_BN_CLICKED(CGraphPlotPage::kUseDefaultButton, &CGraphPlotPage::OnUseDefault)
    ON_BN_CLICKED(CGraphPlotPage::kHelpButton, &CGraphPlotPage::OnHelp)
END_MESSAGE_MAP()

CGraphPlotPage::CGraphPlotPage() : CPropertyPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

void CGraphPlotPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kPreview, m_preview);
    DDX_Control(dx, kGridColor, m_gridColorButton);
    DDX_Control(dx, kBackgroundColor, m_backgroundColorButton);
    DDX_Control(dx, kPlotBackgroundColor, m_plotBackgroundColorButton);
    DDX_Check(dx, kDrawGridCheck, m_showGrid);
    DDX_Text(dx, kTitleEdit, m_title);
    DDX_Check(dx, kTitleCheck, m_showTitle);
    DDX_Check(dx, kLogXCheck, m_logX);
    DDX_Check(dx, kLogYCheck, m_logY);
    DDX_Check(dx, kXValuesCheck, m_showXValues);
    DDX_Radio(dx, kLeftTitleRadio, m_titlePosition);
    DDX_Check(dx, kSetDefaultCheck, m_setAsDefault);
    DDX_Check(dx, kWindowsColorsCheck, m_windowsDefaultColors);
    DDX_Check(dx, k3DLookCheck, m_use3DLook);
    DDX_Check(dx, kShowLegendCheck, m_showLegend);
}

void CGraphPlotPage::WriteSettings(GraphPlot* plot) {
    plot->SetTitle(m_title);
    plot->SetShowTitle(m_showTitle);
    if (Grid* grid = plot->GetGrid()) {
        grid->SetDrawGrid(m_showGrid);
        grid->SetGridColor(m_gridColorButton.m_color);
    }
    plot->SetTitleFont(&m_titleFont, m_titleColor);
    plot->SetValuesFont(&m_valuesFont, m_valuesColor);
    plot->SetLabelFont(&m_labelFont, m_labelColor);
    plot->SetPlotBGColor(m_plotBackgroundColorButton.m_color);
    plot->SetUseWindowsDefaultColors(m_windowsDefaultColors);
    plot->SetBGColor(m_backgroundColorButton.m_color);
    plot->SetUse3DLook(m_use3DLook);
    plot->SetUseLegenda(m_showLegend);
    plot->SetXLinear(m_logX == 0 ? 1 : 0);
    plot->SetYLinear(m_logY == 0 ? 1 : 0);
    plot->SetShowXValues(m_showXValues);
    plot->SetTitlePosition(m_titlePosition);
}

void CGraphPlotPage::UpdatePreview() {
    if (!m_preview.m_previewPlot) return;
    WriteSettings(m_preview.m_previewPlot);
    if (m_preview.GetSafeHwnd()) m_preview.Invalidate(TRUE);
}

void CGraphPlotPage::ApplyToPlot(GraphPlot* plot) {
    if (!plot) return;
    WriteSettings(plot);
    if (m_setAsDefault == 1) plot->WriteDefaultSettings();
    SimulatorProfile().WriteProfileInt(kGraphPageDialogProps, kGraphPageSetAsDefault, m_setAsDefault);
}

void CGraphPlotPage::RepaintSwatch(CColorButton& swatch) {
    if (swatch.GetSafeHwnd()) swatch.Invalidate(TRUE);
}

void CGraphPlotPage::ReadFromPlot(GraphPlot* plot) {
    if (!plot) return;
    plot->GetTitle(m_title);
    m_showTitle = plot->GetShowTitle();
    if (Grid* grid = plot->GetGrid()) {
        m_showGrid = grid->GetDrawGrid();
        m_gridColorButton.m_color = grid->GetGridColor();
        RepaintSwatch(m_gridColorButton);
    }
    m_titleFont = plot->GetTitleLogFont();
    m_valuesFont = plot->GetValuesLogFont();
    m_labelFont = plot->GetLabelLogFont();
    m_titleColor = plot->GetTitleColor();
    m_valuesColor = plot->GetValuesColor();
    m_labelColor = plot->GetLabelColor();
    m_plotBackgroundColorButton.m_color = plot->GetPlotBGColor();
    RepaintSwatch(m_plotBackgroundColorButton);
    m_backgroundColorButton.m_color = plot->GetBGColor();
    RepaintSwatch(m_backgroundColorButton);
    m_windowsDefaultColors = plot->GetUseWindowsDefaultColors();
    m_use3DLook = plot->GetUse3DLook();
    m_showLegend = plot->GetUseLegenda();
    m_logX = plot->GetXLinear() == 0 ? 1 : 0;
    m_logY = plot->GetYLinear() == 0 ? 1 : 0;
    m_showXValues = plot->GetShowXValues();
    m_titlePosition = plot->GetTitlePosition();
    caption_ = SimulatorMessage(L"IDD_GRAPHPLOT_PAGE", L"Plot Properties");
    m_strCaption = caption_.c_str();
    m_psp.pszTitle = caption_.c_str();
    m_psp.dwFlags |= PSP_USETITLE;
    m_setAsDefault = static_cast<int>(
        SimulatorProfile().GetProfileInt(kGraphPageDialogProps, kGraphPageSetAsDefault, m_setAsDefault));
}

BOOL CGraphPlotPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    UpdateData(TRUE);
    UpdatePreview();
    if (m_sheet) m_sheet->SetShowXValues(m_showXValues);
    return TRUE;
}

BOOL CGraphPlotPage::OnSetActive() {
    UpdateData(FALSE);
    UpdateData(TRUE);
    UpdatePreview();
    return CPropertyPage::OnSetActive();
}

void CGraphPlotPage::PickFont(LOGFONTW& font, COLORREF& color) {
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    dialog.m_cf.rgbColors = color;
    if (dialog.DoModal() != IDOK) return;
    dialog.GetCurrentFont(&font);
    color = dialog.GetColor();
    UpdateData(TRUE);
    UpdatePreview();
}

void CGraphPlotPage::OnTitleFont() { PickFont(m_titleFont, m_titleColor); }
void CGraphPlotPage::OnValuesFont() { PickFont(m_valuesFont, m_valuesColor); }
void CGraphPlotPage::OnLabelFont() { PickFont(m_labelFont, m_labelColor); }

void CGraphPlotPage::PickSwatchColor(CColorButton& swatch) {
    swatch.PickColor();
    UpdateData(TRUE);
    UpdatePreview();
}

void CGraphPlotPage::OnBackgroundColor() { PickSwatchColor(m_backgroundColorButton); }
void CGraphPlotPage::OnPlotBackgroundColor() { PickSwatchColor(m_plotBackgroundColorButton); }
void CGraphPlotPage::OnGridColor() { PickSwatchColor(m_gridColorButton); }

void CGraphPlotPage::OnSettingChanged() {
    UpdateData(TRUE);
    UpdatePreview();
}

void CGraphPlotPage::OnShowXValues() {
    UpdateData(TRUE);
    UpdatePreview();
    if (m_sheet) m_sheet->SetShowXValues(m_showXValues);
}

void CGraphPlotPage::OnUseDefault() {
    GraphPlot* preview = m_preview.m_previewPlot;
    if (!preview) return;
    preview->ReadDefaultSettings();
    ReadFromPlot(preview);
    UpdateData(FALSE);
    UpdateData(TRUE);
    UpdatePreview();
}

void CGraphPlotPage::OnHelp() { ShowPlotPropertiesHelp(); }
