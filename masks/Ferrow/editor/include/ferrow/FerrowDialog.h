// The data-from-file element's editor: a resizable modeless dialog on the
// library's description. The user chooses a data file, ticks the columns to
// read, names each and makes it a local variable or an output port, and
// chooses what happens past the file's end. Every edit goes into the
// description at once; OK checks the current row, hides the dialog and posts
// the ready message; Cancel and the close box post nothing and undo nothing.
// Runs on the host's UI thread.
#pragma once

#include <memory>

#include "ferrow/FerrowDescription.h"
#include "masks/MaskInterface.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"

namespace ferrow {

class CFerrowDialog : public CDialog {
public:
    enum { IDD = 14000 };
    static constexpr int kList = 14000, kFileName = 14001, kBrowse = 14002, kFileLabel = 14003, kName = 14004,
                         kNameLabel = 14005, kVariable = 14006, kOutput = 14007, kAdditionalCode = 14008,
                         kExtrapolate = 14009;

    explicit CFerrowDialog(CFerrowDescription* description, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Rebuilds the rows (from the data file again when `reread`) and shows
    // the current row's name and kind.
    void RefreshList(bool reread);

    // The message of the name a row may not take; empty when it may.
    static MyString NameFault(const MyString& name, bool variable);

protected:
    void OnOkButton();
    // The additional ports and code in the code dialog, on a record of
    // copies; IDOK takes the five texts and the ports back, IDCANCEL
    // changes nothing.
    void OnAdditionalCode();
    void OnKindChanged();
    void OnListClick(NMHDR* notify, LRESULT* result);
    void OnListItemChanged(NMHDR* notify, LRESULT* result);
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    // The current row takes the name and kind of the fields; every column
    // its row's check; the description the extrapolation. false, after the
    // message box, when the name is refused.
    bool CheckRow();
    // Every ticked column gives a line of the generated texts under its
    // name: false, after the message box, when one of those names is
    // refused or taken by an earlier ticked column.
    bool CheckUsedNames();

    COXLayoutManager m_layout;
    MyString m_message;
    int m_current = -1;
    int m_busy = 0;
    CFerrowDescription* m_description;
    CString m_fileName;
    CListCtrl m_list;
    CString m_name;
    int m_kind = 0;
    int m_extrapolate = 0;
};

// The editor as the mask interface opens it: the dialog made modeless from
// template 14000 with no parent and shown; its generated text is the
// description's implementation text.
std::unique_ptr<masks::MaskEditor> MakeFerrowMaskEditor(CFerrowDescription* description);

}  // namespace ferrow
