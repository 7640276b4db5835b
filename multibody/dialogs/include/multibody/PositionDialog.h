// The position and scale dialog: the three components of a vector, a
// position in metres or a scale factor per axis. It is made on the caller's
// vector, which it only reads there; after IDOK the caller takes the values
// with ApplyTo.
#pragma once

#include <string>

#include "platform/dialog.h"

class GLScale;
class GLVector;

class CPositionDialog : public CDialog {
public:
    enum { IDD = 10138 };
    static constexpr int kXLabel = 11040, kXEdit = 11041, kXUnit = 11129;
    static constexpr int kYLabel = 11042, kYEdit = 11043, kYUnit = 11130;
    static constexpr int kZLabel = 11044, kZEdit = 11045, kZUnit = 11131;

    // Position mode, captioned "Position".
    explicit CPositionDialog(const GLVector& vector, CWnd* parent = nullptr);
    // Scale mode, captioned "Scale", without the "{m}" labels.
    explicit CPositionDialog(const GLScale& scale, CWnd* parent = nullptr);

    // Sets the vector's three numbers to the edited ones (after IDOK).
    void ApplyTo(GLVector& vector) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    std::wstring title;
    double x = 0, y = 0, z = 0;
    int scaleMode = 0;

private:
    void TakeValues(const GLVector& vector);
};
