// The settings tables: every form of a small object with one member of each
// stored type, written, read back, with keys missing, values that do not
// read and keys of later file versions.
#include "foundation/SettingsTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"

namespace {

// Exercises the settings tables through small owner types whose rows cover numbers, flags,
// choices, strings, nested objects and values converted by functions. A typical test sends an
// object through the text, XML, report or scripting form of a table and compares the result with
// literal text or, through ExpectSame, member by member. TextForm, ReadTextForm, XmlForm and
// ReadXmlForm add what surrounds the rows in a whole document, such as the parent element. Table
// is shared and stays as first built, while later tests declare small tables of their own for the
// feature they check.
enum class Shape : uint8_t { Box, Sphere, Cone };
// Indexed by the value of Shape, so the two lists must keep the same order: value 2 is "Cone". The
// null entry ends the list, as no count goes with it.
const wchar_t* const kShapeNames[] = {L"Box", L"Sphere", L"Cone", nullptr};

// Holds a member that Part inherits. The type of &Base::size names Base, so a row for it has to
// give Part as the owner explicitly.
struct Base {
    virtual ~Base() = default;
    double size = 1.0;
};

// One member for each kind of storage the rows must handle. The defaults matter: a test that reads
// into a fresh Part sees a change only where the stored value differs from them. visible and
// hasLimit are 32-bit integers used as flags, while locked is a real bool.
struct Part : Base {
    float weight = 0.5f;
    int32_t visible = 1;
    int32_t count = 3;
    uint32_t colour = 0x00FF8000u;
    Shape shape = Shape::Box;
    bool locked = false;
    MyString label{L"part"};
    double late = 7.0;    // only from version 3.2
    int32_t mode = 2;     // 2 when absent
    int32_t hasLimit = 0; // whether "Limit" was read
    double limit = 0.0;
    double alpha = 0.5;   // limited to 0 .. 1; a negative value refused
};

struct Holder {
    Part* part = nullptr;
};

// Returns null for a holder without a part, which is how a row says that this object does not have
// the member.
double* PartSize(Holder& h) {
    return h.part ? &h.part->size : nullptr;
}

// Alpha is limited to 0 .. 1; a negative value is refused.
bool StoreAlpha(Part& p, double a) {
    // Returning false makes the row count as unreadable, so the caller gets an error and alpha
    // keeps its value. A value above 1 is accepted but cut: 1.5 would store 1.
    if (a < 0.0) return false;
    p.alpha = a > 1.0 ? 1.0 : a;
    return true;
}

// Rows are written in this order. Size and Count are SettingText::Value rows and share the first
// line of the text form, the KeyLine rows get a line each, and Mode and Limit have no text form at
// all. Limit is tied to hasLimit three times: as XML presence, as report condition and as the flag
// that scripting turns on.
const SettingRow kRows[] = {
    {.value = SettingField<&Base::size, Part>, .text = SettingText::Value, .textKey = "Size", .xmlName = L"Size",
     .reportFormat = L"Size:\t%lg", .scriptName = L"size"},
    {.value = SettingField<&Part::weight>, .text = SettingText::KeyLine, .textKey = "Weight", .xmlName = L"Weight"},
    {.value = SettingField<&Part::visible>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
     .textKey = "Visible", .xmlName = L"Visible", .reportFormat = L"Visible:\t%s"},
    {.value = SettingField<&Part::count>, .text = SettingText::Value, .xmlName = L"Count",
     .reportFormat = L"Count:\t%d", .scriptName = L"count"},
    {.value = SettingField<&Part::colour>, .text = SettingText::KeyLine, .textKey = "Colour", .xmlName = L"Colour",
     .xmlAttribute = true},
    {.value = SettingField<&Part::shape>, .kind = SettingKind::Choice, .choices = kShapeNames,
     .text = SettingText::KeyLine, .textKey = "Shape", .xmlName = L"Shape", .reportFormat = L"Shape:\t%s"},
    {.value = SettingField<&Part::locked>, .text = SettingText::KeyLine, .textKey = "Locked", .xmlName = L"Locked"},
    {.value = SettingField<&Part::label>, .text = SettingText::KeyLine, .textKey = "Label",
     .textError = L"Error reading the label", .xmlName = L"Label"},
    {.value = SettingField<&Part::late>, .since = 3.2, .text = SettingText::KeyLine, .textKey = "Late",
     .xmlName = L"Late"},
    {.value = SettingField<&Part::mode>, .xmlName = L"Mode", .resetWhenAbsent = true, .absentValue = 2.0,
     .xmlOmitAbsent = true},
    {.value = SettingField<&Part::limit>, .xmlName = L"Limit", .xmlPresence = SettingField<&Part::hasLimit>,
     .reportFormat = L"Limit:\t%lg", .reportWhen = SettingFlagIsOn<&Part::hasLimit>, .scriptName = L"limit",
     .scriptOrder = -1, .useFlag = SettingField<&Part::hasLimit>},
    {.value = SettingField<&Part::alpha>, .text = SettingText::KeyLine, .textKey = "Alpha", .xmlName = L"Alpha",
     .scriptName = L"alpha",
     .store = SettingStore(&StoreAlpha)},
};

// Built on the first call and shared from then on. Add throws for a row that does not fit Part, so
// a mistake in kRows shows up in whichever test calls this first.
const SettingsTable<Part>& Table() {
    static const SettingsTable<Part> table = [] {
        SettingsTable<Part> rows;
        rows.Add(kRows);
        return rows;
    }();
    return table;
}

// Every member changed from its default.
Part Changed() {
    Part p;
    // The fractions here, such as 2.5, 0.25 and 0.125, are exact in binary, so the tests can
    // compare with equality after a trip through text.
    p.size = 2.5;
    p.weight = 0.25f;
    p.visible = 0;
    p.count = -17;
    p.colour = 0x00123456u;
    p.shape = Shape::Cone;
    p.locked = true;
    // Holds the characters that XML has to escape and one outside ASCII, to check escaping and
    // encoding in one go.
    p.label.AssignWide(L"a <b> & \"c\" \u00e9");
    p.late = 9.5;
    p.mode = 5;
    p.hasLimit = 1;
    p.limit = 0.125;
    p.alpha = 0.75;
    return p;
}

// Compares with EXPECT rather than ASSERT, so one run lists all the members that differ. The label
// is compared by its characters, not by its pointer.
void ExpectSame(const Part& a, const Part& b) {
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.weight, b.weight);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.locked, b.locked);
    EXPECT_STREQ(a.label.GetString(), b.label.GetString());
    EXPECT_EQ(a.late, b.late);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.hasLimit, b.hasLimit);
    EXPECT_EQ(a.limit, b.limit);
    EXPECT_EQ(a.alpha, b.alpha);
}

