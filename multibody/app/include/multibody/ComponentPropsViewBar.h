// The "Properties" bar of the main frame: the form of the first element
// selected in the active document (a body, a joint, a hinge point or a
// port), or the empty form "No Selection" for anything else and for no
// selection. The five forms live as long as the bar; one is shown at a time.
//
// A form that is hidden holds no element, and the forms are told when the
// document's editing interface they were given is no longer the active one,
// so no form reads an element or an interface that has gone.
//
// Threads: the user-interface thread only.
#pragma once

#include "foundation/LanguageToggle.h"
#include "multibody/BodyPropertiesView.h"
#include "multibody/EmptyPropertiesView.h"
#include "multibody/HingePointPropertiesView.h"
#include "multibody/JointPropertiesView.h"
#include "multibody/PortPropertiesView.h"
#include "platform/docview.h"
#include "platform/sizebar.h"

class CComponentPropsViewBar : public COXSizeControlBar {
    DECLARE_DYNAMIC(CComponentPropsViewBar)
public:
    CComponentPropsViewBar();
    ~CComponentPropsViewBar() override;

    // The document to show (null: none); the int is not used. With a
    // different language the forms are translated again first.
    void UpdateFromDocument(CDocument* document, int modelChanged);
    CDocument* GetDocument() const { return document; }

    // The form shown now.
    CWnd* GetShownView();
    CBodyPropertiesView& GetBodyView() { return bodyView; }
    CJointPropertiesView& GetJointView() { return jointView; }
    CPortPropertiesView& GetPortView() { return portView; }
    CHingePointPropertiesView& GetHingePointView() { return hingePointView; }
    CEmptyPropertiesView& GetEmptyView() { return emptyView; }

    int OnCreate(LPCREATESTRUCT cs);
    // Every form fills the client area.
    void OnSizedOrDocking(int cx, int cy, BOOL floating, int changed) override;
    BOOL OnEraseBkgnd(CDC* dc);

protected:
    // Shows `shown` (one of the five) and hides the others; the hidden
    // element forms drop their element.
    void ShowOnly(CWnd* shown);

    CDocument* document = nullptr;
    CBodyPropertiesView bodyView;
    CJointPropertiesView jointView;
    CPortPropertiesView portView;
    CHingePointPropertiesView hingePointView;
    CEmptyPropertiesView emptyView;
    LanguageId language;

    DECLARE_MESSAGE_MAP()
};
