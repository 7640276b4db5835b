// The object property sheet of the 3D dialogs.

#include "animation/D3DObjectPropertySheet.h"

// Passes caption, parent and first page to CPropertySheet; the two calls below record what the
// sheet edits.
CD3DObjectPropertySheet::CD3DObjectPropertySheet(LPCWSTR caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {}

int CD3DObjectPropertySheet::AddD3DObjectPages(D3DBasicObject* value, D3DPlot* owner, Model* of) {
    object = value;
    plot = owner;
    model = of;
    // A null object returns 0, yet the three pointers have already been replaced.
    return object ? 1 : 0;
}

int CD3DObjectPropertySheet::AddGLObjectPages(GLBasicObject* value, GLPlot* owner, Model* of) {
    glObject = value;
    glPlot = owner;
    model = of;
    return glObject ? 1 : 0;
}