// For messages and for texts known to be ASCII: other characters are simply cut to a char. A null
// pointer gives an empty string.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (const wchar_t* c = text; c && *c; ++c)
        out += static_cast<char>(*c);
    return out;
}

// WriteValues puts a tab before each value and ends without a line break, so the break is added
// here before the key lines start.
std::string TextForm(Part& p, double version = kEverySettingsVersion) {
    std::ostringstream out;
    Table().WriteValues(p, out, version);
    out << "\r\n";
    Table().WriteKeyLines(p, out, version);
    return out.str();
}

// Reads the text form: the values line, then key lines until one is not read.
void ReadTextForm(Part& p, const std::string& text, double version = kEverySettingsVersion) {
    std::istringstream in(text);
    Table().ReadValues(p, in, version);
    std::string line;
    // ReadValues takes words and leaves the end of their line in the stream. Without this call the
    // loop would get that remainder as its first line, find no key in it and stop at once.
    std::getline(in, line);
    // The lines are split at the line feed, so each still ends in a carriage return when it
    // reaches ReadKeyLine. A bad line ends the loop just as an unknown one does, and the members
    // after it would keep their defaults.
    while (std::getline(in, line))
        if (Table().ReadKeyLine(p, line.c_str(), version) != SettingLineResult::Read) break;
}

// The attributes go in before the start tag is closed and the elements after it, which is the
// order a caller of the two writers has to keep.
std::wstring XmlForm(Part& p, double version = kEverySettingsVersion) {
    MyString out;
    out.AppendWide(L"<Part");
    Table().WriteXmlAttributes(p, out, version);
    out.AppendWide(L">\n");
    Table().WriteXml(p, out, 1, version);
    out.AppendWide(L"</Part>\n");
    return out.GetString();
}

int ReadXmlForm(Part& p, const std::wstring& xml, double version = kEverySettingsVersion,
                std::vector<std::wstring>* errors = nullptr) {
    XMLDocument document;
    // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
    // function that returns an int.
    EXPECT_TRUE(document.LoadString(xml.c_str())) << Narrow(xml.c_str());
    return Table().ReadXml(p, document.FindSection(L"Part"), version, errors);
}

} // namespace

TEST(SettingsTableTest, TextAndXmlFormsAreWrittenAsDeclared) {
    Part p = Changed();
    // The first line holds the two Value rows, each after a tab. The flag and the bool are written
    // as 0 and 1, the colour 0x00123456 as 1193046 in decimal, the choice by its name, and the
    // label in quotes as UTF-8 with its inner quotes left as they are.
    EXPECT_EQ(TextForm(p), "\t2.5\t-17\r\n"
                           "Weight\t0.25\r\n"
                           "Visible\t0\r\n"
                           "Colour\t1193046\r\n"
                           "Shape\tCone\r\n"
                           "Locked\t1\r\n"
                           "Label\t\"a <b> & \"c\" \xc3\xa9\"\r\n"
                           "Late\t9.5\r\n"
                           "Alpha\t0.75\r\n");
    // The attribute row stands in the start tag and the rest follow in table order. The float
    // Weight has six decimals, while the double Size has as few digits as it needs. The flag and
    // the bool appear as words here, not as 0 and 1.
    EXPECT_EQ(XmlForm(p), L"<Part Colour=\"1193046\">\n"
                          L" <Size>2.5</Size>\n"
                          L" <Weight>0.250000</Weight>\n"
                          L" <Visible>false</Visible>\n"
                          L" <Count>-17</Count>\n"
                          L" <Shape>Cone</Shape>\n"
                          L" <Locked>true</Locked>\n"
                          L" <Label>a &lt;b&gt; &amp; &quot;c&quot; \u00e9</Label>\n"
                          L" <Late>9.5</Late>\n"
                          L" <Mode>5</Mode>\n"
                          L" <Limit>0.125</Limit>\n"
                          L" <Alpha>0.75</Alpha>\n"
                          L"</Part>\n");
    // A text form with digits of its own.
    std::ostringstream out;
    // Only the end of the Alpha line is checked, which shows that the line feed has replaced the
    // default carriage return and line feed; 15 digits still print 0.75 without a tail.
    Table().WriteKeyLines(p, out, kEverySettingsVersion, {.precision = 15, .lineEnd = "\n"});
    EXPECT_NE(out.str().find("Alpha\t0.75\n"), std::string::npos);
    // ... and a separator of its own between key and value.
    std::ostringstream spaced;
    Table().WriteKeyLines(p, spaced, kEverySettingsVersion, {.precision = 15, .lineEnd = "\n", .keySeparator = ' '});
    EXPECT_NE(spaced.str().find("Alpha 0.75\n"), std::string::npos);
    EXPECT_EQ(spaced.str().find('\t'), std::string::npos);
}

TEST(SettingsTableTest, EveryFormRoundTrips) {
    Part original = Changed();

    // The text form keeps what a quoted string can hold: no double quote.
    original.label.AssignWide(L"a <b> & c \u00e9");
    Part fromText;
    ReadTextForm(fromText, TextForm(original));
    // Mode and Limit have no text form.
    fromText.mode = original.mode;
    // Copied over so that ExpectSame can compare whole objects; the members that did travel
    // through the text are still checked against the original.
    fromText.hasLimit = original.hasLimit;
    fromText.limit = original.limit;
    ExpectSame(fromText, original);

    // XML escapes the double quotes, so the full label can be used again here.
    original = Changed();
    Part fromXml;
    EXPECT_EQ(ReadXmlForm(fromXml, XmlForm(original)), 0);
    ExpectSame(fromXml, original);

    Part fromScript;
    // An empty text asks for the value and a filled one sets it. The first call therefore reads
    // from the original, the second writes the same text into the new part, and the third reads it
    // back for comparison.
    for (const wchar_t* name : {L"size", L"count", L"limit", L"alpha"}) {
        MyString value;
        ASSERT_EQ(Table().GetOrSetSetting(original, name, value), 1) << Narrow(name);
        EXPECT_EQ(Table().GetOrSetSetting(fromScript, name, value), 1);
        MyString back;
        Table().GetOrSetSetting(fromScript, name, back);
        EXPECT_STREQ(back.GetString(), value.GetString()) << Narrow(name);
    }
    // The fresh part starts with hasLimit at 0, so the 1 can only come from setting the limit.
    EXPECT_EQ(fromScript.hasLimit, 1) << "a value set turns its use flag on";
}

