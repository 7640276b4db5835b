// The small form of the "3D Representation" bar: the kind of the first
// selected scene object of the active model, its mesh colour, and its Show
// Frame, Solo and Hidden flags, changed at once on the object (with Ctrl
// held on everything below it too) and redrawn in every window; Edit...
// opens the representation editor on the object's mesh.
//
// The view keeps the object and the editing interface without owning them;
// the bar hands it both on every refresh and none when there is no document.
//
// Threads: the user-interface thread only.
#pragma once

#include <string>

#include "platform/colorpicker.h"
#include "platform/dialog.h"
#include "platform/oxstatic.h"

class GLBasicObject;
class WindowsBodyEditorInterface;

class C3DPropertiesView : public CDialog {
public:
    enum { IDD = 189 };
    static constexpr int kRepresentationStatic = 1212;
    static constexpr int kKindLabel = 1202;
    static constexpr int kEdit = 1199;
    static constexpr int kColorButton = 1072;
    static constexpr int kShowFrame = 1081;
    static constexpr int kSolo = 1082;
    static constexpr int kHidden = 1083;
    // The colour shown for an object without a mesh.
    static constexpr COLORREF kNoMeshColor = RGB(192, 192, 192);

    explicit C3DPropertiesView(CWnd* parent = nullptr);
    ~C3DPropertiesView() override;

    // A scene colour (channels 0..1) as a button colour: each channel times
    // 255, truncated, masked to 8 bits; a channel outside 0..1 is clamped
    // first. And back: each byte divided by 255.
    static COLORREF ToButtonColor(double red, double green, double blue);
    static void FromButtonColor(COLORREF color, double* red, double* green, double* blue);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Both kept; nothing else happens (UpdateControls shows them).
    void SetObject(GLBasicObject* shown, WindowsBodyEditorInterface* editor);
    GLBasicObject* GetObject() const { return object; }
    WindowsBodyEditorInterface* GetEditorInterface() const { return editorInterface; }
    void UpdateControls();
    // The texts translated again, then UpdateControls.
    void Retranslate();

    void OnColorChosen();
    void OnEdit();
    void OnShowFrame();
    void OnSolo();
    void OnHidden();

    COXColorPickerButton& GetColorButton() { return colorButton; }
    const std::wstring& GetKindText() const { return kindText; }

protected:
    // The object's scene redrawn in every window, when there is a GL manager.
    void RedrawScene();
    // The flag handlers' common end: the scene redrawn, the bars refreshed.
    void AfterFlagChange();

    GLBasicObject* object = nullptr;
    WindowsBodyEditorInterface* editorInterface = nullptr;
    COXStatic kindLabel;
    COXColorPickerButton colorButton;
    int showFrame = 0;
    int solo = 0;
    int hidden = 0;
    std::wstring kindText;

    DECLARE_MESSAGE_MAP()
};
