// The "Properties" bar: its five forms and the choice among them.
#include "multibody/ComponentPropsViewBar.h"

#include "foundation/MyArray.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/Primitive3DObject.h"
#include "multibody/WindowsBodyEditorInterface.h"

IMPLEMENT_DYNAMIC(CComponentPropsViewBar, COXSizeControlBar)

BEGIN_MESSAGE_MAP(CComponentPropsViewBar, COXSizeControlBar)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CComponentPropsViewBar::CComponentPropsViewBar() : COXSizeControlBar(0x34) {}
CComponentPropsViewBar::~CComponentPropsViewBar() = default;

int CComponentPropsViewBar::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 from here makes Windows give up creating the bar, so the bar does not exist
    // with only some of its forms.
    if (COXSizeControlBar::OnCreate(cs) == -1) return -1;
    if (!bodyView.Create(CBodyPropertiesView::IDD, this) || !jointView.Create(CJointPropertiesView::IDD, this) ||
        !portView.Create(CPortPropertiesView::IDD, this) ||
        !hingePointView.Create(CHingePointPropertiesView::IDD, this) ||
        !emptyView.Create(CEmptyPropertiesView::IDD, this))
        return -1;
    ShowOnly(&emptyView);
    g_languageToggle.GetCurrentLanguageId(language);
    return 0;
}

// A window counts as visible only if its parents are visible too, so the result is also null while
// the bar itself is hidden.
CWnd* CComponentPropsViewBar::GetShownView() {
    for (CWnd* view : {static_cast<CWnd*>(&bodyView), static_cast<CWnd*>(&jointView), static_cast<CWnd*>(&portView),
                       static_cast<CWnd*>(&hingePointView), static_cast<CWnd*>(&emptyView)})
        if (view->GetSafeHwnd() && view->IsWindowVisible()) return view;
    return nullptr;
}

void CComponentPropsViewBar::ShowOnly(CWnd* shown) {
    for (CElementPropertiesView* view : {static_cast<CElementPropertiesView*>(&bodyView),
                                         static_cast<CElementPropertiesView*>(&jointView),
                                         static_cast<CElementPropertiesView*>(&portView),
                                         static_cast<CElementPropertiesView*>(&hingePointView)}) {
        if (view == shown) continue;
        // A hidden form gives up its element, so it holds no pointer to something that may be
        // deleted while another form is shown.
        view->SetElement(nullptr, nullptr);
        if (view->GetSafeHwnd()) view->ShowWindow(SW_HIDE);
    }
    if (shown != &emptyView && emptyView.GetSafeHwnd()) emptyView.ShowWindow(SW_HIDE);
    // The new form appears last, after the others are hidden, so two forms do not overlap.
    if (shown && shown->GetSafeHwnd()) shown->ShowWindow(SW_SHOW);
}

void CComponentPropsViewBar::UpdateFromDocument(CDocument* shown, int) {
    document = shown;
    auto* doc = dynamic_cast<CBodyEditorApplicationDoc*>(shown);
    WindowsBodyEditorInterface* editor = doc ? doc->GetEditorInterface() : nullptr;
    // A form given another document's interface forgets it before anything
    // reads it: that document may have been closed.
    for (CElementPropertiesView* view : {static_cast<CElementPropertiesView*>(&bodyView),
                                         static_cast<CElementPropertiesView*>(&jointView),
                                         static_cast<CElementPropertiesView*>(&portView),
                                         static_cast<CElementPropertiesView*>(&hingePointView)})
        if (view->GetEditorInterface() != editor) view->SetElement(nullptr, nullptr);

    LanguageId current;
    // Hidden forms are translated as well, because the language is recorded once for all five and
    // they would otherwise keep the old texts when shown later.
    if (g_languageToggle.GetCurrentLanguageId(current) && current.Differs(language)) {
        bodyView.Retranslate();
        jointView.Retranslate();
        portView.Retranslate();
        hingePointView.Retranslate();
        emptyView.Retranslate();
        language = current;
    }

    MyArray<Primitive3DObject*> selected;
    if (editor) editor->GetSelectedElements(selected, nullptr);
    // Only the first selected element counts: with a body and then a joint selected, the body form
    // is shown.
    Primitive3DObject* first = selected.GetSize() > 0 ? selected[0] : nullptr;
    CElementPropertiesView* view = nullptr;
    if (first) {
        switch (first->GetKind()) {
            case kBodyElement: view = &bodyView; break;
            case kJointElement: view = &jointView; break;
            case kHingePointElement: view = &hingePointView; break;
            case kPortElement: view = &portView; break;
            // Kinds without a form, such as springs, leave the view null and end with the empty
            // form.
            default: break;
        }
    }
    if (!view) {
        ShowOnly(&emptyView);
        return;
    }
    ShowOnly(view);
    // The element has to be set before the form reads it. It is non-null only if the editor is, so
    // the form receives both or neither.
    view->SetElement(first, editor);
    view->UpdateFromElement();
}

void CComponentPropsViewBar::OnSizedOrDocking(int cx, int cy, BOOL, int) {
    // Hidden forms are resized too, so each one already fits when ShowOnly brings it up.
    for (CWnd* view : {static_cast<CWnd*>(&bodyView), static_cast<CWnd*>(&jointView), static_cast<CWnd*>(&portView),
                       static_cast<CWnd*>(&hingePointView), static_cast<CWnd*>(&emptyView)})
        if (view->GetSafeHwnd()) view->MoveWindow(0, 0, cx, cy, TRUE);
}

// TRUE reports the background as done. The forms cover the client area, so erasing beneath them
// would only cause flicker.
BOOL CComponentPropsViewBar::OnEraseBkgnd(CDC*) { return TRUE; }