TEST(SettingsTableTest, AbsentKeysKeepTheirValueOrTakeTheirDefault) {
    Part p = Changed();
    // An absent key is no error, so the count of bad values stays 0 although the section holds one
    // key out of the table's dozen.
    EXPECT_EQ(ReadXmlForm(p, L"<Part><Count>4</Count></Part>"), 0);
    Part expected = Changed();
    expected.count = 4;
    expected.mode = 2;     // reset when absent
    // The limit itself stays at 0.125: absence clears the presence flag, not the number it belongs
    // to.
    expected.hasLimit = 0; // not read
    ExpectSame(p, expected);

    // The default is not written, and reads back as itself.
    p.mode = 2;
    // Mode equals its absentValue of 2 and has xmlOmitAbsent, so the writer leaves it out; the
    // read above has shown that a missing Mode gives 2 again.
    EXPECT_EQ(XmlForm(p).find(L"<Mode>"), std::wstring::npos);
    // The limit is written only while its presence flag is on.
    EXPECT_EQ(XmlForm(p).find(L"<Limit>"), std::wstring::npos);

    // A missing section has every key absent.
    Part q = Changed();
    // With no section at all, Mode is reset as it would be for a missing key, and Count, which has
    // no reset, keeps its -17.
    EXPECT_EQ(Table().ReadXml(q, nullptr), 0);
    EXPECT_EQ(q.mode, 2);
    EXPECT_EQ(q.count, -17);
}

TEST(SettingsTableTest, ValuesThatDoNotReadLeaveTheMemberAndSayWhy) {
    struct Case {
        const char* line;
        SettingLineResult result;
        const wchar_t* error;
    };
    // The cases fail for different reasons: no number in the text, no text at all, no such name,
    // and a number that parses but that StoreAlpha refuses. The label has a textError of its own,
    // which takes the place of the usual message. The last two lines belong to no row, so they
    // leave the error text empty.
    const Case cases[] = {
        {"Weight\tabc", SettingLineResult::Bad, L"Cannot read \"abc\" as the value of Weight"},
        {"Colour", SettingLineResult::Bad, L"Cannot read \"\" as the value of Colour"},
        {"Shape\tPyramid", SettingLineResult::Bad, L"Cannot read \"Pyramid\" as the value of Shape"},
        {"Label\tno quotes", SettingLineResult::Bad, L"Error reading the label"},
        {"Alpha\t-1", SettingLineResult::Bad, L"Cannot read \"-1\" as the value of Alpha"},
        {"Unknown\t1", SettingLineResult::NotMine, L""},
        {"", SettingLineResult::NotMine, L""},
    };
    // A fresh part and a fresh error text for each line keep one case from hiding what another
    // changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Part p = Changed();
        std::wstring error;
        EXPECT_EQ(Table().ReadKeyLine(p, c.line, kEverySettingsVersion, &error), c.result);
        EXPECT_EQ(error, c.error);
        ExpectSame(p, Changed());
    }

    Part p = Changed();
    std::vector<std::wstring> errors;
    // Four of the five values are bad. Shape is the exception: "7a" starts with a number, and the
    // XML form reads a number from the start of the text without asking that it be the whole text.
    EXPECT_EQ(ReadXmlForm(p,
                          L"<Part Colour=\"red\"><Size>big</Size><Count>x1</Count><Shape>7a</Shape>"
                          L"<Alpha>-0.5</Alpha></Part>",
                          kEverySettingsVersion, &errors),
              4);
    Part expected = Changed();
    expected.shape = Shape(7); // a number is read, even one without a name
    // Mode and Limit are missing from this XML, so they change as absent keys do, even though
    // other values in the same section are bad.
    expected.mode = 2;
    expected.hasLimit = 0;
    ExpectSame(p, expected);
    ASSERT_EQ(errors.size(), 4u);
    // The messages come in table order, not in document order: Colour is the first value in the
    // XML but the third message, after Size and Count.
    EXPECT_EQ(errors[0], L"Cannot read \"big\" as the value of Size");
    EXPECT_EQ(errors[1], L"Cannot read \"x1\" as the value of Count");
    EXPECT_EQ(errors[2], L"Cannot read \"red\" as the value of Colour");
    EXPECT_EQ(errors[3], L"Cannot read \"-0.5\" as the value of Alpha");

    // A word of the values line that does not read is used up.
    Part q = Changed();
    std::istringstream in("oops 12");
    std::vector<std::wstring> valueErrors;
    Table().ReadValues(q, in, kEverySettingsVersion, &valueErrors);
    // Had "oops" been left in the stream, Count would have met it instead of the 12. Using the
    // word up keeps the later values matched to their rows.
    EXPECT_EQ(q.size, 2.5);
    EXPECT_EQ(q.count, 12);
    EXPECT_EQ(valueErrors, std::vector<std::wstring>{L"Cannot read \"oops\" as the value of Size"});

    // Scripting: a text that is no number and a refused value answer 0 and
    // change nothing.
    MyString text(L"many");
    EXPECT_EQ(Table().GetOrSetSetting(q, L"count", text), 0);
    EXPECT_EQ(q.count, 12);
    text.AssignWide(L"-2");
    // The text is a proper number this time; the refusal comes from StoreAlpha, and scripting
    // answers it with 0 just like a text that does not parse.
    EXPECT_EQ(Table().GetOrSetSetting(q, L"alpha", text), 0);
    EXPECT_EQ(q.alpha, 0.75);
    // The last argument is the answer for a name that no row has, which lets a caller tell an
    // unknown setting from a refused value.
    EXPECT_EQ(Table().GetOrSetSetting(q, L"nothing", text, -1), -1);
}

