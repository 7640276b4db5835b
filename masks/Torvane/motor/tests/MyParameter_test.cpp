// Motor parameters: database fields read into values and bounds, the text
// forms, revolution units and the type changes of the setters.

#include <gtest/gtest.h>

#include <string>

#include "torvane/MyParameter.h"

namespace {

std::wstring Text(const MyString& s) { return s.Text(); }

// A parameter read from a database column, as the database makes it.
struct Column {
    const wchar_t* name;
    const wchar_t* field;
};

MyParameter* Read(const Column& column, const wchar_t* unit = L"") {
    return new MyParameter(MyString(column.name), MyString(unit), MyString(L""), MyString(L""), MyString(column.field));
}

struct FieldCase {
    Column column;
    int type;
    double value;
    int hasValue, hasMinimum, hasMaximum;
    double minimum, maximum;
    const wchar_t* withRange;
    const wchar_t* plain;
    const wchar_t* shortForm;
};

TEST(MyParameter, DatabaseFieldsGiveValuesBoundsAndTextForms) {
    const FieldCase cases[] = {
        {{L"T_max", L"0.405 [0:]"}, MyParameter::kNumber, 0.405, 1, 1, 0, 0, 0, L"0.405 [0:]", L"0.405", L"    0.41"},
        {{L"T_max", L"900 [0:950]"}, MyParameter::kNumber, 900, 1, 1, 1, 0, 950, L"900 [0:950]", L"900", L"   9E+02"},
        {{L"T_max", L"1200 [0:950]"}, MyParameter::kNumber, 950, 1, 1, 1, 0, 950, L"950 [0:950]", L"950", L" 9.5E+02"},
        {{L"T_max", L"-5 [0:10]"}, MyParameter::kNumber, 0, 1, 1, 1, 0, 10, L"0 [0:10]", L"0", L"       0"},
        {{L"T_max", L"5 [10:0]"}, MyParameter::kNumber, 10, 1, 1, 1, 10, 0, L"10 [10:0]", L"10", L"      10"},
        {{L"T_max", L"5 [:10]"}, MyParameter::kNumber, 5, 1, 0, 1, 0, 10, L"5 [:10]", L"5", L"       5"},
        {{L"T_max", L"5 [ : ]"}, MyParameter::kNumber, 5, 1, 0, 0, 0, 0, L"5", L"5", L"       5"},
        {{L"T_max", L"5 [1;2]"}, MyParameter::kNumber, 5, 1, 0, 0, 0, 0, L"5", L"5", L"       5"},
        {{L"T_max", L"  2.5e-3\t[\t1e-3 : 1e-2 ]"}, MyParameter::kNumber, 2.5e-3, 1, 1, 1, 1e-3, 1e-2,
         L"0.0025 [0.001:0.01]", L"0.0025", L"  0.0025"},
        {{L"T_max", L""}, MyParameter::kNumber, 0, 1, 0, 0, 0, 0, L"0", L"0", L"       0"},
        {{L"T_max", L"abc"}, MyParameter::kNumber, 0, 1, 0, 0, 0, 0, L"0", L"0", L"       0"},
        {{L"T_max", L"12abc"}, MyParameter::kNumber, 12, 1, 0, 0, 0, 0, L"12", L"12", L"      12"},
        {{L"Name", L""}, MyParameter::kText, 0, 0, 0, 0, 0, 0, L"", L"", L""},
        {{L"Info", L"a, b [1:2]"}, MyParameter::kText, 0, 1, 0, 0, 0, 0, L"a, b [1:2]", L"a, b [1:2]", L"a, b [1:2]"},
        {{L"Keyname", L"M1"}, MyParameter::kText, 0, 1, 0, 0, 0, 0, L"M1", L"M1", L"M1"},
        {{L"name", L"7"}, MyParameter::kNumber, 7, 1, 0, 0, 0, 0, L"7", L"7", L"       7"},
    };
    const MyString noUnit;
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::wstring(c.column.name) + L" \"" + c.column.field + L"\"");
        MyParameter* p = Read(c.column);
        EXPECT_EQ(p->GetType(), c.type);
        EXPECT_EQ(p->HasValue(), c.hasValue);
        EXPECT_EQ(p->HasMinimum(), c.hasMinimum);
        EXPECT_EQ(p->HasMaximum(), c.hasMaximum);
        if (c.type == MyParameter::kNumber) {
            double v = -1;
            EXPECT_TRUE(p->GetValueIn(v, noUnit));
            EXPECT_DOUBLE_EQ(v, c.value);
        }
        if (c.hasMinimum) {
            EXPECT_DOUBLE_EQ(p->GetMinimum(noUnit), c.minimum);
        }
        if (c.hasMaximum) {
            EXPECT_DOUBLE_EQ(p->GetMaximum(noUnit), c.maximum);
        }
        MyString out;
        p->FormatValueWithRange(out, noUnit);
        EXPECT_EQ(Text(out), c.withRange);
        p->FormatValue(out, noUnit);
        EXPECT_EQ(Text(out), c.plain);
        p->FormatValueShort(out, noUnit);
        EXPECT_EQ(Text(out), c.shortForm);
        delete p;
    }
}

