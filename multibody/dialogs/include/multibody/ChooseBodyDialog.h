// The body chooser ("Choose Body"): the bodies of a model but those left
// out, one sorted column with the reference body in its own image; after
// OK the body of the selected row, null when none was selected or after
// Cancel. The dialog is resizable; its texts are the template's own.
#pragma once

#include "foundation/MyArray.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"

class BodyEditor;
class Body3D;

class CChooseBodyDialog : public CDialog {
public:
    enum { IDD = 11015 };
    static constexpr int kBodyList = 11205;
    // The strip of twenty 16 x 16 element images; a body's and the
    // reference body's.
    static constexpr int kElementImages = 175;
    static constexpr int kBodyImage = 4;
    static constexpr int kReferenceBodyImage = 18;

    // The model may be null (the list stays empty).
    explicit CChooseBodyDialog(BodyEditor* model, CWnd* parent = nullptr);

    // Appends the bodies to those left out; each leaves out the first equal
    // body of the model's list, and one that is not in it changes nothing.
    void AddExcludedBodies(const MyArray<Body3D*>& bodies);
    Body3D* GetChosenBody() const { return chosen; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BodyEditor* model;
    CImageList images;
    MyArray<Body3D*> excluded;  // the bodies are not owned
    Body3D* chosen = nullptr;
    COXLayoutManager layout;
    CListCtrl list;
};