TEST(SettingsTableTest, KeysOfLaterVersionsAreNeitherWrittenNorRead) {
    Part p = Changed();
    // The since limit is inclusive: Late has 3.2, so it is missing at 3.1 and present at 3.2.
    EXPECT_EQ(TextForm(p, 3.1).find("Late"), std::string::npos);
    EXPECT_NE(TextForm(p, 3.2).find("Late\t9.5"), std::string::npos);
    EXPECT_EQ(XmlForm(p, 3.1).find(L"<Late>"), std::wstring::npos);

    Part q;
    // At a version before the row exists its key is treated like an unknown one, not as an error,
    // and the member keeps its default of 7.
    EXPECT_EQ(Table().ReadKeyLine(q, "Late 4", 3.1), SettingLineResult::NotMine);
    EXPECT_EQ(q.late, 7.0);
    EXPECT_EQ(Table().ReadKeyLine(q, "Late 4", 3.2), SettingLineResult::Read);
    EXPECT_EQ(q.late, 4.0);
    // The XML reader skips the row in the same way, so the 5 is not stored and late keeps the 4
    // from the line before.
    ReadXmlForm(q, L"<Part><Late>5</Late></Part>", 3.1);
    EXPECT_EQ(q.late, 4.0);
}

TEST(SettingsTableTest, ChoicesReadByNameOrNumberAndFlagsAsTrue) {
    struct Case {
        const char* line;
        Shape shape;
    };
    // Covers a name in another case, a number in place of a name, and extra blanks on both sides
    // of the word.
    for (const Case& c : {Case{"Shape sphere", Shape::Sphere}, Case{"Shape 2", Shape::Cone},
                          Case{"Shape  BOX ", Shape::Box}}) {
        Part p;
        // The starting shape is made to differ from the expected one, since otherwise a line that
        // stored nothing would pass as well.
        p.shape = Shape::Sphere;
        if (c.shape == Shape::Sphere) p.shape = Shape::Box;
        EXPECT_EQ(Table().ReadKeyLine(p, c.line), SettingLineResult::Read) << c.line;
        EXPECT_EQ(p.shape, c.shape) << c.line;
    }
    Part p;
    // "yes" is not the word true, so it reads as off rather than as a bad value; "TRUE" shows that
    // case does not matter.
    ReadXmlForm(p, L"<Part><Visible>TRUE</Visible><Locked>yes</Locked></Part>");
    EXPECT_EQ(p.visible, 1);
    EXPECT_FALSE(p.locked);
}

TEST(SettingsTableTest, ReportAndScriptingListFollowTheRows) {
    Part p = Changed();
    MyDeepDeleteArrayOf<MyString> lines;
    // Rows with a reportFormat give a line each, in table order. The flag fills its %s with FALSE,
    // and Limit is there because hasLimit is 1 in a changed part.
    Table().WriteReport(p, lines);
    std::vector<std::string> written;
    for (int i = 0; i < lines.GetCount(); ++i)
        written.push_back(Narrow(lines[i]->GetString()));
    EXPECT_EQ(written, (std::vector<std::string>{"Size:\t2.5", "Visible:\tFALSE", "Count:\t-17", "Shape:\tCone",
                                                 "Limit:\t0.125"}));
    // Turning the flag off fails the row's reportWhen, so the five lines become four.
    p.hasLimit = 0;
    MyDeepDeleteArrayOf<MyString> fewer;
    Table().WriteReport(p, fewer);
    EXPECT_EQ(fewer.GetCount(), 4) << "the limit is reported only while it is used";

    ToolSettings group(nullptr, L"part");
    ASSERT_EQ(Table().ListSettings(p, &group), 1);
    std::vector<std::string> listed;
    // Name and value are joined into one string so that a single comparison covers the order, the
    // names and the values.
    for (int i = 0; i < group.GetSettings().GetCount(); ++i) {
        ToolSetting* s = group.GetSettings()[i];
        listed.push_back(Narrow(s->name.GetString()) + "=" + Narrow(s->value.GetString()));
    }
    // By scripting order, then by table order; an unused limit reads 0.
    EXPECT_EQ(listed, (std::vector<std::string>{"limit=0", "size=2.5", "count=-17", "alpha=0.75"}));
}

