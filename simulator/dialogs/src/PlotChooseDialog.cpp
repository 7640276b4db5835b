// The plot chooser.

#include "dialogs/PlotChooseDialog.h"

#include <algorithm>

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "foundation/MyArray.h"
#include "model/Model.h"
#include "platform/dc.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

namespace {

// Lets the user pick one of the model's graph or FFT plots from a list. OnInitDialog fills the
// list, ties each row to its plot through the item data, and sizes the window to what it holds.
// OnOK reads that pointer back into chosen, which the caller looks at after the dialog has closed.
const platform::DialogItemTemplate kPlotChooseItems[] = {
    {CPlotChooseDialog::kLabel, L"", WC_STATIC, SS_LEFT, 0, 7, 7, 160, 8, L"Choose Plot"},
    {CPlotChooseDialog::kPlotList, L"", WC_LISTBOX, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 20, 160, 77, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 62, 103, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 117, 103, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPlotChoose = {
    CPlotChooseDialog::IDD, L"IDD_PLOT_CHOOSE_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0,
    174, 124, L"Choose Plot", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPlotChooseItems)};
const platform::ResourceEntry kPlotChooseResources[] = {PLATFORM_DIALOG(kPlotChoose)};
PLATFORM_MODULE_RESOURCES(kPlotChooseResources);

}  // namespace

BEGIN_MESSAGE_MAP(CPlotChooseDialog, CDialog)
    ON_LBN_DBLCLK(CPlotChooseDialog::kPlotList, &CPlotChooseDialog::OnListDoubleClick)
END_MESSAGE_MAP()

CPlotChooseDialog::CPlotChooseDialog(CWnd* parent) : CDialog(IDD, parent) {
    // Has to be set before the dialog is shown, as the window is built from this template.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CPlotChooseDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kPlotList, list);
}

BOOL CPlotChooseDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // Without a model the list stays empty and the template's size is kept; OK then yields no
    // plot.
    if (!model) return TRUE;
    PlotManager* manager = GetPlotManager(model->GetPlotManagerIndex());
    if (!manager) return FALSE;
    MyArray<Plot*> plots;
    manager->GetPlotsOfType(plots, kGraphPlotType);
    manager->GetPlotsOfType(plots, kFFTPlotType);
    // Counts as at least 50 characters, so short titles don't make the window too narrow.
    int longest = 50;
    for (int i = 0; i < plots.GetCount(); ++i) {
        MyString title;
        plots[i]->GetTitle(title);
        const int item = list.AddString(title.Text());
        // The row carries its plot, so OnOK needs neither the array, which is gone by then, nor a
        // match between row and index.
        list.SetItemDataPtr(item, plots[i]);
        longest = std::max(longest, title.GetLength());
    }
    layout.Attach(this);
    layout.SetConstraint(kLabel, OX_LMS_LEFT | OX_LMS_TOP, OX_LMT_SAME, 10);
    layout.SetConstraint(kLabel, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(IDCANCEL, OX_LMS_BOTTOM | OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    // OK is placed against Cancel and the list between the label and OK, so a larger window gives
    // its extra room to the list.
    layout.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDCANCEL);
    layout.SetConstraint(kPlotList, OX_LMS_LEFT, OX_LMT_SAME, 10);
    layout.SetConstraint(kPlotList, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(kPlotList, OX_LMS_TOP, OX_LMT_OPPOSITE, 10, kLabel);
    layout.SetConstraint(kPlotList, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, IDOK);
    // Sized to the longest title and the number of plots, in the screen's
    // pixels per inch, within the screen.
    CClientDC dc(this);
    // At 96 pixels per inch the scale is 1.2. A longest title of 52 characters gives (6 * 52 + 10)
    // * 1.2, so 386 pixels wide; 3 plots give (14 * 3 + 100) * 1.2, so 170 high.
    const double scale = dc.GetDeviceCaps(LOGPIXELSX) * 1.2 / 96.0;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const int width = std::min(static_cast<int>(std::max(190, 6 * longest + 10) * scale), screenWidth - 100);
    const int height = std::min(static_cast<int>((14 * plots.GetCount() + 100) * scale), screenHeight - 100);
    // The computed size is also the smallest the user can drag the window to.
    minimumWidth = width;
    minimumHeight = height;
    layout.SetMinTrackSize(CSize(width, height));
    SetWindowPos(nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height, SWP_NOZORDER);
    layout.RedrawLayout();
    return TRUE;
}

void CPlotChooseDialog::OnOK() {
    const int selected = list.GetCurSel();
    // OK with no row selected still ends with IDOK but leaves chosen null, so callers must test
    // chosen as well as the result.
    chosen = selected >= 0 ? static_cast<Plot*>(list.GetItemDataPtr(selected)) : nullptr;
    EndDialog(IDOK);
}
