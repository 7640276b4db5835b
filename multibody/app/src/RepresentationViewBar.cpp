// The "3D Representation" bar and its one form.
#include "multibody/RepresentationViewBar.h"

#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/WindowsBodyEditorInterface.h"

IMPLEMENT_DYNAMIC(C3DRepresentationViewBar, COXSizeControlBar)

BEGIN_MESSAGE_MAP(C3DRepresentationViewBar, COXSizeControlBar)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

C3DRepresentationViewBar::C3DRepresentationViewBar() : COXSizeControlBar(52) {}
C3DRepresentationViewBar::~C3DRepresentationViewBar() = default;

int C3DRepresentationViewBar::OnCreate(LPCREATESTRUCT cs) {
    if (COXSizeControlBar::OnCreate(cs) == -1) return -1;
    if (!view.Create(C3DPropertiesView::IDD, this)) return -1;
    view.ShowWindow(SW_SHOW);
    g_languageToggle.GetCurrentLanguageId(language);
    return 0;
}

void C3DRepresentationViewBar::Update(CDocument* shown, int) {
    document = shown;
    LanguageId current;
    if (g_languageToggle.GetCurrentLanguageId(current) && current.Differs(language)) {
        view.Retranslate();
        language = current;
    }
    auto* doc = dynamic_cast<CBodyEditorApplicationDoc*>(shown);
    WindowsBodyEditorInterface* editor = doc ? doc->GetEditorInterface() : nullptr;
    if (editor) view.SetObject(editor->GetFirstSelectedObject(1), editor);
    else view.SetObject(nullptr, nullptr);
    view.UpdateControls();
}

void C3DRepresentationViewBar::OnSizedOrDocking(int cx, int cy, BOOL, int) {
    if (view.GetSafeHwnd()) view.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL C3DRepresentationViewBar::OnEraseBkgnd(CDC*) { return TRUE; }