TEST(SettingsTableTest, AMemberHeldElsewhereIsReachedByAFunction) {
    // By a function at namespace scope and by a lambda of the test.
    static const SettingRow kHeld[] = {
        {.value = SettingField<&PartSize>, .text = SettingText::KeyLine, .textKey = "Size", .xmlName = L"Size"},
        {.value = SettingAt([](Holder& h) { return h.part ? &h.part->count : nullptr; }),
         .text = SettingText::KeyLine, .textKey = "Count", .reportFormat = L"Count:\t%d",
         .reportWhen = SettingIf([](const Holder& h) { return h.part && h.part->visible == 1; })},
    };
    // Both rows reach through a pointer that may be null. The report condition of Count tests the
    // pointer before it follows it, so a holder without a part simply fails the condition.
    SettingsTable<Holder> table;
    table.Add(kHeld);
    Holder empty;
    std::ostringstream out;
    table.WriteKeyLines(empty, out);
    EXPECT_EQ(out.str(), "") << "nothing is written without the member";
    // The line is the row's own and its text is a number, so it counts as read even though there
    // is nowhere to store the 3. A reader can therefore go on past it.
    EXPECT_EQ(table.ReadKeyLine(empty, "Size 3"), SettingLineResult::Read);

    Part part;
    Holder holder{&part};
    // The same line with a part behind the holder now reaches the member.
    EXPECT_EQ(table.ReadKeyLine(holder, "Size 3"), SettingLineResult::Read);
    EXPECT_EQ(part.size, 3.0);
    EXPECT_EQ(table.ReadKeyLine(holder, "Count 8"), SettingLineResult::Read);
    EXPECT_EQ(part.count, 8);
    MyDeepDeleteArrayOf<MyString> lines;
    table.WriteReport(holder, lines);
    // One line and not two, because the Size row has no report format.
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_STREQ(lines[0]->GetString(), L"Count:\t8");
    // The condition looks at another member of the part, so hiding it removes the Count line while
    // the count itself stays 8.
    part.visible = 0;
    MyDeepDeleteArrayOf<MyString> none;
    table.WriteReport(holder, none);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(SettingsTableTest, ChoicesThatMatchCaseReadOnlyTheirExactNames) {
    static const SettingRow rows[] = {
        {.value = SettingField<&Part::shape>, .kind = SettingKind::Choice, .choices = kShapeNames,
         .choicesMatchCase = true, .text = SettingText::KeyLine, .textKey = "Shape", .xmlName = L"Shape"},
    };
    // Makes a table straight from an array of rows, without a call of Add.
    const SettingsTable<Part> table(rows);
    struct Case {
        const char* line;
        const wchar_t* xml;
        SettingLineResult result;
        Shape shape;
    };
    // With choicesMatchCase, "sphere" is no longer a name and is refused, but the number 1 is
    // still accepted. The same three texts go through both the key line and the XML form to show
    // that they agree.
    for (const Case& c : {Case{"Shape Sphere", L"<Part><Shape>Sphere</Shape></Part>", SettingLineResult::Read,
                               Shape::Sphere},
                          Case{"Shape sphere", L"<Part><Shape>sphere</Shape></Part>", SettingLineResult::Bad,
                               Shape::Cone},
                          Case{"Shape 1", L"<Part><Shape>1</Shape></Part>", SettingLineResult::Read, Shape::Sphere}}) {
        Part p;
        // Starts from Cone, which no successful case gives, so a refused value shows as an
        // unchanged shape.
        p.shape = Shape::Cone;
        EXPECT_EQ(table.ReadKeyLine(p, c.line), c.result) << c.line;
        EXPECT_EQ(p.shape, c.shape) << c.line;
        Part q;
        q.shape = Shape::Cone;
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(c.xml));
        // ReadXml counts the bad values, so the single refused shape must give 1 where the key
        // line gives Bad.
        EXPECT_EQ(table.ReadXml(q, document.FindSection(L"Part")), c.result == SettingLineResult::Bad ? 1 : 0)
            << c.line;
        EXPECT_EQ(q.shape, c.shape) << c.line;
    }
}

// A block of key lines: a keyword read by its name only and written as the
// unknown name outside the list, a key with an alias, and the line limits.
const SettingRow kBlockRows[] = {
    {.value = SettingField<&Part::shape>, .kind = SettingKind::Choice, .choices = kShapeNames,
     .choicesMatchCase = true, .choicesByNameOnly = true, .choiceUnknown = L"Unknown",
     .text = SettingText::KeyLine, .textKey = "Shape"},
    {.value = SettingField<&Base::size, Part>, .text = SettingText::KeyLine, .textKey = "Size",
     .textAlias = "Extent"},
    {.value = SettingField<&Part::count>, .text = SettingText::KeyLine, .textKey = "Count"},
};

TEST(SettingsTableTest, NamesOnlyChoicesAndAliasesReadTheirLinesAndNothingElse) {
    const SettingsTable<Part> table(kBlockRows);
    struct Case {
        const char* line;
        SettingLineResult result;
        Shape shape;
        double size;
    };
    // A name is one word, so what follows it is ignored, and a carriage return at the end does no
    // harm. The number 1 is refused here because of choicesByNameOnly. An alias must match as a
    // whole word: "Extents" is not "Extent" and belongs to no row.
    for (const Case& c : {Case{"Shape\tSphere", SettingLineResult::Read, Shape::Sphere, 1.0},
                          Case{"Shape Sphere trailing words", SettingLineResult::Read, Shape::Sphere, 1.0},
                          Case{"Shape\tSphere\r", SettingLineResult::Read, Shape::Sphere, 1.0},
                          Case{"Shape 1", SettingLineResult::Bad, Shape::Cone, 1.0},
                          Case{"Shape sphere", SettingLineResult::Bad, Shape::Cone, 1.0},
                          Case{"Shape", SettingLineResult::Bad, Shape::Cone, 1.0},
                          Case{"Extent 4.5", SettingLineResult::Read, Shape::Cone, 4.5},
                          Case{"Size 2", SettingLineResult::Read, Shape::Cone, 2.0},
                          Case{"Extents 2", SettingLineResult::NotMine, Shape::Cone, 1.0}}) {
        Part p;
        // Cone and the default size of 1 are what the refused and unknown lines must leave behind.
        p.shape = Shape::Cone;
        EXPECT_EQ(table.ReadKeyLine(p, c.line), c.result) << c.line;
        EXPECT_EQ(p.shape, c.shape) << c.line;
        EXPECT_EQ(p.size, c.size) << c.line;
    }
    Part p;
    // No name belongs to 7. Without choiceUnknown the number itself would be written, which a row
    // read by name only could not take back.
    p.shape = static_cast<Shape>(7);
    std::ostringstream out;
    table.WriteKeyLines(p, out, kEverySettingsVersion, {.precision = 13, .lineEnd = "\n"});
    // Size was read under either name above, but it is written under its textKey alone.
    EXPECT_EQ(out.str(), "Shape\tUnknown\nSize\t1\nCount\t3\n") << "an alias is never written";
}

