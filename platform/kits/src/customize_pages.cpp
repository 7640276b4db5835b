// The customize manager's pages: their settings, read from and saved to
// their profile sections, and the workspace state with the frame's bars.
#include "platform/customize.h"

#include "platform/app.h"
#include "platform/docview.h"

namespace {

// A stored number is taken only inside these bounds; anything else is not a
// value this manager wrote and leaves the setting as passed.
constexpr int kStoredSettingLow = -1000000;
constexpr int kStoredSettingHigh = 0x7FFFFFFF;
// Passed as the default to GetProfileInt so that an absent key can be told from a stored 0 or -1.
// As an int it is the lowest value there is, below the lower bound, so it cannot clash with a
// number ReadPage accepts.
constexpr UINT kStoredSettingMissing = 0x80000000u;

}  // namespace

COXCustomizeManager::COXCustomizeManager() = default;
COXCustomizeManager::~COXCustomizeManager() = default;

// Stores the limit but counts nothing yet. The page has no numbers to load, so SetUp just records
// its section and marks it as initialized.
BOOL COXCustomizeManager::InitializeInstanceManager(int maxAllowed, LPCWSTR profileSection) {
    instances_.SetMaxAllowedInstances(maxAllowed);
    return SetUp(kInstanceManager, profileSection);
}

// The one table that ties profile keys to members, used for both reading and writing, so a key
// cannot differ between the two. The pointers lead into this manager's own members, so ReadPage
// changes the settings through them. A new setting needs an int member and a line here.
std::vector<COXCustomizeManager::StoredSetting> COXCustomizeManager::SettingsOf(Page page) {
    switch (page) {
        case kToolbars:
            return {{L"CoolLook", &toolbars_.coolLook},
                    {L"Gripper", &toolbars_.gripper},
                    {L"Tooltips", &toolbars_.tooltips},
                    {L"BorderSize", &toolbars_.borderSize}};
        case kCommands:
            return {{L"ImagesResource", &commands_.imagesResource},
                    {L"MaskColor", &commands_.maskColor},
                    {L"IconsInMenus", &commands_.iconsInMenus},
                    {L"OnlyRecentlyUsed", &commands_.onlyRecentlyUsed}};
        case kCoolControls: return {{L"ConvertCommonControls", &coolControls_.convertCommonControls}};
        case kTabbedMDI:
            return {{L"TabbedMDI", &tabbedMDI_.tabbed},
                    {L"TabStyle", &tabbedMDI_.tabStyle},
                    {L"Offset", &tabbedMDI_.offset}};
        case kWorkspaceState:
            return {{L"IncludeMainWindow", &workspace_.includeMainWindow},
                    {L"IncludeBars", &workspace_.includeBars},
                    {L"IncludeChildFrames", &workspace_.includeChildFrames},
                    {L"IncludeSplitters", &workspace_.includeSplitters}};
        default: return {};  // the instance manager and the shortcut keys store no numbers
    }
}

// Overlays the stored numbers on the settings already in place. If 2 was passed for BorderSize, a
// stored 5 gives 5, while a missing key or a stored -2000000 leaves 2. Without an application or a
// section name nothing is read.
void COXCustomizeManager::ReadPage(Page page) {
    CWinApp* app = AfxGetApp();
    if (!app || sections_[page].empty()) return;
    for (const StoredSetting& setting : SettingsOf(page)) {
        const UINT stored = app->GetProfileInt(sections_[page].c_str(), setting.key, kStoredSettingMissing);
        if (stored == kStoredSettingMissing) continue;
        const int value = static_cast<int>(stored);
        if (value >= kStoredSettingLow && value <= kStoredSettingHigh) *setting.value = value;
    }
}

void COXCustomizeManager::WritePage(Page page) {
    CWinApp* app = AfxGetApp();
    if (!app || sections_[page].empty()) return;
    for (const StoredSetting& setting : SettingsOf(page))
        app->WriteProfileInt(sections_[page].c_str(), setting.key, *setting.value);
}

// The shared end of every Initialize method. The caller must set the page's settings first, since
// ReadPage replaces just those it finds stored and a later assignment would undo that. A null
// section still marks the page as initialized, but its settings are then neither read nor written.
BOOL COXCustomizeManager::SetUp(Page page, LPCWSTR profileSection) {
    sections_[page] = profileSection ? profileSection : L"";
    initialized_[page] = true;
    ReadPage(page);
    return TRUE;
}

