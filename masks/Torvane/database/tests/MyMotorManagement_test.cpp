// The motor database: fixture files (tests/data/make_motor_databases.py)
// read as the format says, the list operations, keys, search columns, saving
// and reading back plain and enciphered, encodings and failed saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/files.h"
#include "platform/listctrl.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "testing/ChildPeak.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "torvane/MotorDatabaseCipher.h"
#include "torvane/MyMotorManagement.h"
#include "torvane/TorvaneProfile.h"

namespace {

// Loads motor databases from fixtures and from texts composed on the spot, then checks the motors,
// list items, message boxes and files that result. Loads that may show a message go through a
// scripted driver, which answers the boxes in place of a user and whose record is copied beside
// the database for checking afterwards. Save tests write into a temporary folder and compare the
// bytes with the fixture or load them again, so reading and composing are checked against each
// other. The last test loads in child processes to measure peak memory. The library's profile is
// shared between tests, so the test that sets a key there has to take it out again.
std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::wstring Text(const MyString& s) { return s.Text(); }
std::string Fixture(const char* name) { return testing_support::TestDataFile(__FILE__, name); }

// EXPECT is used because ASSERT needs a function returning void. After a failed read the test goes
// on with whatever `bytes` holds, but it is already marked as failed, so two unreadable files
// cannot pass as equal.
std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// The motor is dereferenced unchecked, and GetMotorAt gives null for an index out of range, so
// check the motor count with ASSERT before asking for a value.
std::wstring Value(MyMotor* motor, const wchar_t* name) {
    MyString text;
    motor->GetValueText(name, text);
    return Text(text);
}

// A window with the motor list, as the editor has it.
class MotorList {
public:
    // The list is a child of the host window, so the host has to be created first. LVS_SINGLESEL
    // keeps one item selected at a time, which lets Select move the selection without clearing the
    // old one.
    MotorList() {
        EXPECT_TRUE(host.CreateEx(0, nullptr, L"Motors", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 300), nullptr, 0));
        EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 780, 280), &host, 1008));
    }
    // Destroying the host window takes its child list window with it. This runs before the members
    // are destructed, while both objects still exist.
    ~MotorList() { host.DestroyWindow(); }
    // The state is passed twice: once as the new value and once as the mask of the bits that may
    // change.
    void Select(int item) { list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
    CListCtrl* operator->() { return &list; }
    CListCtrl* get() { return &list; }

    CWnd host;
    CListCtrl list;
};

// Loads a database with the message boxes answered by a driver that
// expects `messages` of them.
struct Loaded {
    // The motors live as long as this struct, so pointers taken from GetMotorAt stay usable after
    // LoadCounting has returned, until the motor is deleted.
    MyMotorManagement database;
    std::vector<platform::UiEvent> boxes;
    std::vector<std::wstring> problems;
    int result = 0;
};

// The result is filled in through a reference, so the database stays in the caller's hands while
// the driver ends with this function. `messages` must be the number of boxes the load will show,
// each answered with OK.
void LoadCounting(Loaded& loaded, const std::string& path, int messages) {
    platform::ScriptedUiDriver driver;
    for (int i = 0; i < messages; ++i) driver.MessageBox(IDOK);
    // Declared after the driver, so that it is destructed first and the driver is no longer
    // installed when it goes.
    platform::UiDriverScope scope(&driver);
    loaded.result = loaded.database.Load(W(path).c_str());
    // Events and problems are copied out here because the driver is local to this function.
    loaded.boxes = driver.Events();
    loaded.problems = driver.Problems();
}