TEST(SettingsTableTest, KeyLinesAreReadUntilALineThatIsNoKeyOrOverTheLimit) {
    const SettingsTable<Part> table(kBlockRows);
    // 47 characters, well over the limit of 20 used below, though the part that matters, "Count
    // 9", fits within it.
    const std::string longLine = "Count 9" + std::string(40, ' ');
    struct Case {
        const char* name;
        std::string text;
        // The limits are left at their defaults in the cases that give empty braces. read is the
        // expected number of lines that belonged to a row, including those whose value was bad.
        SettingLineLimits limits;
        size_t read;
        int count;
        double size;
        const char* rest; // where the text is left
    };
    // The line that ends the block is used up, so the rest starts after it: "End" is gone and
    // "Count 6" is left. With cutLongLines the long line still reads as 9 and the 5 after it
    // replaces that, which makes three lines. A limit of 7 is the exact length of "Count 9" and
    // lets it through.
    const Case cases[] = {
        {"up to the first line that is no key", "Size 2\nCount 5\nEnd\nCount 6\n", {}, 2, 5, 2.0, "Count 6\n"},
        {"an empty line ends", "Size 2\n\nCount 5\n", {}, 1, 3, 2.0, "Count 5\n"},
        {"a CR line counts as empty", "Size 2\r\n\r\nCount 5\n", {}, 1, 3, 2.0, "Count 5\n"},
        {"a CR kept is no empty line", "Size 2\r\n\r\nCount 5\n", {.dropCarriageReturn = false}, 1, 3, 2.0,
         "Count 5\n"},
        {"a value that does not read goes on", "Count x\nSize 3", {}, 2, 3, 3.0, ""},
        {"a long line ends", "Size 2\n" + longLine + "\nCount 5\n", {.maxLine = 20}, 1, 3, 2.0, "Count 5\n"},
        {"a long line is cut", "Size 2\n" + longLine + "\nCount 5\n", {.maxLine = 20, .cutLongLines = true}, 3,
         5, 2.0, ""},
        {"a line at the limit reads", "Count 9\n", {.maxLine = 7}, 1, 9, 1.0, ""},
    };
    for (const Case& c : cases) {
        Part p;
        // ReadKeyLines moves this pointer forward to where it stopped. It points into the case's
        // own string, which lives as long as the array.
        const char* text = c.text.c_str();
        // The return value, the members and the rest of the text are checked separately, since a
        // reader could stop at the right place and still have stored the wrong value.
        EXPECT_EQ(table.ReadKeyLines(p, text, c.limits), c.read) << c.name;
        EXPECT_EQ(p.count, c.count) << c.name;
        EXPECT_EQ(p.size, c.size) << c.name;
        EXPECT_STREQ(text, c.rest) << c.name;
    }
}

TEST(SettingsTableTest, ARowOfAnotherOwnerOrWithoutAMemberIsRefusedInEveryBuild) {
    // A row whose member, flag, condition or store belongs to another owner
    // type would reach into the wrong object.
    static const SettingRow kOfHolder = {.value = SettingField<&PartSize>, .textKey = "Size"};
    // The member itself belongs to Part here and only the flag belongs to Holder, so Add has to
    // check each function of a row and not just its value.
    static const SettingRow kFlagOfHolder = {.value = SettingField<&Part::count>,
                                             .useFlag = SettingAt([](Holder& h) { return &h.part->visible; })};
    static const SettingRow kStoreOfHolder = {.value = SettingField<&Part::alpha>,
                                              .store = SettingStore([](Holder&, double) {})};
    // Has a key but no member, no load function and no nested object, so there would be nothing to
    // write or to store.
    static const SettingRow kWithoutMember = {.textKey = "Nothing"};
    for (const SettingRow* row : {&kOfHolder, &kFlagOfHolder, &kStoreOfHolder, &kWithoutMember}) {
        SettingsTable<Part> table;
        // The check throws instead of asserting, so it also holds where asserts are compiled out.
        // The name in the message falls back to an empty string because two of the rows have no
        // key.
        EXPECT_THROW(table.Add(*row), std::logic_error) << (row->textKey ? row->textKey : "");
        // A refused row must not be left behind in the table, or a caller that catches the
        // exception would go on with it.
        EXPECT_TRUE(table.empty());
    }
    SettingsTable<Part> table;
    // The counterpart to the refusals: the full set of rows for Part, with its inherited member,
    // flags and store, passes the same check.
    EXPECT_NO_THROW(table.Add(kRows));
}

// A part whose stored forms differ from its members: a code written for the
// shape, a name in a fixed array, a size stored in tenths before version 2,
// a flag reported as a sentence.
struct Coded {
    int32_t style = 3;       // 0 .. 5; stored as style + 1, 0 for 5
    // Room for seven characters and the closing null, which is what makes a longer name come out
    // cut.
    wchar_t name[8] = L"box";
    double size = 1.5;
    int32_t global = 1;
    double spare = 0.0;
};

// Index 0 is the text for off and index 1 the text for on.
const wchar_t* const kGlobalTexts[] = {L"Local clock", L"Global clock", nullptr};

// The store and load of a row have to undo each other. For style, 3 is written as 4 and read back
// as 3, while 5 is written as (5 + 1) % 6 = 0 and 0 is read as 5. Size has two rows with one key
// whose version ranges meet at 2.0, so just one of them applies at a given version.
const SettingRow kCodedRows[] = {
    {.value = SettingField<&Coded::style>, .text = SettingText::KeyLine, .textKey = "Style", .xmlName = L"Style",
     .store = SettingStore([](Coded& c, double v) { c.style = v == 0 ? 5 : static_cast<int32_t>(v) - 1; }),
     .load = SettingLoad([](const Coded& c) { return (c.style + 1) % 6; })},
    {.value = SettingField<&Coded::name>, .text = SettingText::KeyLine, .textKey = "Name", .xmlName = L"Name",
     .reportFormat = L"Name:\t%s"},
    {.value = SettingField<&Coded::size>, .until = 2.0, .text = SettingText::KeyLine, .textKey = "Size",
     .store = SettingStore([](Coded& c, double v) { c.size = v / 10; }),
     .load = SettingLoad([](const Coded& c) { return c.size * 10; })},
    {.value = SettingField<&Coded::size>, .since = 2.0, .text = SettingText::KeyLine, .textKey = "Size"},
    {.value = SettingField<&Coded::global>, .kind = SettingKind::Flag, .reportTexts = kGlobalTexts},
    // Written from a value held nowhere, read and dropped.
    {.text = SettingText::KeyLine, .textKey = "Area", .load = SettingLoad([](const Coded& c) { return c.size * 2; })},
    {.value = SettingField<&Coded::spare>, .text = SettingText::KeyLine, .textKey = "Spare", .textOptional = true},
};

