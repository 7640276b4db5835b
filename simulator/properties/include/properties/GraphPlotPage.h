// The first page of the plot properties sheet: the general look of a graph
// plot (title, colours, grid, Windows colours and 3D look, logarithmic axes,
// X values, legend, the three fonts), shown at once in a live preview. The
// page edits its members and the preview plot only; the sheet applies the
// page to the plot (ApplyToPlot). It can store its settings as the defaults
// of new graph plots and reload the stored defaults.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/propsheet.h"
#include "app/ColorButton.h"
#include "properties/GraphPlotButton.h"

class CPlotPropertiesSheet;
class GraphPlot;

// The plot properties' help topic, opened by the Help buttons of the graph
// page and of the axis and curve pages.
VELTRA_EXPORT void ShowPlotPropertiesHelp();

class VELTRA_EXPORT CGraphPlotPage : public CPropertyPage {
public:
    enum { IDD = 103 };
    enum Control {
        kColorsGroup = 1030,
        kPlotBackgroundColor = 1000,
        kBackgroundColor = 1001,
        kTitleEdit = 1002,
        kTitleCheck = 1004,
        kGridColor = 1005,
        kTitleFontButton = 1006,
        kValuesFontButton = 1007,
        kLabelFontButton = 1008,
        kDrawGridCheck = 1018,
        kLogXCheck = 1019,
        kLogYCheck = 1020,
        kBackgroundColorButton = 1021,
        kPlotBackgroundColorButton = 1022,
        kGridColorButton = 1023,
        kPreview = 1024,
        kXValuesCheck = 1034,
        kLeftTitleRadio = 1035,
        kMiddleTitleRadio = 1036,
        kRightTitleRadio = 1037,
        kShowLegendCheck = 1038,
        kWindowsColorsCheck = 1044,
        kSetDefaultCheck = 1082,
        k3DLookCheck = 1112,
        kHelpButton = 1124,
        kUseDefaultButton = 1184,
    };

    CGraphPlotPage();

    // Writes the page's values into the plot (the grid only when it has
    // one); with Set As Default ticked the plot's kind stores its defaults;
    // the choice itself goes to the profile ("DialogProps", "SetAsDefault").
    virtual void ApplyToPlot(GraphPlot* plot);
    // Takes the page's values from the plot and the Set As Default choice
    // from the profile; the controls show them when the page is next shown.
    virtual void ReadFromPlot(GraphPlot* plot);
    // The members into the preview plot, which then redraws.
    void UpdatePreview();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnTitleFont();
    void OnValuesFont();
    void OnLabelFont();
    void OnBackgroundColor();
    void OnPlotBackgroundColor();
    void OnGridColor();
    void OnSettingChanged();
    void OnShowXValues();
    void OnUseDefault();
    void OnHelp();

    CPlotPropertiesSheet* m_sheet = nullptr;  // the owning sheet, not owned
    CGraphPlotButton m_preview;
    CColorButton m_gridColorButton;
    CColorButton m_backgroundColorButton;
    CColorButton m_plotBackgroundColorButton;
    int m_showGrid = 0;
    MyString m_title;
    int m_showTitle = 0;
    int m_logX = 0;
    int m_logY = 0;
    int m_showXValues = 0;
    int m_titlePosition = 1;
    int m_setAsDefault = 0;
    int m_windowsDefaultColors = 0;
    int m_use3DLook = 0;
    int m_showLegend = 1;
    LOGFONTW m_titleFont{};
    LOGFONTW m_labelFont{};
    LOGFONTW m_valuesFont{};
    COLORREF m_titleColor = 0;
    COLORREF m_labelColor = 0;
    COLORREF m_valuesColor = 0;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The font dialog for one of the three fonts; the page and the preview
    // change only when the user confirms.
    void PickFont(LOGFONTW& font, COLORREF& color);
    // A swatch's colour dialog, then the controls read and the preview drawn.
    void PickSwatchColor(CColorButton& swatch);
    // The sixteen settings into a plot, in their order.
    void WriteSettings(GraphPlot* plot);
    void RepaintSwatch(CColorButton& swatch);

    std::wstring caption_;  // the tab text the page's title points to
};
