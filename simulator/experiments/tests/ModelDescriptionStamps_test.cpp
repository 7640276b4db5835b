// The description block of a model file: the library path made relative to
// the configured library folders, the time stamp, the version, and what
// each function gives for a text that is no XML.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "base/SimulatorProfile.h"
#include "experiments/ModelDescriptionStamps.h"
#include "foundation/XMLDocument.h"

namespace {

// Runs the description functions on literal texts and parses what they return again, so that the
// checks see elements and values and not spacing. SetUp writes the two library folders to the
// profile before a test starts, because the expected relative paths depend on them. An output text
// goes through Parse to a document, from there Top picks its first element, and Child and
// ChildNames read below that element. The functions under test answer 1 or 0, and a text they
// refuse with 0 leaves the output string as it was.
class ModelDescriptionStamps : public ::testing::Test {
protected:
    void SetUp() override {
        // The list ends in a newline, and paths below /lib/second must still come out relative, so
        // the line end must not count as part of the last folder's name.
        SimulatorProfile().WriteProfileString(L"tools\\graph editor", L"libraryPaths", L"/lib/first;/lib/second\n");
    }
    // The document of an output text; fails the test when it does not parse.
    static std::unique_ptr<XMLDocument> Parse(const MyString& text) {
        auto document = std::make_unique<XMLDocument>();
        // This is EXPECT and not ASSERT because a function that returns a value cannot use ASSERT.
        // The document is therefore returned even after a failed parse, and Top has to cope with a
        // missing root.
        EXPECT_EQ(document->LoadString(text.Text()), 1) << text.Text();
        return document;
    }
    // The top element of a document.
    static XMLSection* Top(XMLDocument& document) {
        int position = 0;
        return document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    }
    static std::wstring TopName(XMLDocument& document) {
        XMLSection* top = Top(document);
        return top ? std::wstring(top->GetName().Text()) : std::wstring(L"(none)");
    }
    // The path starts below the top element, with dots between levels: "Description.Author" under
    // Information, but plain "TimeStamp" when Description itself is on top. A missing element
    // gives "(none)", which keeps it apart from an element with empty text.
    static std::wstring Child(XMLDocument& document, const wchar_t* path) {
        MyString text;
        XMLSection* top = Top(document);
        return top && top->GetChildText(path, text) ? std::wstring(text.Text()) : std::wstring(L"(none)");
    }
    // The names of a section's element children in order.
    static std::wstring ChildNames(XMLSection* section) {
        // A null section gives an empty string. A blank follows every name, the last one too, so
        // expected strings end in a blank.
        std::wstring names;
        int position = 0;
        while (XMLSection* child = section ? section->GetNextSection(position) : nullptr) {
            names += child->GetName().Text();
            names += L" ";
            ++position;
        }
        return names;
    }
};

TEST_F(ModelDescriptionStamps, ALibraryPathBelowTheSecondFolderIsStoredRelativeToIt) {
    EXPECT_STREQ(RelativeLibraryPath(L"/lib/second/motors/dc.vmx").Text(), L"motors/dc.vmx");
    // The folder is matched without case, but the rest of the path is returned as given.
    EXPECT_STREQ(RelativeLibraryPath(L"/LIB/First/a.vmx").Text(), L"a.vmx") << "folders compare without case";
    EXPECT_STREQ(RelativeLibraryPath(L"/elsewhere/b.vmx").Text(), L"/elsewhere/b.vmx");
}

TEST_F(ModelDescriptionStamps, ADescriptionAloneComesBackWrappedInANewInformation) {
    MyString out;
    // The Version 3.1 given here is replaced by 4.6, while the Author stays. Its ampersand has to
    // be escaped again on output, or Parse would fail.
    ASSERT_EQ(PrepareModelInformationForSave(L"/lib/second/m.vmx",
                                             L"<Description><Author>Ann &amp; Bo</Author><Version>3.1</Version>"
                                             L"</Description>",
                                             out),
              1);
    auto document = Parse(out);
    EXPECT_EQ(TopName(*document), L"Information");
    EXPECT_EQ(Child(*document, L"Description.Author"), L"Ann & Bo");
    EXPECT_EQ(Child(*document, L"Description.LibraryPath"), L"m.vmx");
    EXPECT_EQ(Child(*document, L"Description.Version"), L"4.6");
    EXPECT_EQ(ChildNames(Top(*document) ? Top(*document)->FindSection(L"Description") : nullptr), L"Author Version LibraryPath TimeStamp ")
        << "an existing element keeps its place, the missing ones follow in order";
    const std::wstring stamp = Child(*document, L"Description.TimeStamp");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // ASSERT stops the test when fewer than six numbers are read, since the comparisons below
    // would otherwise run on zeros.
    ASSERT_EQ(std::swscanf(stamp.c_str(), L"%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second), 6)
        << stamp;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so March is 2 there and 3 in the stamp. Finer
    // parts are left out, as the clock runs on between the two readings.
    EXPECT_EQ(year, local.tm_year + 1900);
    EXPECT_EQ(month, local.tm_mon + 1);
}

TEST_F(ModelDescriptionStamps, WithoutTextOrSectionsANewBlockHoldsTheThreeElements) {
    // The cast gives both list entries one type; a bare nullptr beside a string literal would not
    // compile here.
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L"<Other><x>1</x></Other>"}) {
        MyString out;
        ASSERT_EQ(PrepareModelInformationForSave(L"/elsewhere/m.vmx", text, out), 1);
        auto document = Parse(out);
        EXPECT_EQ(ChildNames(Top(*document) ? Top(*document)->FindSection(L"Description") : nullptr), L"LibraryPath TimeStamp Version ");
        EXPECT_EQ(Child(*document, L"Description.LibraryPath"), L"/elsewhere/m.vmx");
    }
}

TEST_F(ModelDescriptionStamps, AnExistingTimeStampKeepsItsPlaceAndEachUpdateGivesOneDescription) {
    MyString once;
    // The outer Information is dropped from the result, so the second call below gets a text with
    // Description on top. The two calls together cover both input forms.
    ASSERT_EQ(UpdateDescriptionTimeStamp(
                  L"<Information><Description><TimeStamp>old</TimeStamp><Author>A</Author></Description>"
                  L"</Information>",
                  once),
              1);
    auto document = Parse(once);
    EXPECT_EQ(TopName(*document), L"Description") << "the description alone";
    EXPECT_EQ(ChildNames(Top(*document)), L"TimeStamp Author ");
    EXPECT_NE(Child(*document, L"TimeStamp"), L"old");
    MyString twice;
    ASSERT_EQ(UpdateDescriptionTimeStamp(once.Text(), twice), 1);
    document = Parse(twice);
    EXPECT_EQ(ChildNames(Top(*document)), L"TimeStamp Author ");
    MyString fresh;
    // With no description to update, a new one is made that holds the time stamp and nothing of
    // the other element.
    ASSERT_EQ(UpdateDescriptionTimeStamp(L"<Other/>", fresh), 1);
    document = Parse(fresh);
    EXPECT_EQ(TopName(*document), L"Description");
    EXPECT_EQ(ChildNames(Top(*document)), L"TimeStamp ");
}

TEST_F(ModelDescriptionStamps, TheLibraryPathIsReadFromEachPlaceADescriptionMayHave) {
    struct Case {
        const wchar_t* text;
        int result;
        const wchar_t* path;
    };
    // An empty LibraryPath counts as no path and gives 0, just as a missing one does. The line end
    // \r\n arrives as \n.
    const Case cases[] = {
        {L"<Description><LibraryPath>a/b.vmx</LibraryPath></Description>", 1, L"a/b.vmx"},
        {L"<Root><ModelInfo><LibraryPath>c.vmx</LibraryPath></ModelInfo></Root>", 1, L"c.vmx"},
        {L"<Information><Description><LibraryPath>d\r\ne</LibraryPath></Description></Information>", 1, L"d\ne"},
        {L"<Description><LibraryPath></LibraryPath></Description>", 0, L"kept"},
        {L"<Information><Other/></Information>", 0, L"kept"},
        {L"not xml at all", 0, L"kept"},
    };
    for (const Case& c : cases) {
        // The string starts out filled so that an output left alone can be told from one that was
        // emptied.
        MyString out(L"kept");
        EXPECT_EQ(ReadLibraryPathFromDescription(c.text, out), c.result) << c.text;
        EXPECT_STREQ(out.Text(), c.path) << c.text;
    }
}

TEST_F(ModelDescriptionStamps, TextThatIsNoXMLIsRefused) {
    // Both calls share this string, so the one check at the end covers both refusals.
    MyString out(L"kept");
    EXPECT_EQ(PrepareModelInformationForSave(L"/lib/first/m.vmx", L"plain <text", out), 0);
    EXPECT_EQ(UpdateDescriptionTimeStamp(L"plain <text", out), 0);
    EXPECT_STREQ(out.Text(), L"kept");
}

}  // namespace
