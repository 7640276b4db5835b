// Motor records: reading and writing record lines, parameter look-up, the
// read-only question, copies, search criteria and the list row.

#include <gtest/gtest.h>

#include "testing/torvane/MotorRows.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/listctrl.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "testing/ScriptedUiDriver.h"
#include "torvane/MyMotor.h"

namespace {

std::wstring Text(const MyString& s) { return s.Text(); }

// The five header rows of a small database.
struct Headers {
    Row names{L"Name", L"Keyname", L"Type", L"T_max", L"omega_max", L"I_nom"};
    Row units{L"", L"", L"", L"Nm", L"rpm", L"A"};
    Row linearNames{L"", L"", L"", L"F_max", L"v_max", L""};
    Row linearUnits{L"", L"", L"", L"N", L"m/s", L""};
    Row descriptions{L"Name", L"Key", L"Type", L"Peak torque", L"Top speed", L"Rated current"};

    int Read(MyMotor& motor, const Row& fields) const {
        return motor.ReadRecord(*names, *units, *linearNames, *linearUnits, *descriptions, *fields);
    }
};

std::wstring Record(MyMotor& motor) {
    MyString line;
    EXPECT_EQ(motor.WriteRecord(line), 1);
    return Text(line);
}

TEST(MyMotor, ARecordReadsIntoParametersAndWritesBackAsItsLine) {
    Headers headers;
    MyMotor motor;
    ASSERT_EQ(headers.Read(motor, Row{L"Servo \u00C4", L"S1", L"1", L"2.5 [0:3]", L"3000 [0:6000]", L"0"}), 1);
    EXPECT_EQ(motor.GetParameterCount(), 6);
    EXPECT_EQ(Record(motor), L"Servo \u00C4,S1,1,2.5 [0:3],3000 [0:6000],0");
    MyString text;
    EXPECT_EQ(motor.GetName(text), 1);
    EXPECT_EQ(Text(text), L"Servo \u00C4");
    MyParameter* torque = motor.FindParameter(L"T_max");
    ASSERT_NE(torque, nullptr);
    torque->GetDescription(text);
    EXPECT_EQ(Text(text), L"Peak torque");

    // The first data-sheet fill turns the database's revolutions into
    // radians per second; the line still shows revolutions.
    motor.ConvertSpeeds();
    EXPECT_EQ(motor.SpeedsConverted(), 1);
    EXPECT_DOUBLE_EQ(motor.FindParameter(L"omega_max")->GetValueAsDouble(MyString()), 314.1592653589793);
    double speed = 0;
    motor.GetValue(L"omega_max", speed);
    EXPECT_DOUBLE_EQ(speed, 3000) << "shown in its display unit";
    EXPECT_EQ(Record(motor), L"Servo \u00C4,S1,1,2.5 [0:3],3000 [0:6000],0");
    motor.ConvertSpeeds();
    EXPECT_DOUBLE_EQ(motor.FindParameter(L"omega_max")->GetValueAsDouble(MyString()), 314.1592653589793)
        << "converted once";

    // A linear motor converts nothing and shows its linear units.
    MyMotor linear;
    headers.Read(linear, Row{L"Lin", L"L1", L"5", L"40", L"2", L""});
    linear.ConvertSpeeds();
    EXPECT_EQ(linear.IsLinear(), 1);
    EXPECT_EQ(linear.SpeedsConverted(), 1);
    EXPECT_EQ(Record(linear), L"Lin,L1,5,40,2,0");
    linear.GetUnit(*linear.FindParameter(L"omega_max"), text);
    EXPECT_EQ(Text(text), L"m/s");
    linear.GetUnit(*linear.FindParameter(L"I_nom"), text);
    EXPECT_EQ(Text(text), L"A") << "no linear unit: the unit";
}

TEST(MyMotor, ARecordOfTheWrongLengthIsRefusedWithOneMessage) {
    Headers headers;
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    MyMotor motor;
    EXPECT_EQ(headers.Read(motor, Row{L"M%d%s", L"K", L"1"}), 0);
    EXPECT_EQ(motor.GetParameterCount(), 0);
    ASSERT_TRUE(driver.Finished());
    const auto events = driver.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, L"The motor database is incorrect for motor M%d%s") << "the field is not a format";
    EXPECT_EQ(events[0].caption, L"Veltra Servo Motor Editor");
    EXPECT_EQ(events[0].buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(MyMotor, ParametersAnswerToNameAndLinearNameFirstInListOrder) {
    MyMotor motor;
    motor.AddParameter(MyString(L"F_peak"), MyString(L"N"), MyString(L"T_max"), MyString(L""), MyString(L"a"),
                       MyString(L"1"));
    motor.AddParameter(MyString(L"T_max"), MyString(L"Nm"), MyString(L""), MyString(L""), MyString(L"b"),
                       MyString(L"2"));
    MyParameter* found = motor.FindParameter(L"T_max");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, motor.GetParameterAt(0));
    EXPECT_EQ(motor.FindParameter(L"t_max"), nullptr);

    MyString text;
    EXPECT_EQ(motor.GetValueText(L"missing", text), 0);
    EXPECT_TRUE(text.IsEmpty());
    double v = 5;
    EXPECT_EQ(motor.GetValue(L"missing", v), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(motor.HasValue(L"missing"), 0);
    EXPECT_EQ(motor.SetText(L"missing", L"x"), 0);
    EXPECT_EQ(motor.GetValueOrDefault(L"missing", 4.5), 4.5);
    motor.SetValue(L"missing", &v);
    EXPECT_EQ(motor.GetName(text), 0) << "no Name parameter";

    motor.AddTextParameter(MyString(L"Info"), L"note");
    motor.AddIntegerParameter(MyString(L"Poles"), 8);
    motor.AddBooleanParameter(MyString(L"Brake"), true);
    motor.AddRealParameter(MyString(L"omega_nom"), 1000, MyString(L"rpm"));
    EXPECT_EQ(Record(motor), L"1,2,note,8,true,104.71975511966");
    EXPECT_EQ(motor.SetText(L"Info", L"other"), 1);
    motor.GetDisplayText(L"Info", text);
    EXPECT_EQ(Text(text), L"other");
}

TEST(MyMotor, AReadOnlyMotorIsEditedOnlyWhenTheUserSaysYes) {
    struct Case {
        int answer;
        int result;
        int readOnlyAfter;
    };
    for (const Case c : {Case{IDYES, 0, 0}, Case{IDNO, 1, 1}, Case{IDCANCEL, 1, 1}}) {
        SCOPED_TRACE(c.answer);
        MyMotor motor;
        motor.AddTextParameter(MyString(L"Name"), L"M");
        motor.SetReadOnly(1);
        EXPECT_EQ(motor.GetParameterAt(0)->IsReadOnly(), 1);
        platform::ScriptedUiDriver driver;
        driver.MessageBox(c.answer);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(motor.ConfirmEdit(), c.result);
        EXPECT_EQ(motor.IsReadOnly(), c.readOnlyAfter);
        EXPECT_EQ(motor.GetParameterAt(0)->IsReadOnly(), 1) << "the parameters keep their flags";
        ASSERT_EQ(driver.Events().size(), 1u);
        EXPECT_EQ(driver.Events()[0].caption, L"Veltra Servo Motor Editor");
        EXPECT_EQ(driver.Events()[0].buttons, (std::vector<std::wstring>{L"Yes", L"No", L"Cancel"}));
    }
    MyMotor editable;
    platform::ScriptedUiDriver none;
    platform::UiDriverScope scope(&none);
    EXPECT_EQ(editable.ConfirmEdit(), 0);
    EXPECT_TRUE(none.Events().empty()) << "an editable motor asks nothing";
}

TEST(MyMotor, ACopyIsEditableAndHasNoBounds) {
    Headers headers;
    MyMotor original;
    headers.Read(original, Row{L"M", L"K", L"2", L"2.5 [0:3]", L"3000 [0:6000]", L"1"});
    original.ConvertSpeeds();
    original.SetReadOnly(1);
    MyMotor copy;
    copy.CopyFrom(&original);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetParameterCount(), 6);
    EXPECT_EQ(copy.IsReadOnly(), 0);
    for (int i = 0; i < copy.GetParameterCount(); ++i) EXPECT_EQ(copy.GetParameterAt(i)->IsReadOnly(), 0);
    EXPECT_EQ(copy.SpeedsConverted(), 1);
    EXPECT_EQ(copy.ConfirmEdit(), 0);
    EXPECT_EQ(Record(copy), L"M,K,2,2.5,3000,1");
}

TEST(MyMotor, SearchCriteriaCompareStoredValuesAndTexts) {
    Headers headers;
    MyMotor motor;
    headers.Read(motor, Row{L"Servo A", L"SA", L"1", L"2.5", L"3000", L"4"});
    motor.AddBooleanParameter(MyString(L"Brake"), false);
    struct Case {
        std::vector<const wchar_t*> names, minimums, maximums;
        int expected;
    };
    const Case cases[] = {
        {{}, {}, {}, 1},
        {{L"T_max"}, {L"2"}, {L"3"}, 1},
        {{L"T_max"}, {L"2.5"}, {L"2.5"}, 1},
        {{L"T_max"}, {L"2.6"}, {L"3"}, 0},
        {{L"T_max"}, {L"0"}, {L"2.4"}, 0},
        {{L"T_max"}, {L""}, {L"abc"}, 0},      // empty and non-numbers read as 0
        {{L"omega_max"}, {L"2999"}, {L"3001"}, 1},  // not yet converted: the database number
        {{L"Name"}, {L"vo A"}, {L""}, 1},
        {{L"Name"}, {L"servo"}, {L""}, 0},      // case-sensitive
        {{L"Brake"}, {L"5"}, {L"1"}, 1},        // booleans never exclude
        {{L"T_max", L"Missing"}, {L"0", L"0"}, {L"9", L"9"}, 0},
        {{L"Name", L"I_nom"}, {L"Servo", L"3"}, {L"", L"5"}, 1},
    };
    for (const Case& c : cases) {
        MyArray<MyString*> n, lo, hi;
        for (const wchar_t* t : c.names) n.Add(new MyString(t));
        for (const wchar_t* t : c.minimums) lo.Add(new MyString(t));
        for (const wchar_t* t : c.maximums) hi.Add(new MyString(t));
        EXPECT_EQ(motor.MatchesCriteria(n, lo, hi), c.expected) << (c.names.empty() ? L"" : c.names[0]);
        n.DeleteAll();
        lo.DeleteAll();
        hi.DeleteAll();
    }
}

// A rotary speed holds the database's revolutions until the first data-sheet
// fill converts it to radians per second: its text and the search compare
// with the number the record line shows, before and after, so a search
// finds the same motors whichever of them were shown.
TEST(MyMotor, TheSpeedsTextAndSearchAreTheRecordsBeforeAndAfterTheConversion) {
    Headers headers;
    MyMotor motor;
    headers.Read(motor, Row{L"Servo A", L"SA", L"1", L"2.5", L"3000 [0:6000]", L"4"});
    const auto matches = [&motor](const wchar_t* lower, const wchar_t* upper) {
        MyArray<MyString*> n, lo, hi;
        n.Add(new MyString(L"omega_max"));
        lo.Add(new MyString(lower));
        hi.Add(new MyString(upper));
        const int result = motor.MatchesCriteria(n, lo, hi);
        n.DeleteAll();
        lo.DeleteAll();
        hi.DeleteAll();
        return result;
    };
    for (int converted = 0; converted < 2; ++converted) {
        SCOPED_TRACE(converted);
        if (converted) motor.ConvertSpeeds();
        EXPECT_EQ(motor.SpeedsConverted(), converted);
        MyString text;
        EXPECT_EQ(motor.GetValueText(L"omega_max", text), 1);
        EXPECT_EQ(Text(text), L"3000");
        EXPECT_EQ(Record(motor), L"Servo A,SA,1,2.5,3000 [0:6000],4");
        EXPECT_EQ(matches(L"2999", L"3001"), 1);
        EXPECT_EQ(matches(L"300", L"400"), 0) << "not the radians per second";
        EXPECT_EQ(matches(L"3001", L"6000"), 0);
    }
}

TEST(MyMotor, ADefaultIsUsedForComputingButWrittenAsZero) {
    Headers headers;
    MyMotor motor;
    headers.Read(motor, Row{L"M", L"K", L"1", L"0 [0:10]", L"", L"7"});
    EXPECT_EQ(motor.GetValueOrDefault(L"T_max", 2.5), 2.5);
    EXPECT_EQ(motor.HasValue(L"T_max"), 0);
    EXPECT_EQ(motor.GetValueOrDefault(L"T_max", 4), 4) << "a default is replaced by the next default";
    EXPECT_EQ(motor.GetValueOrDefault(L"I_nom", 1), 7) << "a real value stays";
    EXPECT_EQ(motor.HasValue(L"I_nom"), 1);
    EXPECT_DOUBLE_EQ(motor.GetValueOrDefault(L"omega_max", 1), 60 / 6.283185307179586)
        << "an empty field is a zero; the stored-unit default shows in rpm";
    const std::wstring line = Record(motor);
    EXPECT_EQ(line, L"M,K,1,0 [0:10],0,7");

    // The list row shows the same texts, and the line reads back as it was.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Motors", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 580, 180), &host, 1008));
    for (int i = 0; i < 6; ++i) list.InsertColumn(i, L"c");
    list.InsertItem(0, L"");
    motor.FillListRow(0, &list);
    std::wstring row;
    for (int i = 0; i < 6; ++i) row += (i ? L"," : L"") + std::wstring(list.GetItemText(0, i).GetString());
    EXPECT_EQ(row, line);

    MyMotor again;
    headers.Read(again, Row{L"M", L"K", L"1", L"0 [0:10]", L"0", L"7"});
    EXPECT_EQ(Record(again), line);
    host.DestroyWindow();
}

TEST(MyMotor, TypeNamesAndNumbers) {
    MyArray<MyString*> names;
    GetMotorTypeNames(names);
    ASSERT_EQ(names.GetCount(), 6);
    EXPECT_EQ(Text(*names[0]), L"AC synchronous");
    EXPECT_EQ(Text(*names[4]), L"AC synchronous linear");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(GetMotorTypeIndex(*names[i]), i + 1);
    names.DeleteAll();
    EXPECT_EQ(GetMotorTypeIndex(MyString(L"Brushless DC")), 6);
    EXPECT_EQ(GetMotorTypeIndex(MyString(L"brushless dc")), 0);

    MyMotor motor;
    EXPECT_EQ(motor.GetTypeNumber(), 0);
    motor.AddRealParameter(MyString(L"Type"), 5.9, MyString());
    EXPECT_EQ(motor.GetTypeNumber(), 5);
    EXPECT_EQ(motor.UpdateLinear(), 1);
}

}  // namespace
