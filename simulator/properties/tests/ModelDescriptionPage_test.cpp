// The description page of the model properties as the host opens it
// (ModelAttributesDialog), acted on through the UI driver: properties texts
// read into the fields, edits stored back into the right element, the line
// ends of the description, the version rule, and a refused name that
// reopens the sheet with the edits kept.

#include "properties/ModelDescriptionPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/HelpTopics.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/HostModel.h"
#include "host/PropertiesExports.h"
#include "platform/uidriver.h"
#include "properties/PropertiesStrings.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TabTexts.h"

namespace {

namespace user = platform::user;
using Page = CModelDescriptionPage;
using Step = platform::ScriptedUiDriver::Step;

// The text of an element at a dotted path below the stored text's root;
// "(none)" when it is missing, "(no xml)" when the text does not parse.
std::wstring At(const std::wstring& text, const wchar_t* path) {
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return L"(no xml)";
    int position = 0;
    // The document's root node holds the text's top element as its first section, so paths are
    // relative to that element: for an `<Information>` text the author is at "Description.Author",
    // without "Information" in front.
    XMLSection* root = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    if (!root) return L"(none)";
    // A null path asks for the top element's name, which lets the same helper check which root the
    // stored text ended up with.
    if (!path) return root->GetNameText();
    // Looking the element up before reading its text keeps a missing element apart from one that
    // is present but empty.
    if (!root->FindSection(path)) return L"(none)";
    MyString value;
    root->GetChildText(path, value);
    return value.Text();
}

// Each test gets a fixture of its own, and with it its own host model, whose index is what the
// properties dialog is opened on.
class ModelDescriptionPage : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no dialog is opened
        // on an invalid model.
        ASSERT_TRUE(host.Valid());
        // The last properties text lives outside the fixture. Clearing it keeps a test from
        // reading what an earlier one stored.
        ClearPropertiesStrings();
    }
    // Opens the model properties of the fixture model with the steps; the
    // stored properties text after OK.
    std::wstring Edit(const wchar_t* name, const wchar_t* text, std::vector<Step> steps) {
        platform::ScriptedUiDriver driver;
        // OK is appended as the last step, so callers pass only what happens before it; an empty
        // list opens the sheet and confirms it unchanged.
        steps.push_back([](HWND sheet) { EXPECT_TRUE(user::Click(sheet, IDOK)); });
        driver.Dialog(L"Veltra Model Properties", std::move(steps));
        // The scope holds a pointer to the driver and is declared after it, so it ends first and
        // never outlives the driver.
        platform::UiDriverScope scope(&driver);
        // The dialog's return value is the accepted name, or null after Cancel. The properties
        // text is not returned here and has to be fetched with GetLastPropertiesString.
        const wchar_t* kept = ModelAttributesDialog(host.Index(), name, text);
        EXPECT_TRUE(driver.Finished());
        EXPECT_NE(kept, nullptr);
        return GetLastPropertiesString();
    }
    // The step captures the pointer and not the characters, so the text must stay alive until the
    // dialog has run. String literals and the case table do.
    static Step Type(int id, const wchar_t* text) {
        return [id, text](HWND sheet) { EXPECT_TRUE(user::SetText(sheet, id, text)); };
    }

    host::HostModel host{L"described"};
};

