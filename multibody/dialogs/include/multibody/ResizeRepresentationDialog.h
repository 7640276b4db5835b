// The dialog "Resize Representation": asks for the factor by which the
// selected representations are scaled. The factor must lie in [0, 1e306];
// the caller reads it after IDOK (a factor of 0 then changes nothing).
#pragma once

#include "platform/dialog.h"

class CResizeRepresentationDialog : public CDialog {
public:
    enum { IDD = 11008 };
    static constexpr int kFactorLabel = 11132;
    static constexpr int kFactor = 11077;
    static constexpr double kMaxFactor = 1e306;

    explicit CResizeRepresentationDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    double factor = 1.0;
};
