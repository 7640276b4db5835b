// The motor editor window: a modeless dialog (template 1000) that the mask
// interface opens for one element and hides on OK or Cancel.
//
// This is the window's frame: it is made from its template, hands out the
// text it last generated and selects from an element's texts; below the
// motor list a page container on the page area (group box 1007) holds the
// "Grid" and "Plot" pages, and a layout manager keeps the controls in place
// when the window is resized. The motor list's contents, the search page and
// the database join it later. Every opening selects English;
// the options dialog switches the language of the open window. OK posts the
// ready message and hides the window.
#pragma once

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/menu.h"
#include "platform/oxstatic.h"
#include "platform/tabview.h"
#include "torvane/MotorPlotPage.h"
#include "torvane/MyGridCtrl.h"
#include "torvane/MyTabCtrl.h"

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
    // The pages' control ids.
    static constexpr UINT kGridPage = 7000;
    static constexpr UINT kPlotPage = 7001;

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
    // Runs the options dialog; on OK the window and the page titles are
    // translated again.
    void OnOptions();
    // The layout manager places the controls, then the page container
    // follows the page area (group box 1007).
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    // The page container onto the page area's rectangle.
    void PlacePages();
    // The page titles in the current language.
    void TitlePages();

    MyString m_generatedText;
    CMenu m_menu;
    COXStatic m_status;
    MyTabCtrl m_tabs;
    COXTabViewPage<MyGridCtrl> m_grid;
    COXTabViewPage<torvane::MotorPlotPage> m_plotPage;
    COXLayoutManager m_layout;
};
