// The "Workspace" bar of the main frame, which shows the model tree and the
// library tree of the active document. Until its pages come it keeps what
// the frame's refresh hands it.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/docview.h"
#include "platform/sizebar.h"

class CTreeViewBar : public COXSizeControlBar {
    DECLARE_DYNAMIC(CTreeViewBar)
public:
    CTreeViewBar();
    ~CTreeViewBar() override;

    // The frame's refresh: the document to show (null: none) and whether the
    // model changed, the tree's items are to be refreshed and the tree is to
    // be rebuilt.
    void UpdateFromDocument(CDocument* document, int modelChanged, int refreshItems, int rebuildTree);
    CDocument* GetDocument() const { return document; }

protected:
    CDocument* document = nullptr;
};
