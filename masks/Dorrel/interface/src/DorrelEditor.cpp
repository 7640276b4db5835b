// The perceptron editor's templates, data exchange and commands.

#include "dorrel/DorrelEditor.h"

#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/winapi.h"

namespace dorrel {

namespace {

using Editor = CDorrelEditor;
// The customary id of -1 for items that no code looks up. Labels that are enabled or filled at run
// time, such as kFormula and kLabel, need ids of their own.
constexpr UINT kNoId = static_cast<UINT>(-1);

// These shorthands fix what the items have in common, in dialog units: edits are 14 high, buttons
// 50 by 14 and check boxes 10 high. They are undefined again after the second item list.
#define DOR_STATIC(id, x, y, w, h, text) {id, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, x, y, w, h, text}
#define DOR_EDIT(id, style, x, y, w) {id, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | (style), 0, x, y, w, 14, L""}
#define DOR_BUTTON(id, style, x, y, text) {id, nullptr, WC_BUTTON, (style) | WS_TABSTOP, 0, x, y, 50, 14, text}
#define DOR_GROUP(id, x, y, w, h, text) {id, L"IDC_STATIC", WC_BUTTON, BS_GROUPBOX, 0, x, y, w, h, text}
#define DOR_CHECK(id, x, y, w, text) {id, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, x, y, w, 10, text}

// The order of the items matters. It is the tab order, and a radio group runs from a button with
// WS_GROUP up to the next item with that style, so each pair must stay together with its first
// button in front. The automatic buddy of the spin control is the item before it, which is the
// hidden count edit.
const platform::DialogItemTemplate kEditorItems[] = {
    DOR_STATIC(kNoId, 6, 9, 51, 8, L"Network Name:"),
    DOR_EDIT(Editor::kNetworkName, 0, 60, 7, 117),
    DOR_GROUP(kNoId, 6, 27, 354, 97, L"Interface"),
    DOR_STATIC(kNoId, 16, 37, 22, 8, L"Inputs:"),
    {Editor::kInputs, nullptr, WC_LISTBOX, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 15, 46,
     104, 69, L""},
    DOR_BUTTON(Editor::kAddInput, BS_PUSHBUTTON, 124, 82, L"Add Input"),
    DOR_BUTTON(Editor::kDeleteInput, BS_PUSHBUTTON, 124, 101, L"Delete Input"),
    DOR_STATIC(kNoId, 192, 39, 28, 8, L"Outputs:"),
    {Editor::kOutputs, nullptr, WC_LISTBOX, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, 190, 48,
     104, 69, L""},
    DOR_BUTTON(Editor::kAddOutput, BS_PUSHBUTTON, 299, 83, L"Add Output"),
    DOR_BUTTON(Editor::kDeleteOutput, BS_PUSHBUTTON, 299, 102, L"Delete Output"),
    DOR_STATIC(kNoId, 51, 133, 82, 8, L"Number Hidden Neurons:"),
    DOR_EDIT(Editor::kHiddenCount, ES_NUMBER, 135, 131, 40),
    {Editor::kHiddenSpin, nullptr, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 0,
     171, 131, 10, 14, L""},
    DOR_STATIC(kNoId, 38, 153, 46, 8, L"Learning rate:"),
    DOR_EDIT(Editor::kLearningRate, 0, 85, 150, 90),
    DOR_STATIC(kNoId, 189, 154, 80, 8, L"Initial Weights Fill Scale:"),
    DOR_EDIT(Editor::kFillScale, 0, 271, 151, 90),
    {Editor::kUnipolar, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 186, 69, 10,
     L"Unipolar Sigmoid"},
    {Editor::kBipolar, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 200, 64, 10, L"Bipolar Sigmoid"},
    DOR_GROUP(1020, 6, 172, 94, 43, L"Activation Function Type"),
    {Editor::kLinear, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 114, 187, 35, 10, L"Linear"},
    {Editor::kNonLinear, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON, 0, 114, 200, 51, 10, L"Non-Linear"},
    DOR_GROUP(1019, 107, 172, 67, 43, L"Output Type"),
    DOR_STATIC(kNoId, 13, 224, 72, 8, L"Momentum Constant:"),
    DOR_EDIT(Editor::kMomentum, 0, 86, 222, 90),
    DOR_GROUP(kNoId, 191, 171, 170, 65, L"Bipolar Sigmoid Activation Function Scale"),
    DOR_STATIC(Editor::kFormula, 209, 184, 106, 8, L"act = const2 * tanh( const1 * v )"),
    DOR_STATIC(Editor::kConstant1Label, 210, 203, 35, 8, L"Constant1:"),
    DOR_EDIT(Editor::kConstant1, 0, 250, 200, 90),
    DOR_STATIC(Editor::kConstant2Label, 210, 219, 35, 8, L"Constant2:"),
    DOR_EDIT(Editor::kConstant2, 0, 250, 216, 90),
    DOR_BUTTON(IDOK, BS_DEFPUSHBUTTON, 251, 281, L"OK"),
    DOR_BUTTON(IDCANCEL, BS_PUSHBUTTON, 310, 281, L"Cancel"),
    DOR_CHECK(Editor::kReadWeights, 6, 249, 127, L"Load Weights at Start of Simulation"),
    DOR_CHECK(Editor::kWriteWeights, 6, 263, 125, L"Save Weights at End of Simulation"),
    {kNoId, L"IDC_STATIC", WC_STATIC, SS_ETCHEDHORZ, 0, 6, 279, 358, 1, L""},
    DOR_CHECK(Editor::kDiscrete, 153, 250, 127, L"Network is Discrete"),
};
// The style has no WS_VISIBLE, so a modeless window made from this template stays hidden until
// ShowWindow is called.
const platform::DialogTemplate kEditor = {
    Editor::IDD, L"IDD_DORREL_EDITOR", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 367, 300,
    L"Dorrel Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kEditorItems)};

const platform::DialogItemTemplate kNameItems[] = {
    DOR_EDIT(CEnterNameDialog::kName, 0, 7, 17, 172),
    DOR_STATIC(CEnterNameDialog::kLabel, 7, 7, 56, 8, L"Name:"),
    DOR_BUTTON(IDOK, BS_DEFPUSHBUTTON, 69, 41, L"OK"),
    DOR_BUTTON(IDCANCEL, BS_PUSHBUTTON, 129, 41, L"Cancel"),
};
#undef DOR_STATIC
#undef DOR_EDIT
#undef DOR_BUTTON
#undef DOR_GROUP
#undef DOR_CHECK
const platform::DialogTemplate kNameDialog = {
    CEnterNameDialog::IDD, L"IDD_ENTER_NAME", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 186, 62,
    L"Enter Name", 8, L"MS Sans Serif", PLATFORM_ITEMS(kNameItems)};
const platform::ResourceEntry kDorrelResources[] = {PLATFORM_DIALOG(kEditor), PLATFORM_DIALOG(kNameDialog)};
PLATFORM_MODULE_RESOURCES(kDorrelResources);

// The index must be that of an existing entry; callers loop below GetCount.
std::wstring ListText(const CListBox& list, int index) {
    CString text;
    list.GetText(index, text);
    return std::wstring(static_cast<LPCWSTR>(text));
}

// Fits the dialog to the mask interface. It owns the dialog but only borrows the description,
// which must live as long as this object because the dialog writes to it on OK.
class DorrelMaskEditor final : public masks::MaskEditor {
public:
    // Inside the initialisers the name description means the parameter, so the dialog gets a set
    // pointer although it is built before the member of that name.
    explicit DorrelMaskEditor(DorrelDescription* description) : dialog(description), description(description) {}
    bool Open() override {
        if (!dialog.Create(CDorrelEditor::IDD, nullptr)) return false;
        dialog.ShowWindow(SW_SHOW);
        return true;
    }
    HWND Window() const override { return dialog.GetSafeHwnd(); }
    int SelectFromText(const MyString&) override { return 0; }
    void CopyGeneratedText(MyString& text) override {
        // Hands over the implementation text as it is stored at this moment. Nothing is generated
        // here, so BuildImplementationText has to run after OK for the new settings to show.
        // Without a description the caller's text is left unchanged.
        if (description) text.Assign(description->implementationText);
    }

private:
    CDorrelEditor dialog;
    DorrelDescription* description;
};

}  // namespace

// The names the generated submodel declares itself.
constexpr const wchar_t* kDorrelSubmodelNames[] = {
    L"nr_hidden",  L"learning_rate", L"readWeights", L"writeWeights", L"temp_output", L"delayed_error",
    L"initInputs", L"readInputs",    L"dorrelId",    L"outputArray",  L"total_error",
};

// Besides an empty name, a leading digit and white space, a character of the
// model text's syntax would break the ports and the read list it stands in.
bool SignalNameValid(const std::wstring& name) {
    return masks::IsModelTextName(name.c_str());
}

std::unique_ptr<masks::MaskEditor> MakeDorrelMaskEditor(DorrelDescription* description) {
    return std::make_unique<DorrelMaskEditor>(description);
}

CEnterNameDialog::CEnterNameDialog(int mode_, CWnd* parent) : CDialog(IDD, parent), mode(mode_) {
    m_lpDialogTemplate = &kNameDialog;
}

BOOL CEnterNameDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The label has to be set before UpdateData(FALSE), which is what carries it into the control.
    label = mode == 1 ? L"Input Name:" : L"Output Name:";
    if (CWnd* edit = GetDlgItem(kName)) edit->SetFocus();
    UpdateData(FALSE);
    // TRUE lets the system put the focus on the first tab stop. That is the name edit, the first
    // item of the template, so it agrees with the SetFocus above.
    return TRUE;
}

void CEnterNameDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kLabel, label);
    // On OK this exchange fills name from the edit, and AddName reads it once DoModal has
    // returned.
    DDX_Text(dx, kName, name);
}

