/*
 * Gives the wizard's pages their shared behavior: reaching the document through the sheet, titles,
 * help, and a common page size. The active page reports its size to the sheet, and a page that is
 * activated later adopts it.
 */
#include "lumbrel/WendrixPage.h"

#include "lumbrel/LumbrelMessages.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/modules.h"
#include "platform/winapi.h"

namespace lumbrel {

// The static control is handed the bitmap's handle, so picture has to outlive its display there.
// Returns 0 if the control, the picture object or the bitmap is lacking.
int ShowLibraryPicture(CWnd* window, int control, UINT bitmapId, CBitmap* picture) {
    CWnd* target = window ? window->GetDlgItem(control) : nullptr;
    if (!target || !picture) return 0;
    if (!picture->LoadBitmap(bitmapId, platform::ModuleOfAddress(&platform::kThisModuleAnchor))) return 0;
    target->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture->GetSafeHandle()));
    return 1;
}

BEGIN_MESSAGE_MAP(CWendrixPage, CPropertyPage)
    ON_COMMAND(ID_HELP, &CWendrixPage::OnHelp)
    ON_WM_SIZE()
END_MESSAGE_MAP()

Lumbrel* CWendrixPage::GetDocument() const { return sheet ? sheet->GetDocument() : nullptr; }

void CWendrixPage::SetTitle(const wchar_t* key, const wchar_t* english) {
    title.AssignWide(LumbrelMessage(key, english).c_str());
    // Points into the title member, so that text must stay unchanged while the property sheet uses
    // it.
    m_psp.pszTitle = title.Text();
    m_psp.dwFlags |= PSP_USETITLE | PSP_HASHELP;
}

void CWendrixPage::AdoptPageSize() {
    // Until a page has reported a size, the page keeps its own.
    if (sheet && sheet->HasPageSize()) {
        int width = 0, height = 0;
        sheet->GetPageSize(&width, &height);
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
}

BOOL CWendrixPage::OnKillActive() {
    isActive = 0;
    return CPropertyPage::OnKillActive();
}

void CWendrixPage::OnHelp() {
    if (sheet) sheet->ShowHelp();
}

void CWendrixPage::OnSize(UINT type, int cx, int cy) {
    CPropertyPage::OnSize(type, cx, cy);
    if (isActive && sheet) sheet->SetPageSize(cx, cy);
}

}  // namespace lumbrel