BOOL COXCustomizeManager::InitializeToolbars(BOOL coolLook, BOOL gripper, BOOL tooltips, int borderSize,
                                             LPCWSTR profileSection) {
    // Any nonzero BOOL becomes 1, so the profile holds 0 or 1 for flags. The values follow the
    // member order of the settings struct.
    toolbars_ = {coolLook ? 1 : 0, gripper ? 1 : 0, tooltips ? 1 : 0, borderSize};
    return SetUp(kToolbars, profileSection);
}

BOOL COXCustomizeManager::InitializeCommands(UINT imagesResource, COLORREF maskColor, BOOL iconsInMenus,
                                             BOOL onlyRecentlyUsed, LPCWSTR profileSection) {
    // The resource id and the color are kept as int because the settings table handles ints alone.
    // A color made by RGB is at most 0xFFFFFF, so it stays positive and passes the bounds when
    // read back.
    commands_ = {static_cast<int>(imagesResource), static_cast<int>(maskColor), iconsInMenus ? 1 : 0,
                 onlyRecentlyUsed ? 1 : 0};
    return SetUp(kCommands, profileSection);
}

BOOL COXCustomizeManager::InitializeCoolControls(BOOL convertCommonControls, LPCWSTR profileSection) {
    coolControls_ = {convertCommonControls ? 1 : 0};
    return SetUp(kCoolControls, profileSection);
}

BOOL COXCustomizeManager::InitializeShortkeys(CFrameWnd* frame, LPCWSTR profileSection) {
    // The pointer is stored as passed, and the page itself has no numbers to load.
    shortkeysFrame_ = frame;
    return SetUp(kShortkeys, profileSection);
}

BOOL COXCustomizeManager::InitializeTabbedMDI(BOOL tabbed, DWORD tabStyle, int offset, LPCWSTR profileSection) {
    tabbedMDI_ = {tabbed ? 1 : 0, static_cast<int>(tabStyle), offset};
    return SetUp(kTabbedMDI, profileSection);
}

BOOL COXCustomizeManager::InitializeWorkspaceState(CFrameWnd* frame, BOOL includeMainWindow, BOOL includeBars,
                                                   BOOL includeChildFrames, BOOL includeSplitters,
                                                   LPCWSTR profileSection, LPCWSTR barStateSection) {
    // The frame is kept for SaveWorkspaceState, so it must still exist when that runs with the
    // bars included.
    workspaceFrame_ = frame;
    barStateSection_ = barStateSection ? barStateSection : L"";
    workspace_ = {includeMainWindow ? 1 : 0, includeBars ? 1 : 0, includeChildFrames ? 1 : 0,
                  includeSplitters ? 1 : 0};
    SetUp(kWorkspaceState, profileSection);
    // This test comes after SetUp and reads the member, not the parameter, because a stored
    // IncludeBars may have overridden what was passed. The frame's bars should exist by now, since
    // the bar state is applied to existing bars.
    if (frame && workspace_.includeBars && !barStateSection_.empty()) frame->LoadBarState(barStateSection_.c_str());
    return TRUE;
}

// Writes the bar state and then the numbers of each initialized page. It has to be called while
// the workspace frame is still alive. FALSE means there is no application object and nothing was
// written.
BOOL COXCustomizeManager::SaveWorkspaceState() {
    if (!AfxGetApp()) return FALSE;
    if (initialized_[kWorkspaceState] && workspaceFrame_ && workspace_.includeBars && !barStateSection_.empty())
        workspaceFrame_->SaveBarState(barStateSection_.c_str());
    for (int page = 0; page < kPageCount; ++page)
        if (initialized_[page]) WritePage(static_cast<Page>(page));
    return TRUE;
}

// The range test comes before the array access, so a value cast from an arbitrary int gives FALSE.
BOOL COXCustomizeManager::IsPageInitialized(Page page) const {
    return page >= 0 && page < kPageCount && initialized_[page] ? TRUE : FALSE;
}

const std::wstring& COXCustomizeManager::SectionOf(Page page) const {
    // A static empty string lets the method return a reference for a page out of range too. An
    // initialized page without a section also gives an empty string, so use IsPageInitialized to
    // tell the two apart.
    static const std::wstring none;
    return page >= 0 && page < kPageCount ? sections_[page] : none;
}
