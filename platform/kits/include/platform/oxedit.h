// The colour edit of the UI kits: an edit control with a background and a
// text colour of its own and a tool tip. A multi-line edit made with
// ES_WANTRETURN takes Enter as a new line, also in a dialog.
#pragma once

#include <memory>
#include <string>

#include "platform/bars.h"
#include "platform/controls.h"

class PLATFORM_API COXEdit : public CEdit {
public:
    COXEdit();
    ~COXEdit() override;

    // The colours (the system's window colours unless set); the control is
    // redrawn.
    void SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return background_; }
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return text_; }
    // The tip shown while the pointer rests on the control (made with the
    // first text; an empty text removes it).
    void SetToolTipText(const wchar_t* text);
    const std::wstring& GetToolTipText() const { return tip_; }
    CToolTipCtrl* GetToolTip() const { return toolTip_.get(); }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void ApplyColors();

    COLORREF background_;
    COLORREF text_;
    bool ownBackground_ = false;
    bool ownText_ = false;
    std::wstring tip_;
    std::unique_ptr<CToolTipCtrl> toolTip_;
};