TEST(SettingsTableTest, LoadedNumbersTextArraysVersionRangesAndReportTexts) {
    const SettingsTable<Coded> table(kCodedRows);
    Coded c;
    // The one style whose code wraps round to 0, so the special case in the store is put to the
    // test.
    c.style = 5;
    // The same size of 1.5 is written as 15 before version 2 and as 1.5 from it on. Area is 1.5 *
    // 2 = 3 in both, since its load function works on the member and not on the stored text.
    for (const auto& [version, text] : {std::pair{1.0, "Style\t0\r\nName\t\"box\"\r\nSize\t15\r\nArea\t3\r\nSpare\t0\r\n"},
                                        std::pair{2.0, "Style\t0\r\nName\t\"box\"\r\nSize\t1.5\r\nArea\t3\r\nSpare\t0\r\n"}}) {
        std::ostringstream out;
        table.WriteKeyLines(c, out, version);
        EXPECT_EQ(out.str(), text) << version;
        // A fresh object has style 3, so finding 5 after the loop shows that the code 0 was turned
        // back. The Area line has no member to go to and must still not count as bad.
        Coded read;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) EXPECT_NE(table.ReadKeyLine(read, line.c_str(), version), SettingLineResult::Bad);
        EXPECT_EQ(read.style, 5) << version;
        EXPECT_EQ(read.size, 1.5) << version;
    }
    // A text longer than the array is cut to what it holds with its end.
    Coded named;
    EXPECT_EQ(table.ReadKeyLine(named, "Name \"a long name\""), SettingLineResult::Read);
    // "a long " is seven characters with its closing blank, which fills the array of eight
    // together with the null.
    EXPECT_STREQ(named.name, L"a long ");
    MyString xml;
    table.WriteXml(named, xml, 0);
    EXPECT_NE(xml.Find(L"<Name>a long </Name>"), -1);
    // The XML form goes through the load function too: the default style of 3 appears as 4.
    EXPECT_NE(xml.Find(L"<Style>4</Style>"), -1);

    // One row's line at a time, with numbers read only whole.
    const SettingTextStyle whole{.wholeWords = true};
    // The Style row itself, passed on its own. A line with the key of another row of the same
    // table is then not its business, as the next check shows.
    const SettingRow& style = kCodedRows[0];
    EXPECT_EQ(table.ReadKeyLineOf(style, named, "Name \"x\"", whole), SettingLineResult::NotMine);
    // With wholeWords the "x" after the digit spoils the value and the style stays 3. Without it
    // the 2 at the start is enough, and the store turns it into 2 - 1 = 1. A blank after the
    // number is allowed in both.
    EXPECT_EQ(table.ReadKeyLineOf(style, named, "Style 2x", whole), SettingLineResult::Bad);
    EXPECT_EQ(named.style, 3);
    EXPECT_EQ(table.ReadKeyLineOf(style, named, "Style 2x"), SettingLineResult::Read);
    EXPECT_EQ(named.style, 1);
    EXPECT_EQ(table.ReadKeyLineOf(style, named, "Style\t2 ", whole), SettingLineResult::Read);

    // For the report text the flag counts as on for anything but 0, so 7 gives the second text
    // just as 1 does.
    for (const auto& [global, text] : {std::pair{1, L"Global clock"}, std::pair{7, L"Global clock"},
                                       std::pair{0, L"Local clock"}}) {
        named.global = global;
        MyDeepDeleteArrayOf<MyString> lines;
        table.WriteReport(named, lines);
        // The table has seven rows, but just Name, with its format, and the flag, with its texts,
        // have anything to report.
        ASSERT_EQ(lines.GetCount(), 2);
        EXPECT_STREQ(lines[0]->GetString(), L"Name:\ta long ");
        EXPECT_STREQ(lines[1]->GetString(), text);
    }
}

// An owner with a nested point that writes and reads its own elements; the
// reader's context says by how much to scale what it reads.
struct Point {
    double x = 0.0, y = 0.0;
};

// The point is a member without a single number, so a row cannot store it directly and goes
// through the functions below.
struct Marker {
    double size = 1.0;
    Point at;
};

// Writes the inside of the element only; the table puts the start and end tag of the row around
// it.
void WritePoint(Marker& m, MyString& out, int& depth) {
    MyString text;
    text.Format(L"<X>%lg</X><Y>%lg</Y>", m.at.x, m.at.y);
    (void)depth;
    out.AppendWide(text.GetString());
}

int ReadPoint(Marker& m, const XMLSection* element, void* context) {
    // The context is an untyped pointer that ReadXml passes on as it got it, so whoever gives one
    // must give the address of a double. Null means no scaling.
    const double scale = context ? *static_cast<double*>(context) : 1.0;
    // Both numbers are read into a local point first, so an element that lacks Y does not leave
    // the marker with a new x and an old y.
    Point read;
    if (!GetXmlChildDouble(element, L"X", read.x) || !GetXmlChildDouble(element, L"Y", read.y)) return 0;
    m.at = {scale * read.x, scale * read.y};
    return 1;
}

TEST(SettingsTableTest, ANestedObjectIsAnElementThatTheObjectWritesAndReads) {
    static const SettingRow rows[] = {
        {.value = SettingField<&Marker::size>, .xmlName = L"Size"},
        {.xmlName = L"At", .object = SettingNested(&WritePoint, &ReadPoint)},
    };
    const SettingsTable<Marker> table(rows);
    Marker m;
    m.size = 2.0;
    m.at = {3.0, -4.5};
    // The table writes the rows but not the element around them, so the test adds the parent by
    // hand.
    MyString xml(L"<Marker>\n");
    table.WriteXml(m, xml, 1);
    xml.AppendWide(L"</Marker>\n");
    EXPECT_NE(xml.Find(L"<At>"), -1) << Narrow(xml.GetString());
    EXPECT_NE(xml.Find(L"<X>3</X><Y>-4.5</Y>"), -1) << Narrow(xml.GetString());

    XMLDocument document;
    ASSERT_TRUE(document.LoadString(xml.GetString()));
    Marker read;
    double scale = 10.0;
    // The scale of 10 reaches ReadPoint through the last argument, turning 3 and -4.5 into 30 and
    // -45. Size is read by the table itself, so the context does not touch it and it stays 2.
    EXPECT_EQ(table.ReadXml(read, document.FindSection(L"Marker"), kEverySettingsVersion, nullptr, &scale), 0);
    EXPECT_EQ(read.size, 2.0);
    EXPECT_EQ(read.at.x, 30.0);
    EXPECT_EQ(read.at.y, -45.0);

    // Without the element the object keeps what it has.
    XMLDocument without;
    ASSERT_TRUE(without.LoadString(L"<Marker><Size>5</Size></Marker>"));
    EXPECT_EQ(table.ReadXml(read, without.FindSection(L"Marker")), 0);
    // The nested reader is not called for a missing element, so the point keeps the scaled value
    // from the read before.
    EXPECT_EQ(read.at.x, 30.0);
}

