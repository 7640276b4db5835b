// The "Properties" bar of the main frame, which shows the property view of
// the element selected in the active document. Until its views come it
// keeps what the frame's refresh hands it.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/docview.h"
#include "platform/sizebar.h"

class CComponentPropsViewBar : public COXSizeControlBar {
    DECLARE_DYNAMIC(CComponentPropsViewBar)
public:
    CComponentPropsViewBar();
    ~CComponentPropsViewBar() override;

    // The document to show (null: none); the int is not used.
    void UpdateFromDocument(CDocument* document, int modelChanged);
    CDocument* GetDocument() const { return document; }

protected:
    CDocument* document = nullptr;
};
