// The "3D Representation" bar of the main frame, which shows the first
// selected scene object of the active document. Until its page comes it
// keeps what the frame's refresh hands it.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/docview.h"
#include "platform/sizebar.h"

class C3DRepresentationViewBar : public COXSizeControlBar {
    DECLARE_DYNAMIC(C3DRepresentationViewBar)
public:
    C3DRepresentationViewBar();
    ~C3DRepresentationViewBar() override;

    // The document to show (null: none); the int is not used.
    void UpdateFromDocument(CDocument* document, int modelChanged);
    CDocument* GetDocument() const { return document; }

protected:
    CDocument* document = nullptr;
};
