// The colour edit.
#include "platform/oxedit.h"

#include "platform/detail/edit_colors.h"
#include "platform/winapi.h"

COXEdit::COXEdit() : background_(GetSysColor(COLOR_WINDOW)), text_(GetSysColor(COLOR_WINDOWTEXT)) {}

COXEdit::~COXEdit() = default;

void COXEdit::SetBkColor(COLORREF color) {
    background_ = color;
    ownBackground_ = true;
    ApplyColors();
}

void COXEdit::SetTextColor(COLORREF color) {
    text_ = color;
    ownText_ = true;
    ApplyColors();
}

void COXEdit::ApplyColors() {
    if (!m_hWnd) return;
    if (ownBackground_) SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(background_));
    if (ownText_) platform::detail::SetEditTextColor(m_hWnd, true, text_);
}

void COXEdit::SetToolTipText(const wchar_t* text) {
    tip_ = text ? text : L"";
    if (!m_hWnd) return;
    if (tip_.empty()) {
        if (toolTip_) toolTip_->DelTool(this);
        return;
    }
    if (!toolTip_) {
        toolTip_ = std::make_unique<CToolTipCtrl>();
        if (!toolTip_->Create(this)) {
            toolTip_.reset();
            return;
        }
        toolTip_->AddTool(this, tip_.c_str());
        toolTip_->Activate(TRUE);
    } else {
        toolTip_->UpdateTipText(tip_.c_str(), this);
    }
}

BOOL COXEdit::PreTranslateMessage(MSG* msg) {
    if (toolTip_) toolTip_->RelayEvent(msg);
    return CEdit::PreTranslateMessage(msg);
}
