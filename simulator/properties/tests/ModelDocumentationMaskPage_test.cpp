// The Background Image page of the model properties: the choice, names and
// scaling read from the properties text's "Configuration" struct and stored
// back with the members at their defaults left out (the stored struct read
// by Python's xmlrpc.client), the enable rule and the scaling's range.
#include "properties/ModelDocumentationMaskPage.h"

#include <gtest/gtest.h>

#include <string>

#include "PageSheet.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace user = platform::user;
using Page = CModelDocumentationMaskPage;

std::wstring Stored(Page& page, const wchar_t* text) {
    // StoreProperties changes the text in place, so the string serves as both input and result.
    MyString out(text);
    EXPECT_EQ(1, page.StoreProperties(out));
    // A null string is turned into an empty one, since a std::wstring must not be built from a
    // null pointer.
    return out.GetString() ? out.GetString() : L"";
}

// The members of the struct stored in "Configuration", as Python's
// xmlrpc.client reads them (one "name=value" line each, sorted).
std::string PythonMembers(const std::wstring& stored) {
    // The directory object has to stay in scope until the process has finished, because the script
    // reads the file from it.
    testing_support::TempDir dir;
    const std::string file = dir.write("stored.xml", platform::WideToUtf8(stored));
    platform::ProcessOptions options;
    // The script takes the children of Configuration and wraps them in a method response, as
    // xmlrpc.client loads whole messages only. Nested structs become dotted names, so a MaskChoice
    // of 0 inside DocumentationMask prints as "DocumentationMask.MaskChoice=0". repr keeps types
    // apart: 2.5 is a number, 'mask.png' a string. An empty Configuration and an empty struct both
    // print an empty line. Without a Configuration element the script raises an error and the
    // process fails.
    options.arguments = {
        "/usr/bin/python3", "-c",
        "import sys, xml.etree.ElementTree as et, xmlrpc.client\n"
        "root = et.parse(sys.argv[1]).getroot()\n"
        "conf = root.find('Configuration') if root.tag != 'Configuration' else root\n"
        "inner = ''.join(et.tostring(c, encoding='unicode') for c in conf)\n"
        "data = xmlrpc.client.loads('<methodResponse><params><param><value>' + inner +"
        " '</value></param></params></methodResponse>')[0][0] if inner.strip() else {}\n"
        "def flat(d, p=''):\n"
        "    for k, v in d.items():\n"
        "        if isinstance(v, dict): yield from flat(v, p + k + '.')\n"
        "        else: yield p + k + '=' + repr(v)\n"
        "print(';'.join(sorted(flat(data))))\n",
        file};
    const platform::ProcessResult result = platform::RunProcess(options, 30000);
    EXPECT_TRUE(result.Succeeded()) << result.errorOutput;
    std::string out = result.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Each case goes the whole way: load a text without settings, choose on the page, store, read the
// result with Python, then load it into a second page.
TEST(ModelDocumentationMaskPage, TheChoiceIsStoredWithTheDefaultsLeftOut) {
    struct Case {
        const char* name;
        int choice;  // the radio clicked
        const wchar_t* image;
        const wchar_t* scaling;
        std::string members;
    } cases[] = {
        {"inherit with defaults: an empty struct", Page::kInherit, L"", L"1", ""},
        {"none: only the choice", Page::kNone, L"", L"1", "DocumentationMask.MaskChoice=0"},
        {"a static image and its scaling", Page::kStaticImage, L"mask.png", L"2.5",
         "DocumentationMask.BitmapFilename='mask.png';DocumentationMask.MaskChoice=2;DocumentationMask.Scaling=2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.SetProperties(L"<Description/>");
        // A text without a Configuration leaves the page at the inherit choice, which is also the
        // default that is not stored.
        EXPECT_EQ(Page::kChoiceInherit, page.GetChoice());
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Options", {[&](HWND sheet) {
                          EXPECT_TRUE(user::Click(sheet, c.choice));
                          // The name is typed only where the case has one; under the inherit
                          // choice the field is disabled.
                          if (*c.image) EXPECT_TRUE(user::SetText(sheet, Page::kImageName, c.image));
                          // The scaling is editable for an image or a script only.
                          if (c.choice == Page::kStaticImage || c.choice == Page::kScriptFile)
                              EXPECT_TRUE(user::SetText(sheet, Page::kScaling, c.scaling));
                          EXPECT_TRUE(user::Click(sheet, IDOK));
                      }});
        EXPECT_EQ(IDOK, page_sheet::RunScripted(&page, driver));
        // The page object keeps the entered values after its sheet has closed, so storing happens
        // after the run.
        const std::wstring stored = Stored(page, L"<Description/>");
        EXPECT_NE(std::wstring::npos, stored.find(L"<Configuration>")) << platform::WideToUtf8(stored);
        EXPECT_EQ(c.members, PythonMembers(stored)) << platform::WideToUtf8(stored);
        // Read back by a fresh page.
        Page again;
        again.SetProperties(stored.c_str());
        // The case holds the id of the radio button, while GetChoice gives the stored number: none
        // is 0, inherit 1, a static image 2. For inherit nothing was stored, so the 1 comes from
        // the page's start value.
        EXPECT_EQ(c.choice == Page::kNone ? 0 : c.choice == Page::kInherit ? 1 : 2, again.GetChoice());
    }
}

// All three steps belong to one sheet. Each refused scaling shows a message box and leaves the
// sheet open for the next step, until Cancel ends it.
TEST(ModelDocumentationMaskPage, TheControlsFollowTheChoiceAndTheScalingIsBounded) {
    Page page;
    page.SetProperties(L"<Description><Configuration>not a struct</Configuration></Description>");
    EXPECT_EQ(Page::kChoiceInherit, page.GetChoice()) << "a struct that does not load leaves the start values";
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Options", {[](HWND sheet) {
                                   // The page starts at inherit, where neither an image name nor a
                                   // scaling applies.
                                   EXPECT_FALSE(user::IsEnabled(sheet, Page::kImageName));
                                   EXPECT_FALSE(user::IsEnabled(sheet, Page::kScaling));
                                   EXPECT_TRUE(user::Click(sheet, Page::kScriptFile));
                                   EXPECT_TRUE(user::IsEnabled(sheet, Page::kScriptName));
                                   EXPECT_TRUE(user::IsEnabled(sheet, Page::kScaling));
                                   // Choosing the script enables the script's name and the shared
                                   // scaling, but leaves the image's browse button disabled.
                                   EXPECT_FALSE(user::IsEnabled(sheet, Page::kBrowseImage));
                                   // 20 lies above the accepted range and 0.05 in the next step
                                   // below it; the 2.5 of the test above is within it.
                                   EXPECT_TRUE(user::SetText(sheet, Page::kScaling, L"20"));
                                   EXPECT_TRUE(user::Click(sheet, IDOK));
                               },
                               [](HWND sheet) {
                                   EXPECT_TRUE(user::SetText(sheet, Page::kScaling, L"0.05"));
                                   EXPECT_TRUE(user::Click(sheet, IDOK));
                               },
                               [](HWND sheet) { EXPECT_TRUE(user::Click(sheet, IDCANCEL)); }})
        .MessageBox(IDOK)
        .MessageBox(IDOK);
    // The result also shows that neither OK was accepted, since that would have closed the sheet
    // with IDOK.
    EXPECT_EQ(IDCANCEL, page_sheet::RunScripted(&page, driver));
}

}  // namespace
