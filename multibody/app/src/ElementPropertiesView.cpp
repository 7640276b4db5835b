// The common part of the element forms: filling, the flags of the scene
// object, the description editor and the layout.
#include "multibody/ElementPropertiesView.h"

#include "DocumentFrame.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/DescriptionDialog.h"
#include "multibody/Primitive3DObject.h"
#include "platform/menu.h"
#include "platform/winapi.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"

namespace {

// Tells SetObjectFlag which check box was clicked. Hidden is handled by the default branch there,
// so a further value needs a case of its own or it would change the hidden flag.
enum ElementFlag { kElementShowFrame, kElementSolo, kElementHidden };

}  // namespace

// The description is a static control, which reports clicks only when its template gives it
// SS_NOTIFY. Forms derived from this one reach these entries by naming this class as the base in
// their own maps.
BEGIN_MESSAGE_MAP(CElementPropertiesView, CDialog)
    ON_BN_CLICKED(CElementPropertiesView::kShowFrame, &CElementPropertiesView::OnShowFrame)
    ON_BN_CLICKED(CElementPropertiesView::kSolo, &CElementPropertiesView::OnSolo)
    ON_BN_CLICKED(CElementPropertiesView::kHidden, &CElementPropertiesView::OnHidden)
    ON_STN_CLICKED(CElementPropertiesView::kDescriptionText, &CElementPropertiesView::OnDescriptionClicked)
END_MESSAGE_MAP()

CElementPropertiesView::CElementPropertiesView(UINT templateId, int nameControl, const wchar_t* noElementKey,
                                               const wchar_t* noElement, bool descriptionEditable)
    : CDialog(templateId, nullptr),
      templateId(templateId),
      nameControl(nameControl),
      noElementKey(noElementKey),
      noElementText(noElement),
      descriptionEditable(descriptionEditable) {}

CElementPropertiesView::~CElementPropertiesView() {
    // The layout lets go while the window still exists; afterwards it would hold on to a destroyed
    // one.
    layout.Detach();
    // A form that was never created has no window to destroy.
    if (GetSafeHwnd()) DestroyWindow();
}

// Only stores the two pointers. The controls keep their old contents until UpdateFromElement runs.
void CElementPropertiesView::SetElement(Primitive3DObject* shown, BodyEditorInterface* editor) {
    element = shown;
    editorInterface = editor;
}

// The kept pointer may outlive its element, so it is handed out only while the model still
// contains it. Ask again after anything that can change the model, such as a modal dialog, instead
// of holding on to an earlier result.
Primitive3DObject* CElementPropertiesView::GetElement() const {
    if (!element || !editorInterface || !editorInterface->GetModel()) return nullptr;
    return editorInterface->GetModel()->ContainsElement(element) ? element : nullptr;
}

// Null both when the element is gone and when it has no main scene object.
GLBasicObject* CElementPropertiesView::SceneObject() const {
    Primitive3DObject* shown = GetElement();
    return shown ? shown->GetMainGLObject() : nullptr;
}

// Gathers everything in the members first, then moves it to the controls in one UpdateData(FALSE).
// Before the window exists it does nothing, so it may be called at any time.
void CElementPropertiesView::UpdateFromElement() {
    if (!GetSafeHwnd()) return;
    Primitive3DObject* shown = GetElement();
    if (!shown) {
        element = nullptr;  // deleted since it was given: never read again
        name = g_languageToggle.GetMessageOr(noElementKey, noElementText);
        UpdateData(FALSE);
        return;
    }
    name = shown->GetName().GetString();
    description = shown->GetDescription().GetString();
    // The placeholder lives only in the form's member. The description dialog reads the element
    // itself, so this text is never offered for editing.
    if (description.empty()) description = g_languageToggle.GetMessageOr(L"IDS_NO_DESCRIPTION", L"No Description");
    // The derived form sets its own buttons here, with an element already checked against the
    // model.
    UpdateOwnControls(shown);
    if (GLBasicObject* object = shown->GetMainGLObject()) {
        // Any nonzero answer becomes 1, the checked state; a 2 would mean the undetermined state
        // to a check box.
        showFrame = object->GetShowReferenceFrame() ? 1 : 0;
        solo = object->GetDrawSolo() ? 1 : 0;
        hidden = object->GetDrawHidden() ? 1 : 0;
    }
    UpdateData(FALSE);
}

// The refill comes second so that the "no element" and "no description" texts are looked up again
// in the new language.
void CElementPropertiesView::Retranslate() {
    if (GetSafeHwnd()) g_languageToggle.TranslateWindow(this, static_cast<int>(templateId));
    UpdateFromElement();
}

