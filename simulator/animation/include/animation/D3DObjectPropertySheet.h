// The object property sheet "Visual Object Properties" of the 3D dialogs:
// one page per setting group of a legacy or GL object, run modally by the
// dialog that shows the object; each page applies its changes to the object
// and has the owning plot rebound and drawn.
//
// Until its pages are built the sheet holds no page: it opens empty and its
// OK changes nothing.
#pragma once

#include "platform/export.h"
#include "platform/propsheet.h"

class D3DBasicObject;
class D3DPlot;
class GLBasicObject;
class GLPlot;
class Model;

class VELTRA_EXPORT CD3DObjectPropertySheet : public CPropertySheet {
public:
    CD3DObjectPropertySheet(LPCWSTR caption, CWnd* parent, UINT firstPage);

    // Adds the pages of the legacy object's kind, bound to the object, its
    // plot and the model: 1, or 0 when the object has no pages (null).
    int AddD3DObjectPages(D3DBasicObject* object, D3DPlot* plot, Model* model);

    // Adds the pages of the GL object's kind, bound to the object, its plot
    // and the model: 1, or 0 when the object has no pages (null).
    int AddGLObjectPages(GLBasicObject* object, GLPlot* plot, Model* model);

    D3DBasicObject* GetObject() const { return object; }
    GLBasicObject* GetGLObject() const { return glObject; }

private:
    D3DBasicObject* object = nullptr;
    D3DPlot* plot = nullptr;
    Model* model = nullptr;
    GLBasicObject* glObject = nullptr;
    GLPlot* glPlot = nullptr;
};
