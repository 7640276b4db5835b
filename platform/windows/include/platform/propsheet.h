// Property sheets and pages, with wizard mode.
//
// A sheet is a dialog window holding a tab control (not in wizard mode), the
// active page and a row of buttons: OK, Cancel, Apply and Help; in wizard
// mode Back, Next, Finish, Cancel and Help. Pages are dialogs made from their
// templates as children of the sheet when first shown. Switching pages asks
// the page that is left (OnKillActive, which reads its controls) and then the
// new one (OnSetActive). In wizard mode Next and Back ask the page
// (OnWizardNext / OnWizardBack: 0 goes to the neighbouring page, -1 stays,
// any other value names the page by its dialog template id); Finish asks
// OnWizardFinish and ends the sheet with ID_WIZFINISH. OK ends it with IDOK
// after every page that was shown has applied its values (OnApply), Cancel
// with IDCANCEL after OnQueryCancel and OnReset.
#pragma once

#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"

#ifndef PSM_QUERYSIBLINGS
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#endif
// The id of a sheet's tab control.
#define AFX_IDC_TAB_CONTROL 0x3020

struct PROPSHEETPAGEW {
    DWORD dwSize = sizeof(PROPSHEETPAGEW);
    DWORD dwFlags = PSP_DEFAULT;
    HINSTANCE hInstance = nullptr;
    LPCWSTR pszTemplate = nullptr;
    LPCWSTR pszTitle = nullptr;
    LPARAM lParam = 0;
};
typedef PROPSHEETPAGEW PROPSHEETPAGE;

struct PROPSHEETHEADERW {
    DWORD dwSize = sizeof(PROPSHEETHEADERW);
    DWORD dwFlags = PSH_DEFAULT;
    HWND hwndParent = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCWSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
};
typedef PROPSHEETHEADERW PROPSHEETHEADER;

class CPropertySheet;

class PLATFORM_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(LPCWSTR templateName, UINT captionId = 0);
    void Construct(UINT templateId, UINT captionId = 0);

    PROPSHEETPAGEW m_psp;
    CString m_strCaption;  // the tab text (template caption unless given)

    // Page activation and the sheet's buttons.
    virtual BOOL OnSetActive();   // loads the controls again after the first time
    virtual BOOL OnKillActive();  // reads the controls (UpdateData(TRUE))
    virtual BOOL OnApply();       // OnOK, then not modified; TRUE accepts
    virtual void OnReset();       // OnCancel
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Marks the page changed (enables Apply) or unchanged.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return modified_; }
    // Sends PSM_QUERYSIBLINGS-style data to the other pages; the first
    // non-zero answer is returned.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    CPropertySheet* GetSheet() const { return sheet_; }

private:
    friend class CPropertySheet;
    CPropertySheet* sheet_ = nullptr;
    bool modified_ = false;
    bool firstSetActive_ = true;
};

class PLATFORM_API CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;
    void Construct(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    PROPSHEETHEADERW m_psh;
    CWnd* m_pParentWnd = nullptr;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCWSTR title, UINT style = 0);
    CString GetTitle() const { return title_; }
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD flags);
    DWORD GetWizardButtons() const { return wizardButtons_; }
    void SetFinishText(LPCWSTR text);
    // Acts as if a button (PSBTN_*) was pressed.
    BOOL PressButton(int button);
    CTabCtrl* GetTabControl() const;

    virtual INT_PTR DoModal();
    // A modeless sheet.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    LRESULT OnSetWizButtons(WPARAM, LPARAM);
    LRESULT OnChanged(WPARAM, LPARAM);
    LRESULT OnUnchanged(WPARAM, LPARAM);
    LRESULT OnPressButton(WPARAM, LPARAM);
    LRESULT OnSetCurSel(WPARAM, LPARAM);
    LRESULT OnSetCurSelId(WPARAM, LPARAM);
    LRESULT OnSetTitle(WPARAM, LPARAM);
    LRESULT OnSetFinishText(WPARAM, LPARAM);
    LRESULT OnGetCurrentPage(WPARAM, LPARAM);
    LRESULT OnGetTabControl(WPARAM, LPARAM);
    LRESULT OnApplyMessage(WPARAM, LPARAM);
    LRESULT OnCancelToClose(WPARAM, LPARAM);
    void OnTabChanging(NMHDR* header, LRESULT* result);
    void OnTabChange(NMHDR* header, LRESULT* result);
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    bool Build(HWND owner, bool modal);
    bool Activate(int index);
    bool CreatePage(int index);
    void LayoutButtons();
    void Finish(int result);
    bool Apply();
    void Cancel();
    void Next(bool forward);

    std::vector<CPropertyPage*> pages_;
    int active_ = -1;
    CString title_;
    DWORD wizardButtons_ = PSWIZB_NEXT | PSWIZB_BACK;
    CString finishText_;
    RECT pageArea_{0, 0, 0, 0};
    bool modal_ = false;
    CTabCtrl tab_;
};
