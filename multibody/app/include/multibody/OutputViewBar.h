// The "Output" bar of the main frame: a tab container whose one page is the
// message log, in which the document reports analyses and generated code.
//
// Threads: the user-interface thread only.
#pragma once

#include <memory>

#include "foundation/LanguageToggle.h"
#include "multibody/MessageLogControl.h"
#include "platform/sizebar.h"
#include "platform/tabview.h"

class COutputViewBar : public COXSizeControlBar {
    DECLARE_DYNAMIC(COutputViewBar)
public:
    COutputViewBar();
    ~COutputViewBar() override;

    // A non-empty text becomes the log's last line, selected so that it is
    // in view; an empty one changes nothing.
    void AddMessage(const wchar_t* text);
    void ClearMessages();
    // Re-titles the log's tab when the current language differs from the
    // one of the last titling (the four ints are not used).
    void UpdateLanguage(int = 0, int = 0, int = 0, int = 0);

    COXTabViewContainer& GetTabs() { return tabs; }
    CMessageLogControl& GetMessageLog() { return log; }

    int OnCreate(LPCREATESTRUCT cs);

protected:
    COXTabViewContainer tabs;
    COXTabViewPage<CMessageLogControl> log;
    LanguageId language;

    DECLARE_MESSAGE_MAP()
};