// The output type buttons need no entry, since only the activation type decides which other
// controls are enabled.
BEGIN_MESSAGE_MAP(CDorrelEditor, CDialog)
    ON_BN_CLICKED(CDorrelEditor::kAddInput, &CDorrelEditor::OnAddInput)
    ON_BN_CLICKED(CDorrelEditor::kAddOutput, &CDorrelEditor::OnAddOutput)
    ON_BN_CLICKED(CDorrelEditor::kDeleteInput, &CDorrelEditor::OnDeleteInput)
    ON_BN_CLICKED(CDorrelEditor::kDeleteOutput, &CDorrelEditor::OnDeleteOutput)
    ON_BN_CLICKED(CDorrelEditor::kUnipolar, &CDorrelEditor::OnActivationChanged)
    ON_BN_CLICKED(CDorrelEditor::kBipolar, &CDorrelEditor::OnActivationChanged)
END_MESSAGE_MAP()

CDorrelEditor::CDorrelEditor(DorrelDescription* description_, CWnd* parent)
    : CDialog(IDD, parent), description(description_) {
    m_lpDialogTemplate = &kEditor;
}

// Runs in both directions: UpdateData(FALSE) carries the members to the controls and
// UpdateData(TRUE) reads them back, stopping at the first value that fails.
void CDorrelEditor::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The first exchange, started by CDialog::OnInitDialog, attaches these three members to their
    // windows. Until then the lists and the spin control cannot be used.
    DDX_Control(dx, kOutputs, outputsList);
    DDX_Control(dx, kInputs, inputsList);
    DDX_Control(dx, kHiddenSpin, hiddenSpin);
    // The value is the index within the group that starts at kUnipolar: 0 is unipolar, 1 is
    // bipolar and -1 means that neither is chosen.
    DDX_Radio(dx, kUnipolar, activationType);
    DDX_Text(dx, kConstant1, constant1);
    DDX_Text(dx, kConstant2, constant2);
    DDX_Text(dx, kHiddenCount, hiddenCount);
    // The check has to follow the exchange of its own field, so that a failure leads back to that
    // edit. Zero passes here and is refused by OnOK with a message of its own.
    DDV_MinMaxInt(dx, hiddenCount, 0, 1000000);
    DDX_Text(dx, kFillScale, fillScale);
    DDX_Text(dx, kLearningRate, learningRate);
    DDX_Text(dx, kMomentum, momentum);
    DDX_Text(dx, kNetworkName, networkName);
    DDX_Radio(dx, kLinear, outputType);
    DDX_Check(dx, kReadWeights, readWeights);
    DDX_Check(dx, kWriteWeights, writeWeights);
    DDX_Check(dx, kDiscrete, discrete);
}