// In the text form a nested point is its key's line followed by its own
// lines, read from the reader the key line reader is handed; rows with a
// write condition are left out while it fails, in both forms, and a key
// that later versions dropped is still read at any version.
namespace {

// shown is both a row of its own and the write condition of the other two rows.
struct Track {
    int32_t shown = 1;
    int32_t oldFlag = 0;
    Point at;
};

// Writes what follows the key; the line with "At" comes from the table. The unused last parameter
// is a number that this object does not need.
void WritePointLines(Track& t, std::ostream& out, double) {
    out << t.at.x << "\r\n" << t.at.y << "\r\n";
}

int ReadPointLines(Track& t, void* reader, double) {
    // The reader arrives as an untyped pointer, so the caller of ReadKeyLine has to pass the
    // address of a std::istream for this row.
    std::istream& in = *static_cast<std::istream*>(reader);
    // Read into a local first, so a stream that ends after one number leaves the track as it was.
    Point read;
    if (!(in >> read.x >> read.y)) return 0;
    t.at = read;
    return 1;
}

TEST(SettingsTableTest, NestedTextObjectsWriteConditionsAndDroppedKeys) {
    static const SettingRow rows[] = {
        {.value = SettingField<&Track::shown>,
         .text = SettingText::KeyLine,
         .textKey = "Shown",
         .xmlName = L"Shown"},
        {.writeWhen = SettingFlagIsOn<&Track::shown>,
         .text = SettingText::KeyLine,
         .textKey = "At",
         .textObject = SettingTextNested(&WritePointLines, &ReadPointLines)},
        {.value = SettingField<&Track::oldFlag>,
         .until = 2.0,
         .writeWhen = SettingFlagIsOn<&Track::shown>,
         .text = SettingText::KeyLine,
         .textKey = "Old",
         .xmlName = L"Old"},
    };
    const SettingsTable<Track> table(rows);
    Track t;
    t.at = {1.5, -2.0};
    std::ostringstream text;
    table.WriteKeyLines(t, text, 1.0);
    // Version 1 is before the until of 2.0, so the old key is written as well. The point adds two
    // bare lines below its key.
    EXPECT_EQ(text.str(), "Shown\t1\r\nAt\r\n1.5\r\n-2\r\nOld\t0\r\n");
    std::ostringstream later;
    table.WriteKeyLines(t, later, 3.0);
    // From version 2 on the old key is gone, while the point, which has no version limit, stays.
    EXPECT_EQ(later.str(), "Shown\t1\r\nAt\r\n1.5\r\n-2\r\n");
    t.shown = 0;
    std::ostringstream hidden;
    table.WriteKeyLines(t, hidden, 1.0);
    // The row for shown has no condition and is still written; the two that depend on it drop out
    // together, the point with its extra lines included.
    EXPECT_EQ(hidden.str(), "Shown\t0\r\n");
    MyString xml;
    table.WriteXml(t, xml, 0);
    EXPECT_EQ(xml.Find(L"<Old>"), -1) << Narrow(xml.GetString());

    Track read;
    std::istringstream lines("4 5\n");
    // The line holds just the key. The two numbers come from the stream given as the last
    // argument, where the lines after the key are waiting.
    EXPECT_EQ(table.ReadKeyLine(read, "At", kAnySettingsVersion, nullptr, {}, &lines),
              SettingLineResult::Read);
    EXPECT_EQ(read.at.x, 4.0);
    EXPECT_EQ(read.at.y, 5.0);
    // Without a reader, or when the object does not read, the line is bad.
    EXPECT_EQ(table.ReadKeyLine(read, "At"), SettingLineResult::Bad);
    std::istringstream empty;
    EXPECT_EQ(table.ReadKeyLine(read, "At", kAnySettingsVersion, nullptr, {}, &empty),
              SettingLineResult::Bad);
    // The empty stream made the reader answer 0, and the 4 from the earlier read is still there.
    EXPECT_EQ(read.at.x, 4.0);
    // The two version constants differ for a dropped key: kEverySettingsVersion passes over a row
    // that has an until limit, while kAnySettingsVersion still finds it, which lets old files be
    // read.
    EXPECT_EQ(table.ReadKeyLine(read, "Old 1", kEverySettingsVersion), SettingLineResult::NotMine);
    EXPECT_EQ(table.ReadKeyLine(read, "Old 1", kAnySettingsVersion), SettingLineResult::Read);
    EXPECT_EQ(read.oldFlag, 1);
}

// A nested element with a presence member sets it to whether it is there.
struct Framed {
    int32_t hasAt = 0;
    Marker marker;
};

// The row has no value, so its presence member alone decides whether the element is written. The
// lambdas hand the framed marker on to the functions already used for a plain one.
TEST(SettingsTableTest, ANestedElementSetsItsPresence) {
    static const SettingRow rows[] = {
        {.xmlName = L"At",
         .xmlPresence = SettingField<&Framed::hasAt>,
         .object = SettingNested(
             [](Framed& f, MyString& out, int& depth) { WritePoint(f.marker, out, depth); },
             [](Framed& f, const XMLSection* e, void* c) { return ReadPoint(f.marker, e, c); })},
    };
    const SettingsTable<Framed> table(rows);
    Framed f;
    MyString none;
    table.WriteXml(f, none, 0);
    // hasAt starts at 0, so not even an empty element is written.
    EXPECT_TRUE(none.IsEmpty());
    XMLDocument with;
    ASSERT_TRUE(with.LoadString(L"<F><At><X>1</X><Y>2</Y></At></F>"));
    EXPECT_EQ(table.ReadXml(f, with.FindSection(L"F")), 0);
    // The flag is set by the table when it finds the element, not by ReadPoint, which knows
    // nothing of Framed.
    EXPECT_EQ(f.hasAt, 1);
    EXPECT_EQ(f.marker.at.y, 2.0);
    XMLDocument without;
    ASSERT_TRUE(without.LoadString(L"<F></F>"));
    // The same object is read again without the element, so the flag has to go from 1 back to 0
    // and not merely stay at its default.
    table.ReadXml(f, without.FindSection(L"F"));
    EXPECT_EQ(f.hasAt, 0);
}

} // namespace
