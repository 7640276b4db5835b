// The customize manager of the UI kits, as far as the applications use it:
// the pages a frame sets up with its settings, each keeping its state under
// a profile section of the application, and the instance manager, which
// counts the running instances of a program and answers whether more run
// than allowed.
//
// Pages: instance manager, toolbars, commands, cool controls, shortcut keys,
// tabbed MDI and workspace state. Setting a page up gives its settings and
// its section; the workspace state page then reads its four include
// switches from its section (the given values are the defaults) and loads
// the docking state of the frame's bars from its bar-state section. Saving
// the workspace state writes the bars' docking state and every page's
// settings in its section ("CoolLook", "BorderSize", ... : one number each).
// A value that cannot be read keeps the setting the frame passed.
//
// Instances are counted through marks in the runtime folder
// ("instances/<program>.<process id>"); a mark of a process that has ended
// is not counted and is removed. The manager belongs to one thread.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CFrameWnd;

class PLATFORM_API COXInstanceManager {
public:
    // `program`: the name the instances share (the program file's name when
    // null or empty).
    explicit COXInstanceManager(LPCWSTR program = nullptr);
    ~COXInstanceManager();
    COXInstanceManager(const COXInstanceManager&) = delete;
    COXInstanceManager& operator=(const COXInstanceManager&) = delete;

    void SetMaxAllowedInstances(int count) { maxAllowed_ = count; }
    int GetMaxAllowedInstances() const { return maxAllowed_; }
    // Counts this process as a running instance (once); the running
    // instances of the program, this one included.
    int GetNumberOfInstances();
    // TRUE when at most the allowed number of instances run. When more run,
    // the first top-level window that another running instance published is
    // restored when minimised and made the foreground window, and the answer
    // is FALSE.
    BOOL CheckMaxAllowedInstances();

private:
    void ActivateOtherInstance() const;

    std::string folder_;
    std::string program_;
    std::string mark_;  // this process's mark once written
    std::vector<DWORD> others_;  // the other running instances of the last count
    int maxAllowed_ = 1000;
};

// The settings of the pages, as the frame passes them.
struct COXToolbarsSettings {
    int coolLook = 1;
    int gripper = 0;
    int tooltips = 1;
    int borderSize = 1;
};
struct COXCommandsSettings {
    int imagesResource = 0;  // bitmap resource of the custom button images
    int maskColor = 0;       // COLORREF of the images' transparent pixels
    int iconsInMenus = 1;
    int onlyRecentlyUsed = 0;
};
struct COXCoolControlsSettings {
    int convertCommonControls = 0;
};
struct COXTabbedMDISettings {
    int tabbed = 1;
    int tabStyle = 0;
    int offset = 0;
};
struct COXWorkspaceStateSettings {
    int includeMainWindow = 1;
    int includeBars = 1;
    int includeChildFrames = 1;
    int includeSplitters = 1;
};

class PLATFORM_API COXCustomizeManager {
public:
    // The pages, in the order they are kept and saved.
    enum Page {
        kInstanceManager,
        kToolbars,
        kCommands,
        kCoolControls,
        kShortkeys,
        kTabbedMDI,
        kWorkspaceState,
        kPageCount
    };

    COXCustomizeManager();
    ~COXCustomizeManager();
    COXCustomizeManager(const COXCustomizeManager&) = delete;
    COXCustomizeManager& operator=(const COXCustomizeManager&) = delete;

    COXInstanceManager& GetInstanceManager() { return instances_; }
    // The instance manager page: the allowed number and the profile section
    // its settings go under.
    BOOL InitializeInstanceManager(int maxAllowed, LPCWSTR profileSection);
    const std::wstring& GetInstanceManagerSection() const { return SectionOf(kInstanceManager); }

    // The style of the commands page's menu organiser (the frame's menus).
    void SetMenuOrganizerStyle(DWORD style) { menuOrganizerStyle_ = style; }
    DWORD GetMenuOrganizerStyle() const { return menuOrganizerStyle_; }

    BOOL InitializeToolbars(BOOL coolLook, BOOL gripper, BOOL tooltips, int borderSize, LPCWSTR profileSection);
    BOOL InitializeCommands(UINT imagesResource, COLORREF maskColor, BOOL iconsInMenus, BOOL onlyRecentlyUsed,
                            LPCWSTR profileSection);
    BOOL InitializeCoolControls(BOOL convertCommonControls, LPCWSTR profileSection);
    // The shortcut keys of the frame's commands.
    BOOL InitializeShortkeys(CFrameWnd* frame, LPCWSTR profileSection);
    BOOL InitializeTabbedMDI(BOOL tabbed, DWORD tabStyle, int offset, LPCWSTR profileSection);
    // Reads the switches from the section (the given values are the
    // defaults), then with the bars included loads the frame's bar state
    // from `barStateSection`.
    BOOL InitializeWorkspaceState(CFrameWnd* frame, BOOL includeMainWindow, BOOL includeBars, BOOL includeChildFrames,
                                  BOOL includeSplitters, LPCWSTR profileSection, LPCWSTR barStateSection);
    // Writes the bars' docking state (with the bars included) and every page
    // set up so far in its section; FALSE without an application object.
    BOOL SaveWorkspaceState();

    // Whether a page has been set up, and the section it keeps its state in.
    BOOL IsPageInitialized(Page page) const;
    const std::wstring& SectionOf(Page page) const;
    const std::wstring& GetBarStateSection() const { return barStateSection_; }
    CFrameWnd* GetShortkeysFrame() const { return shortkeysFrame_; }

    COXToolbarsSettings& Toolbars() { return toolbars_; }
    COXCommandsSettings& Commands() { return commands_; }
    COXCoolControlsSettings& CoolControls() { return coolControls_; }
    COXTabbedMDISettings& TabbedMDI() { return tabbedMDI_; }
    COXWorkspaceStateSettings& WorkspaceState() { return workspace_; }

private:
    // One stored number of a page: its key and where it lives.
    struct StoredSetting {
        const wchar_t* key;
        int* value;
    };
    std::vector<StoredSetting> SettingsOf(Page page);
    void ReadPage(Page page);
    void WritePage(Page page);
    BOOL SetUp(Page page, LPCWSTR profileSection);

    COXInstanceManager instances_;
    std::wstring sections_[kPageCount];
    bool initialized_[kPageCount] = {};
    DWORD menuOrganizerStyle_ = 0;
    COXToolbarsSettings toolbars_;
    COXCommandsSettings commands_;
    COXCoolControlsSettings coolControls_;
    COXTabbedMDISettings tabbedMDI_;
    COXWorkspaceStateSettings workspace_;
    CFrameWnd* shortkeysFrame_ = nullptr;
    CFrameWnd* workspaceFrame_ = nullptr;
    std::wstring barStateSection_;
};
