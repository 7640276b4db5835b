// The Library page of the model properties: the fields read from a
// properties text and stored back, the model kind clamped, the version that
// is never invented, and the library folder the library file lies in.
#include "properties/ModelInfoPage.h"

#include <gtest/gtest.h>

#include <string>

#include "PageSheet.h"
#include "base/SimulatorProfile.h"
#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace user = platform::user;
using Page = CModelInfoPage;

// The text passed in is the one the page writes its values into, and it need not be the one the
// page was loaded from. Passing a bare `<Description/>` shows what the page itself contributes.
std::wstring Stored(Page& page, const wchar_t* text) {
    MyString out(text);
    EXPECT_EQ(1, page.StoreProperties(out));
    return out.GetString() ? out.GetString() : L"";
}

// Values are limited to 0 and 1: 5 becomes 1, -3 becomes 0, and a missing element counts as 0 and
// is then written out.
TEST(ModelInfoPage, TheModelKindIsClampedAndStoredAsZeroOrOne) {
    const struct {
        const wchar_t* text;
        int shown;
        const wchar_t* stored;
    } cases[] = {
        {L"<Description><IsMainModel>1</IsMainModel></Description>", 1, L"<IsMainModel>1</IsMainModel>"},
        {L"<Description><IsMainModel>0</IsMainModel></Description>", 0, L"<IsMainModel>0</IsMainModel>"},
        {L"<Description/>", 0, L"<IsMainModel>0</IsMainModel>"},
        {L"<Description><IsMainModel>5</IsMainModel></Description>", 1, L"<IsMainModel>1</IsMainModel>"},
        {L"<Description><IsMainModel>-3</IsMainModel></Description>", 0, L"<IsMainModel>0</IsMainModel>"},
    };
    for (const auto& c : cases) {
        Page page;
        page.SetProperties(L"", L"", c.text);
        EXPECT_EQ(c.shown, page.GetModelType()) << platform::WideToUtf8(c.text);
        // Storing into the text that was loaded checks that an out-of-range value is replaced by
        // the limited one, so `<IsMainModel>5` comes back as `<IsMainModel>1`.
        EXPECT_NE(std::wstring::npos, Stored(page, c.text).find(c.stored)) << platform::WideToUtf8(c.text);
    }
    // Through the page: 5 shows the Submodel radio.
    Page page;
    // The first argument is the model's own file, shown in the file name field. Note that the
    // value 1 selects Submodel, in spite of the element's name.
    page.SetProperties(L"/models/plant.vmx", L"", L"<Description><IsMainModel>5</IsMainModel></Description>");
    platform::ScriptedUiDriver driver;
    // -1 is no button state, so the check below fails if the step never ran.
    int submodel = -1;
    std::wstring file;
    driver.Dialog(L"Options", {[&](HWND sheet) {
                      submodel = user::Checked(sheet, Page::kSubmodel);
                      file = user::Text(sheet, Page::kFileName);
                      EXPECT_TRUE(user::Click(sheet, IDOK));
                  }});
    EXPECT_EQ(IDOK, page_sheet::RunScripted(&page, driver));
    EXPECT_EQ(BST_CHECKED, submodel);
    EXPECT_EQ(L"/models/plant.vmx", file);
}

// "No Version Info" is text for display only. It must not reach the properties text, whether or
// not the page was opened.
TEST(ModelInfoPage, AMissingVersionIsShownButNeverStored) {
    Page page;
    page.SetProperties(L"", L"", L"<Description><TimeStamp>2026-1-2 03:04:05</TimeStamp></Description>");
    EXPECT_EQ(L"No Version Info", std::wstring(page.GetVersion().GetString()));
    // Stored without the page being opened, and after OK on it.
    EXPECT_EQ(std::wstring::npos, Stored(page, L"<Description/>").find(L"Version"));
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Options", {[](HWND sheet) { EXPECT_TRUE(user::Click(sheet, IDOK)); }});
    EXPECT_EQ(IDOK, page_sheet::RunScripted(&page, driver));
    // The second check comes after the sheet was shown and confirmed, when the field holding the
    // placeholder has been on screen.
    const std::wstring text = Stored(page, L"<Description/>");
    EXPECT_EQ(std::wstring::npos, text.find(L"Version")) << platform::WideToUtf8(text);
    // The time stamp was only in the loaded text and not in the one stored into, so finding it
    // shows that the page does write what it has and leaves out just the version.
    EXPECT_NE(std::wstring::npos, text.find(L"<TimeStamp>2026-1-2 03:04:05</TimeStamp>"));
    // A version the model had is kept.
    Page versioned;
    versioned.SetProperties(L"", L"", L"<Description><Version>4.2</Version></Description>");
    EXPECT_NE(std::wstring::npos, Stored(versioned, L"<Description/>").find(L"<Version>4.2</Version>"));
}