TEST(MyMotorManagement, FixturesLoadAsTheFormatSays) {
    struct Case {
        const char* file;
        int columns;
        int motors;
        std::vector<std::wstring> rejected;  // the first field of each record refused
    };
    // The five header rows are taken by position, blank or not. An empty file therefore loads with
    // result 1 and no columns, and a blank first line becomes a names row of no columns, after
    // which every record is refused. A record one field short is padded with an empty field: with
    // six columns, five fields are accepted, four become five and are refused, and seven become
    // eight and are refused.
    const Case cases[] = {
        {"empty.csv", 0, 0, {}},
        {"headers_only.csv", 6, 0, {}},
        {"last_field.csv", 6, 2, {}},
        {"wrong_counts.csv", 6, 2, {L"Short", L"Long", L"Comma"}},
        {"blank_first_line.csv", 0, 0, {L"Motor name", L"Shifted A", L"Shifted B"}},  // descriptions read as a record
        {"blank_lines.csv", 6, 2, {}},
        {"capitals.CSE", 6, 1, {}},
        {"keys.csv", 6, 1, {}},
        {"same_key.csv", 6, 2, {}},
        {"roundtrip.csv", 6, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Loaded loaded;
        // One message for the refused records: the count and the first.
        LoadCounting(loaded, Fixture(c.file), c.rejected.empty() ? 0 : 1);
        EXPECT_EQ(loaded.result, 1);
        EXPECT_EQ(loaded.database.GetColumnCount(), c.columns);
        EXPECT_EQ(loaded.database.GetMotorCount(), c.motors);
        ASSERT_EQ(loaded.boxes.size(), c.rejected.empty() ? 0u : 1u);
        if (!c.rejected.empty()) {
            // The first record's name is its first field, kept when the first refusal is counted.
            // With three refusals the text reads "for 3 motors, the first being motor Short".
            EXPECT_EQ(loaded.boxes[0].text, L"The motor database is incorrect for " + std::to_wstring(c.rejected.size()) +
                                                L" motors, the first being motor " + c.rejected[0]);
            EXPECT_EQ(loaded.boxes[0].caption, L"Veltra Servo Motor Editor");
        }
        EXPECT_TRUE(loaded.problems.empty());
        for (int i = 0; i < loaded.database.GetMotorCount(); ++i)
            EXPECT_EQ(loaded.database.GetMotorAt(i)->IsReadOnly(), 1) << "motors from a file are protected";
        // The name comes from the file that was read and the path is the one passed to Load. They
        // agree here because the fixture is found at that path.
        EXPECT_EQ(Text(loaded.database.GetFileName()), W(c.file));
        EXPECT_EQ(Text(loaded.database.GetFilePath()), W(Fixture(c.file)));
    }
}

TEST(MyMotorManagement, AnEmptyLastFieldReadsAsAnEmptyValue) {
    Loaded loaded;
    LoadCounting(loaded, Fixture("last_field.csv"), 0);
    ASSERT_EQ(loaded.database.GetMotorCount(), 2);
    for (int i = 0; i < 2; ++i) {
        MyMotor* motor = loaded.database.GetMotorAt(i);
        EXPECT_EQ(Value(motor, L"omega_nom"), L"0");
        // A value of 0 in the last column counts as a value, while the empty Info of the second
        // motor does not.
        EXPECT_EQ(motor->HasValue(L"omega_nom"), 1);
    }
    EXPECT_EQ(Value(loaded.database.GetMotorAt(0), L"Info"), L"first");
    EXPECT_EQ(Value(loaded.database.GetMotorAt(1), L"Info"), L"");
    EXPECT_EQ(loaded.database.GetMotorAt(1)->HasValue(L"Info"), 0);
    EXPECT_EQ(loaded.database.GetMotorAt(2), nullptr);
    EXPECT_EQ(loaded.database.GetMotorAt(-1), nullptr);
}

TEST(MyMotorManagement, LinesSplitAtEveryCommaAndDropAnEmptyLastField) {
    struct Case {
        const char* line;
        std::vector<std::wstring> fields;
    };
    // Splitting stops once the position reaches the end of the line. For "a,b," the position after
    // the second comma is 4, the line's length, so no third field follows. For "," the empty field
    // before the comma is returned and the position is then 1, the length, which leaves one field.
    // Empty fields at the start or in the middle are kept, and so are blanks.
    const Case cases[] = {
        {"", {}},
        {"a", {L"a"}},
        {"a,b,", {L"a", L"b"}},
        {",a", {L"", L"a"}},
        {"a,,b", {L"a", L"", L"b"}},
        {" a , b", {L" a ", L" b"}},
        {",", {L""}},
        {"\xC3\xA4,\xE2\x82\xAC", {L"\u00E4", L"\u20AC"}},
    };
    // One object serves all cases because NextToken keeps its line and position in members, and
    // SplitLine starts them anew by passing a text that is not null.
    MyMotorManagement database;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MyArray<MyString*> fields;
        // The return value tells whether there was at least one field; it is not their number.
        EXPECT_EQ(database.SplitLine(fields, c.line), c.fields.empty() ? 0 : 1);
        std::vector<std::wstring> got;
        for (int i = 0; i < fields.GetCount(); ++i) got.push_back(Text(*fields[i]));
        EXPECT_EQ(got, c.fields);
        // SplitLine allocates the strings and leaves them to the caller, so they are deleted
        // before the next case.
        fields.DeleteAll();
    }
    EXPECT_EQ(database.NextToken(nullptr, ','), nullptr) << "after the last field";
}

