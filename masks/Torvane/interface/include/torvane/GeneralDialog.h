// The motor editor window: a modeless dialog (template 1000) that the mask
// interface opens for one element and hides on OK or Cancel.
//
// This is the window's frame: it is made from its template, hands out the
// text it last generated and selects from an element's texts; the motor list,
// the pages and the database join it later. Every opening selects English;
// the options dialog switches the language of the open window. OK posts the
// ready message and hides the window.
#pragma once

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/menu.h"

class CGeneralDialog : public CDialog {
public:
    enum { IDD = 1000 };
    // Controls of template 1000.
    static constexpr int kTabPlaceholder = 1007;
    static constexpr int kMotorList = 1008;
    static constexpr int kStatus = 1010;
    // The menu bar of template 1000.
    static constexpr UINT kMenu = 1004;
    // The Tools menu's Options command.
    static constexpr UINT kOptionsCommand = 32771;

    explicit CGeneralDialog(CWnd* parent = nullptr);
    // The window goes before its menu.
    ~CGeneralDialog() override;

    // The caller's string becomes the text generated last (empty when none
    // was).
    void CopyGeneratedText(MyString& out) const;
    // Selects the motor that an element's joined texts name: 1 at once for
    // an empty text or "empty"; negative when no motor for the text could be
    // found or added.
    int SelectMotorFromText(const MyString& text);

protected:
    BOOL OnInitDialog() override;
    // Posts the ready message, then ends the dialog (hiding it).
    void OnOK() override;
    // Runs the options dialog; on OK the window is translated again.
    void OnOptions();

    DECLARE_MESSAGE_MAP()

private:
    MyString m_generatedText;
    CMenu m_menu;
};
