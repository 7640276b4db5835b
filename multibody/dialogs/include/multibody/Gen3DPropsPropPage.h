// The page "General" of the representation sheet: what every representation
// has, its colour and transparency, its kind, whether its reference frame is
// shown and its movements locked, its size, position and orientation.
//
// The page works on copies of the object's values (LoadFromObject) and
// writes them into the object when the sheet applies its pages
// (ApplyToObject, on Apply and OK). A kind chosen in the combo box shows the
// kind's page at once but changes the object only then: a new object of
// the kind takes the old one's place (in its element, else under its
// parent) and the old one is deleted.
//
// Colours: the colour button shows each component x 255 cut to a byte and
// gives back byte / 255; the slider shows alpha x 100 cut to an integer and
// gives back position / 100.
#pragma once

#include <string>

#include "platform/colorpicker.h"
#include "platform/propsheet.h"
#include "scene/GLColorValue.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

class CRepr3DSheet;

class CGen3DPropsPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CGen3DPropsPropPage)
public:
    enum { IDD = 10107 };
    enum Control {
        kSlider = 11008,
        kTransparentStatic = 11117,
        kSolidStatic = 11118,
        kKindCombo = 11106,
        kKindStatic = 11119,
        kColorButton = 1072,
        kColorStatic = 11120,
        kShowFrame = 1081,
        kLockMovements = 11076,
        kPositionText = 11114,
        kOrientationText = 11115,
        kPositionButton = 11122,
        kOrientationButton = 11123,
        kSizeButton = 11071,
    };
    // The combo box's entries in order and the kinds they stand for.
    static constexpr int kEntryCount = 8;
    static const int kEntryKinds[kEntryCount];
    // The entry of a kind, -1 for a kind without one; the kind of an entry,
    // a block (3) for none.
    static int EntryOfKind(int kind);
    static int KindOfEntry(int entry);

    CGen3DPropsPropPage();

    // The sheet is remembered and its object's values go into the copies
    // (nothing more without an object); the controls are left as they are.
    void LoadFromObject(CRepr3DSheet* sheet);
    // Reads the controls and writes the page into the object, replacing it
    // when the kind changed: 0 when the controls cannot be read or the
    // render threads cannot be held (nothing is written then), else 1.
    int ApplyToObject();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Handlers.
    void OnKindChanged();
    void OnColorButton();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnCheckClicked();
    // The pose buttons: the copy goes into the position, scale or
    // orientation dialog and takes its values after OK.
    void OnSize();
    void OnPosition();
    void OnOrientation();

    CRepr3DSheet* GetSheet3D() const { return sheet; }
    int GetKind() const { return kind; }
    GLScale& GetScaleCopy() { return scale; }
    GLColorValue& GetColorCopy() { return color; }
    GLPosition& GetPositionCopy() { return position; }
    GLOrientation& GetOrientationCopy() { return orientation; }

    int sliderPosition = 0;
    int kindEntry = -1;
    int showFrame = 0;
    int lockMovements = 0;
    std::wstring positionText;
    std::wstring orientationText;
    COXColorPickerButton colorButton;

private:
    // The angle unit of the object's scene; degrees without an object.
    int AngleUnit() const;
    // The position and orientation texts from the copies.
    void DescribePose();

    CRepr3DSheet* sheet = nullptr;
    int kind = 0;
    GLScale scale;
    GLColorValue color;
    GLPosition position;
    GLOrientation orientation;

    DECLARE_MESSAGE_MAP()
};
