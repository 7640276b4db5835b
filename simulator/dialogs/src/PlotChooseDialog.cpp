// The plot chooser.

#include "dialogs/PlotChooseDialog.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/resources.h"
#include "plot/Plot.h"

namespace {

const platform::DialogItemTemplate kPlotChooseItems[] = {
    {CPlotChooseDialog::kPlotList, L"", WC_LISTBOX, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 7, 160, 90, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 62, 103, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 117, 103, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPlotChoose = {
    CPlotChooseDialog::IDD, L"IDD_PLOT_CHOOSE_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
    174, 124, L"Choose Plot", 8, L"MS Sans Serif", PLATFORM_ITEMS(kPlotChooseItems)};
const platform::ResourceEntry kPlotChooseResources[] = {PLATFORM_DIALOG(kPlotChoose)};
PLATFORM_MODULE_RESOURCES(kPlotChooseResources);

}  // namespace

CPlotChooseDialog::CPlotChooseDialog(CWnd* parent) : CDialog(IDD, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

void CPlotChooseDialog::SetPlots(const MyArray<Plot*>& offered) {
    plots.RemoveAll();
    for (int i = 0; i < offered.GetCount(); ++i) plots.Add(offered[i]);
}

void CPlotChooseDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kPlotList, list);
}

BOOL CPlotChooseDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    for (int i = 0; i < plots.GetCount(); ++i) {
        MyString title;
        if (plots[i]) plots[i]->GetTitle(title);
        list.AddString(title.GetString() ? title.GetString() : L"");
    }
    if (plots.GetCount() > 0) list.SetCurSel(0);
    return TRUE;
}

void CPlotChooseDialog::OnOK() {
    const int selected = list.GetCurSel();
    chosen = selected >= 0 && selected < plots.GetCount() ? plots[selected] : nullptr;
    CDialog::OnOK();
}
