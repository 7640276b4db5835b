// The add-port dialog: the values of one additional port of the generated
// submodel (name, kind, arithmetic type, orientation, size, causality), for
// a new port and for editing one alike. It holds no port: the caller
// presets the members and the names other ports have, runs it modally and
// reads the members after IDOK. A name another port has is refused with a
// message box and the dialog stays open; names compare case-sensitively.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "multibody/AdditionalCodeLook.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/dialog.h"

class CAddAdditionalPortDialog : public CDialog {
public:
    enum { IDD = 11013 };
    static constexpr int kName = 11163, kTypeGroup = 11164, kSignal = 11165, kIconicDiagram = 11166,
                         kBondGraph = 11167, kEnumGroup = 11168, kReal = 11169, kInteger = 11170, kBoolean = 11171,
                         kString = 11172, kOrientationGroup = 11173, kInput = 11174, kOutput = 11175,
                         kSizeLabel = 11099, kMatrix = 11176, kOf = 11177, kRows = 11180, kRowsAnd = 11179,
                         kColumns = 11178, kColumnsLabel = 11181, kCausalityLabel = 11182, kCausality = 11183;

    explicit CAddAdditionalPortDialog(CWnd* parent = nullptr);
    ~CAddAdditionalPortDialog() override;

    // Adds a copy of every name to the names in use (the list is not
    // emptied first); the caller keeps its own.
    void SetUsedNames(const MyArray<MyString*>& names);
    int GetUsedNameCount() const { return usedNames.GetCount(); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The Matrix box and the three kind buttons: the controls read, the
    // enabling rules applied again, the members written back.
    void OnTypeOrMatrixClicked();
    void OnClose();
    void OnDestroy();

    AdditionalCodeLook look;

    // The values, preset by the caller and read after IDOK.
    CString name = L"newPort";
    int arithmeticIndex = 0;   // 0 real, 1 integer, 2 boolean, 3 string (0 for a kind other than signal)
    int columns = 1;           // 1..10000; 1 after OK when matrix is 0
    int matrix = 0;            // the Matrix box
    int orientationIndex = 1;  // 0 input, 1 output
    int kindIndex = 0;         // 0 signal, 1 iconic diagram, 2 bond graph
    int rows = 1;              // 1..10000; 1 after OK when matrix is 0
    int causalityIndex = 0;    // the causality entry 0..4; -1 after OK for a typed text

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Size fields by matrix, causality label and box by kind, arithmetic
    // buttons by kind (real for any kind but signal).
    void ApplyRules();
    bool IsUsed(const CString& candidate) const;
    void FreeUsedNames();

    MyArray<MyString*> usedNames;  // owned
    CComboBox causalityBox;
};
