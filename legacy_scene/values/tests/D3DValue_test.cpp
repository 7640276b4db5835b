// Animated numbers of the older scene kind: binding to a plot manager's
// logged data, updates, renaming and the text and XML pieces.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LegacySceneTest.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/LegacyText.h"

using legacy_test::ParsedXml;
using legacy_test::BindAll;
using legacy_test::TextOf;
using legacy_test::TwoRunManager;
using legacy_test::XmlOf;

namespace {

std::wstring NameOf(const D3DValue& value) {
    MyString name;
    value.GetVariableName(name);
    return name.GetString() ? name.GetString() : L"";
}

std::unique_ptr<D3DValue> FromXml(const std::wstring& text) {
    ParsedXml xml(text);
    EXPECT_TRUE(xml.Loaded()) << std::string(text.begin(), text.end());
    return std::unique_ptr<D3DValue>(CreateD3DValueFromXML(xml.Root()));
}

}  // namespace

TEST(D3DValue, BindingHoldsOneReferenceAndGivesItBack) {
    TwoRunManager f;
    ASSERT_EQ(2, f.References(L"a\\b"));  // the manager's and the model's
    {
        D3DVariable bound(&f.manager, MyString(L"a\\b"));
        EXPECT_EQ(3, f.References(L"a\\b"));
        std::unique_ptr<D3DValue> clone(bound.Clone());
        EXPECT_EQ(4, f.References(L"a\\b"));
        // Rebinding to the same data keeps one reference per variable.
        bound.Rebind(&f.manager);
        EXPECT_EQ(4, f.References(L"a\\b"));
        bound.Rebind(nullptr);
        EXPECT_EQ(3, f.References(L"a\\b"));
        EXPECT_EQ(nullptr, bound.GetData());
        EXPECT_EQ(L"a\\b", NameOf(bound));  // the stored name stays
        bound.Rebind(&f.manager);
    }
    EXPECT_EQ(2, f.References(L"a\\b"));  // data still in use stays with the manager

    // A name the manager does not know is registered for the binding and
    // leaves the manager with the binding's end, as nobody else uses it.
    int before = f.manager.GetVariableCount();
    {
        D3DVariable unknown(&f.manager, MyString(L"nowhere"));
        EXPECT_EQ(before + 1, f.manager.GetVariableCount());
        EXPECT_EQ(2, f.References(L"nowhere"));
        unknown.UpdateToLastPoint();
        EXPECT_EQ(0.0f, unknown.GetValue());
        // Renamed and rebound: the old data leaves the manager.
        unknown.RenameVariable(MyString(L"nowhere"), MyString(L"c"));
        unknown.Rebind(&f.manager);
        EXPECT_EQ(-1, f.References(L"nowhere"));
        EXPECT_EQ(3, f.References(L"c"));
    }
    EXPECT_EQ(before, f.manager.GetVariableCount());
    EXPECT_EQ(2, f.References(L"c"));
    {
        D3DVariable last(&f.manager, MyString(L"solo"));
    }
    EXPECT_EQ(-1, f.References(L"solo"));

    // An empty name binds nothing.
    D3DVariable empty(&f.manager, MyString(L""));
    EXPECT_EQ(nullptr, empty.GetData());
    EXPECT_EQ(before, f.manager.GetVariableCount());
}

