// The 3D representation form: its template, the colour conversion and the
// handlers that act on the shown scene object.
#include "multibody/3DPropertiesView.h"

#include <algorithm>

#include "DocumentFrame.h"
#include "foundation/LanguageToggle.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/menu.h"
#include "platform/winapi.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLMesh.h"
#include "scene/GLScene.h"

namespace {

// Shows the kind, colour and drawing flags of one scene object and writes the user's changes back
// to it. SetObject only stores the pointers; UpdateControls then carries the object's state into
// the controls. The click handlers go the other way, from control to object, and redraw the scene
// afterwards. Without an object the form reads "None" and its controls are disabled.
const platform::DialogItemTemplate kRepresentationViewItems[] = {
    {C3DPropertiesView::kRepresentationStatic, L"IDC_REPRESENTATION_STATIC", WC_STATIC, SS_LEFT, 0, 1, 1, 52, 8,
     L"Representation:"},
    {C3DPropertiesView::kKindLabel, L"IDC_REPR_STRING", WC_STATIC, SS_LEFT, 0, 54, 1, 100, 8, L"Block"},
    {C3DPropertiesView::kEdit, L"IDC_MORE", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 1, 10, 46, 16, L"Edit..."},
    {C3DPropertiesView::kColorButton, nullptr, WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, 0, 50, 10, 34, 16, L""},
    {C3DPropertiesView::kShowFrame, L"IDC_SHOW_FRAME_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 89, 16,
     114, 10, L"Show &Frame"},
    {C3DPropertiesView::kSolo, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 89, 30, 40, 10, L"Solo"},
    {C3DPropertiesView::kHidden, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 135, 30, 40, 10, L"Hidden"},
};
// A WS_CHILD form without a caption, to sit inside another window. Sizes are dialog units, so 208
// x 45 scales with the font.
const platform::DialogTemplate kRepresentationViewTemplate = {
    C3DPropertiesView::IDD, L"IDD_3D_PROPERTIES_VIEW", WS_CHILD, 0, 0, 0, 208, 45, L"", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kRepresentationViewItems)};
const platform::ResourceEntry kRepresentationViewResources[] = {PLATFORM_DIALOG(kRepresentationViewTemplate)};
PLATFORM_MODULE_RESOURCES(kRepresentationViewResources);

// Maps a channel from 0.0-1.0 to 0-255, truncating: 0.5 gives 127.5 and so 127, while 1.7 is
// clamped to 1.0 and gives 255.
BYTE RepresentationColorByte(double channel) {
    const double clamped = std::clamp(channel, 0.0, 1.0);  // NaN stays NaN
    // The negated comparison holds only for NaN, since a clamped number is never below 0.
    // Converting NaN to int would be undefined, so it becomes 0 here.
    if (!(clamped >= 0.0)) return 0;
    return static_cast<BYTE>(static_cast<int>(clamped * 255.0) & 0xFF);
}

}  // namespace

BEGIN_MESSAGE_MAP(C3DPropertiesView, CDialog)
    ON_BN_CLICKED(C3DPropertiesView::kColorButton, &C3DPropertiesView::OnColorChosen)
    ON_BN_CLICKED(C3DPropertiesView::kEdit, &C3DPropertiesView::OnEdit)
    ON_BN_CLICKED(C3DPropertiesView::kShowFrame, &C3DPropertiesView::OnShowFrame)
    ON_BN_CLICKED(C3DPropertiesView::kSolo, &C3DPropertiesView::OnSolo)
    ON_BN_CLICKED(C3DPropertiesView::kHidden, &C3DPropertiesView::OnHidden)
END_MESSAGE_MAP()

C3DPropertiesView::C3DPropertiesView(CWnd* parent) : CDialog(IDD, parent) {}

// The window is destroyed while the member controls attached to it still exist.
C3DPropertiesView::~C3DPropertiesView() {
    if (GetSafeHwnd()) DestroyWindow();
}

COLORREF C3DPropertiesView::ToButtonColor(double red, double green, double blue) {
    return RGB(RepresentationColorByte(red), RepresentationColorByte(green), RepresentationColorByte(blue));
}

// Dividing by 255.0 keeps the fraction: byte 51 gives 0.2, and 255 gives exactly 1.0.
void C3DPropertiesView::FromButtonColor(COLORREF color, double* red, double* green, double* blue) {
    *red = GetRValue(color) / 255.0;
    *green = GetGValue(color) / 255.0;
    *blue = GetBValue(color) / 255.0;
}

BOOL C3DPropertiesView::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches kindLabel and colorButton to their
    // windows; the lines below need them attached.
    CDialog::OnInitDialog();
    kindLabel.SetFontBold(TRUE);
    COXColorPickerCtrl& picker = colorButton.GetColorPickerCtrl();
    picker.SetDefaultButtonText(g_languageToggle.GetMessageOr(L"IDS_CURRENT_STRING", L"Current").c_str());
    picker.SetCustomButtonText(g_languageToggle.GetMessageOr(L"IDS_MORE_COLORS_STRING", L"More Colors...").c_str());
    colorButton.SetColor(kNoMeshColor, TRUE);
    picker.SetDefaultColor(kNoMeshColor);
    colorButton.EnableWindow(FALSE);
    // No object has been shown yet, so the controls start disabled until UpdateControls finds one.
    for (int id : {kEdit, kShowFrame, kSolo, kHidden})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void C3DPropertiesView::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kKindLabel, kindLabel);
    DDX_Control(dx, kColorButton, colorButton);
    DDX_Check(dx, kShowFrame, showFrame);
    DDX_Check(dx, kSolo, solo);
    DDX_Check(dx, kHidden, hidden);
    DDX_Text(dx, kKindLabel, kindText);
}

