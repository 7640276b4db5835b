// The message log page of the output bar: a child dialog filled by one list
// box of message lines, which the output bar appends and clears.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"

class CMessageLogControl : public CDialog {
public:
    enum { IDD = 188 };
    static constexpr int kMessageList = 1195;

    explicit CMessageLogControl(CWnd* parent = nullptr);
    ~CMessageLogControl() override;

    void DoDataExchange(CDataExchange* dx) override;
    // The list box kept on the page's four edges; the page translated.
    BOOL OnInitDialog() override;

    CListBox& GetList() { return list; }

protected:
    COXLayoutManager layout;
    CListBox list;
};