TEST(ModelInfoPage, TheLibraryPathIsTheFolderHoldingTheLibraryFile) {
    testing_support::TempDir dir;
    // valves.vmx is written below the second folder only, so finding it means the search goes on
    // past the first entry of the list.
    const std::string first = dir.file("first"), second = dir.file("second");
    dir.write("second/valves.vmx", "<Document/>");
    const std::string absolute = dir.write("elsewhere/pumps.vmx", "<Document/>");
    // The folders are set as one semicolon-separated entry before any page looks a file up. The
    // profile is shared beyond this test, which is why the entry is reset at the end.
    SimulatorProfile().WriteProfileString(L"tools\\graph editor", L"libraryPaths",
                                          platform::Utf8ToWide(first + ";" + second).c_str());
    // A file name found in a listed folder gives that folder. An absolute file name gives an empty
    // path, as it needs no search, while an unknown or empty name gives "Not Found".
    const struct {
        std::wstring file;
        std::wstring path;
    } cases[] = {
        {L"valves.vmx", platform::Utf8ToWide(second)},
        {L"missing.vmx", L"Not Found"},
        {platform::Utf8ToWide(absolute), L""},
        {L"", L"Not Found"},
    };
    for (const auto& c : cases) {
        Page page;
        page.SetProperties(L"", c.file.c_str(), L"<Description/>");
        EXPECT_EQ(c.path, std::wstring(page.GetLibraryPath().GetString())) << platform::WideToUtf8(c.file);
    }
    // A library file in the text replaces the given one; typed on the page,
    // the path follows when the field loses the focus.
    Page page;
    // In the properties text the LibraryPath element holds the library file's name, not the
    // folder, which is worked out from it.
    page.SetProperties(L"", L"missing.vmx", L"<Description><LibraryPath>valves.vmx</LibraryPath></Description>");
    EXPECT_EQ(L"valves.vmx", std::wstring(page.GetLibraryFile().GetString()));
    platform::ScriptedUiDriver driver;
    std::wstring shown;
    driver.Dialog(L"Options", {[&](HWND sheet) {
                      EXPECT_TRUE(user::SetText(sheet, Page::kLibraryFile, L"missing.vmx"));
                      // The notification goes to the edit field's parent, which is the page and
                      // not the sheet that the step receives.
                      CWnd* pageWindow = CWnd::FromHandle(::GetParent(user::Control(sheet, Page::kLibraryFile)));
                      // Losing the focus is imitated by sending the field's EN_KILLFOCUS
                      // notification directly. The folder is read only afterwards, because typing
                      // alone is not what the test relies on to update it.
                      pageWindow->SendMessage(WM_COMMAND, MAKEWPARAM(Page::kLibraryFile, EN_KILLFOCUS),
                                              reinterpret_cast<LPARAM>(user::Control(sheet, Page::kLibraryFile)));
                      shown = user::Text(sheet, Page::kLibraryPath);
                      EXPECT_TRUE(user::Click(sheet, IDOK));
                  }});
    EXPECT_EQ(IDOK, page_sheet::RunScripted(&page, driver));
    EXPECT_EQ(L"Not Found", shown);
    const std::wstring text = Stored(page, L"<Description/>");
    // Only the typed file name is stored; the "Not Found" shown beside it is not what LibraryPath
    // receives.
    EXPECT_NE(std::wstring::npos, text.find(L"<LibraryPath>missing.vmx</LibraryPath>")) << platform::WideToUtf8(text);
    // A null value removes the entry again. The checks above do not stop the test when they fail,
    // so this line is still reached.
    SimulatorProfile().WriteProfileString(L"tools\\graph editor", L"libraryPaths", nullptr);
}

}  // namespace
