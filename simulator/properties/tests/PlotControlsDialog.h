// A test dialog holding the three plot property controls: a colour swatch,
// the line-style list (items 0 to 5) and a preview button, each attached to
// a control of the dialog's template as the plot dialogs attach them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "app/ColorButton.h"
#include "properties/GraphPlotButton.h"
#include "properties/LineStyleComboBox.h"
#include "testing/ScriptedUiDriver.h"

class CPlotControlsDialog : public CDialog {
public:
    enum { kSwatch = 100, kLineStyle = 101, kPreview = 102 };

    CPlotControlsDialog() : CDialog(static_cast<UINT>(9100)) { m_lpDialogTemplate = &Template(); }

    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, kSwatch, swatch);
        DDX_Control(dx, kLineStyle, lineStyle);
        DDX_Control(dx, kPreview, preview);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (ULONG_PTR style = 0; style <= 5; ++style) lineStyle.AddString(reinterpret_cast<LPCWSTR>(style));
        return TRUE;
    }

    // The dialog's steps with OK after them, for a driver's script.
    static std::vector<platform::ScriptedUiDriver::Step> ThenOk(std::vector<platform::ScriptedUiDriver::Step> steps) {
        steps.push_back([](HWND d) { platform::user::Click(d, IDOK); });
        return steps;
    }
    // Runs the dialog modally with the driver, whose script expects it
    // (caption "Plot Controls").
    INT_PTR RunWith(platform::ScriptedUiDriver& driver) {
        platform::UiDriverScope scope(&driver);
        return DoModal();
    }

    CColorButton swatch;
    CLineStyleComboBox lineStyle;
    CGraphPlotButton preview;

private:
    static const platform::DialogTemplate& Template() {
        static const platform::DialogItemTemplate items[] = {
            {kSwatch, L"", WC_BUTTON, BS_OWNERDRAW, 0, 7, 7, 20, 13, L"Swatch"},
            {kLineStyle, L"", WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP, 0, 40, 7, 80,
             75, L""},
            {kPreview, L"", WC_BUTTON, BS_OWNERDRAW | BS_FLAT, 0, 7, 90, 200, 100, L""},
            {IDOK, L"", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 150, 7, 50, 14, L"OK"},
        };
        static const platform::DialogTemplate dialog = {
            9100, L"IDD_PLOT_CONTROLS_TEST", WS_POPUP | WS_CAPTION, 0, 0, 0, 220, 200, L"Plot Controls", 8,
            L"MS Sans Serif", PLATFORM_ITEMS(items)};
        return dialog;
    }
};
