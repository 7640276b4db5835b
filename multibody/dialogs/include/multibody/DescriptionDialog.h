// The modal editor of an element's description: one multi-line edit in a
// resizable popup. The caller sets `text`, runs DoModal and on IDOK reads
// `text`, whose line breaks are then CR LF whatever kind was typed.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "platform/layoutmanager.h"

class CDescriptionDialog : public CDialog {
public:
    enum { IDD = 187 };
    static constexpr int kGroup = 1188;
    static constexpr int kText = 1189;

    explicit CDescriptionDialog(CWnd* parent = nullptr);

    // The layout, the focus in the edit, the text with CR LF breaks shown.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Reads the edit back with its breaks made CR LF.
    void OnOK() override;

    std::wstring text;

    // Every CR LF, lone CR and lone LF of the text made CR LF.
    static std::wstring WithCrLfBreaks(const std::wstring& text);

protected:
    COXLayoutManager layout;
};
