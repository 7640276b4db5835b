// The frame page of the object property sheet: whether a legacy frame that
// has a parent overrides the colour of the meshes below it. Ticking "Override
// Group Color" adds the sheet's "Group Color" page for the frame and shows it;
// clearing it takes that page out again. The page reads nothing from the
// frame and writes nothing to it: the box starts unticked.
#pragma once

#include "scene_dialogs/D3DObjectPage.h"

class VELTRA_EXPORT CD3DFramePage : public CD3DObjectPage {
public:
    enum { IDD = 254 };
    enum Control {
        kOverrideCheck = 1810,
        kHelpButton = 1023,
    };

    CD3DFramePage();

    void DoDataExchange(CDataExchange* dx) override;

    // Handlers.
    void OnOverrideGroupColor();
    void OnHelp();

    // "Override Group Color".
    int m_overrideGroupColor = 0;

    DECLARE_MESSAGE_MAP()
};
