// The additional ports dialog: the list of the generated submodel's
// additional ports, edited on copies of the caller's ports with Add, Edit
// and Delete through the add-port dialog. After IDOK the caller takes what
// it needs from GetPorts (the ports stay the dialog's); Cancel leaves the
// caller's ports as they were. Its window texts are the template's and the
// list's fixed English texts; it is not translated.
#pragma once

#include "foundation/MyArray.h"
#include "multibody/AdditionalCodeLook.h"
#include "platform/dialog.h"
#include "platform/listctrl.h"

class ExternalPort;

class CAdditionalPortsDialog : public CDialog {
public:
    enum { IDD = 11011 };
    static constexpr int kList = 11144, kAdd = 11145, kEdit = 11184, kDelete = 11146, kPortsLabel = 11147;

    // Copies every port given (ExternalPort::Assign), in order.
    explicit CAdditionalPortsDialog(const MyArray<ExternalPort*>& ports, CWnd* parent = nullptr);
    ~CAdditionalPortsDialog() override;

    MyArray<ExternalPort*>& GetPorts() { return ports; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The rows anew from the copies, the selection kept where it can be (the
    // first row when there was none, the last when it lay beyond the end).
    void FillPortList();
    void OnAddPort();
    void OnEditPort();
    void OnDeletePort();

    // Handed on to the add-port dialog.
    AdditionalCodeLook look;

protected:
    DECLARE_MESSAGE_MAP()

private:
    MyArray<ExternalPort*> ports;  // owned copies
    CListCtrl portList;
};

// The texts the port lists show for a port's kind, arithmetic type and
// causality (empty for a kind or type outside the offered ones;
// "Indifferent" for a causality outside 0-4).
const wchar_t* PortKindText(int kind);
const wchar_t* PortEnumTypeText(int type);
const wchar_t* PortCausalityText(int causality);
