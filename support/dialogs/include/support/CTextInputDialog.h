// The "Text input" dialog (resource 6000): a multi-line text in a chosen
// font and colour. Its text field shows its scroll bars only when the text
// needs them (CScrollEdit); "Change Font" opens the font dialog.
#pragma once

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "support/CScrollEdit.h"

class CTextInputDialog : public CDialog {
    DECLARE_DYNAMIC(CTextInputDialog)
public:
    explicit CTextInputDialog(CWnd* parent = nullptr);
    ~CTextInputDialog() override;

    // The font the dialog starts with; without one it makes its own from
    // the defaults below.
    void SetFont(const LOGFONTW& font);
    const LOGFONTW& GetLogFont() const { return logFont_; }

    MyString m_text;   // the text; after OK with CR LF line ends
    MyString m_title;  // the caption when not empty
    COLORREF m_textColor = 255;

    // The defaults of the font the dialog makes itself.
    MyString m_defaultFaceName{L"Times New Roman"};
    int m_defaultSize = 120;  // tenths of a point
    int m_defaultPitchAndFamily = 34;
    int m_defaultWeight = 200;
    int m_defaultItalic = 0;
    int m_defaultUnderline = 0;
    int m_defaultStrikeOut = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnChangeFont();
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    // Shows the font's description and gives the font to the text field.
    void ApplyFont();

    DECLARE_MESSAGE_MAP()

private:
    LOGFONTW logFont_{};
    bool fontSet_ = false;
    CFont* font_ = nullptr;
    CScrollEdit textField_;
    CString fontDescription_;  // control 1458
};
