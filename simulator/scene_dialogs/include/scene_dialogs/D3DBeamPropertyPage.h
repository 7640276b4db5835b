// The beam page of the object property sheet: the variable that drives a
// legacy beam and the three sizes of its segments (length, width and
// height). The variable is looked up when the page binds it, so the beam
// takes the found variable's rows and columns (0 x 0 when none is found).
// OK and Apply write without asking the sheet to apply changes; choosing a
// variable refreshes the beam and applies only when something changed.
#pragma once

#include "platform/cstring.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DBeam;

class VELTRA_EXPORT CD3DBeamPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 256 };
    // The controls, row by row as the page shows them.
    enum Controls {
        kOptionsGroup = 1996, kVariableEdit = 1821, kChooseButton = 1824,
        kLengthLabel = 1998, kLengthEdit = 1822, kWidthLabel = 1997, kWidthEdit = 1459,
        kHeightLabel = 1999, kHeightEdit = 1460, kHelpButton = 1023,
    };

    CD3DBeamPropertyPage();

    // The bound beam; null when the page is bound to anything else.
    D3DBeam* GetBeam() const;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnOK() override;

    CString m_variableName;
    double m_segmentLength = 0;
    double m_width = 0;
    double m_height = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnChooseVariable();
    void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    // Binds the beam to the page's name with the size of the variable found
    // (0 x 0 when none is) and refuses a size the beam cannot hold with a
    // message: 1 when the name changed, 0 when it did not, -1 refused.
    int BindVariable();
    // The write of OK and Apply.
    void WriteBeam();

    bool applying = false;
};