TEST(D3DValue, UpdatesTakeSamplesOfTheRuns) {
    TwoRunManager f;
    D3DVariable v(&f.manager, MyString(L"a\\b"));
    v.UpdateToLastPoint();
    EXPECT_EQ(40.0f, v.GetValue());

    struct Case {
        int run, index, result;
        float value;  // after the call, starting from 40
    } cases[] = {
        {0, 0, 1, 10.0f}, {0, 3, 1, 40.0f}, {1, 2, 1, 3.0f}, {0, 4, 0, 40.0f},
        {0, -1, 0, 40.0f}, {1, 3, 0, 40.0f}, {2, 0, 0, 40.0f}, {-1, 0, 0, 40.0f},
    };
    for (const Case& c : cases) {
        v.SetValue(40.0f);
        EXPECT_EQ(c.result, v.UpdateAtIndex(c.run, c.index)) << c.run << "," << c.index;
        EXPECT_EQ(c.value, v.GetValue()) << c.run << "," << c.index;
    }

    // Unbound variables and constants keep their numbers.
    D3DVariable unbound;
    unbound.SetValue(2.0f);
    EXPECT_EQ(0, unbound.UpdateAtIndex(0, 0));
    unbound.UpdateToLastPoint();
    EXPECT_EQ(2.0f, unbound.GetValue());
    D3DValue constant(3.0f);
    EXPECT_EQ(1, constant.UpdateAtIndex(0, 0));
    constant.UpdateToLastPoint();
    EXPECT_EQ(3.0f, constant.GetValue());

    // A run without samples leaves the number.
    f.manager.CreateNewRun();
    v.SetValue(5.0f);
    v.UpdateToLastPoint();
    EXPECT_EQ(5.0f, v.GetValue());

    // A clone starts at 0 and follows at its next update.
    std::unique_ptr<D3DValue> clone(v.Clone());
    EXPECT_EQ(0.0f, clone->GetValue());
    EXPECT_EQ(1, clone->UpdateAtIndex(1, 1));
    EXPECT_EQ(20.0f, clone->GetValue());
}

TEST(D3DValue, OnlyVariablesAreCollected) {
    D3DValueList list;
    D3DValue constant(1.0f);
    D3DVariable unbound;
    EXPECT_EQ(0, constant.CollectIfVariable(list));
    EXPECT_EQ(1, unbound.CollectIfVariable(list));
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(&unbound, list[0]);
}

TEST(D3DValue, RenamingReplacesWholeLevels) {
    struct Case {
        const wchar_t* name;
        const wchar_t* renamed;
    } cases[] = {
        {L"sub", L"sub2"},       {L"sub\\x", L"sub2\\x"}, {L"subx", L"subx"},
        {L"a\\sub", L"a\\sub"},  {L"sub/x", L"sub/x"},    {L"", L""},
    };
    for (const Case& c : cases) {
        D3DVariable v(nullptr, MyString(c.name));
        v.RenameVariable(MyString(L"sub"), MyString(L"sub2"));
        EXPECT_EQ(c.renamed, NameOf(v)) << c.name;
    }
    D3DValue constant;
    constant.RenameVariable(MyString(L""), MyString(L"x"));
    EXPECT_EQ(L"", NameOf(constant));
}

TEST(D3DValue, TextLinesMakeTheRightKind) {
    struct Case {
        const char* line;
        int variable;
        const wchar_t* name;
        float value;
    } cases[] = {
        {"value\t1.5", 0, L"", 1.5f},
        {"variable\t\"a\\b\"\t2", 1, L"a\\b", 2.0f},
        {"variable\t\"\"\t3", 1, L"", 3.0f},
        {"variable\t4", 1, L"", 0.0f},
        {"variable\t\"open\t5", 1, L"", 0.0f},
        {"variable\t\"x\"\tjunk", 1, L"x", 0.0f},
        {"variable\t\"\xc3\xa4\\y\"\t-1e-006", 1, L"\u00e4\\y", -1e-6f},
        {"position\t1", 0, L"", 0.0f},
        {"values\t1", 0, L"", 0.0f},
        {"Value\t1", 0, L"", 0.0f},
        {"value", 0, L"", 0.0f},
        {"", 0, L"", 0.0f},
        {"  value 7", 0, L"", 7.0f},
    };
    for (const Case& c : cases) {
        std::unique_ptr<D3DValue> v(CreateD3DValueFromText(c.line));
        ASSERT_TRUE(v) << c.line;
        EXPECT_EQ(c.variable, v->IsVariable()) << c.line;
        EXPECT_EQ(c.name, NameOf(*v)) << c.line;
        EXPECT_FLOAT_EQ(c.value, v->GetValue()) << c.line;
    }
    std::unique_ptr<D3DValue> none(CreateD3DValueFromText(nullptr));
    EXPECT_EQ(0.0f, none->GetValue());
}