TEST_F(ModelDescriptionPage, FieldsAreReadFromTheBlockAndStoredIntoItsTopElement) {
    struct Case {
        const wchar_t* text;
        int field;
        const wchar_t* typed;
        const wchar_t* root;  // the stored text's root element
        const wchar_t* path;  // where the typed text is found
        const wchar_t* kept;  // a path whose element is kept, or null
    };
    // The first three texts have a usable root, which is kept, with the value going to the element
    // that belongs to it: below `<Information>` that is the nested Description. A text that does
    // not parse, or one with the unrelated root `<Other>`, ends up with the root Description.
    const Case cases[] = {
        {L"<Description><Title>old</Title><Other>x</Other></Description>", Page::kTitle, L"new", L"Description",
         L"Title", L"Other"},
        {L"<ModelInfo><Author>Ann</Author></ModelInfo>", Page::kAuthor, L"Bo & Co", L"ModelInfo", L"Author", nullptr},
        {L"<Information><Description><Author>Ann</Author></Description><Extra>e</Extra></Information>", Page::kAuthor,
         L"Bo", L"Information", L"Description.Author", L"Extra"},
        {L"no < xml", Page::kCompany, L"Acme", L"Description", L"Company", nullptr},
        {L"<Other><Title>t</Title></Other>", Page::kKeywords, L"k", L"Description", L"Keywords", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::wstring before;
        // Steps run in order, so the field is read as loaded before the new text replaces it.
        const std::wstring stored = Edit(L"plant", c.text,
                                         {[&](HWND sheet) { before = user::Text(sheet, c.field); },
                                          Type(c.field, c.typed)});
        EXPECT_EQ(At(stored, nullptr), c.root) << stored;
        // For "Bo & Co" this covers escaping too: the stored text is parsed again, so the
        // comparison holds only if the ampersand survives both writing and reading.
        EXPECT_EQ(At(stored, c.path), c.typed) << stored;
        if (c.kept) EXPECT_NE(At(stored, c.kept), L"(none)") << stored;
        // Both texts with "Ann" type into the author field, one with the author directly below the
        // root and one with it nested, so both places are checked for reading.
        if (std::wstring(c.text).find(L"Ann") != std::wstring::npos) EXPECT_EQ(before, L"Ann");
    }
}

TEST_F(ModelDescriptionPage, LineBreaksAndTheVersionRule) {
    // Help is clicked between the typing and OK, so the checks below also show that the typed
    // values survive it.
    const std::wstring stored =
        Edit(L"plant", L"<Description/>",
             {Type(Page::kDescription, L"first\r\nsecond"), Type(Page::kMinorVersion, L"3"),
              [](HWND sheet) { EXPECT_TRUE(user::Click(sheet, Page::kHelp)); }});
    // The edit field works with CR LF while the stored text holds a bare LF, so the break is
    // converted in each direction.
    EXPECT_EQ(At(stored, L"Description"), L"first\nsecond") << stored;
    EXPECT_EQ(At(stored, L"ModelVersion.MinorVersion"), L"3");
    EXPECT_EQ(At(stored, L"ModelVersion.MajorVersion"), L"(none)") << "only the version typed";
    // Shown again with CR LF; no version fields typed adds no version.
    std::wstring shown;
    // The text just stored is the input here, which makes this a full round trip of the
    // description.
    const std::wstring again = Edit(L"plant", stored.c_str(), {[&](HWND sheet) {
                                        shown = user::Text(sheet, Page::kDescription);
                                    }});
    EXPECT_EQ(shown, L"first\r\nsecond");
    const std::wstring plain = Edit(L"plant", L"<Description><Title>t</Title></Description>", {});
    EXPECT_EQ(At(plain, L"ModelVersion"), L"(none)") << plain;
}

// Three openings of the sheet alternate with two message boxes: "1abc" is refused, then the empty
// name, and "  fine" is accepted. The script must list them in that order.
TEST_F(ModelDescriptionPage, ARefusedNameReopensAtTheDescriptionWithTheEditsKept) {
    platform::ScriptedUiDriver driver;
    std::wstring titleAgain;
    std::vector<std::wstring> tabs;
    driver
        .Dialog(L"Veltra Model Properties",
                {[&](HWND sheet) {
                    tabs = testing_support::SheetTabTexts(sheet);
                    EXPECT_TRUE(user::SetText(sheet, Page::kName, L"1abc"));
                    EXPECT_TRUE(user::SetText(sheet, Page::kTitle, L"Kept"));
                    EXPECT_TRUE(user::Click(sheet, IDOK));
                }})
        .MessageBox(IDOK)
        .Dialog(L"Veltra Model Properties", {[&](HWND sheet) {
                    EXPECT_TRUE(user::SetText(sheet, Page::kName, L""));
                    EXPECT_TRUE(user::Click(sheet, IDOK));
                }})
        .MessageBox(IDOK)
        .Dialog(L"Veltra Model Properties", {[&](HWND sheet) {
                    // The title was typed only in the first opening, so finding it in the third
                    // shows that it was carried through both refusals.
                    titleAgain = user::Text(sheet, Page::kTitle);
                    EXPECT_EQ(user::Text(sheet, Page::kName), L"") << "the name as typed";
                    EXPECT_TRUE(user::SetText(sheet, Page::kName, L"  fine"));
                    EXPECT_TRUE(user::Click(sheet, IDOK));
                }});
    platform::UiDriverScope scope(&driver);
    const wchar_t* name = ModelAttributesDialog(host.Index(), L"plant", L"<Description/>");
    ASSERT_NE(name, nullptr);
    // The leading blanks typed before the name are gone from the accepted one.
    EXPECT_STREQ(name, L"fine");
    EXPECT_EQ(titleAgain, L"Kept");
    EXPECT_EQ(At(GetLastPropertiesString(), L"Title"), L"Kept");
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Description", L"Library", L"Background Image", L"Processing", L"Simulator"}));
    EXPECT_TRUE(driver.Finished());
    std::vector<std::wstring> told;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) told.push_back(event.text);
    // Comparing the whole list checks the order of the two refusals and also that the third name
    // raised no message.
    EXPECT_EQ(told, (std::vector<std::wstring>{L"Invalid Name: Name may not start with a number",
                                               L"Invalid Name: Name is empty"}));
}

TEST_F(ModelDescriptionPage, ModelHelpOpensTheTrimmedHelpPage) {
    platform::ScriptedUiDriver driver;
    std::wstring kept;
    driver.Dialog(L"Veltra Model Properties",
                  {[&](HWND sheet) {
                      EXPECT_TRUE(user::SetText(sheet, Page::kHelpPage, L"   "));
                      EXPECT_TRUE(user::Click(sheet, Page::kModelHelp));  // blanks only: nothing
                      EXPECT_TRUE(user::SetText(sheet, Page::kHelpPage, L"  /docs/plant manual.pdf "));
                      EXPECT_TRUE(user::Click(sheet, Page::kModelHelp));
                      // Read after the click, because the button also writes the trimmed path back
                      // into the field.
                      kept = user::Text(sheet, Page::kHelpPage);
                      EXPECT_TRUE(user::Click(sheet, IDCANCEL));
                  }});
    platform::UiDriverScope scope(&driver);
    // Cancel gives null instead of a name, unlike the OK path used by Edit.
    EXPECT_EQ(ModelAttributesDialog(host.Index(), L"plant", L"<Description/>"), nullptr);
    EXPECT_EQ(kept, L"/docs/plant manual.pdf");
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
    // One entry for two clicks: the blank path opened nothing, and the other was opened without
    // its outer blanks but with the one inside the file name.
    EXPECT_EQ(opened, std::vector<std::wstring>{L"/docs/plant manual.pdf"});
}

}  // namespace
