// The "3D Representation" bar of the main frame: it hosts the form of the
// first selected scene object of the active document. Without a document
// (or one without an editing interface) the form is given no object and
// shows "None", so it never acts on an object of a closed document.
//
// Threads: the user-interface thread only.
#pragma once

#include "foundation/LanguageToggle.h"
#include "multibody/3DPropertiesView.h"
#include "platform/docview.h"
#include "platform/sizebar.h"

class C3DRepresentationViewBar : public COXSizeControlBar {
    DECLARE_DYNAMIC(C3DRepresentationViewBar)
public:
    C3DRepresentationViewBar();
    ~C3DRepresentationViewBar() override;

    // The document to show (null: none); the hint is not used. With a
    // different language the form is translated again first.
    void Update(CDocument* document, int hint);
    CDocument* GetDocument() const { return document; }
    C3DPropertiesView& GetView() { return view; }

    int OnCreate(LPCREATESTRUCT cs);
    // The form fills the client area.
    void OnSizedOrDocking(int cx, int cy, BOOL floating, int changed) override;
    BOOL OnEraseBkgnd(CDC* dc);

protected:
    LanguageId language;
    CDocument* document = nullptr;
    C3DPropertiesView view;

    DECLARE_MESSAGE_MAP()
};