TEST(MyParameter, RevolutionUnitsConvertOnlyWhenSpelledExactly) {
    MyParameter p(MyString(L"omega_max"));
    p.SetValue(1000, MyString(L"rpm"));
    EXPECT_EQ(p.GetValueAsDouble(MyString()), 104.71975511965978);
    p.SetMinimum(0, MyString(L"rev/min"));
    p.SetMaximum(3000, MyString(L"rpm"));
    MyString out;
    p.FormatValue(out, MyString(L"rpm"));
    EXPECT_EQ(Text(out), L"1000");
    p.FormatValueWithRange(out, MyString(L"rev/min"));
    EXPECT_EQ(Text(out), L"1000 [0:3000]");
    p.FormatValue(out, MyString(L"RPM"));
    EXPECT_EQ(Text(out), L"104.71975511966") << "any other unit converts nothing";
    p.FormatValueWithRange(out, MyString());
    EXPECT_EQ(Text(out), L"104.71975511966 [0:314.15926535898]");

    double v = 0;
    EXPECT_EQ(p.GetValueIn(v, MyString(L"Nm")), 0) << "a unit it cannot read";
    EXPECT_EQ(v, 104.71975511965978);
    EXPECT_NE(p.GetMaximumIn(v, MyString(L"rpm")), 0);
    EXPECT_DOUBLE_EQ(v, 3000);
    EXPECT_NE(p.GetMinimumIn(v, MyString()), 0);

    // A text shown in revolutions gives its parsed number, and the parse
    // sets the bound flag.
    MyParameter text(MyString(L"omega_nom"));
    text.SetText(L"104.71975511965978 [0:]");
    EXPECT_EQ(text.HasMinimum(), 0);
    text.FormatValueWithRange(out, MyString(L"rpm"));
    EXPECT_EQ(Text(out), L"1000");
    EXPECT_EQ(text.HasMinimum(), 1);
    EXPECT_EQ(text.GetType(), MyParameter::kText);
}

