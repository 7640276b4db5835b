// The resource-name table: its pairs, and a language file without a
// "Resource" section translating the library's windows through it.

#include "lumbrel/ResourceNameTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/LanguageToggle.h"
#include "platform/text.h"
#include "testing/TestData.h"

namespace {

TEST(ResourceNameTable, PairsInOrderWithRepeatedNames) {
    MyDeepDeleteArray<MyString*> names;
    MyArray<int> ids;
    names.Add(new MyString(L"IDC_BEFORE"));
    ids.Add(7);
    lumbrel::FillResourceNameTable(names, ids);
    ASSERT_EQ(names.GetCount(), 63) << "appended behind what the lists hold";
    ASSERT_EQ(ids.GetCount(), 63);
    EXPECT_STREQ(names[1]->Text(), L"IDD_FINISH_PAGE");
    EXPECT_EQ(ids[1], 5004);
    EXPECT_STREQ(names[14]->Text(), L"IDC_STATIC");
    EXPECT_EQ(ids[14], -1);
    EXPECT_STREQ(names[62]->Text(), L"IDOK");
    EXPECT_EQ(ids[62], 1);

    // A name that comes twice has one id.
    std::map<std::wstring, int> seen;
    int repeated = 0;
    for (int i = 1; i < names.GetCount(); ++i) {
        auto [it, inserted] = seen.emplace(names[i]->Text(), ids[i]);
        if (!inserted) {
            ++repeated;
            EXPECT_EQ(it->second, ids[i]) << platform::WideToUtf8(names[i]->Text());
        }
    }
    EXPECT_EQ(repeated, 7);
}

TEST(ResourceNameTable, ALanguageFileWithoutResourcesTranslatesTheWindows) {
    lumbrel::InstallResourceNameTable();
    LanguageToggle toggle;
    const std::wstring file = platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "no_resource.lan"));
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"EN", L""), file.c_str()), 1) << toggle.GetErrorText();
    EXPECT_STREQ(toggle.GetWindowString(5003, 5041), L"Position output");
    // Id 5003 is also a control of the properties dialog: the window decides.
    EXPECT_STREQ(toggle.GetWindowString(5002, 5003), L"Region information");
    EXPECT_STREQ(toggle.GetWindowString(5003, 5003), L"");
    EXPECT_STREQ(toggle.GetWindowString(5003, 12324), L"&Next >");
    EXPECT_EQ(toggle.GetDefineValue(L"IDD_TABLE_PAGE"), 5005);
}

}  // namespace
