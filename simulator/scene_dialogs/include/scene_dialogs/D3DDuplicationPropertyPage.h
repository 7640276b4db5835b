// The duplication page of the object property sheet: whether an object of
// either scene kind is shown several times, how many duplicates there are,
// and the position, orientation (Bryant angles) and scale offsets each new
// duplicate gets relative to the previous one.
//
// The page writes when "Generate Duplicates" is clicked and when the count or
// an offset box loses the focus: each setting that differs from the object's
// is stored (a legacy object's offsets after narrowing to single precision,
// so an unchanged 0.1 is no change; NaN always differs). While duplicates are
// off before and after, the values are only stored. Otherwise a change makes
// the object drop what it built (UpdateObject of a legacy object,
// ReleaseGLResources of a GL object) and the sheet applies it. OK and Apply
// only store.
#pragma once

#include "scene_dialogs/D3DObjectPage.h"

class VELTRA_EXPORT CD3DDuplicationPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 221 };
    enum Control {
        kGenerateCheck = 1667,
        kCountBox = 1458,
        kPositionX = 1673,
        kPositionY = 1674,
        kPositionZ = 1675,
        kOrientationX = 1678,
        kOrientationY = 1680,
        kOrientationZ = 1682,
        kScaleX = 1685,
        kScaleY = 1687,
        kScaleZ = 1689,
        kHelpButton = 1023,
    };

    CD3DDuplicationPropertyPage();

    // The controls into the members, then each setting that changed into the
    // object under the simulation lock; with `notify` a change also rebuilds
    // the object and the sheet applies it (not while duplicates stay off).
    // Nothing is stored when a box holds no valid number or the lock was not
    // had.
    void ApplyToObject(int notify);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // OK and Apply (the base's Apply calls OnOK): a write without applying.
    void OnOK() override;

    // Handlers.
    void OnEdited() { ApplyToObject(1); }
    // A box left: as an edit, unless the sheet is being cancelled.
    void OnBoxLeft() {
        if (!FocusLeftForCancel()) ApplyToObject(1);
    }
    void OnHelp();

    // The page's state, as the controls exchange it.
    int m_generate = 0;
    int m_count = 5;
    double m_position[3] = {0.0, 0.0, 0.0};
    double m_orientation[3] = {0.0, 0.0, 0.0};
    double m_scale[3] = {1.0, 1.0, 1.0};

private:
    // The object's settings into the members (the caller holds the locks).
    void ReadSettings();
    // The members into the object where they differ: true when something
    // changed; `wasOff` tells whether duplicates were off before.
    bool StoreLegacy(bool& wasOff);
    bool StoreGL(bool& wasOff);

    DECLARE_MESSAGE_MAP()
};
