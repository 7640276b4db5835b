// The page "Block Properties" of the representation sheet: where a block's
// origin lies and which sides it shows. The page reads and writes only a
// block (kind 3); for an object of another kind it leaves the object alone.
//
//   origin  radios "Bottom" 0, "Corner" 1, "Center" 2     GLCube::CubeCenter
//           (written as 1 or 2 as chosen, 0 for any other, none too)
//   sides   radios "Outside" 0, "Inside" 1 (disabled),    GLCube::ShowInnerSide
//           "Inside and Outside" 2 (shown as 2 when set, 0 when not;
//           written as 1 for any value but 0)
#pragma once

#include "platform/propsheet.h"

class CRepr3DSheet;

class CCube3DPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CCube3DPropPage)
public:
    enum { IDD = 11009 };
    enum Control {
        kOriginGroup = 11653,
        kBottom = 11654,
        kCorner = 11655,
        kCenter = 11656,
        kSidesGroup = 11662,
        kOutside = 11663,
        kInside = 11664,
        kInsideAndOutside = 11665,
    };

    // No radio chosen, no sheet.
    CCube3DPropPage();

    // The sheet is remembered; origin "Corner", sides "Inside and Outside".
    void Reset(CRepr3DSheet* sheet);
    // The values of the sheet's object when it is a block, then the controls
    // when the page's window exists.
    void LoadFromObject(CRepr3DSheet* sheet);
    // The values into the sheet's object when it is a block, which then
    // builds its shape anew; then the framework's OK.
    void ApplyToObject();

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The write, the editor redrawn, then the framework's Apply (which runs
    // OnOK: the values are written a second time).
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnChanged() { SetModified(TRUE); }

    int origin = -1;
    int sides = -1;

private:
    // The values into the object: nothing unless the sheet's object is a
    // block.
    void WriteValues();

    CRepr3DSheet* sheet = nullptr;

    DECLARE_MESSAGE_MAP()
};