TEST(MyParameter, SettersChooseTheTypeAndTheValueFlag) {
    const MyString noUnit;
    MyParameter p(MyString(L"P"));
    p.SetInt(42);
    MyString out;
    p.FormatValueShort(out, noUnit);
    EXPECT_EQ(Text(out), L" 00000042");
    p.FormatValueWithRange(out, noUnit);
    EXPECT_EQ(Text(out), L"42");
    p.SetBool(1);
    p.FormatValueWithRange(out, noUnit);
    EXPECT_EQ(Text(out), L"true");
    EXPECT_EQ(p.GetValueAsDouble(noUnit), 1);

    p.SetValue(-2.7, noUnit);
    EXPECT_EQ(p.GetValueAsInt(), -2);
    EXPECT_EQ(p.GetType(), MyParameter::kNumber);
    p.SetValue(1e300, noUnit);
    EXPECT_EQ(p.GetValueAsInt(), 2147483647);

    p.SetText(L"12abc");
    EXPECT_EQ(p.GetValueAsInt(), 12);
    EXPECT_EQ(p.GetType(), MyParameter::kInteger);
    EXPECT_EQ(p.GetIntValue(), 12);
    EXPECT_EQ(p.HasValue(), 1);
    p.SetText(L"");
    EXPECT_EQ(p.HasValue(), 0);
    p.GetValueAsInt();
    EXPECT_EQ(p.HasValue(), 0) << "the flag does not change when a text becomes an integer";

    // Clamping: maximum first, so a minimum above the maximum wins.
    p.SetMinimum(10, noUnit);
    p.SetMaximum(0, noUnit);
    p.SetValueClamped(5, noUnit);
    EXPECT_EQ(p.GetValueAsDouble(noUnit), 10);
    p.SetValue(5, noUnit);
    EXPECT_EQ(p.GetValueAsDouble(noUnit), 5) << "SetValue does not clamp";

    // SetFromText by the present type.
    p.SetFromText(L" 20 rpm", noUnit);
    EXPECT_EQ(p.GetValueAsDouble(noUnit), 10) << "a number, read and clamped";
    p.SetInt(0);
    p.SetFromText(L"-3.9", noUnit);
    EXPECT_EQ(p.GetIntValue(), -3);
    p.SetBool(0);
    p.SetFromText(L"2", noUnit);
    EXPECT_EQ(p.GetBoolValue(), 1);
    p.SetText(L"old");
    p.SetFromText(L"new", noUnit);
    EXPECT_EQ(std::wstring(p.GetTextValue()), L"new");

    // A default: a text first yields its bounds; the flag is cleared.
    p.SetText(L"5 [1:9]");
    p.SetDefault(3);
    EXPECT_EQ(p.GetType(), MyParameter::kNumber);
    EXPECT_EQ(p.GetValueAsDouble(noUnit), 3);
    EXPECT_EQ(p.HasValue(), 0);
    EXPECT_EQ(p.HasMinimum(), 1);
    EXPECT_EQ(p.GetMaximum(noUnit), 9);
    p.FormatValueWithRange(out, noUnit);
    EXPECT_EQ(Text(out), L"3 [1:9]");
    p.FormatRecordField(out, noUnit);
    EXPECT_EQ(Text(out), L"0 [1:9]") << "a default is not written as a value";
}

TEST(MyParameter, NamesMatchExactlyAndCopiesAreNeverProtected) {
    MyParameter* key = Read({L"Keyname", L"M1"});
    EXPECT_EQ(key->MatchesName(L"Keyname"), 1);
    EXPECT_EQ(key->MatchesName(L"keyname"), 0);
    EXPECT_EQ(key->MatchesName(nullptr), 0);
    MyParameter* force =
        new MyParameter(MyString(L"T_max"), MyString(L"Nm"), MyString(L"F_max"), MyString(L"N"), MyString(L"3 [0:5]"));
    EXPECT_EQ(force->MatchesName(L"F_max"), 1);

    force->SetReadOnly(1);
    force->SetDescription(MyString(L"peak"));
    MyParameter copy;
    copy.CopyFrom(*force);
    EXPECT_EQ(copy.IsReadOnly(), 0);
    EXPECT_EQ(copy.MatchesName(L"F_max"), 1);
    MyString out;
    copy.GetLinearUnit(out);
    EXPECT_EQ(Text(out), L"N");
    copy.GetDescription(out);
    EXPECT_EQ(Text(out), L"peak");
    copy.FormatValueWithRange(out, MyString());
    EXPECT_EQ(Text(out), L"3") << "the copy keeps its own (absent) bounds";

    copy.CopyFrom(*key);
    delete key;
    EXPECT_EQ(std::wstring(copy.GetTextValue()), L"M1") << "a text is copied, not shared";
    copy.CopyFrom(copy);
    EXPECT_EQ(std::wstring(copy.GetTextValue()), L"M1");
    delete force;
}

}  // namespace
