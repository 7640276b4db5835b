/*
 * Checks the string and string array classes with short literal inputs whose expected results are
 * written out in full. Most tests change one object in place, so an expectation holds only after
 * the calls above it have run in that order.
 */
#include <gtest/gtest.h>

#include "platform/cstring.h"

TEST(CString, EditingAndSearch) {
    CString s(L"  Hello, World  ");
    s.Trim();
    EXPECT_EQ(s, L"Hello, World");
    EXPECT_EQ(7, s.Find(L"World"));
    EXPECT_EQ(-1, s.Find(L"world"));
    EXPECT_EQ(0, s.CompareNoCase(L"hello, world"));
    EXPECT_EQ(L"Hello", s.Left(5));
    EXPECT_EQ(L"World", s.Right(5));
    EXPECT_EQ(L"lo, W", s.Mid(3, 5));
    EXPECT_EQ(L"", s.Mid(40, 2));  // past the end: empty, no fault
    EXPECT_EQ(10, s.ReverseFind(L'l'));
    EXPECT_EQ(2, s.Replace(L"o", L"0"));
    EXPECT_EQ(s, L"Hell0, W0rld");
    s.MakeUpper();
    EXPECT_EQ(s, L"HELL0, W0RLD");
    // Delete returns the length that is left: 12 characters less the "0" at index 4 make 11.
    EXPECT_EQ(11, s.Delete(4, 1));
    EXPECT_EQ(s, L"HELL, W0RLD");
    s.Insert(0, L"<");
    s += L'>';
    EXPECT_EQ(s, L"<HELL, W0RLD>");
    EXPECT_EQ(0, s.GetAt(100));
}

TEST(CString, TokenizeAndSpans) {
    CString s(L"a;;b c;");
    int pos = 0;
    std::vector<std::wstring> tokens;
    // The end shows in pos, which turns negative, not in the token; a run of separators such as
    // ";;" gives no empty token.
    for (CString t = s.Tokenize(L"; ", pos); pos >= 0; t = s.Tokenize(L"; ", pos)) tokens.push_back(t.str());
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), tokens);
    EXPECT_EQ(L"123", CString(L"123abc").SpanIncluding(L"0123456789"));
    EXPECT_EQ(L"abc", CString(L"abc,def").SpanExcluding(L","));
}

TEST(CString, FormatUsesCLocaleAndMessageInserts) {
    CString s;
    s.Format(L"%d %.3f %s %S", 42, 1.5, L"wide", "narrow");
    EXPECT_EQ(s, L"42 1.500 wide narrow");
    s.AppendFormat(L"|%g", 1e-6);
    EXPECT_EQ(s, L"42 1.500 wide narrow|1e-06");
    s.FormatMessage(L"between %1 and %2 (%1)", L"0", L"10");
    EXPECT_EQ(s, L"between 0 and 10 (0)");
}

TEST(CString, BufferAccess) {
    CString s;
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"abc");
    s.ReleaseBuffer();
    EXPECT_EQ(3, s.GetLength());
    // The buffer still holds "abc"; writing index 1 makes "aXc", and releasing with length 2 cuts
    // that to "aX".
    p = s.GetBuffer(5);
    p[1] = L'X';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, L"aX");
    CString u("grüß");  // narrow texts are UTF-8
    EXPECT_EQ(4, u.GetLength());
    EXPECT_EQ("grüß", u.ToUtf8());
}

TEST(CStringArray, GrowsAndRemoves) {
    CStringArray a;
    a.Add(L"x");
    // Index 3 on an array of one item fills 1 and 2 with empty strings.
    a.SetAtGrow(3, L"y");
    EXPECT_EQ(4, a.GetSize());
    EXPECT_EQ(L"", a[1]);
    a.RemoveAt(0, 2);
    EXPECT_EQ(2, a.GetSize());
    EXPECT_EQ(L"y", a[1]);
    EXPECT_EQ(L"", a[7]);
}