BOOL CElementPropertiesView::OnInitDialog() {
    // The base call runs the first data exchange, which binds nameLabel to its control. The bold
    // font can be set only after it.
    CDialog::OnInitDialog();
    nameLabel.SetFontBold(TRUE);
    // The check boxes beside (or under) their anchor, the description below
    // Solo over the rest of the form.
    layout.Attach(this);
    // The derived form names the control that the check boxes follow.
    const UINT anchor = static_cast<UINT>(CheckBoxAnchor());
    if (CheckBoxesBelowAnchor()) {
        layout.SetConstraint(kShowFrame, OX_LMS_LEFT, OX_LMT_SAME, 0, anchor);
        // OPPOSITE measures from the facing edge: the top of Show Frame lies 3 below the bottom of
        // the anchor. SAME measures from the like edge.
        layout.SetConstraint(kShowFrame, OX_LMS_TOP, OX_LMT_OPPOSITE, 3, anchor);
    } else {
        layout.SetConstraint(kShowFrame, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, anchor);
        layout.SetConstraint(kShowFrame, OX_LMS_TOP, OX_LMT_SAME, 0, anchor);
    }
    layout.SetConstraint(kSolo, OX_LMS_LEFT, OX_LMT_SAME, 0, kShowFrame);
    layout.SetConstraint(kSolo, OX_LMS_TOP, OX_LMT_OPPOSITE, 2, kShowFrame);
    layout.SetConstraint(kHidden, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kSolo);
    // Hidden hangs from Show Frame by the same 2 as Solo, so the two stand in one row.
    layout.SetConstraint(kHidden, OX_LMS_TOP, OX_LMT_OPPOSITE, 2, kShowFrame);
    layout.SetConstraint(kDescriptionGroup, OX_LMS_TOP, OX_LMT_OPPOSITE, CheckBoxesBelowAnchor() ? 3 : 5, kSolo);
    // Without a base control the distance is taken from the form itself, and negative values pull
    // right and bottom edges inwards. In a form 300 wide the group runs from 5 to 295 and the text
    // inside it from 13 to 287.
    layout.SetConstraint(kDescriptionGroup, OX_LMS_LEFT, OX_LMT_SAME, 5);
    layout.SetConstraint(kDescriptionGroup, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -5);
    // The 15 leaves room for the group's caption above the text.
    layout.SetConstraint(kDescriptionText, OX_LMS_TOP, OX_LMT_SAME, 15, kDescriptionGroup);
    layout.SetConstraint(kDescriptionText, OX_LMS_LEFT, OX_LMT_SAME, 8, kDescriptionGroup);
    layout.SetConstraint(kDescriptionText, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -8, kDescriptionGroup);
    layout.RedrawLayout();
    g_languageToggle.TranslateWindow(this, static_cast<int>(templateId));
    return TRUE;
}

// Serves both directions. UpdateData(TRUE) also reads the name and description texts back into the
// members, but nothing here passes those on to the element.
void CElementPropertiesView::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, nameControl, nameLabel);
    DDX_Text(dx, nameControl, name);
    DDX_Text(dx, kDescriptionText, description);
    DDX_Check(dx, kShowFrame, showFrame);
    DDX_Check(dx, kSolo, solo);
    DDX_Check(dx, kHidden, hidden);
}

void CElementPropertiesView::SetObjectFlag(int which) {
    // The members still hold the state before the click; this reads the new one from the check
    // boxes.
    if (!UpdateData(TRUE)) return;
    GLBasicObject* object = SceneObject();
    if (!object) return;
    const bool withDescendants = ::GetAsyncKeyState(VK_CONTROL) != 0;
    switch (which) {
        case kElementShowFrame: object->SetShowReferenceFrame(showFrame, withDescendants); break;
        case kElementSolo: object->SetDrawSolo(solo == 1 ? 1 : 0, withDescendants); break;
        default: object->SetDrawHidden(hidden == 1 ? 1 : 0, withDescendants); break;
    }
    // editorInterface needs no check: SceneObject gives an object only when GetElement found the
    // interface set.
    GLManager* manager = editorInterface->GetGLManager();
    // The cast gives null for an object in no scene or in another kind of scene. The flag is then
    // still set, only without a redraw.
    GLScene* scene = dynamic_cast<GLScene*>(object->GetScene());
    if (manager && scene) manager->RedrawSceneInAllWindows(scene);
    // The zeros say that neither the model nor the tree changed.
    multibody::FrameUpdateViews(0, 0, 0);
}

void CElementPropertiesView::OnShowFrame() { SetObjectFlag(kElementShowFrame); }
void CElementPropertiesView::OnSolo() { SetObjectFlag(kElementSolo); }
void CElementPropertiesView::OnHidden() { SetObjectFlag(kElementHidden); }

void CElementPropertiesView::OnDescriptionClicked() {
    Primitive3DObject* shown = GetElement();
    if (!shown || !descriptionEditable) return;
    // The dialog works on its own copy of the text, so anything but OK leaves the element as it
    // was.
    CDescriptionDialog dialog(this);
    dialog.text = shown->GetDescription().GetString();
    if (dialog.DoModal() != IDOK) return;
    // The dialog may have run a refresh that deleted the element.
    if (!(shown = GetElement())) return;
    shown->SetDescription(MyString(dialog.text.c_str()));
    // Reads the text back from the element: one that was cleared is stored empty and shown as the
    // placeholder.
    UpdateFromElement();
}
