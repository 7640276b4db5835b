// The ray-trace settings dialog (template 3006): trace depth, antialiasing
// and the picture's size, either the plot window's size or one the user
// types. The caller sets width and height to the window's size, runs it
// modally and, after OK, reads the four values; the tracing is the caller's.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CRaytraceDialog : public CDialog {
public:
    enum { IDD = 3006 };
    // The controls, row by row: a label, its edit and the edit's spin.
    static constexpr int kParametersGroup = 3076, kAntialiasCheck = 3038;
    static constexpr int kDepthStatic = 3077, kDepthEdit = 1362, kDepthSpin = 1363;
    static constexpr int kSizeGroup = 3073, kCurrentSizeRadio = 3074, kUserSizeRadio = 3075;
    static constexpr int kWidthStatic = 3078, kWidthEdit = 1355, kWidthSpin = 1357;
    static constexpr int kHeightStatic = 3079, kHeightEdit = 1360, kHeightSpin = 1361;

    explicit CRaytraceDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int traceDepth = 4;      // 1..100
    int antialias = 1;
    int width = 0;           // set by the caller; 0 opens as 640
    int height = 0;          // 0 opens as 480
    int sizeChoice = 0;      // 0 the window's size, 1 user defined
    int currentWidth = 0;    // the window's size, restored by the first radio
    int currentHeight = 0;

protected:
    void OnCurrentSize();
    void OnUserSize();
    // The six size controls are enabled exactly when the size is the user's.
    void EnableSizeControls();
    DECLARE_MESSAGE_MAP()

private:
    CSpinButtonCtrl depthSpin, heightSpin, widthSpin;
};