BOOL CDorrelEditor::OnInitDialog() {
    // Must come first, as it attaches the list and spin members used below.
    CDialog::OnInitDialog();
    hiddenSpin.SetBuddy(GetDlgItem(kHiddenCount));
    // Bounds the arrows only; a larger number can still be typed, up to the limit in
    // DoDataExchange.
    hiddenSpin.SetRange32(1, 32767);
    // Without a description the members keep their initial values and both lists start empty.
    if (description) {
        const DorrelDescription& d = *description;
        networkName = d.networkName.Text();
        hiddenCount = d.hiddenCount;
        learningRate = d.learningRate;
        // Folded to the two indexes the radio pair has: a stored 7 becomes 1 and selects the
        // bipolar button.
        activationType = d.activationType != 0 ? 1 : 0;
        constant1 = d.constant1;
        constant2 = d.constant2;
        fillScale = d.fillScale;
        momentum = d.momentum;
        outputType = d.outputType != 0 ? 1 : 0;
        readWeights = d.readWeights;
        writeWeights = d.writeWeights;
        discrete = d.discrete;
        // A stored name is checked as a typed one: a name the editor would
        // refuse is left out of its list and named, so the texts generated
        // at OK declare no port that does not parse.
        std::wstring refused;
        // Each name is checked against the entries taken so far, so the first of two equal names
        // stays and the second is reported. NameRefusal reads the list boxes, which is why a name
        // has to be added before the next one is checked.
        const auto take = [&](int mode, CListBox& list, const MyString& stored) {
            const std::wstring name = stored.Text();
            switch (NameRefusal(mode, name)) {
            case 0: list.AddString(name.c_str()); break;
            case 1:
                refused += platform::FormatW(L"The stored name \"%s\" is not valid and was left out\n", name.c_str());
                break;
            default:
                refused += platform::FormatW(L"The stored name \"%s\" is already in use and was left out\n",
                                             name.c_str());
                break;
            }
        };
        // Inputs go first and so win a clash: with an input y_error and an output y, the output is
        // left out because its error port would carry the input's name.
        for (int i = 0; i < d.GetNrOfInputs(); ++i) take(1, inputsList, d.InputName(i));
        for (int k = 0; k < d.GetNrOfOutputs(); ++k) take(0, outputsList, d.OutputName(k));
        if (!refused.empty()) {
            // Drops the line feed after the last message; all refused names are shown in a single
            // box.
            refused.pop_back();
            Error(refused.c_str());
        }
    }
    // With an entry selected from the start, the Delete buttons have something to act on at once.
    if (inputsList.GetCount() > 0) inputsList.SetCurSel(0);
    if (outputsList.GetCount() > 0) outputsList.SetCurSel(0);
    UpdateData(FALSE);
    // Reads the values just shown back through the checks. If one fails, the scale controls keep
    // the state they have.
    if (UpdateData(TRUE)) EnableScale();
    return TRUE;
}

