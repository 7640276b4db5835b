/*
 * Exercises MyString as a MyArray of wide characters whose count includes the terminator, so that
 * ordinary text has a count of its length plus one. Tests compare text through Text and watch
 * count, capacity and the encoding flag that decides how narrow bytes are read. BlocklessString
 * supplies the state with no text at all, which behaves differently from an empty string. The
 * later tests put NULs inside the text, write through raw buffers and claim huge counts, to hold
 * the kept length and the count limit to their rules.
 */
#include "foundation/MyString.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

// A missing block shows as "(none)", since building a wstring from a null pointer is undefined.
// The result ends at the first NUL, so characters behind an embedded one do not show up in these
// comparisons.
std::wstring Text(const MyString& s) { return s.GetString() ? std::wstring(s.GetString()) : L"(none)"; }

// A string without a block, as left by a failed allocation.
struct BlocklessString : MyString {
    // The MyString constructor has already run and set up its usual first block; attaching null
    // replaces that block with none.
    BlocklessString() { Attach(nullptr, 0, 0, 1); }
};

}  // namespace

TEST(MyStringTest, NewStringHasSixteenSlotsAndATerminator) {
    MyString s;
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetSize(), 1);
    EXPECT_EQ(s.GetCapacity(), 16);
    EXPECT_EQ(s.IsEmpty(), 1);
    ASSERT_NE(s.GetString(), nullptr);
    EXPECT_EQ(s.GetString()[0], L'\0');
    EXPECT_EQ(s.GetUtf8(), 1);

    // The cast selects the overload, as a bare nullptr would also fit the constructor from a
    // MyString pointer. Null input gives an empty string with its terminator, not one without a
    // block.
    MyString fromNull(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(fromNull.GetSize(), 1);
    MyString fromNullNarrow(static_cast<const char*>(nullptr), 1);
    EXPECT_EQ(fromNullNarrow.GetSize(), 1);
}

TEST(MyStringTest, SixteenCharactersGrowTheBlockToThirtyTwo) {
    MyString s(L"0123456789abcdef");
    EXPECT_EQ(s.GetLength(), 16);
    EXPECT_EQ(s.GetSize(), 17);
    // The terminator is the seventeenth slot, one more than the first block of 16 holds, and the
    // next multiple of 16 is 32.
    EXPECT_EQ(s.GetCapacity(), 32);
}