TEST(D3DValue, TextLinesRoundTripByteForByte) {
    TwoRunManager f;
    const char* lines[] = {
        "value\t0\r\n", "value\t1.5\r\n", "value\t-1e-06\r\n", "value\t123457\r\n", "value\tinf\r\n",
        "variable\t\"a\\b\"\t2\r\n", "variable\t\"c\"\t0.25\r\n",
    };
    for (const char* line : lines) {
        std::string first(line);
        std::unique_ptr<D3DValue> v(CreateD3DValueFromText(first.substr(0, first.size() - 2).c_str()));
        if (D3DVariable* variable = dynamic_cast<D3DVariable*>(v.get())) variable->Rebind(&f.manager);
        EXPECT_EQ(first, TextOf(*v)) << line;
    }
    // Unbound, a variable writes the constant's line.
    std::unique_ptr<D3DValue> unbound(CreateD3DValueFromText("variable\t\"a\\b\"\t2"));
    EXPECT_EQ("value\t2\r\n", TextOf(*unbound));
}

// A variable's line always fits the reader's line, so it reads back: a read
// name whose bytes are not UTF-8 (each becomes a three-byte replacement
// character) and a bound name longer than a line are both cut at a whole
// character, and what is written then reads back as it stands.
TEST(D3DValue, VariableLinesAlwaysReadBack) {
    TwoRunManager f;
    const std::string notUtf8(350, '\xff');
    const std::wstring wide(2000, L'\u00e4');
    std::unique_ptr<D3DValue> fromText(CreateD3DValueFromText(("variable\t\"" + notUtf8 + "\"\t1e9").c_str()));
    D3DVariable fromName(nullptr, MyString(wide.c_str()));
    for (D3DValue* v : {fromText.get(), static_cast<D3DValue*>(&fromName)}) {
        static_cast<D3DVariable*>(v)->Rebind(&f.manager);
        std::string first = TextOf(*v);
        LegacyTextReader in(first);
        std::string line;
        ASSERT_EQ(1, in.ReadLine(line)) << first.size();
        std::unique_ptr<D3DValue> again(CreateD3DValueFromText(line.c_str()));
        static_cast<D3DVariable*>(again.get())->Rebind(&f.manager);
        EXPECT_EQ(first, TextOf(*again));
        EXPECT_GT(NameOf(*again).size(), 300u);
    }
}

TEST(D3DValue, NumbersAreWrittenWithAPointUnderADecimalCommaLocale) {
    legacy_test::DecimalCommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed; scripts/install-deps generates it";
    D3DValue half(0.5f);
    EXPECT_EQ("value\t0.5\r\n", TextOf(half));
    EXPECT_EQ(L"<X>\n <Value>0.500000</Value>\n</X>\n", XmlOf(half));
    std::unique_ptr<D3DValue> read(CreateD3DValueFromText("value\t0.5"));
    EXPECT_EQ(0.5f, read->GetValue());
    std::unique_ptr<D3DValue> fromXml(FromXml(L"<X><Value>0.5</Value></X>"));
    EXPECT_EQ(0.5f, fromXml->GetValue());
}

// A value line: a number that does not read keeps the value and is named; a
// line that is no value line is named as missing and left to the next
// reader; only the end of the lines fails.
TEST(D3DValue, ValueLines) {
    struct Case {
        const char* text;
        int result;
        float value;  // starting from 9
        size_t notes;
        bool left;  // the line is handed back
    } cases[] = {
        {"value\t1.25\r\n", 1, 1.25f, 0, false}, {"position\t1\r\n", 1, 9.0f, 1, true},
        {"value\tx\r\n", 1, 9.0f, 1, false},     {"value\r\n", 1, 9.0f, 1, false},
        {"variable\t\"a\"\t1\r\n", 1, 9.0f, 1, false}, {"\r\n", 1, 9.0f, 1, true},
        {"  \t\r\n", 1, 9.0f, 1, true},          {"", 0, 9.0f, 0, false},
    };
    for (const Case& c : cases) {
        LegacyTextReader in(c.text);
        D3DValue v(9.0f);
        XmlValueProblems unread(nullptr);
        EXPECT_EQ(c.result, v.ReadValueLine(in, 3.2)) << c.text;
        EXPECT_EQ(c.value, v.GetValue()) << c.text;
        EXPECT_EQ(c.notes, unread.Texts().size()) << c.text;
        EXPECT_EQ(c.left, in.HasHandedBack() != 0) << c.text;
    }
}