// Neither pointer is owned, and both must stay valid until the next call replaces them. The
// controls keep their old contents until UpdateControls runs.
void C3DPropertiesView::SetObject(GLBasicObject* shown, WindowsBodyEditorInterface* editor) {
    object = shown;
    editorInterface = editor;
}

void C3DPropertiesView::UpdateControls() {
    // Before the window exists there is nothing to fill; the stored object is picked up by a later
    // call.
    if (!GetSafeHwnd()) return;
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    if (!object) {
        colorButton.EnableWindow(FALSE);
        for (int id : {kEdit, kShowFrame, kSolo, kHidden}) enable(id, false);
        kindText = g_languageToggle.GetMessageOr(L"IDS_NONE_STRING", L"None");
        UpdateData(FALSE);
        return;
    }
    kindText = object->GetKindName();
    for (int id : {kShowFrame, kSolo, kHidden}) enable(id, true);
    showFrame = object->GetShowReferenceFrame();
    solo = object->GetDrawSolo() ? 1 : 0;
    hidden = object->GetDrawHidden() ? 1 : 0;
    // AsMesh gives null for an object that is not a mesh. Such an object keeps its three flag
    // boxes, but colour and Edit are disabled and the button shows kNoMeshColor.
    GLMesh* mesh = object->AsMesh();
    colorButton.EnableWindow(mesh ? TRUE : FALSE);
    enable(kEdit, mesh != nullptr);
    COLORREF color = kNoMeshColor;
    if (mesh) {
        double r = 0, g = 0, b = 0, a = 0;
        mesh->GetColorValue().GetValues(r, g, b, a);
        color = ToButtonColor(r, g, b);
    }
    colorButton.SetColor(color, TRUE);
    colorButton.GetColorPickerCtrl().SetDefaultColor(color);
    // Copies the members set above into the controls, so it has to come after them.
    UpdateData(FALSE);
}

// UpdateControls follows the translation so that the kind text, including "None", is looked up
// again and replaces whatever the label holds.
void C3DPropertiesView::Retranslate() {
    if (GetSafeHwnd()) g_languageToggle.TranslateWindow(this, IDD);
    UpdateControls();
}

void C3DPropertiesView::RedrawScene() {
    if (!object || !editorInterface) return;
    GLManager* manager = editorInterface->GetGLManager();
    // The cast gives null for an object without a scene or with another scene type, and the redraw
    // is then skipped.
    GLScene* scene = dynamic_cast<GLScene*>(object->GetScene());
    if (manager && scene) manager->RedrawSceneInAllWindows(scene);
}

void C3DPropertiesView::OnColorChosen() {
    colorButton.GetColorPickerCtrl().SetDefaultColor(colorButton.GetColor());
    GLMesh* mesh = object ? object->AsMesh() : nullptr;
    if (!mesh) return;
    double r = 0, g = 0, b = 0;
    FromButtonColor(colorButton.GetColor(), &r, &g, &b);
    // The mesh takes the colour as fractions: a button colour of 51, 102, 255 is stored as 0.2,
    // 0.4, 1.0.
    mesh->GetColorValue().SetValues(r, g, b, -1.0);  // a negative alpha keeps the alpha
    RedrawScene();
}

void C3DPropertiesView::OnEdit() {
    if (!object || !editorInterface || !object->AsMesh()) return;
    WindowsBodyEditorInterface* editor = editorInterface;
    editor->EditRepresentation(object->AsMesh(), 1);
    // A change of kind replaces the object shown by a new one and deletes
    // it: the form shows the selection as it is now.
    SetObject(editor->GetFirstSelectedObject(1), editor);
    UpdateControls();
}

// Shared by the three flag handlers. A colour change calls RedrawScene alone and does not refresh
// the frame's views.
void C3DPropertiesView::AfterFlagChange() {
    RedrawScene();
    multibody::FrameUpdateViews(0, 0, 0);
}

void C3DPropertiesView::OnShowFrame() {
    // UpdateData(TRUE) must come first, as it moves the box's new state into showFrame; if the
    // exchange fails, the object stays unchanged.
    if (!UpdateData(TRUE) || !object) return;
    object->SetShowReferenceFrame(showFrame, ::GetAsyncKeyState(VK_CONTROL) != 0);
    AfterFlagChange();
}

void C3DPropertiesView::OnSolo() {
    if (!UpdateData(TRUE) || !object) return;
    // Only a checked box, value 1, turns the flag on; any other value counts as off.
    object->SetDrawSolo(solo == 1 ? 1 : 0, ::GetAsyncKeyState(VK_CONTROL) != 0);
    AfterFlagChange();
}

void C3DPropertiesView::OnHidden() {
    if (!UpdateData(TRUE) || !object) return;
    object->SetDrawHidden(hidden == 1 ? 1 : 0, ::GetAsyncKeyState(VK_CONTROL) != 0);
    AfterFlagChange();
}
