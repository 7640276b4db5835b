// A multi-line text field that shows its scroll bars only when its text
// needs them: the horizontal bar when a line is at least as wide as the
// field, the vertical bar when its lines need at least the field's height.
// It checks again after every typed character (through the posted message
// UWM_CHECKTEXT, so the character is in the text by then) and whenever the
// program sets its text with SetText. Lines are measured in the field's
// font; CR LF counts as one line end, as LF does.
#pragma once

#include <string>

#include "platform/controls.h"

class CScrollEdit : public CEdit {
public:
    // The registered message that makes the field check its bars, registered
    // when the first field is made: loading the library registers nothing,
    // since a program may choose its runtime folder after its libraries load.
    static UINT UWM_CHECKTEXT;

    CScrollEdit();

    // Checks the bars for the text, then sets it.
    void SetText(LPCWSTR text);
    // Shows or hides each bar as the text needs it.
    void CheckScrollBars(const std::wstring& text);

    // 1 while the bar is shown (both are shown until the first check).
    int HorizontalBarShown() const { return horizontalShown_; }
    int VerticalBarShown() const { return verticalShown_; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnChar(UINT character, UINT repeat, UINT flags);
    LRESULT OnCheckText(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    int horizontalShown_ = 1;
    int verticalShown_ = 1;
};
