// The choice-list dialog (resource 141): a prompt above a list of texts of
// which the user picks one. The dialog is resizable down to the size it
// gives itself; the layout kit keeps the controls at the edges.
#pragma once

#include <vector>

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/controls.h"
#include "platform/layoutmanager.h"

class CChoiceListDialog : public CDialog {
public:
    explicit CChoiceListDialog(CWnd* parent = nullptr);

    // The caption, the prompt (null: none), the texts up to a null pointer
    // (they stay the caller's and must live until the dialog is closed) and
    // the window-position flags used when the dialog centres itself.
    void Setup(const wchar_t* title, const wchar_t* prompt, const wchar_t* const* items, int positionFlags);

    // The index of the chosen text after OK, else -1.
    int GetSelectedIndex() const { return selected_; }
    // The smallest size the user can give the dialog (after it opened).
    CSize GetMinTrackSize() const { return CSize(minTrackWidth_, minTrackHeight_); }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnListDoubleClick();

    DECLARE_MESSAGE_MAP()

private:
    COXLayoutManager layout_;
    std::vector<const wchar_t*> items_;
    MyString title_;
    CString prompt_;
    CListBox list_;
    int selected_ = -1;
    int positionFlags_ = SWP_NOZORDER;
    HICON bigIcon_ = nullptr;
    int minTrackWidth_ = 100;
    int minTrackHeight_ = 100;
};
