// The common part of the "Properties" bar's forms of one selected element
// (body, joint, hinge point, port): the element's name in bold, its
// description (a click on it edits it), and the Show Frame, Solo and Hidden
// flags of its main scene object (with Ctrl held they reach every object
// below it too). Each form adds its edit buttons.
//
// The form keeps the element and the editing interface without owning them.
// Before every use it checks that the element still belongs to the
// interface's model, so an element deleted since it was given is never read;
// the bar gives a hidden form no element.
//
// Threads: the user-interface thread only.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/oxstatic.h"

class BodyEditorInterface;
class GLBasicObject;
class Primitive3DObject;

class CElementPropertiesView : public CDialog {
public:
    static constexpr int kShowFrame = 1081;
    static constexpr int kSolo = 1082;
    static constexpr int kHidden = 1083;
    static constexpr int kDescriptionGroup = 1188;
    static constexpr int kDescriptionText = 1189;

    ~CElementPropertiesView() override;

    // Both kept; nothing is shown until UpdateFromElement.
    void SetElement(Primitive3DObject* shown, BodyEditorInterface* editor);
    // The element while it is still one of the interface's model; else null.
    Primitive3DObject* GetElement() const;
    BodyEditorInterface* GetEditorInterface() const { return editorInterface; }
    // The form filled from the element, or the "no element" text.
    void UpdateFromElement();
    // The texts translated again, then UpdateFromElement.
    void Retranslate();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnShowFrame();
    void OnSolo();
    void OnHidden();
    void OnDescriptionClicked();

    const std::wstring& GetNameText() const { return name; }
    const std::wstring& GetDescriptionText() const { return description; }

protected:
    // The template's id, its name control, the language key and English text
    // of the name shown without an element, and whether a click on the
    // description edits it.
    CElementPropertiesView(UINT templateId, int nameControl, const wchar_t* noElementKey, const wchar_t* noElement,
                           bool descriptionEditable);
    // The form's own controls from the (valid) element, before the push.
    virtual void UpdateOwnControls(Primitive3DObject* element) { (void)element; }
    // The layout of the check boxes: the control they sit to the right of,
    // or with `below` set under which they sit left-aligned.
    virtual int CheckBoxAnchor() const = 0;
    virtual bool CheckBoxesBelowAnchor() const { return false; }
    // The main scene object of the valid element; null when none.
    GLBasicObject* SceneObject() const;
    // The common end of the three flag handlers.
    void SetObjectFlag(int which);

    UINT templateId;
    int nameControl;
    const wchar_t* noElementKey;
    const wchar_t* noElementText;
    bool descriptionEditable;

    Primitive3DObject* element = nullptr;
    BodyEditorInterface* editorInterface = nullptr;
    COXStatic nameLabel;
    COXLayoutManager layout;
    std::wstring name;
    std::wstring description;
    int showFrame = 0;
    int solo = 0;
    int hidden = 0;

    DECLARE_MESSAGE_MAP()
};