void CDorrelEditor::EnableScale() {
    // The two constants belong to the bipolar formula, so they are enabled for index 1 only.
    // Disabled edits are still exchanged, and their values are stored on OK like the others.
    for (int id : {int(kFormula), int(kConstant1Label), int(kConstant2Label), int(kConstant1), int(kConstant2)})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(activationType == 1 ? TRUE : FALSE);
}

void CDorrelEditor::OnActivationChanged() {
    // The member still holds the former choice until the exchange reads the buttons. The exchange
    // covers the whole dialog, so an unreadable number in another field also keeps the scale
    // controls from changing.
    if (UpdateData(TRUE)) EnableScale();
}

void CDorrelEditor::Error(const wchar_t* text) {
    ::MessageBox(GetSafeHwnd(), text, L"Error", MB_OK | MB_ICONWARNING);
}

// The validity test comes first, so a name that is both invalid and in use gives 1.
int CDorrelEditor::NameRefusal(int mode, const std::wstring& name) {
    if (!SignalNameValid(name)) return 1;
    // Each name is a port of the submodel, and each output brings an error
    // port named after it: a name that the lists, those error ports, the
    // submodel's own declarations or the language hold would be declared
    // twice.
    const auto held = [this](const std::wstring& port) {
        // Once found is true the later tests cannot clear it, and the list loops stop early.
        bool found = masks::IsModelLanguageWord(port.c_str());
        for (const wchar_t* own : kDorrelSubmodelNames) found = found || port == own;
        for (CListBox* names : {&inputsList, &outputsList}) {
            for (int i = 0; i < names->GetCount() && !found; ++i) {
                CString entry;
                names->GetText(i, entry);
                // Only outputs have an error port: an output y blocks y_error, while an input x
                // does not block x_error. The comparison is exact, so y and Y are different names.
                found = entry.str() == port || (names == &outputsList && entry.str() + L"_error" == port);
            }
        }
        return found;
    };
    // The whole or-expression is the condition of the choice. An output is tested twice, as itself
    // and as its error port: total is refused although no list holds it, because total_error is
    // one of the submodel's own names.
    return held(name) || (mode == 0 && held(name + L"_error")) ? 2 : 0;
}

