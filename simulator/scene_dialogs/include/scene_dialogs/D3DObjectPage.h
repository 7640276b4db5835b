// The base of the object property sheet's pages: the object a page edits (a
// legacy or a GL object, never both), the model whose simulation lock guards
// every change, the model's plot manager and the sheet. The sheet binds a
// page through SetObject before the page's window exists; the page reads
// its object when it opens and writes it through the sheet's WriteObject.
//
// A page's template is one of the library's own resources; its caption is
// the page's tab title unless a title is given.
#pragma once


#include "platform/export.h"
#include "platform/propsheet.h"

class CD3DObjectPropertySheet;
class D3DBasicObject;
class GLBasicObject;
class Model;
class PlotManager;

class VELTRA_EXPORT CD3DObjectPage : public CPropertyPage {
public:
    explicit CD3DObjectPage(UINT templateId);

    // Binds the page to a legacy object, or to a GL object; the other kind's
    // object is cleared. The plot manager is the model's (null without one).
    virtual void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet);
    virtual void SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet);

    D3DBasicObject* GetD3DObject() const { return d3dObject; }
    GLBasicObject* GetGLObject() const { return glObject; }
    Model* GetModel() const { return model; }
    PlotManager* GetPlotManager() const { return plotManager; }
    CD3DObjectPropertySheet* GetObjectSheet() const { return objectSheet; }
    UINT GetTemplateId() const { return templateId; }

    // The base set-up, then the texts translated for the page's dialog.
    BOOL OnInitDialog() override;
    // The sheet is being cancelled (its Cancel, Escape, the close box).
    void OnCancel() override;

    // Whether a box losing the focus is the sheet's cancelling: the focus
    // went to the sheet's Cancel button, or the sheet is being cancelled and
    // its window goes. A page that writes its object as a box loses the focus
    // writes nothing then, so a value typed and then cancelled is no edit.
    bool FocusLeftForCancel() const;

protected:
    // Stores the model, its plot manager and the sheet.
    void BindContext(Model* model, CD3DObjectPropertySheet* sheet);
    // Shows or hides, enables or disables one control of the page (none
    // with the id: nothing).
    void ShowControl(int id, bool show);
    void EnableControl(int id, bool enable);

    D3DBasicObject* d3dObject = nullptr;
    GLBasicObject* glObject = nullptr;
    Model* model = nullptr;
    PlotManager* plotManager = nullptr;
    CD3DObjectPropertySheet* objectSheet = nullptr;

private:
    UINT templateId;
    bool cancelling = false;
};

// The model's plot manager, looked up from its handle through the dialogs'
// model table; null without a model or a table.
VELTRA_EXPORT PlotManager* ModelPlotManager(Model* model);

// A colour button's colour from three mesh components meant in [0,1]: each
// times 255 (in the components' precision), truncated towards zero, of which
// the low 8 bits count; red in the low byte.
VELTRA_EXPORT COLORREF ButtonColorOfComponents(float red, float green, float blue);
VELTRA_EXPORT COLORREF ButtonColorOfComponents(double red, double green, double blue);
// One byte of a button colour (0 red, 1 green, 2 blue) as a component: the
// byte / 255 in single precision.
VELTRA_EXPORT float ComponentOfButtonColor(COLORREF color, int index);
