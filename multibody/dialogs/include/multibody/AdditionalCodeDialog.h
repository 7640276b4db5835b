// The additional code dialog: a resizable dialog on an AdditionalCodeData
// record with the record's additional ports (edited through the ports
// dialog) and its five code sections, one tab and one box each. The boxes
// show the lines separated by CR LF; OK reads each box's whole text back
// into the record, every line followed by a line feed, and for a record
// made from a model writes the model (all five texts and the whole port
// list). Ports edited through the Edit button change only the record until
// then; Cancel changes nothing in the model.
#pragma once

#include <string>

#include "foundation/MyString.h"
#include "multibody/AdditionalCodeLook.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"
#include "platform/oxedit.h"

class AdditionalCodeData;

class CAdditionalCodeDialog : public CDialog {
public:
    enum { IDD = 11012 };
    static constexpr int kPortsGroup = 11147, kList = 11144, kEditPorts = 11157, kCodeGroup = 11149, kTabs = 11162,
                         kVariables = 11152, kParameters = 11158, kInitialCode = 11151, kNormalCode = 11150,
                         kFinalCode = 11156;
    static constexpr int kSectionCount = 5;
    // The section boxes in tab order.
    static constexpr int kSectionBoxes[kSectionCount] = {kVariables, kParameters, kInitialCode, kNormalCode,
                                                         kFinalCode};
    // The smallest window, in pixels.
    static constexpr int kMinWidth = 400, kMinHeight = 500;

    // The record is not owned and outlives the dialog.
    explicit CAdditionalCodeDialog(AdditionalCodeData* record, CWnd* parent = nullptr);
    ~CAdditionalCodeDialog() override;

    // The dialog's template (its section boxes scroll both ways and have
    // both scroll bars); a program that wants other boxes makes its
    // template from this one.
    static const platform::DialogTemplate& Template();

    // A stored text as a box shows it: CR, LF and CR LF each end a line (a
    // line end at the very end adds no line), the lines joined with CR LF.
    static std::wstring ShownText(const MyString& stored);
    // A box's text as the record keeps it: every line (ended by CR LF, CR
    // or LF; a line of any length) followed by one line feed; a box whose
    // only line is empty gives the empty text.
    static MyString StoredText(const std::wstring& shown);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnTabSelChange(NMHDR* notify, LRESULT* result);
    void OnEditPorts();
    // The record's ports as rows (name, kind, arithmetic type), the
    // selection kept where it can be and scrolled into view.
    void FillPortList();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDestroy();

    // Handed on to the ports dialog.
    AdditionalCodeLook look;

protected:
    DECLARE_MESSAGE_MAP()

private:
    AdditionalCodeData* record;
    COXLayoutManager layout;
    HICON icon = nullptr;
    CTabCtrl tabs;
    COXEdit boxes[kSectionCount];
    CListCtrl portList;
};