TEST(MyMotorManagement, TheListShowsTheMotorsAndKeysAreFresh) {
    Loaded loaded;
    LoadCounting(loaded, Fixture("keys.csv"), 0);
    MyMotorManagement& database = loaded.database;
    MotorList list;
    database.FillList(list.get());
    ASSERT_EQ(list->GetItemCount(), 1);
    // The list gets one header item per database column, so the sub-item numbers used below are
    // column numbers.
    EXPECT_EQ(list->GetHeaderCtrl()->GetItemCount(), 6);
    EXPECT_EQ(std::wstring(list->GetItemText(0, 0).GetString()), L"Second");
    EXPECT_EQ(std::wstring(list->GetItemText(0, 5).GetString()), L"100");
    EXPECT_EQ(database.GetListIndex(database.GetMotorAt(0), list.get()), 0);
    EXPECT_EQ(database.GetListIndex(nullptr, list.get()), -1);
    EXPECT_TRUE(list->GetStyle() & WS_VISIBLE) << "visible again after the rebuild";

    EXPECT_EQ(database.GetSelectedMotor(list.get()), nullptr);
    // Without a selection, copying answers -1 and deleting answers -2. For deleting, -1 has
    // another meaning: the user declined.
    EXPECT_EQ(database.CopySelectedMotor(list.get()), -1);
    EXPECT_EQ(database.DeleteSelectedMotor(list.get()), -2);
    EXPECT_EQ(database.GetMotorCount(), 1);
    EXPECT_EQ(list->GetItemCount(), 1) << "copying without a selection adds nothing";

    MyMotorManagement empty;
    // The list still shows the other database's motor, so its unchanged item count proves that the
    // refused call did not touch the control.
    EXPECT_EQ(empty.AddNewMotor(list.get()), -1) << "a database without columns adds no motor";
    EXPECT_EQ(empty.GetMotorCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 1);

    EXPECT_EQ(database.AddNewMotor(list.get()), 1);
    // The number in a fresh key is not the motor's index: the motor at index 1 gets Motor1, but
    // the one at index 2 gets Motor3.
    EXPECT_EQ(Value(database.GetMotorAt(1), L"Keyname"), L"Motor1");
    EXPECT_EQ(database.AddNewMotor(list.get()), 2);
    EXPECT_EQ(Value(database.GetMotorAt(2), L"Keyname"), L"Motor3");
    EXPECT_EQ(std::wstring(list->GetItemText(2, 1).GetString()), L"Motor3");
    EXPECT_EQ(database.GetMotorAt(2)->IsReadOnly(), 0);
    EXPECT_EQ(Value(database.GetMotorAt(2), L"R_25"), L"0");

    list.Select(0);
    EXPECT_EQ(database.GetSelectedMotor(list.get()), database.GetMotorAt(0));
    EXPECT_EQ(database.CopySelectedMotor(list.get()), 3);
    MyMotor* copy = database.GetMotorAt(3);
    // The copy takes over the other values but not the key, which is replaced by a mark, so that
    // it does not share its key with the motor it came from.
    EXPECT_EQ(Value(copy, L"Keyname"), L"***");
    EXPECT_EQ(Value(copy, L"Name"), L"Second");
    EXPECT_EQ(copy->IsReadOnly(), 0);
    EXPECT_EQ(database.GetListIndex(copy, list.get()), 3);

    // The protected motor stays unless the user agrees.
    {
        platform::ScriptedUiDriver driver;
        // The answers are used up in order: the first delete is declined and returns -1 with all
        // four motors kept, the second is agreed to. The selection made on item 0 has to survive
        // the refusal for the second call to reach the same motor.
        driver.MessageBox(IDNO).MessageBox(IDYES);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(database.DeleteSelectedMotor(list.get()), -1);
        EXPECT_EQ(database.GetMotorCount(), 4);
        EXPECT_EQ(database.DeleteSelectedMotor(list.get()), 0);
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_EQ(database.GetMotorCount(), 3);
    EXPECT_EQ(list->GetItemCount(), 3);
    // The motors behind the deleted one move up, so Motor1 goes from index 1 to 0 and the copy
    // from 3 to 2.
    EXPECT_EQ(Value(database.GetMotorAt(0), L"Keyname"), L"Motor1");
    // Item 2 is now the copy, which is not read-only, so no answer is scripted for this delete.
    // The result is the item to select next, here 2 - 1 = 1.
    list.Select(2);
    EXPECT_EQ(database.DeleteSelectedMotor(list.get()), 1) << "the last item goes: the one before is next";
}

TEST(MyMotorManagement, DeletingTheOnlyMotorLeavesAnEmptyDatabaseAndList) {
    Loaded loaded;
    LoadCounting(loaded, Fixture("capitals.CSE"), 0);
    MyMotorManagement& database = loaded.database;
    MotorList list;
    database.FillList(list.get());
    list.Select(0);
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDYES);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(database.DeleteSelectedMotor(list.get()), 0);
    EXPECT_EQ(database.GetMotorCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(database.GetMotorAt(0), nullptr);
    // With the last item gone nothing is selected, so a second delete takes the path without a
    // selection and asks nothing, which is why one scripted answer is enough.
    EXPECT_EQ(database.DeleteSelectedMotor(list.get()), -2);
}

TEST(MyMotorManagement, KeysFindTheFirstMotorAndSearchesTheirColumns) {
    Loaded loaded;
    LoadCounting(loaded, Fixture("same_key.csv"), 0);
    MyMotorManagement& database = loaded.database;
    EXPECT_EQ(database.FindMotorByKey(MyString(L"DUP")), database.GetMotorAt(0));
    // Keys are compared with regard to case.
    EXPECT_EQ(database.FindMotorByKey(MyString(L"dup")), nullptr);
    // A model text names its motor by the key it declares, quoted or not.
    EXPECT_EQ(database.FindMotorInModelText(MyString(L"\tstring Keyname = 'DUP';")), database.GetMotorAt(0));
    EXPECT_EQ(database.FindMotorInModelText(MyString(L"\tKeyname = DUP {x};")), database.GetMotorAt(0));
    // Double quotes are not taken as quoting a key. The next two texts show that the whole key
    // must match, so 'DU' does not find DUP, and that a declaration without a value finds nothing.
    EXPECT_EQ(database.FindMotorInModelText(MyString(L"\tKeyname = \"DUP\";")), nullptr);
    EXPECT_EQ(database.FindMotorInModelText(MyString(L"\tKeyname = 'DU';")), nullptr);
    EXPECT_EQ(database.FindMotorInModelText(MyString(L"\treal Keyname {x};")), nullptr);

    MyArray<MyString*> names, lows, highs;
    MyArray<MyMotor*> found;
    // The three arrays run in parallel: entry i holds a column name with its lower and upper
    // bound, here R_25 from 1.5 to 3.
    names.Add(new MyString(L"R_25"));
    lows.Add(new MyString(L"1.5"));
    highs.Add(new MyString(L"3"));
    EXPECT_EQ(database.FindMatchingMotors(names, lows, highs, found), 1);
    // `found` holds pointers to the database's own motors, so it must not be emptied with
    // DeleteAll as the three string arrays below are.
    EXPECT_EQ(found[0], database.GetMotorAt(1));
    names.DeleteAll();
    lows.DeleteAll();
    highs.DeleteAll();

    // Search columns: not empty, not starting with a blank, each name once;
    // the database's own strings.
    testing_support::TempDir dir;
    // The x at the end of the otherwise empty rows keeps them at six fields, since splitting drops
    // an empty last field. Of the six names, " Blank" starts with a blank, the third is empty and
    // the fourth repeats Name, which leaves columns 1, 5 and 6 with the descriptions d1, d5 and
    // d6.
    dir.write("columns.csv", "Name, Blank,,Name,Type,Info\nu1,u2,u3,u4,u5,u6\n,,,,,x\n,,,,,x\nd1,d2,d3,d4,d5,d6\n");
    MyMotorManagement columns;
    ASSERT_EQ(columns.Load(W(dir.file("columns.csv")).c_str()), 1);
    MyArray<MyString*> searchNames, searchDescriptions;
    EXPECT_EQ(columns.GetSearchColumns(searchNames, searchDescriptions), 3);
    std::vector<std::wstring> got;
    for (int i = 0; i < searchNames.GetCount(); ++i) got.push_back(Text(*searchNames[i]) + L"/" + Text(*searchDescriptions[i]));
    EXPECT_EQ(got, (std::vector<std::wstring>{L"Name/d1", L"Type/d5", L"Info/d6"}));
    searchNames.RemoveAll();  // the strings stay the database's
    searchDescriptions.RemoveAll();
}

TEST(MyMotorManagement, ASavedDatabaseReadsBackByteForByte) {
    testing_support::TempDir dir;
    Loaded loaded;
    LoadCounting(loaded, Fixture("roundtrip.csv"), 0);
    ASSERT_EQ(loaded.database.GetMotorCount(), 3);
    EXPECT_EQ(Value(loaded.database.GetMotorAt(0), L"Name"), L"Servo \u00C4");
    const std::string saved = dir.file("saved.csv");
    ASSERT_EQ(loaded.database.SaveText(W(saved).c_str()), 1);
    EXPECT_EQ(Bytes(saved), Bytes(Fixture("roundtrip.csv")));
    // A successful save makes its target the database's path and name.
    EXPECT_EQ(Text(loaded.database.GetFilePath()), W(saved));
    EXPECT_EQ(Text(loaded.database.GetFileName()), L"saved.csv");

    // A motor whose speeds were converted writes them in the column's unit.
    loaded.database.GetMotorAt(1)->ConvertSpeeds();
    ASSERT_EQ(loaded.database.SaveText(W(saved).c_str()), 1);
    EXPECT_EQ(Bytes(saved), Bytes(Fixture("roundtrip.csv")));
}

// A database saved into and loaded from a folder named with Latin-1 bytes (no
// UTF-8) keeps its name and its bytes.
TEST(MyMotorManagement, ADatabaseInAFolderNamedWithOtherBytesRoundTrips) {
    testing_support::TempDir dir;
    // Writing a small file into it creates the folder, which the save does not do itself.
    dir.write("bytes-\xE9t\xE9/.keep", "");
    const std::string saved = dir.file("bytes-\xE9t\xE9/moteurs-\xE9.csv");
    Loaded loaded;
    LoadCounting(loaded, Fixture("roundtrip.csv"), 0);
    // W would read the name as UTF-8, which these bytes are not. FileNameToWide gives a wide name
    // that the library can turn back into the same bytes when it opens the file.
    ASSERT_EQ(loaded.database.SaveText(platform::FileNameToWide(saved).c_str()), 1);
    EXPECT_EQ(Bytes(saved), Bytes(Fixture("roundtrip.csv")));
    MyMotorManagement again;
    ASSERT_EQ(again.Load(platform::FileNameToWide(saved).c_str()), 1);
    EXPECT_EQ(again.GetMotorCount(), 3);
}

TEST(MyMotorManagement, TheEncipheredFormRoundTripsAndRefusesAWrongKeyOrAChangedByte) {
    testing_support::TempDir dir;
    Loaded loaded;
    LoadCounting(loaded, Fixture("roundtrip.csv"), 0);
    const std::string enciphered = dir.file("motors.cse");
    ASSERT_EQ(loaded.database.SaveEnciphered(W(enciphered).c_str()), 1);
    const std::string bytes = Bytes(enciphered);
    EXPECT_EQ(bytes.find("SERVO_A"), std::string::npos) << "the text is hidden";
    EXPECT_EQ(bytes.rfind("VMDB-CSE1\n", 0), 0u);

    MyMotorManagement again;
    // Load chooses deciphering by the extension of the path it is given, so the file has to be
    // named .cse here and in the cases below.
    ASSERT_EQ(again.Load(W(enciphered).c_str()), 1);
    EXPECT_EQ(again.GetMotorCount(), 3);
    const std::string plain = dir.file("plain.csv");
    ASSERT_EQ(again.SaveText(W(plain).c_str()), 1);
    EXPECT_EQ(Bytes(plain), Bytes(Fixture("roundtrip.csv")));
    ASSERT_EQ(again.SaveEnciphered(W(enciphered).c_str()), 1);
    // Equal bytes for equal text are also what makes the comparison with the stored fixture
    // possible.
    EXPECT_EQ(Bytes(enciphered), bytes) << "the same text enciphers alike";
    // The form is fixed: a file made by tests/data/make_motor_databases.py's
    // text and the default key reads (and is what the library writes).
    EXPECT_EQ(bytes, Bytes(Fixture("roundtrip.cse")));

    // The heading checked above is ten bytes long, so position 0 lies in it and 10 is the first
    // byte after it. The others try a byte shortly behind, the middle and the last one.
    for (size_t at : {size_t(0), size_t(10), size_t(12), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(at);
        std::string changed = bytes;
        // Flipping the lowest bit guarantees a byte different from the old one, whatever its
        // value.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        ASSERT_TRUE(platform::WriteFileAtomic(dir.file("changed.cse"), changed));
        MyMotorManagement damaged;
        EXPECT_EQ(damaged.Load(W(dir.file("changed.cse")).c_str()), 0);
        // Deciphering fails before any line is parsed, so neither motors nor header rows are left
        // in the database.
        EXPECT_EQ(damaged.GetMotorCount(), 0);
        EXPECT_EQ(damaged.GetColumnCount(), 0);
    }
    ASSERT_TRUE(platform::WriteFileAtomic(dir.file("empty.cse"), ""));
    MyMotorManagement empty;
    // An empty enciphered file is refused, whereas an empty plain file loads as a database without
    // columns.
    EXPECT_EQ(empty.Load(W(dir.file("empty.cse")).c_str()), 0);

    // Another key, set in the library's profile, reads nothing.
    torvane::TorvaneProfile().WriteProfileString(L"tools\\servo motor", L"DatabaseKey", L"another key");
    EXPECT_EQ(torvane::MotorDatabaseKey(), L"another key");
    MyMotorManagement wrongKey;
    EXPECT_EQ(wrongKey.Load(W(enciphered).c_str()), 0);
    EXPECT_EQ(wrongKey.GetMotorCount(), 0);
    // A null value removes the entry, so the default key applies again. Leaving it set would make
    // later tests encipher and decipher with the other key.
    torvane::TorvaneProfile().WriteProfileString(L"tools\\servo motor", L"DatabaseKey", nullptr);
    MyMotorManagement rightKey;
    EXPECT_EQ(rightKey.Load(W(enciphered).c_str()), 1);
}

TEST(MyMotorManagement, ALongRecordReadsWhole) {
    testing_support::TempDir dir;
    const std::string info(100 * 1024, 'x');
    // The blank as last field of the third row is needed: an empty one would be dropped, the row
    // would count one field against two columns, and the record would be refused.
    dir.write("long.csv", "Name,Info\r\n,u\r\n, \r\n,u\r\n,d\r\nLong," + info + "\r\n");
    MyMotorManagement database;
    ASSERT_EQ(database.Load(W(dir.file("long.csv")).c_str()), 1);
    ASSERT_EQ(database.GetMotorCount(), 1);
    EXPECT_EQ(Value(database.GetMotorAt(0), L"Info"), W(info)) << "whole, and no CR stays in the last field";
}

// Each motor copies its columns' header texts: long headers over many short
// records are refused whole instead of costing memory without bound, while
// a database of ordinary size reads.
TEST(MyMotorManagement, HeaderTextsCopiedIntoManyMotorsAreBounded) {
    testing_support::TempDir dir;
    std::string header;
    // The header texts come to 5 x 40,000 = 200,000 characters, and each motor is charged for a
    // copy of them, some 800,000 bytes with a four-byte wchar_t. The budget is six times the text
    // of about 200 KB plus 32 MiB, nearly 35 million bytes, so it runs out after some 43 of the
    // 200 motors.
    for (int row = 0; row < 5; ++row) header += std::string(20000, 'a' + row) + "," + std::string(20000, 'A' + row) + "\n";
    std::string records;
    for (int i = 0; i < 200; ++i) records += "x,1\n";
    dir.write("wide.csv", header + records);
    Loaded loaded;
    LoadCounting(loaded, dir.file("wide.csv"), 1);
    EXPECT_EQ(loaded.result, 0);
    EXPECT_EQ(loaded.database.GetMotorCount(), 0);
    // The header rows had already been read when the budget ran out; they are cut back to their
    // count before the load, here none.
    EXPECT_EQ(loaded.database.GetColumnCount(), 0);
    ASSERT_EQ(loaded.boxes.size(), 1u);
    EXPECT_EQ(loaded.boxes[0].text, L"The motor database is too large to read");
    // The file name is set after a successful read, so this is still the name the object had
    // before the load.
    EXPECT_EQ(Text(loaded.database.GetFileName()), L"Torvane.csv") << "nothing was read";

    std::string ordinary = "Name,Keyname,Info,R_25,omega_nom\n,,,ohm,rpm\n,,,,v_nom\n,,,,m/s\n";
    ordinary += "Motor name,Key of the motor,Comment,Terminal resistance at 25 degC,Nominal speed\n";
    // A record has at most 27 bytes, so the text stays near 135 KB and six times that is below 1
    // MB. The motors are charged more than 5000 x 5 x 432 = 10.8 million bytes for their
    // parameters, so it is the fixed allowance that lets this database through.
    for (int i = 0; i < 5000; ++i) ordinary += "Motor " + std::to_string(i) + ",M" + std::to_string(i) + ",,1.5,3000\n";
    dir.write("ordinary.csv", ordinary);
    MyMotorManagement database;
    EXPECT_EQ(database.Load(W(dir.file("ordinary.csv")).c_str()), 1);
    EXPECT_EQ(database.GetMotorCount(), 5000);
}

TEST(MyMotorManagement, ACodePage1252FileKeepsItsUmlautsAndIsSavedAsUtf8) {
    testing_support::TempDir dir;
    Loaded loaded;
    LoadCounting(loaded, Fixture("cp1252.csv"), 0);
    ASSERT_EQ(loaded.database.GetMotorCount(), 1);
    EXPECT_EQ(Value(loaded.database.GetMotorAt(0), L"Name"), L"Motor f\u00FCr \u00D6l");
    EXPECT_EQ(Value(loaded.database.GetMotorAt(0), L"Info"), L"Drehmoment \u00B5");
    const std::string saved = dir.file("utf8.csv");
    ASSERT_EQ(loaded.database.SaveText(W(saved).c_str()), 1);
    const std::string bytes = Bytes(saved);
    // The one-byte characters become two bytes each: FC turns into C3 BC, D6 into C3 96 and B5
    // into C2 B5. The search includes the line end to show that the record is closed with CR LF.
    EXPECT_NE(bytes.find("Motor f\xC3\xBCr \xC3\x96l,OEL,1,Drehmoment \xC2\xB5,1,100\r\n"), std::string::npos);
    MyMotorManagement again;
    ASSERT_EQ(again.Load(W(saved).c_str()), 1);
    EXPECT_EQ(Value(again.GetMotorAt(0), L"Name"), L"Motor f\u00FCr \u00D6l");
}

// A file saved as UTF-8 with a signature (as spreadsheet programs write
// "CSV UTF-8"), plain or enciphered, reads as the file without it: the
// signature is no part of the first column's name, so "Name" stays the text
// column and the motors keep their names; the file saved again has none.
TEST(MyMotorManagement, AUtf8SignatureBeforeTheFirstColumnIsPassedOver) {
    testing_support::TempDir dir;
    const std::string text = Bytes(Fixture("roundtrip.csv"));
    const std::string signed_ = dir.file("signed.csv");
    ASSERT_TRUE(platform::WriteFileAtomic(signed_, "\xEF\xBB\xBF" + text));
    const std::string enciphered = dir.file("signed.cse");
    // Here the signature is inside the enciphered text, so it can be passed over only after
    // deciphering, not when the file's bytes are read.
    ASSERT_TRUE(platform::WriteFileAtomic(
        enciphered, torvane::EncipherMotorDatabase("\xEF\xBB\xBF" + text, torvane::MotorDatabaseKey())));
    for (const std::string& path : {signed_, enciphered}) {
        SCOPED_TRACE(path);
        Loaded loaded;
        LoadCounting(loaded, path, 0);
        ASSERT_EQ(loaded.result, 1);
        ASSERT_EQ(loaded.database.GetMotorCount(), 3);
        EXPECT_EQ(Value(loaded.database.GetMotorAt(0), L"Name"), L"Servo \u00C4");
        EXPECT_EQ(Value(loaded.database.GetMotorAt(2), L"Name"), L"Linear C");
        MyString name;
        loaded.database.GetMotorAt(0)->GetName(name);
        EXPECT_EQ(Text(name), L"Servo \u00C4");
        const std::string saved = dir.file("saved.csv");
        ASSERT_EQ(loaded.database.SaveText(W(saved).c_str()), 1);
        EXPECT_EQ(Bytes(saved), text);
    }
}

// The line ends of older tools (spreadsheets that save CSV with a CR alone)
// and CR CR LF (CR LF written through a text-mode stream) end the lines as
// LF and CR LF do: the file reads as the one with CR LF, and saves as it.
TEST(MyMotorManagement, ACarriageReturnAloneEndsALine) {
    testing_support::TempDir dir;
    const std::string text = Bytes(Fixture("roundtrip.csv"));
    auto replaced = [&](const std::string& ending) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // Both characters of a CR LF are replaced together; the extra step of `i` passes over
            // the LF, which would otherwise be copied behind the new ending.
            if (text.compare(i, 2, "\r\n") == 0) {
                out += ending;
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    for (const std::string& ending : {std::string("\r"), std::string("\r\r\n")}) {
        // The size, 1 or 3, names the case in a failure message, where the characters themselves
        // would not be readable.
        SCOPED_TRACE(ending.size());
        const std::string path = dir.file("ends.csv");
        ASSERT_TRUE(platform::WriteFileAtomic(path, replaced(ending)));
        Loaded loaded;
        LoadCounting(loaded, path, 0);
        ASSERT_EQ(loaded.result, 1);
        EXPECT_EQ(loaded.database.GetColumnCount(), 6);
        ASSERT_EQ(loaded.database.GetMotorCount(), 3);
        EXPECT_EQ(Value(loaded.database.GetMotorAt(0), L"Name"), L"Servo \u00C4");
        // This is the last column, where a CR left over from the line end would show up in the
        // value.
        EXPECT_EQ(Value(loaded.database.GetMotorAt(2), L"omega_nom"), L"2");
        EXPECT_TRUE(loaded.boxes.empty());
        const std::string saved = dir.file("saved.csv");
        ASSERT_EQ(loaded.database.SaveText(W(saved).c_str()), 1);
        EXPECT_EQ(Bytes(saved), text);
    }
}

// A database saved by the library (UTF-8) and added to in an editor of code
// page 1252 keeps the texts of both: each line is read in its own encoding,
// and the file is saved in UTF-8 alone.
TEST(MyMotorManagement, LinesOfUtf8AndOfCodePage1252KeepTheirTexts) {
    testing_support::TempDir dir;
    std::string text = Bytes(Fixture("roundtrip.csv"));
    // These bytes make the file as a whole invalid as UTF-8, so it is converted line by line. The
    // fixture's lines are valid and stay as they are, and this one is read as code page 1252.
    text += "Motor f\xFCr \xD6l,OEL,1,Drehmoment \xB5,1,100\r\n";
    const std::string path = dir.file("mixed.csv");
    ASSERT_TRUE(platform::WriteFileAtomic(path, text));
    Loaded loaded;
    LoadCounting(loaded, path, 0);
    ASSERT_EQ(loaded.database.GetMotorCount(), 4);
    EXPECT_EQ(Value(loaded.database.GetMotorAt(0), L"Name"), L"Servo \u00C4");
    EXPECT_EQ(Value(loaded.database.GetMotorAt(2), L"Info"), L"m\u00FC");
    EXPECT_EQ(Value(loaded.database.GetMotorAt(3), L"Name"), L"Motor f\u00FCr \u00D6l");
    EXPECT_EQ(Value(loaded.database.GetMotorAt(3), L"Info"), L"Drehmoment \u00B5");
    const std::string saved = dir.file("saved.csv");
    ASSERT_EQ(loaded.database.SaveText(W(saved).c_str()), 1);
    EXPECT_EQ(Bytes(saved), Bytes(Fixture("roundtrip.csv")) +
                                "Motor f\xC3\xBCr \xC3\x96l,OEL,1,Drehmoment \xC2\xB5,1,100\r\n");
}

TEST(MyMotorManagement, AFailedSaveChangesNeitherNameNorFile) {
    testing_support::TempDir dir;
    Loaded loaded;
    LoadCounting(loaded, Fixture("keys.csv"), 0);
    MyMotorManagement& database = loaded.database;
    const std::wstring path = Text(database.GetFilePath());
    std::filesystem::create_directories(dir.file("folder"));
    // The two targets fail for different reasons: the first has no parent folder, and the second
    // is itself a folder.
    for (const std::string& target : {dir.file("missing/motors.csv"), dir.file("folder")}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(database.SaveText(W(target).c_str()), 0);
        EXPECT_EQ(database.SaveEnciphered(W(target).c_str()), 0);
        // The path and name are assigned after the write has succeeded, so a failed save leaves
        // the database pointing at the file it was loaded from.
        EXPECT_EQ(Text(database.GetFilePath()), path);
        EXPECT_EQ(Text(database.GetFileName()), L"keys.csv");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

    // The selected motor's model text (empty until the templates exist).
    MotorList list;
    database.FillList(list.get());
    EXPECT_EQ(database.ExportSelectedModel(list.get(), W(dir.file("model.vm")).c_str()), 0) << "no selection";
    list.Select(0);
    // With a motor selected, this 0 comes from the write into a folder that does not exist, not
    // from the selection.
    EXPECT_EQ(database.ExportSelectedModel(list.get(), W(dir.file("missing/model.vm")).c_str()), 0);
    EXPECT_EQ(database.ExportSelectedModel(list.get(), W(dir.file("model.vm")).c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("model.vm")));
}

TEST(MyMotorManagement, TheProgramFolderAndItsToolsFolderAreSearchedNext) {
    MyString folder;
    ASSERT_TRUE(GetExecutableDirectory(folder));
    const std::filesystem::path programFolder = platform::WideToUtf8(folder.Text());
    // The process number keeps the names apart from those of another test process using the same
    // program folder at the same time.
    const std::string name = "torvane-" + std::to_string(::getpid());
    const std::filesystem::path beside = programFolder / (name + "-beside.csv");
    // The Tools folder is a sibling of the program folder: Load cuts the folder after its last
    // slash and appends the rest.
    const std::filesystem::path toolsFolder = programFolder.parent_path() / "Tools" / "Servo Motor Dynamics";
    const std::filesystem::path tools = toolsFolder / (name + "-tools.csv");
    std::filesystem::create_directories(toolsFolder);
    std::filesystem::copy_file(Fixture("keys.csv"), beside);
    std::filesystem::copy_file(Fixture("same_key.csv"), tools);

    struct Case {
        std::string path;
        int result;
        int motors;
    };
    // The folder in each path does not exist, so Load goes on with the bare file name, first
    // beside the program and then in the Tools folder. The motor counts 1 and 2 tell which of the
    // two copied fixtures was read.
    const Case cases[] = {
        {"/no/such/folder/" + name + "-beside.csv", 1, 1},
        {"/no/such/folder/" + name + "-tools.csv", 1, 2},
        {"/no/such/folder/" + name + "-nowhere.csv", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MyMotorManagement database;
        EXPECT_EQ(database.Load(W(c.path).c_str()), c.result);
        EXPECT_EQ(database.GetMotorCount(), c.motors);
        EXPECT_EQ(Text(database.GetFilePath()), W(c.path)) << "the path as passed";
    }
    std::filesystem::remove(beside);
    std::filesystem::remove(tools);
    // Taking an error code keeps these calls from throwing. A folder that still holds other files
    // is not removed, and the inner folder has to go before its parent can.
    std::error_code ignored;
    std::filesystem::remove(toolsFolder, ignored);
    std::filesystem::remove(toolsFolder.parent_path(), ignored);
}

}  // namespace

// Hostile databases against the bounds, each in a child whose peak memory
// the kernel reports: a 4 MB database of a thousand one-letter columns, whose
// parameter objects would take gigabytes, is refused within a small multiple
// of its size; 300 000 records of the wrong length are refused with one
// message naming their count.
TEST(MyMotorManagement, HostileDatabasesAreRefusedWithinTheirBounds) {
    testing_support::TempDir dir;
    std::string columns;
    // A row is 1000 letters, 999 commas and a line end, 2000 bytes. Each motor made from such a
    // row is charged over 432,000 bytes for its parameters, against a budget of about 58.7
    // million, so the load stops within the first 130 records.
    for (int c = 0; c < 1000; ++c) columns += c ? ",a" : "a";
    std::string wide;
    for (int row = 0; row < 5; ++row) wide += columns + "\n";
    while (wide.size() < (size_t(4) << 20)) wide += columns + "\n";
    dir.write("objects.csv", wide);
    std::string wrong = "Name,Keyname,Type,Info,R_25,omega_nom\n,,,,ohm,rpm\n,,,,,v_nom\n,,,,,m/s\n"
                        "Motor name,Key of the motor,Motor type,Comment,Terminal resistance at 25 degC,Nominal speed\n";
    // "x" splits into one field and is padded to two, which does not fit six columns. A refused
    // record is charged for its characters alone, 4 bytes here with a four-byte wchar_t, so all
    // 300,000 take 1.2 million bytes and stay within the budget.
    for (int i = 0; i < 300000; ++i) wrong += "x\n";
    // Standing behind all the refused records, this one shows that reading goes on to the end of
    // the file.
    wrong += "Good,G1,1,ok,1,100\n";
    dir.write("wrong.csv", wrong);
    const struct {
        const char* file;
        int result, motors;
        const wchar_t* message;
    } cases[] = {
        {"objects.csv", 0, 0, L"The motor database is too large to read"},
        {"wrong.csv", 1, 1, L"The motor database is incorrect for 300000 motors, the first being motor x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.file(c.file);
        const std::string seen = dir.file(std::string(c.file) + ".seen");
        // The file's size is the measure for the memory limit of 20 times its bytes. For the first
        // file that is about 84 million bytes, which leaves room above the 58.7 million its motors
        // may be charged.
        const long bytes = static_cast<long>(std::filesystem::file_size(path));
        // What the child loads stays in the child's memory, so its findings are written to a file
        // that the parent reads: one line with result, motor count and box count, then the text of
        // each box.
        testing_support::ChildPeak run = testing_support::RunInChild([&] {
            Loaded loaded;
            LoadCounting(loaded, path, 1);
            std::string what = std::to_string(loaded.result) + " " + std::to_string(loaded.database.GetMotorCount()) + " " +
                               std::to_string(loaded.boxes.size()) + "\n";
            for (const auto& box : loaded.boxes) what += platform::WideToUtf8(box.text) + "\n";
            dir.write(std::string(c.file) + ".seen", what);
            return 0;
        });
        // Stops here if the child failed, since the file with its findings may then not have been
        // written.
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(testing_support::ReadFileBytes(seen), std::to_string(c.result) + " " + std::to_string(c.motors) +
                                                            " 1\n" + platform::WideToUtf8(c.message) + "\n");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // (The sanitizers' own allocators take far more per block.)
        EXPECT_LT(run.GrowthKiB() * 1024, 20 * bytes) << run.GrowthKiB() << " KiB for " << bytes << " bytes";
#endif
        RecordProperty(std::string(c.file) + "_growth_KiB", std::to_string(run.GrowthKiB()));
    }
}