void CDorrelEditor::AddName(int mode, CListBox& list) {
    CEnterNameDialog dialog(mode, this);
    // Any other result leaves the list as it was. The name is checked only after the small dialog
    // has closed, so a refused one has to be entered again from the start.
    if (dialog.DoModal() != IDOK) return;
    const std::wstring& name = dialog.name;
    const int refusal = NameRefusal(mode, name);
    if (refusal == 1) {
        Error(L"The chosen name is not valid");
        return;
    }
    if (refusal == 2) {
        Error(platform::FormatW(L"The name \"%s\" is already in use", name.c_str()).c_str());
        return;
    }
    // The list sorts its entries, so the returned index is where the name landed and not
    // necessarily the end. A negative index means it was not added.
    const int at = list.AddString(dialog.name.c_str());
    if (at >= 0) list.SetCurSel(at);
}

// The add and delete commands touch only the list boxes. The description gets the names in OnOK,
// which is why Cancel has nothing to undo.
void CDorrelEditor::OnAddInput() { AddName(1, inputsList); }
void CDorrelEditor::OnAddOutput() { AddName(0, outputsList); }

void CDorrelEditor::OnDeleteInput() {
    // Without a selection the index is negative and nothing is deleted. Deleting the selected
    // entry leaves none selected, so another one has to be picked before the next delete.
    const int at = inputsList.GetCurSel();
    if (at >= 0) inputsList.DeleteString(at);
}

void CDorrelEditor::OnDeleteOutput() {
    const int at = outputsList.GetCurSel();
    if (at >= 0) outputsList.DeleteString(at);
}

// All checks come before the first write, so a refused OK leaves the description untouched. Each
// early return skips CDialog::OnOK and thereby keeps the dialog open.
void CDorrelEditor::OnOK() {
    if (!UpdateData(TRUE)) return;
    EnableScale();
    if (inputsList.GetCount() == 0 || outputsList.GetCount() == 0) {
        Error(L"No Inputs are given");
        return;
    }
    if (hiddenCount < 1) {
        Error(L"Number of hidden neurons should be bigger than zero");
        return;
    }
    if (learningRate < 0.0) {
        Error(L"Learning rate should be larger or equal to zero");
        return;
    }
    if (description) {
        // These are the settings that OnInitDialog loads. A new one needs a line there, one here
        // and one in DoDataExchange.
        DorrelDescription& d = *description;
        d.networkName.AssignWide(networkName.c_str());
        d.hiddenCount = hiddenCount;
        d.learningRate = learningRate;
        d.activationType = activationType != 0 ? 1 : 0;
        d.constant1 = constant1;
        d.constant2 = constant2;
        d.fillScale = fillScale;
        d.momentum = momentum;
        d.outputType = outputType != 0 ? 1 : 0;
        d.readWeights = readWeights;
        d.writeWeights = writeWeights;
        d.discrete = discrete;
        // The add methods append, so without this the former names would stay in front of the new
        // ones.
        d.ClearNames();
        // The names are stored in the sorted order of the list box, not in the order they were
        // entered: b added before a is stored as a, b. The generated ports and the read list
        // follow this order.
        for (int i = 0; i < inputsList.GetCount(); ++i)
            d.AddInputName(ListText(inputsList, i).c_str());
        for (int k = 0; k < outputsList.GetCount(); ++k)
            d.AddOutputName(ListText(outputsList, k).c_str());
    }
    // Posted only after the description is complete, so whoever handles the message finds the new
    // values. The texts themselves are not built here.
    masks::PostReadyMessage();
    CDialog::OnOK();
}

}  // namespace dorrel