TEST(D3DValue, XmlPieces) {
    TwoRunManager f;
    D3DValue zero;
    EXPECT_EQ(L"<X>\n <Value>0.000000</Value>\n</X>\n", XmlOf(zero));
    D3DVariable bound(&f.manager, MyString(L"c"));
    bound.SetValue(0.25f);
    EXPECT_EQ(L"<X>\n <VariableName>c</VariableName>\n <Value>0.250000</Value>\n</X>\n", XmlOf(bound));
    D3DVariable escaped(&f.manager, MyString(L"a<&>b"));
    std::wstring text = XmlOf(escaped);
    EXPECT_NE(std::wstring::npos, text.find(L"a&lt;&amp;&gt;b")) << std::string(text.begin(), text.end());
    D3DVariable unbound(nullptr, MyString(L"c"));
    EXPECT_EQ(L"<X>\n <Value>0.000000</Value>\n</X>\n", XmlOf(unbound));

    struct Case {
        const wchar_t* xml;
        int variable;
        const wchar_t* name;
        float value;
    } cases[] = {
        {L"<X><VariableName>a\\b</VariableName><Value>2</Value></X>", 1, L"a\\b", 2.0f},
        {L"<X><VariableName>a&lt;b</VariableName></X>", 1, L"a<b", 0.0f},
        {L"<X><VariableName></VariableName><Value>3</Value></X>", 0, L"", 3.0f},
        {L"<X><Value>junk</Value></X>", 0, L"", 0.0f},
        {L"<X/>", 0, L"", 0.0f},
        {L"<X><Other>4</Other></X>", 0, L"", 0.0f},
    };
    for (const Case& c : cases) {
        std::unique_ptr<D3DValue> v(FromXml(c.xml));
        EXPECT_EQ(c.variable, v->IsVariable()) << std::string(c.xml, c.xml + wcslen(c.xml));
        EXPECT_EQ(c.name, NameOf(*v));
        EXPECT_EQ(c.value, v->GetValue());
    }
    EXPECT_EQ(0.0f, std::unique_ptr<D3DValue>(CreateD3DValueFromXML(nullptr))->GetValue());

    // Written, read, bound and written again: the same text.
    std::wstring first = XmlOf(bound);
    std::unique_ptr<D3DValue> read(FromXml(first));
    static_cast<D3DVariable*>(read.get())->Rebind(&f.manager);
    EXPECT_EQ(first, XmlOf(*read));
    EXPECT_EQ(4, f.References(L"c"));
}

TEST(D3DValue, ReadingAgainKeepsOneReference) {
    TwoRunManager f;
    D3DVariable v(&f.manager, MyString(L"a\\b"));
    EXPECT_EQ(1, v.ReadText("\t\"c\"\t1"));
    EXPECT_EQ(2, f.References(L"a\\b"));
    EXPECT_EQ(3, f.References(L"c"));
    EXPECT_EQ(0, v.ReadText("\tno quotes"));
    EXPECT_EQ(L"c", NameOf(v));
    ParsedXml xml(L"<X><VariableName>a\\b</VariableName><Value>1</Value></X>");
    EXPECT_EQ(1, v.ReadXML(xml.Root()));
    EXPECT_EQ(3, f.References(L"a\\b"));
    EXPECT_EQ(2, f.References(L"c"));
}