// Appending one character at a time reallocates a logarithmic number of
// times (half the capacity again at least).
TEST(MyStringTest, AppendingGrowsTheBlockGeometrically) {
    struct Way {
        const char* what;
        void (*append)(MyString&);
    };
    const Way ways[] = {
        {"AppendChar", [](MyString& s) { s.AppendChar(L'x'); }},
        {"AppendWide", [](MyString& s) { s.AppendWide(L"x"); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        MyString s;
        int reallocations = 0;
        int capacity = s.GetCapacity();
        for (int i = 0; i < 200000; ++i) {
            way.append(s);
            if (s.GetCapacity() != capacity) {
                // Growing from 16 must reach at least 24, from 32 at least 48, and so on.
                EXPECT_GE(s.GetCapacity(), capacity + capacity / 2);
                capacity = s.GetCapacity();
                ++reallocations;
            }
        }
        EXPECT_EQ(s.GetLength(), 200000);
        // Growing by half from 16 slots passes 200001 after about 24 steps, so 30 leaves some
        // room. Adding a fixed 16 slots each time would take about 12500.
        EXPECT_LE(reallocations, 30);
    }
}

TEST(MyStringTest, AppendingKeepsTheTerminatorAndCountsCharacters) {
    MyString s;
    EXPECT_EQ(s.AppendWide(L"abc"), 0);
    // AppendWide returns the index where the new text starts, here behind "abc". Empty and null
    // text give 0, which is also the result of a successful append to an empty string.
    EXPECT_EQ(s.AppendWide(L"def"), 3);
    EXPECT_EQ(s.AppendWide(L""), 0);
    EXPECT_EQ(s.AppendWide(nullptr), 0);
    s.AppendChar(L'g');
    EXPECT_EQ(Text(s), L"abcdefg");
    EXPECT_EQ(s.GetSize(), 8);

    MyString other(L"XY");
    // Append returns the count of its source with the terminator, so two characters give 3.
    EXPECT_EQ(s.Append(other), 3);
    // The source is the string's own block. The result needs 18 characters and a terminator, more
    // than 16 slots, so the block may move while it is being read.
    EXPECT_EQ(s.Append(s), 10);  // appending itself doubles it
    EXPECT_EQ(Text(s), L"abcdefgXYabcdefgXY");

    // An appended NUL is embedded: the count grows, the length does not.
    MyString z(L"ab");
    z.AppendChar(L'\0');
    // The slots are a, b, the appended NUL and the terminator.
    EXPECT_EQ(z.GetSize(), 4);
    EXPECT_EQ(z.GetLength(), 2);

    // A string without a block becomes a copy of what is appended.
    BlocklessString none;
    MyString ansi("x", 0);
    // Here the encoding flag comes along with the text, which is why the last check finds 0
    // instead of the 1 of a new string.
    EXPECT_EQ(none.Append(ansi), 2);
    EXPECT_EQ(Text(none), L"x");
    EXPECT_EQ(none.GetUtf8(), 0);
}

TEST(MyStringTest, ExtractionFollowsItsBounds) {
    struct Case {
        // The field b is read by Mid alone; the other operations take one number.
        const char* what;
        int op;  // 0 Mid, 1 MidFrom, 2 Left, 3 Right
        int a, b;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"Mid past the end", 0, 2, 100, L"cdef"},
        {"Mid from the length", 0, 6, 1, L""},
        {"Mid of nothing", 0, 1, 0, L""},
        {"MidFrom the length", 1, 6, 0, L""},
        {"MidFrom inside", 1, 4, 0, L"ef"},
        {"Left cut to the length", 2, 10, 0, L"abcdef"},
        {"Left negative", 2, -1, 0, L""},
        {"Right", 3, 2, 0, L"ef"},
        {"Right negative", 3, -1, 0, L""},
    };
    for (const Case& c : cases) {
        MyString s(L"abcdef");
        // Starting with text shows that an empty result is really written and that out is not
        // simply left as it was.
        MyString out(L"previous");
        switch (c.op) {
            case 0: s.Mid(c.a, c.b, out); break;
            case 1: s.MidFrom(c.a, out); break;
            case 2: s.Left(c.a, out); break;
            default: s.Right(c.a, out); break;
        }
        EXPECT_EQ(Text(out), c.expected) << c.what;
        // No slots of "previous" may remain counted, or a later append would land behind the
        // terminator.
        EXPECT_EQ(out.GetSize(), out.GetLength() + 1) << c.what;
        EXPECT_EQ(Text(s), L"abcdef") << c.what;
    }

    MyString s(L"abcdef");
    MyString mid;
    s.Mid(2, 100, mid);
    // Four characters and the terminator, not the 100 asked for; the AppendChar below would land
    // in the wrong slot if the count were too large.
    EXPECT_EQ(mid.GetSize(), 5);
    mid.AppendChar(L'x');
    EXPECT_EQ(Text(mid), L"cdefx");
}

TEST(MyStringTest, ExtractionIntoItselfKeepsTheEncodingFlag) {
    MyString s(L"abcdef");
    // Source and result are one object, so the wanted part has to survive the result being
    // overwritten.
    s.MidFrom(3, s);
    EXPECT_EQ(Text(s), L"def");
    EXPECT_EQ(s.GetUtf8(), 1);

    MyString ansi("  abc", 0);
    ansi.TrimLeft();
    ansi.Left(2, ansi);
    EXPECT_EQ(Text(ansi), L"ab");
    EXPECT_EQ(ansi.GetUtf8(), 0);
    // In UTF-8 this byte alone is an incomplete sequence, so the umlaut comes out just when flag 0
    // has survived both edits in place.
    ansi.AssignNarrow("\xE4");  // still read as code page 1252
    EXPECT_EQ(Text(ansi), L"\u00E4");
}

TEST(MyStringTest, CharacterSplitsAndSearches) {
    MyString s(L"a.b.c");
    MyString out(L"unchanged");
    // The split is at the first separator, so everything behind it, further dots included, goes to
    // the right part.
    EXPECT_EQ(s.RightOfChar(L'.', out), 1);
    EXPECT_EQ(Text(out), L"b.c");
    EXPECT_EQ(s.LeftOfChar(L'.', out), 1);
    EXPECT_EQ(Text(out), L"a");
    out.AssignWide(L"unchanged");
    // With no separator found the result is 0 and out keeps its text, so callers have to look at
    // the result before using it.
    EXPECT_EQ(s.LeftOfChar(L'/', out), 0);
    EXPECT_EQ(s.RightOfChar(L'/', out), 0);
    EXPECT_EQ(Text(out), L"unchanged");

    struct Find {
        const char* what;
        int result;
        int expected;
    };
    MyString t(L"abcabc");
    // The terminator counts as a match for a NUL, which gives index 6 in a text of six characters.
    // Searches that start at the length find nothing, while an empty text is found at 0.
    const Find finds[] = {
        {"FindChar", t.FindChar(L'c'), 2},
        {"FindChar NUL gives the length", t.FindChar(L'\0'), 6},
        {"FindChar absent", t.FindChar(L'z'), -1},
        {"FindLastChar", t.FindLastChar(L'a'), 3},
        {"FindCharFrom", t.FindCharFrom(L'a', 1), 3},
        {"FindCharFrom at the length", t.FindCharFrom(L'a', 6), -1},
        {"Find", t.Find(L"ca"), 2},
        {"Find empty", t.Find(L""), 0},
        {"Find null", t.Find(nullptr), -1},
        {"FindFrom", t.FindFrom(L"bc", 2), 4},
        {"FindFrom at the length", t.FindFrom(L"bc", 6), -1},
        {"FindOneOf", t.FindOneOf(L"xc"), 2},
        {"FindOneOf none", t.FindOneOf(L"xyz"), -1},
    };
    for (const Find& f : finds) EXPECT_EQ(f.result, f.expected) << f.what;

    BlocklessString none;
    EXPECT_EQ(none.FindChar(L'a'), -1);
    // Without a block even the empty text is not found, unlike in an empty string.
    EXPECT_EQ(none.Find(L""), -1);
    EXPECT_EQ(none.GetLength(), 0);
    EXPECT_EQ(none.IsEmpty(), 1);
    EXPECT_EQ(none.GetString(), nullptr);
}

TEST(MyStringTest, ReplaceInsertAndDelete) {
    struct Case {
        const wchar_t* text;
        const wchar_t* sought;
        const wchar_t* replacement;
        const wchar_t* expected;
        int count;
    };
    // Matches are taken from the left and do not overlap: in "aaa" the first two letters become b
    // and the single a left over stays. A null replacement deletes the matches, and an empty
    // sought text matches nothing. The last case grows the text to 17 characters, which no longer
    // fit the first 16 slots with their terminator.
    const Case cases[] = {
        {L"aaaa", L"aa", L"b", L"bb", 2},
        {L"aaa", L"aa", L"b", L"ba", 1},
        {L"banana", L"a", nullptr, L"bnn", 3},
        {L"banana", L"na", L"NA", L"baNANA", 2},
        {L"banana", L"x", L"y", L"banana", 0},
        {L"banana", L"", L"y", L"banana", 0},
        {L"", L"a", L"b", L"", 0},
        {L"abc", L"b", L"a longer middle", L"aa longer middlec", 1},
    };
    for (const Case& c : cases) {
        MyString s(c.text);
        EXPECT_EQ(s.Replace(c.sought, c.replacement), c.count) << c.text;
        EXPECT_EQ(Text(s), c.expected) << c.text;
        EXPECT_EQ(s.GetSize(), s.GetLength() + 1) << c.text;
    }

    MyString s(L"abc");
    // The position is limited to the text, but the result is not: it is the index passed in plus
    // the characters inserted. Inserting two at 10 puts them at 3 and returns 12, and one at -3
    // goes to the front and returns -2.
    EXPECT_EQ(s.Insert(10, L"xy"), 12);
    EXPECT_EQ(Text(s), L"abcxy");
    EXPECT_EQ(s.Insert(-3, L"<"), -2);
    EXPECT_EQ(Text(s), L"<abcxy");
    EXPECT_EQ(s.Insert(1, nullptr), 1);
    EXPECT_EQ(s.InsertAt(1, L'!'), 2);
    EXPECT_EQ(Text(s), L"<!abcxy");

    MyString d(L"abcdef");
    // The result is the start index, and a count reaching past the end is cut to what is there.
    EXPECT_EQ(d.Delete(2, 10), 2);
    EXPECT_EQ(Text(d), L"ab");
    MyString e(L"abcdef");
    EXPECT_EQ(e.Delete(1, 2), 1);
    EXPECT_EQ(Text(e), L"adef");
    EXPECT_EQ(e.Delete(1, -1), 1);  // a negative count removes nothing
    EXPECT_EQ(Text(e), L"adef");

    MyString r(L"a.b.c");
    EXPECT_EQ(r.ReplaceChar(L'.', L'\\'), 2);
    EXPECT_EQ(Text(r), L"a\\b\\c");
}

TEST(MyStringTest, TrimmingRemovesTabLineFeedCarriageReturnAndSpace) {
    struct Case {
        const wchar_t* text;
        const wchar_t* trimmed;
        const wchar_t* left;
        const wchar_t* right;
    };
    // In the first case all characters are white space, so trimming from either side has to stop
    // at the end of the text and leave just the terminator.
    const Case cases[] = {
        {L" \t\r\n", L"", L"", L""},
        {L"  x  ", L"x", L"x  ", L"  x"},
        {L"x", L"x", L"x", L"x"},
        {L"\va\v", L"\va\v", L"\va\v", L"\va\v"},  // vertical tab is not white space
        {L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        MyString both(c.text), left(c.text), right(c.text);
        both.Trim();
        left.TrimLeft();
        right.TrimRight();
        EXPECT_EQ(Text(both), c.trimmed);
        EXPECT_EQ(Text(left), c.left);
        EXPECT_EQ(Text(right), c.right);
        EXPECT_EQ(both.GetSize(), both.GetLength() + 1);
        EXPECT_EQ(left.GetSize(), left.GetLength() + 1);
        EXPECT_EQ(right.GetSize(), right.GetLength() + 1);
    }
}

TEST(MyStringTest, ComparisonsAndCaseFoldTheLettersAToZ) {
    MyString s(L"Hello");
    EXPECT_EQ(s.CompareWide(L"Hello"), 0);
    EXPECT_LT(s.CompareWide(L"Hellp"), 0);
    EXPECT_EQ(s.CompareNoCase(L"hELLO"), 0);
    EXPECT_NE(s.CompareNoCase(L"hello!"), 0);
    // A null argument compares as greater than nothing, so the result is 1 and not an error.
    EXPECT_EQ(s.CompareNoCase(nullptr), 1);
    EXPECT_EQ(s.Compare(MyString(L"Hello")), 0);

    MyString umlaut(L"\u00C4BC");
    umlaut.MakeLower();
    EXPECT_EQ(Text(umlaut), L"\u00C4bc");
    // Comparing without case folds as MakeLower does: A to Z only.
    EXPECT_EQ(MyString(L"\u00C4bc").CompareNoCase(L"\u00C4BC"), 0);
    EXPECT_NE(MyString(L"\u00C4BC").CompareNoCase(L"\u00E4bc"), 0);

    BlocklessString none;
    EXPECT_EQ(s.Compare(none), 1);
    // A string without a block differs even from an empty text and, below, from itself. Code that
    // tests for equality cannot use it to recognise two such strings.
    EXPECT_EQ(none.CompareWide(L""), 1);
    EXPECT_EQ(MyStringEquals(none, none), 0);
    EXPECT_EQ(MyStringEquals(s, MyString(L"Hello")), 1);
    EXPECT_EQ(MyStringEqualsWide(s, L"Hello"), 1);
    EXPECT_EQ(MyStringEqualsWide(s, nullptr), 0);
    EXPECT_EQ(MyStringDiffers(s, MyString(L"hello")), 1);
    EXPECT_EQ(MyStringDiffersWide(s, L"Hello"), 0);
}

TEST(MyStringTest, NarrowConversionsRoundTrip) {
    struct Case {
        const char* what;
        const wchar_t* wide;
        std::string utf8;
        std::string ansi;  // code page 1252
    };
    // Each character here is one wchar_t, so the one outside the basic plane turns into a single
    // question mark in code page 1252. The five in the last case need 5 * 4 = 20 bytes as UTF-8,
    // four times the character count, which the narrow buffer has to allow for.
    const Case cases[] = {
        {"plain", L"abc", "abc", "abc"},
        {"a-umlaut", L"\u00E4", "\xC3\xA4", "\xE4"},
        {"euro sign", L"\u20AC", "\xE2\x82\xAC", "\x80"},
        {"outside the basic plane", L"x\U0001F600y", "x\xF0\x9F\x98\x80y", "x?y"},
        {"long text of wide characters", L"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "?????"},
    };
    for (const Case& c : cases) {
        MyString s(c.wide);
        EXPECT_EQ(std::string(s.ToUtf8()), c.utf8) << c.what;
        EXPECT_EQ(std::string(s.ToAnsi()), c.ansi) << c.what;

        MyString fromUtf8(c.utf8.c_str(), 1);
        EXPECT_EQ(Text(fromUtf8), c.wide) << c.what;
        EXPECT_EQ(fromUtf8.GetSize(), fromUtf8.GetLength() + 1) << c.what;

        MyString assigned;
        // A default string has flag 1, so the bytes are read as UTF-8 here and in the append
        // below.
        assigned.AssignNarrow(c.utf8.c_str());
        EXPECT_EQ(Text(assigned), c.wide) << c.what;
        assigned.AppendNarrow(c.utf8.c_str());
        EXPECT_EQ(Text(assigned), std::wstring(c.wide) + c.wide) << c.what;
    }

    // Flag 0 selects code page 1252, where these two bytes are two separate characters. The flag
    // stays with the string and also governs the single character appended below.
    MyString ansi("\xE4\x80", 0);
    EXPECT_EQ(Text(ansi), L"\u00E4\u20AC");
    EXPECT_EQ(ansi.GetUtf8(), 0);
    ansi.AppendNarrowChar('\xFC');
    EXPECT_EQ(Text(ansi), L"\u00E4\u20AC\u00FC");
    ansi.AssignNarrowChar('\0');
    EXPECT_EQ(Text(ansi), L"");

    // The narrow copy is reused while it is large enough.
    MyString s(L"abcdef");
    const char* first = s.ToUtf8();
    s.AssignWide(L"xyz");
    // The same buffer now holds the new text, so a pointer obtained earlier no longer shows the
    // old one; callers that need it longer must copy it.
    EXPECT_EQ(s.ToUtf8(), first);
    EXPECT_STREQ(s.ToUtf8(), "xyz");

    BlocklessString none;
    // The narrow copy is an empty text even where GetString returns null.
    EXPECT_STREQ(none.ToUtf8(), "");
}

TEST(MyStringTest, AssignmentRules) {
    MyString a(L"a longer text than sixteen characters");
    int capacity = a.GetCapacity();
    MyString shortText(L"short");
    shortText.SetUtf8(0);
    // The block of the longer text is kept for reuse, so the capacity is the same as before even
    // though five characters need far less.
    a.Assign(shortText);  // never shrinks, copies the flag
    EXPECT_EQ(Text(a), L"short");
    EXPECT_EQ(a.GetCapacity(), capacity);
    EXPECT_EQ(a.GetUtf8(), 0);

    MyString copy(shortText);  // the copy's flag stays 1
    EXPECT_EQ(copy.GetUtf8(), 1);
    MyString fromPointer(&shortText);
    EXPECT_EQ(Text(fromPointer), L"short");
    MyString fromNullPointer(static_cast<const MyString*>(nullptr));
    EXPECT_EQ(Text(fromNullPointer), L"");

    // Assigning a part of the string itself.
    MyString self(L"0123456789abcdefghijklmnopqrstuvwxyz0123456789");
    // The source lies in the block being assigned to, so it must be read before the block is
    // released or overwritten. Index 40 is the 4 of the second run of digits, which starts at 36.
    self.AssignWide(self.GetString() + 40);
    EXPECT_EQ(Text(self), L"456789");
    // Null leaves the text alone here, whereas the constructor turns null into an empty string.
    self.AssignWide(nullptr);
    EXPECT_EQ(Text(self), L"456789");
}

TEST(MyStringTest, RawAccess) {
    MyString s(L"abc");
    EXPECT_EQ(s.SetAt(3, L'd'), 3);  // writes into the terminator slot
    EXPECT_EQ(s.GetAt(3), L'd');
    // All four slots now hold characters and no NUL is left within the count, so the length has to
    // be bounded by the count. The checks avoid GetString for the same reason.
    EXPECT_EQ(s.GetLength(), 4);     // the text now ends at the count
    EXPECT_EQ(s.SetAt(4, L'e'), 3);  // beyond: nothing
    EXPECT_EQ(s.GetSize(), 4);

    MyString b(L"ab");
    wchar_t* buffer = b.GetBuffer(40);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(b.GetSize(), 40);
    wcscpy(buffer, L"written by a caller");
    // GetBuffer left the count at 40. The count has to be brought back to 19 characters plus
    // terminator, because an append goes to the end of the count and the exclamation mark would
    // otherwise land behind the NUL.
    b.SetCount((int)wcslen(buffer) + 1);
    b.AppendChar(L'!');
    EXPECT_EQ(Text(b), L"written by a caller!");
    // A request smaller than the count keeps the block where it is.
    EXPECT_EQ(b.GetBuffer(5), b.GetString());

    // Unlike an assignment of short text, Empty gives up the large block and returns to the first
    // size.
    b.Empty();
    EXPECT_EQ(b.GetSize(), 1);
    EXPECT_EQ(b.GetCapacity(), 16);
    EXPECT_EQ(b.IsEmpty(), 1);
}

// The length the string keeps through its own operations is always the
// text's: the characters before the first NUL within the count, measured
// here independently after every operation of each case, among them the
// ones that put a NUL inside the text, write through a buffer or go through
// the array's own operations.
TEST(MyStringTest, TheKeptLengthIsTheTextsAfterEveryOperation) {
    // Bounded by the count as well as by a NUL, since some steps leave no terminator inside the
    // count.
    auto measured = [](const MyString& s) {
        int n = 0;
        while (n < s.GetSize() && s[n] != 0) ++n;
        return n;
    };
    struct Case {
        const char* name;
        // Run in order on one string that starts as "abcde", each step building on what the
        // previous one left.
        std::vector<std::function<void(MyString&)>> steps;
        int length;  // at the end
    };
    // Appends go to the end of the count, not to the first NUL. So SetAt(1, 0) shortens "abcde" to
    // 1, "tail" is added behind the hidden "cde", and putting q back at 1 reveals all 5 + 4 = 9
    // characters. In the next case the slots are "abcde", NUL, x, NUL; writing y at 5 joins the x
    // to the text and gives 7.
    const Case cases[] = {
        {"a NUL appended is embedded",
         {[](MyString& s) { s.AppendChar(0); }, [](MyString& s) { s.AppendChar(L'x'); },
          [](MyString& s) { s.AppendWide(L"yz"); }},
         5},
        {"SetAt shortens and restores",
         {[](MyString& s) { s.SetAt(1, 0); }, [](MyString& s) { s.AppendWide(L"tail"); },
          [](MyString& s) { s.SetAt(1, L'q'); }},
         9},
        {"SetAt over the terminator runs on to the next NUL",
         {[](MyString& s) { s.AppendChar(0); }, [](MyString& s) { s.AppendChar(L'x'); },
          [](MyString& s) { s.SetAt(5, L'y'); }},
         7},
        {"a buffer written by the caller",
         {[](MyString& s) { s.GetBuffer(3)[1] = 0; }, [](MyString& s) { s.AppendChar(L'!'); }},
         1},
        {"a grown buffer and its count",
         {[](MyString& s) { wcscpy(s.GetBuffer(40), L"written"); }, [](MyString& s) { s.SetCount(8); },
          [](MyString& s) { s.AppendChar(L'!'); }},
         8},
        {"the array's own operations",
         {[](MyString& s) { static_cast<MyArray<wchar_t>&>(s).InsertAt(0, 0); },
          [](MyString& s) { static_cast<MyArray<wchar_t>&>(s).RemoveAt(0); },
          [](MyString& s) { static_cast<MyArray<wchar_t>&>(s).SetSize(3); },
          [](MyString& s) { static_cast<MyArray<wchar_t>&>(s).Add(0); }},
         3},
        {"a copy over the block",
         {[](MyString& s) {
              // The other string occupies five slots: x, y, NUL, z and the terminator. Copying
              // them to index 0 cuts the six slots of "abcde" to five, and the length ends at the
              // NUL, at 2.
              MyString other(L"xy");
              other.AppendChar(0);
              other.AppendChar(L'z');
              s.CopyAt(&other, 0);
          }},
         2},
        {"appending and assigning a text with an embedded NUL",
         {[](MyString& s) {
              // Append carries the NUL and "rs" along, giving "abcdepq" as the visible text. The
              // exclamation mark of the next step goes behind "rs", so the length stays 7 and does
              // not become 8.
              MyString other(L"pq");
              other.AppendChar(0);
              other.AppendWide(L"rs");
              s.Append(other);
          },
          [](MyString& s) { s.AppendChar(L'!'); }},
         7},
        {"ReplaceChar to NUL", {[](MyString& s) { s.ReplaceChar(L'c', 0); }, [](MyString& s) { s.AppendWide(L"x"); }}, 2},
        {"trimming, editing and formatting",
         {[](MyString& s) { s.AppendWide(L"  \t"); }, [](MyString& s) { s.TrimRight(); },
          [](MyString& s) { s.Insert(0, L"  "); }, [](MyString& s) { s.TrimLeft(); },
          [](MyString& s) { s.Delete(1, 2); }, [](MyString& s) { s.Replace(L"d", L"DD"); },
          [](MyString& s) { s.Format(L"%s-%d", L"ab", 12); }},
         5},
        {"narrow assignment and emptying",
         {[](MyString& s) { s.AssignNarrow("h\xc3\xa9llo"); }, [](MyString& s) { s.AppendNarrow("!"); },
          [](MyString& s) { s.Empty(); }, [](MyString& s) { s.AppendChar(L'a'); }},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyString s(L"abcde");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            c.steps[i](s);
            // Checked after each step, as a wrong kept length could be put right by a later step
            // that measures the text anew.
            EXPECT_EQ(s.GetLength(), measured(s));
            EXPECT_EQ(s.IsEmpty(), measured(s) == 0 ? 1 : 0);
        }
        EXPECT_EQ(s.GetLength(), c.length);
        // Operations that measure the text stop at its end.
        MyString mid;
        s.Mid(0, 100, mid);
        EXPECT_EQ(mid.GetLength(), c.length);
        EXPECT_EQ(s.FindChar(0), c.length);
    }
}

TEST(MyStringTest, FormatUsesTheCLocaleAndHasNoLengthLimit) {
    // With this locale the decimal separator is a comma, so the dot in the expected text shows
    // that Format does not follow it. The call returns null and changes nothing if the locale is
    // not installed.
    const char* previous = setlocale(LC_NUMERIC, "de_DE.UTF-8");
    MyString s;
    // Here %s takes wide text and %S narrow text, read as UTF-8, the reverse of the standard wide
    // printf functions.
    s.Format(L"%s=%.15lg [%d] %S", L"x", 0.1, 42, "n\xC3\xA4");
    EXPECT_EQ(Text(s), L"x=0.1 [42] n\u00E4");
    // The locale belongs to the whole process, so it is set back for the tests that run later.
    if (previous) setlocale(LC_NUMERIC, "C");

    // Lengths just below, at and just above 2000, and one far beyond, would expose a fixed buffer
    // of about that size.
    for (int n : {1999, 2000, 2001, 5000}) {
        std::wstring wide(n - 1, L'a');
        wide += L'\U0001F600';  // a character no narrow code page holds
        MyString f;
        f.Format(L"%s", wide.c_str());
        EXPECT_EQ(f.GetLength(), n);
        EXPECT_EQ(Text(f), wide);
    }

    MyString self(L"abc");
    // The argument points into the string being replaced, so the result has to be built elsewhere
    // before the old text goes.
    self.Format(L"<%s>", self.GetString());
    EXPECT_EQ(Text(self), L"<abc>");
}

// A text that would pass the largest count is not taken: the append says
// so and the string keeps what it had. The string claims the largest count
// over a small block of its own text, which no append may then touch.
TEST(MyStringTest, AnAppendPastTheLargestCountFailsAndChangesNothing) {
    struct Case {
        size_t base, n;
        int count;
    };
    // The count is base + n + 1 for the terminator, so 3 and 4 give 8, and the largest accepted is
    // INT_MAX - 1. The sum cannot simply be formed and compared: SIZE_MAX + 1 wraps to 0 and would
    // look small.
    const Case counts[] = {
        {0, 0, 1},
        {3, 4, 8},
        {0, INT_MAX - 2, INT_MAX - 1},
        {INT_MAX - 2, 0, INT_MAX - 1},
        {0, INT_MAX - 1, -1},
        {INT_MAX - 2, 1, -1},
        {(size_t)1 << 32, 5, -1},  // would wrap to a small int
        {5, (size_t)1 << 32, -1},
        {1, SIZE_MAX, -1},
        {SIZE_MAX, 1, -1},
    };
    for (const Case& c : counts) EXPECT_EQ(MyString::CountWith(c.base, c.n), c.count) << c.base << " + " << c.n;

    wchar_t block[16] = L"abc";
    struct FullString : MyString {
        // The last argument 0 keeps the string from owning the stack array. The count is a claim
        // far beyond the 16 real slots, so an append must be refused before it grows, copies or
        // writes anything.
        explicit FullString(wchar_t* text) { Attach(text, INT_MAX - 1, INT_MAX - 1, 0); }
    } full(block);
    MyString other(L"de");
    // The base is the count without its terminator, INT_MAX - 2; two more characters and a
    // terminator pass the limit. The single character below passes it too, as INT_MAX - 2 + 1 + 1
    // is INT_MAX.
    EXPECT_EQ(full.AppendWide(L"de"), -1);
    EXPECT_EQ(full.Append(other), -1);
    EXPECT_EQ(full.AppendNarrow("de"), -1);
    EXPECT_EQ(full.AppendNarrowChar('d'), -1);
    EXPECT_EQ(full.GetCount(), INT_MAX - 1);
    EXPECT_EQ(full.GetData(), block);
    EXPECT_EQ(std::wstring(block), L"abc");
}
