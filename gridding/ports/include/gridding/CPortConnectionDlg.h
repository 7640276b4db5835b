// The modal "Port Connection" dialog (resource 130): the user picks a free
// port of a cell (list 1027) and, among the free ports compatible with it,
// the port of the adjacent cell it connects to (list 1028).
#pragma once

#include "foundation/MyArray.h"
#include "gridding/PortDescription.h"
#include "platform/controls.h"
#include "platform/dialog.h"

class CPortConnectionDlg : public CDialog {
public:
    // Keeps a copy of the list of free ports (the ports stay the caller's).
    explicit CPortConnectionDlg(const MyArray<PortDescription*>& freePorts, CWnd* parent = nullptr);

    // After OK: the port chosen in each list, null where none was chosen.
    PortDescription* GetFirstPort() const { return first_; }
    PortDescription* GetSecondPort() const { return second_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnFreePortChanged();

    DECLARE_MESSAGE_MAP()

private:
    // Lists, in port order, the free ports compatible with the one selected
    // in the first list, each with its index in the free list.
    void FillAdjacentPorts();

    MyArray<PortDescription*> freePorts_;
    CListBox freeList_;
    CListBox adjacentList_;
    PortDescription* first_ = nullptr;
    PortDescription* second_ = nullptr;
};
