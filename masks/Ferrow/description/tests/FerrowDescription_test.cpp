// The generated texts against the golden texts that
// tests/data/make_ferrow_texts.py composes from their formats; the texts
// read back into the description; the reader's own cases; where the data
// file is found.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ferrow/FerrowDescription.h"
#include "platform/files.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

using ferrow::CFerrowDescription;
using ferrow::tableEntry;

namespace {

// Numbers use the codes that the reader sets: kind 0 is "signal", 1 "power psi", 2 plain "power";
// type 0 to 3 are real, integer, boolean and string; causality 1 and 2 are out and in without
// "preferred", 3 and 4 the same with it. Port() fills the members by position, so their order must
// match its return line.
struct PortSpec {
    const wchar_t* name;
    int kind = 0, type = 0, causality = 0, isInput = 0, rows = 1, columns = 1;
    const wchar_t* quantity = L"";
    const wchar_t* unit = L"";
};

// The position in Spec::columns counts as the column's number in the data file. A used column with
// variable 0 is written as a "signal out" line in the type text, one with variable 1 as a "real"
// line among the variables.
struct ColumnSpec {
    const wchar_t* name;
    const wchar_t* model;
    int used = 1, variable = 0;
};

// The defaults describe a model without a data file: an end of -1 writes no end-of-file check,
// since the writer asks for a time above 0. The text members are bare pointers, so whatever they
// point to must live until Make has run; the cases here use literals.
struct Spec {
    const wchar_t* file = L"";
    int extrapolate = 0;
    double end = -1.0;
    const wchar_t* parameters = L"";
    const wchar_t* variables = L"";
    const wchar_t* initial = L"";
    const wchar_t* code = L"";
    const wchar_t* final = L"";
    std::vector<PortSpec> ports;
    std::vector<ColumnSpec> columns;
};

// The port comes from the heap because the description takes it over through AddPort, and
// ParseImplementationText deletes ports that turn out to be output columns.
ExternalPort* MakePort(const PortSpec& p) {
    auto* port = new ExternalPort;
    port->SetName(MyString(p.name));
    port->SetPortType(p.kind);
    port->SetEnumType(p.type);
    port->SetPortCausality(p.causality);
    port->SetIsInput(p.isInput);
    port->SetSize(p.rows, p.columns);
    port->SetQuantity(MyString(p.quantity));
    port->SetUnit(MyString(p.unit));
    return port;
}

// Sets the members directly, with neither a data file nor a parsed text, so that what the writers
// produce depends on the Spec alone.
std::unique_ptr<CFerrowDescription> Make(const Spec& s) {
    auto d = std::make_unique<CFerrowDescription>();
    d->dataFileName.AssignWide(s.file);
    d->extrapolate = s.extrapolate;
    d->endTime = s.end;
    d->additionalParameters.AssignWide(s.parameters);
    d->additionalVariables.AssignWide(s.variables);
    d->additionalInitialCode.AssignWide(s.initial);
    d->additionalCode.AssignWide(s.code);
    d->additionalFinalCode.AssignWide(s.final);
    for (const PortSpec& p : s.ports) d->AddPort(MakePort(p));
    for (const ColumnSpec& c : s.columns) {
        auto* entry = new tableEntry;
        entry->columnName.AssignWide(c.name);
        entry->modelName.AssignWide(c.model);
        entry->used = c.used;
        entry->isVariable = c.variable;
        // The order of these calls matters: the writer numbers the data lines by list position, so
        // the third column added becomes "data(fileName, 2)" even when the second is unused.
        d->AddColumn(entry);
    }
    return d;
}

ColumnSpec Column(const wchar_t* name, const wchar_t* model, int used = 1, int variable = 0) {
    return {name, model, used, variable};
}

// All arguments go by position. Port(L"u", 0, 1, 0, 1, 2, 3) is an integer signal without
// causality, an input of 2 rows and 3 columns; Port(L"q", 2, 0, 4, 1) is a power input of size 1
// by 1 with the causality "preferred in".
PortSpec Port(const wchar_t* name, int kind = 0, int type = 0, int causality = 0, int isInput = 0, int rows = 1,
              int columns = 1, const wchar_t* quantity = L"", const wchar_t* unit = L"") {
    return {name, kind, type, causality, isInput, rows, columns, quantity, unit};
}

// The cases of make_ferrow_texts.py, by name.
std::vector<std::pair<std::string, Spec>> GoldenCases() {
    std::vector<std::pair<std::string, Spec>> cases;
    // Each name is also a key: the golden file must hold a section "<name>.type" and one
    // "<name>.implementation". With neither columns nor ports, this case leaves the ports part out
    // of the type text.
    cases.push_back({"empty", Spec{}});
    Spec example;
    example.file = L"C:\\d.csv";
    example.end = 10.0;
    // Two outputs around a variable: timeData and y become "signal out" lines, x a "real" line.
    // With extrapolate 0 and an end of 10 the check is written with "stopsimulation".
    example.columns = {Column(L"time", L"timeData"), Column(L"x", L"x", 1, 1), Column(L"y", L"y")};
    cases.push_back({"example", example});
    Spec unused;
    unused.file = L"/data/run.csv";
    // The data lines carry the numbers 0 and 2, so the reader has to fill in column 1 by itself to
    // keep c in its place.
    unused.columns = {Column(L"a", L"a", 1, 1), Column(L"b", L"b", 0), Column(L"c", L"c", 1, 1)};
    cases.push_back({"unused_middle", unused});
    Spec endMinusOne;
    endMinusOne.file = L"m.dat";
    endMinusOne.columns = {Column(L"u", L"u")};
    cases.push_back({"end_minus_one", endMinusOne});
    Spec endZero = endMinusOne;
    // The check needs a time above 0, so 0 writes none, just like -1. The extrapolate of 1 set
    // next then leaves no trace in the text.
    endZero.end = 0.0;
    endZero.extrapolate = 1;
    cases.push_back({"end_zero", endZero});
    Spec extrapolate;
    extrapolate.file = L"sub/m.n";
    // A small end time makes the check print its number in exponent form, and extrapolate 1
    // selects the "warning" line.
    extrapolate.end = 2.5e-7;
    extrapolate.extrapolate = 1;
    extrapolate.columns = {Column(L"time", L"timeData", 1, 1), Column(L"v", L"v")};
    cases.push_back({"extrapolate", extrapolate});
    Spec portsOnly;
    // Ports alone are enough to open the ports part, without any output column. The causalities 1
    // and 4 of p and q add restriction lines.
    portsOnly.ports = {Port(L"u", 0, 1, 0, 1, 2, 3), Port(L"p", 1, 0, 1), Port(L"q", 2, 0, 4, 1)};
    cases.push_back({"ports_only", portsOnly});
    Spec causalityZero;
    // Both ports must come back with causality 0, whereas a restriction line that names a port can
    // only give it 1 to 4. The output y is written before them and is taken out of the ports again
    // on reading.
    causalityZero.ports = {Port(L"w", 2, 0, 0, 0, 4), Port(L"s", 0, 3, 0, 1)};
    causalityZero.columns = {Column(L"y", L"y")};
    cases.push_back({"causality_zero", causalityZero});
    Spec brace;
    // f has a quantity without a unit, g has both. The reader does not split the braces, so g
    // comes back with the unit "Force,N" and no quantity of its own.
    brace.ports = {Port(L"f", 0, 0, 0, 0, 1, 1, L"a"), Port(L"g", 1, 0, 3, 0, 1, 1, L"Force", L"N")};
    cases.push_back({"brace", brace});
    Spec sections;
    sections.file = L"run.csv";
    sections.end = 3.0;
    sections.parameters = L"real k = 2;";
    sections.variables = L"real z;\n\treal w;";
    sections.initial = L"z = 0;";
    sections.code = L"w = k * x;";
    sections.final = L"z = w;";
    sections.ports = {Port(L"extra", 0, 0, 2, 1)};
    // The unused column already has the names that the reader gives to a gap, "dataVar[1]" and
    // "dataVar_1". Since x is a variable, the columns open the variables section and the
    // additional variables follow under the same heading.
    sections.columns = {Column(L"x", L"x", 1, 1), Column(L"dataVar[1]", L"dataVar_1", 0), Column(L"y", L"y")};
    cases.push_back({"sections", sections});
    return cases;
}

std::string Utf8(const MyString& text) { return platform::WideToUtf8(text.Text()); }

// The description is not const here because WriteTypeText is not a const method, although it
// changes no member.
std::string TypeText(CFerrowDescription& d) {
    MyString text;
    d.WriteTypeText(text);
    return Utf8(text);
}

std::string ImplementationText(const CFerrowDescription& d) {
    // A new string for each call is needed: WriteImplementationText appends to what it is given,
    // unlike WriteTypeText, which assigns first.
    MyString text;
    d.WriteImplementationText(text);
    return Utf8(text);
}

// A description read from texts as the editor reads them when it opens.
std::unique_ptr<CFerrowDescription> Read(const std::string& type, const std::string& implementation) {
    auto d = std::make_unique<CFerrowDescription>();
    // Both texts must be in place before the parse call, which reads the type text first: the
    // ports found there decide which data lines are outputs and which are variables.
    d->typeText.AssignWide(platform::Utf8ToWide(type).c_str());
    d->implementationText.AssignWide(platform::Utf8ToWide(implementation).c_str());
    // An EXPECT and not an ASSERT, because the ASSERT macros leave with a plain return and this
    // function has to return a value.
    EXPECT_EQ(d->ParseImplementationText(), 1);
    return d;
}

const testing_support::TextSections& Golden() {
    // A static local is read from disk at the first call only, and the returned reference stays
    // valid for all later tests.
    static const testing_support::TextSections golden =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "generated.txt"));
    return golden;
}

}  // namespace

TEST(FerrowTexts, TypeAndImplementationTextsEqualTheGoldenTexts) {
    // Ten cases with two texts each make 20 sections. A section added to the golden file without a
    // case here would otherwise go unnoticed; now it changes the count and stops the test.
    ASSERT_EQ(Golden().size(), 20u);
    // The range-for keeps the returned vector alive until the loop ends, so the references name
    // and spec stay valid in the body.
    for (auto& [name, spec] : GoldenCases()) {
        SCOPED_TRACE(name);
        auto d = Make(spec);
        EXPECT_EQ(TypeText(*d), Golden().at(name + ".type"));
        EXPECT_EQ(ImplementationText(*d), Golden().at(name + ".implementation"));
    }
}

TEST(FerrowTexts, TheIconTextIsFixed) {
    // Starts with other text to show that WriteIconText replaces the content and does not append
    // to it.
    MyString icon(L"something else");
    Make(GoldenCases()[1].second)->WriteIconText(icon);
    EXPECT_EQ(Utf8(icon),
              "icon bg bottom\n  figures\n   rectangle 128 152 176 184 fill 16777215;\n"
              "   text 'filedata' 150.4 168 color -1;\n end;");
}

// Each golden text reads back into the description it came from: the same
// used, names and kinds at the same column positions (the column names are
// placeholders until the data file is read), file, sections, end-of-file
// behaviour and additional ports; given the file's end time again it writes
// the same texts. Reading twice gives no port twice.
TEST(FerrowTexts, TheGoldenTextsReadBackIntoTheirDescriptions) {
    for (auto& [name, spec] : GoldenCases()) {
        SCOPED_TRACE(name);
        auto original = Make(spec);
        // Reads the golden texts and not those of the original's writers, so that an error made
        // alike in writer and reader cannot cancel out.
        auto read = Read(Golden().at(name + ".type"), Golden().at(name + ".implementation"));
        EXPECT_EQ(Utf8(read->dataFileName), Utf8(original->dataFileName));
        EXPECT_EQ(Utf8(read->additionalParameters), Utf8(original->additionalParameters));
        EXPECT_EQ(Utf8(read->additionalVariables), Utf8(original->additionalVariables));
        EXPECT_EQ(Utf8(read->additionalInitialCode), Utf8(original->additionalInitialCode));
        EXPECT_EQ(Utf8(read->additionalCode), Utf8(original->additionalCode));
        EXPECT_EQ(Utf8(read->additionalFinalCode), Utf8(original->additionalFinalCode));
        // The end-of-file line is the reader's sole source for extrapolate, and it is written for
        // an end above 0 only. The case "end_zero" has extrapolate 1 but no such line, so the
        // value cannot come back.
        if (spec.end > 0) {
            EXPECT_EQ(read->extrapolate, original->extrapolate);
        }
        // The end time does stand in the check, but the reader does not take it from there; it is
        // set by hand below before the texts are written again.
        EXPECT_EQ(read->endTime, -1.0);
        // Columns after the last used one are not in the text.
        int last = -1;
        // Without a used column, as in "ports_only", last stays -1 and no columns are expected.
        // For "unused_middle" it becomes 2, which gives three.
        for (int i = 0; i < original->columns.GetCount(); ++i)
            if (original->columns[i]->used) last = i;
        ASSERT_EQ(read->columns.GetCount(), last + 1);
        for (int i = 0; i <= last; ++i) {
            const tableEntry& a = *original->columns[i];
            const tableEntry& b = *read->columns[i];
            EXPECT_EQ(Utf8(b.columnName), "dataVar[" + std::to_string(i) + "]");
            EXPECT_EQ(b.used, a.used) << i;
            // The text says nothing about an unused column, so its name is lost: b of
            // "unused_middle" comes back as "dataVar_1".
            if (a.used) {
                EXPECT_EQ(Utf8(b.modelName), Utf8(a.modelName)) << i;
                EXPECT_EQ(b.isVariable, a.isVariable) << i;
            }
        }
        // The type text lists the output columns as ports too. The reader deletes each one that a
        // data line names: in "sections" y goes and extra stays.
        ASSERT_EQ(read->ports.GetCount(), original->ports.GetCount());
        for (int i = 0; i < read->ports.GetCount(); ++i) {
            const ExternalPort& a = *original->ports[i];
            const ExternalPort& b = *read->ports[i];
            EXPECT_EQ(Utf8(b.GetName()), Utf8(a.GetName()));
            EXPECT_EQ(b.GetPortType(), a.GetPortType());
            EXPECT_EQ(b.GetEnumType(), a.GetEnumType());
            EXPECT_EQ(b.GetPortCausality(), a.GetPortCausality());
            EXPECT_EQ(b.GetIsInput(), a.GetIsInput());
            EXPECT_EQ(b.GetNrRows(), a.GetNrRows());
            EXPECT_EQ(b.GetNrColumns(), a.GetNrColumns());
            // The braces come back whole as the unit: "{a,}" gives the unit
            // "a,", which writes "{a,}" again.
            MyString braces(a.GetQuantity());
            if (!a.GetQuantity().IsEmpty()) braces.AppendWide(L",");
            braces.Append(a.GetUnit());
            EXPECT_EQ(Utf8(b.GetUnit()), Utf8(braces));
        }
        read->endTime = spec.end;
        EXPECT_EQ(TypeText(*read), Golden().at(name + ".type"));
        EXPECT_EQ(ImplementationText(*read), Golden().at(name + ".implementation"));
        // The writers above filled strings of their own and left typeText and implementationText
        // alone, so this reads the same golden texts a second time.
        EXPECT_EQ(read->ParseImplementationText(), 1);
        EXPECT_EQ(read->ports.GetCount(), original->ports.GetCount());
        EXPECT_EQ(read->columns.GetCount(), last + 1);
    }
}

// The lines begin with a line feed because ParseTypeText cuts them from one line feed up to the
// next. A size counts only when a blank parts it from the name: "y [3,2]" is 3 by 2, while "y[3]"
// is one word and all of it becomes the name. A size that is no number, as in "[x,]", reads as 1.
TEST(FerrowTexts, PortLines) {
    struct Case {
        const wchar_t* line;
        int result, kind, type, isInput, rows, columns;
        const wchar_t* name;
        const wchar_t* unit;
    } cases[] = {
        {L"\nsignal", 0, 0, 0, 0, 1, 1, L"", L""},
        {L"\nsignal real", 0, 0, 0, 0, 1, 1, L"", L""},
        {L"\npower psi", 0, 1, 0, 0, 1, 1, L"", L""},
        {L"\npower psi in", 0, 1, 0, 1, 1, 1, L"", L""},
        {L"\nsignal sideways y;", 0, 0, 0, 0, 1, 1, L"", L""},
        {L"\nreal x;", 0, 0, 0, 0, 1, 1, L"", L""},
        {L"\nsignal real out y [3,2];", 1, 0, 0, 0, 3, 2, L"y", L""},
        {L"\nsignal real out y[3];", 1, 0, 0, 0, 1, 1, L"y[3]", L""},
        {L"\nsignal out y [5];", 1, 0, 0, 0, 5, 1, L"y", L""},
        {L"\nsignal boolean in b [x,];", 1, 0, 2, 1, 1, 1, L"b", L""},
        {L"\nsignal string in s;", 1, 0, 3, 1, 1, 1, L"s", L""},
        {L"\npower psi in p {Force,N};", 1, 1, 0, 1, 1, 1, L"p", L"Force,N"},
        {L"\npower out q {a,};", 1, 2, 0, 0, 1, 1, L"q", L"a,"},
        {L"\npower out q{Force,N};", 1, 2, 0, 0, 1, 1, L"q", L"Force,N"},
        {L"\nsignal in v [2]{m};", 1, 0, 0, 1, 2, 1, L"v", L"m"},
        {L"\r\n\tsignal integer in u [2,3];\r", 1, 0, 1, 1, 2, 3, L"u", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.line));
        // A new port for each line, since the parser sets only what the line mentions; the
        // expected 1 by 1 size and type 0 are often the port's own defaults.
        ExternalPort port;
        EXPECT_EQ(ferrow::ParsePortLine(MyString(c.line), port), c.result);
        // A refused line may have set part of the port before it failed: "power psi in" sets the
        // port type and the direction and then finds no name. ParseTypeText deletes such a port,
        // so its values do not matter.
        if (!c.result) continue;
        EXPECT_EQ(port.GetPortType(), c.kind);
        EXPECT_EQ(port.GetEnumType(), c.type);
        EXPECT_EQ(port.GetIsInput(), c.isInput);
        EXPECT_EQ(port.GetNrRows(), c.rows);
        EXPECT_EQ(port.GetNrColumns(), c.columns);
        EXPECT_EQ(Utf8(port.GetName()), platform::WideToUtf8(c.name));
        EXPECT_EQ(Utf8(port.GetUnit()), platform::WideToUtf8(c.unit));
    }
}

// A type text without "ports\n" is read line by line; the restrictions set
// the causality of the ports they name.
TEST(FerrowTexts, TypeTextsWithoutPortsLineAndRestrictions) {
    // The lines "signal" and "power psi" give no port. The causality follows from the restriction
    // line and not from the port's direction: a is declared "in", yet "fixed out" gives it 1, and
    // b is declared "out", yet "fixed in" gives it 2.
    auto d = Read("type Ferrow\nsignal in a;\nsignal\npower psi\npower psi out b;\n  restrictions\n"
                  "    causality fixed out a;\n    causality fixed in b;\nend;\n",
                  "");
    ASSERT_EQ(d->ports.GetCount(), 2);
    EXPECT_EQ(Utf8(d->ports[0]->GetName()), "a");
    EXPECT_EQ(d->ports[0]->GetPortCausality(), 1);
    EXPECT_EQ(Utf8(d->ports[1]->GetName()), "b");
    EXPECT_EQ(d->ports[1]->GetPortCausality(), 2);
    // With "preferred" the same two directions give 4 and 3. The "junk" line names no port and
    // must change nothing.
    auto preferred = Read("type Ferrow\n ports\nsignal in a;\npower out b;\n  restrictions\n"
                          "    causality preferred in a;\n    causality preferred out b;\n    junk\nend;\n",
                          "");
    ASSERT_EQ(preferred->ports.GetCount(), 2);
    EXPECT_EQ(preferred->ports[0]->GetPortCausality(), 4);
    EXPECT_EQ(preferred->ports[1]->GetPortCausality(), 3);
}

TEST(FerrowTexts, DataLines) {
    // Lines 0 and 4 alone: five placeholders, 1 to 3 unused.
    auto five = Read("", "parameters\n\tstring fileName = 'f.csv';\nequations\n\n\ta = data(fileName, 0);\n"
                         "\tb = data(fileName, 4);\n");
    ASSERT_EQ(five->columns.GetCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(five->columns[i]->used, i == 0 || i == 4 ? 1 : 0) << i;

    // Lines 0 and 4 make five placeholders; 1 to 3 stay unused. A line without
    // a blank after the comma reads the character after the digit and is
    // skipped; one past the most columns data() reads is skipped too, and a
    // data call in the final code is no column.
    auto d = Read("", "parameters\n\tstring fileName = 'f.csv';\nequations\n\n"
                      "\ta = data(fileName, 0);\n\tb = data(fileName, 4);\n\tc = data(fileName,2);\n"
                      "\tbig = data(fileName, 2000000000);\n\td = data(fileName, 12);\n"
                      "\n// ADDITIONAL FINAL CODE\nfinalequations\nz = data(fileName, 6);\n"
                      "// END ADDITIONAL FINAL CODE\n");
    // The highest number accepted is 12, hence 13 columns. The reader looks for the number 15
    // characters after the start of "data(fileName,", which is 14 long, so it counts on exactly
    // one character before the digits.
    ASSERT_EQ(d->columns.GetCount(), 13);
    EXPECT_EQ(Utf8(d->dataFileName), "f.csv");
    for (int i = 0; i < d->columns.GetCount(); ++i) {
        const tableEntry& e = *d->columns[i];
        const bool isUsed = i == 0 || i == 4 || i == 12;
        EXPECT_EQ(e.used, isUsed ? 1 : 0) << i;
        EXPECT_EQ(Utf8(e.columnName), "dataVar[" + std::to_string(i) + "]");
        if (!isUsed) {
            EXPECT_EQ(Utf8(e.modelName), "dataVar_" + std::to_string(i));
        }
        // The type text is empty here, so no data line finds a port of its name and every used
        // column is a variable.
        EXPECT_EQ(e.isVariable, isUsed ? 1 : 0) << i;
    }
    EXPECT_EQ(Utf8(d->columns[0]->modelName), "a");
    EXPECT_EQ(Utf8(d->columns[4]->modelName), "b");
    EXPECT_EQ(Utf8(d->columns[12]->modelName), "d");
    EXPECT_EQ(Utf8(d->additionalFinalCode), "z = data(fileName, 6);");

    // An output keeps its port out of the additional ports and loses "\".
    auto outputs = Read("type Ferrow\n ports\n signal out a\\b;\n signal in extra;\nend;\n",
                        "parameters\n\tstring fileName = 'f.csv';\nequations\n\n\ta\\b = data(fileName, 0);\n"
                        "\tv\\w = data(fileName, 1);\n");
    ASSERT_EQ(outputs->columns.GetCount(), 2);
    // The names are compared before the backslash is replaced, so "a\b" still finds its port and
    // then becomes "a_b". "v\w" has no port, remains a variable and keeps its backslash.
    EXPECT_EQ(Utf8(outputs->columns[0]->modelName), "a_b");
    EXPECT_EQ(outputs->columns[0]->isVariable, 0);
    EXPECT_EQ(Utf8(outputs->columns[1]->modelName), "v\\w");
    EXPECT_EQ(outputs->columns[1]->isVariable, 1);
    ASSERT_EQ(outputs->ports.GetCount(), 1);
    EXPECT_EQ(Utf8(outputs->ports[0]->GetName()), "extra");
}

// The user's additional code may read the data file itself: such calls in
// the initial and normal code are the user's lines, not columns, so the
// texts read back write themselves again unchanged. (Taken for columns, the
// normal code's "z = 2 * data(fileName, 1)" became column 1 and the output
// x with its port was lost.)
TEST(FerrowTexts, DataCallsInTheAdditionalCodeAreNoColumns) {
    Spec s;
    s.file = L"run.csv";
    s.end = 10.0;
    s.variables = L"real z;\n\treal z0;";
    // The reader's search for "equations\n" already succeeds at the end of "initialequations\n",
    // so this call lies within the range searched. Only the check for user code keeps it from
    // naming column 2.
    s.initial = L"z0 = data(fileName, 2);";
    // The number 1 would clash with the output x, and 7 would raise the count to eight columns,
    // which the check for three below would show.
    s.code = L"z = 2 * data(fileName, 1);\n\tif time > 1 then\n\t\tz = data(fileName, 7);\n\tend;";
    s.final = L"z = data(fileName, 0);";
    s.columns = {Column(L"time", L"timeData", 0), Column(L"x", L"x"), Column(L"y", L"y", 1, 1)};
    auto original = Make(s);
    const std::string type = TypeText(*original), implementation = ImplementationText(*original);
    auto read = Read(type, implementation);
    ASSERT_EQ(read->columns.GetCount(), 3);
    EXPECT_EQ(read->columns[0]->used, 0);
    EXPECT_EQ(Utf8(read->columns[1]->modelName), "x");
    EXPECT_EQ(read->columns[1]->isVariable, 0);
    EXPECT_EQ(Utf8(read->columns[2]->modelName), "y");
    EXPECT_EQ(read->columns[2]->isVariable, 1);
    EXPECT_EQ(read->ports.GetCount(), 0);
    read->endTime = s.end;
    EXPECT_EQ(TypeText(*read), type);
    EXPECT_EQ(ImplementationText(*read), implementation);
}

// The additional variables are declared in the variables section, also
// when no column is a variable (they followed the parameters and so were
// declared as parameters, which the normal code "z = 2 * x" could not
// assign). A text that opens the section itself is not given a second one.
TEST(FerrowTexts, AdditionalVariablesAreVariablesWithoutVariableColumns) {
    struct Case {
        const wchar_t* variables;
        int variableColumn;
        const char* declaration;  // a line of the declarations
    } cases[] = {
        {L"real z;", 0, "\treal z;"},
        {L"real z;", 1, "\treal z;"},
        {L"variables\n\treal z;", 0, "\treal z;"},
        {L"real variables_count;", 0, "\treal variables_count;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(MyString(c.variables)) + (c.variableColumn ? " with a variable column" : ""));
        Spec s;
        s.file = L"run.csv";
        s.variables = c.variables;
        s.code = L"z = 2 * x;";
        s.columns = {Column(L"time", L"timeData"), Column(L"x", L"x", 1, c.variableColumn)};
        auto d = Make(s);
        const std::string text = ImplementationText(*d);
        // The lines up to the equations: one opens the variables section,
        // before the declaration.
        std::vector<std::string> lines;
        for (size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(at, end - at));
        }
        // section is the first heading found and declaration the line looked for; -1 means not
        // found, so a missing declaration also fails the comparison below.
        int sections = 0, section = -1, declaration = -1;
        for (int i = 0; i < static_cast<int>(lines.size()) && lines[i] != "equations"; ++i) {
            // The writer's own heading stands at the start of the line, while one that opens the
            // user's text follows the tab that AppendSection puts before it. Both forms count, so
            // a doubled heading would give 2.
            if (lines[i] == "variables" || lines[i] == "\tvariables") {
                ++sections;
                if (section < 0) section = i;
            }
            if (lines[i] == c.declaration) declaration = i;
        }
        EXPECT_EQ(sections, 1) << text;
        EXPECT_GE(section, 0) << text;
        EXPECT_GT(declaration, section) << text;
        auto read = Read(TypeText(*d), text);
        // A heading added by the writer stands before the opening comment of the section and so is
        // not read back as part of the user's text.
        EXPECT_EQ(Utf8(read->additionalVariables), Utf8(MyString(c.variables)));
        EXPECT_EQ(ImplementationText(*read), text);
    }
}

// The end-of-file check is written for a finite end time only: a file whose
// last time reads as infinite wrote "if( time >= inf) then".
TEST(FerrowTexts, TheEndOfFileCheckNeedsAFiniteEndTime) {
    struct Case {
        double end;
        const char* check;  // null: none
    } cases[] = {
        {1e300, "\tif( time >= 1e+300) then\n"},
        {std::numeric_limits<double>::infinity(), nullptr},
        {std::numeric_limits<double>::quiet_NaN(), nullptr},
        {-std::numeric_limits<double>::infinity(), nullptr},
    };
    // Positive infinity passes the test for a time above 0 and is stopped by isfinite; NaN and
    // negative infinity already fail the first test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        Spec s;
        s.file = L"run.csv";
        s.end = c.end;
        s.columns = {Column(L"time", L"timeData")};
        const std::string text = ImplementationText(*Make(s));
        if (c.check) {
            EXPECT_NE(text.find(c.check), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("if( time"), std::string::npos) << text;
        }
    }
}

TEST(FerrowTexts, SectionsAndTheFileName) {
    auto d = std::make_unique<CFerrowDescription>();
    // The text below declares no fileName, so the reader leaves this name as it is. The additional
    // sections are different: each is emptied before its comments are looked for, so both "old"
    // texts must go.
    d->dataFileName.AssignWide(L"kept.csv");
    d->additionalCode.AssignWide(L"old");
    d->additionalParameters.AssignWide(L"old");
    d->implementationText.AssignWide(
        L"parameters\n\tstring other = 'x';\n"
        L"\n// ADDITIONAL PARAMETERS\n\treal k;\n"  // no closing comment
        L"equations\n\n");
    d->ParseImplementationText();
    EXPECT_EQ(Utf8(d->dataFileName), "kept.csv");
    EXPECT_EQ(Utf8(d->additionalCode), "");
    EXPECT_EQ(Utf8(d->additionalParameters), "");
    EXPECT_TRUE(d->columns.GetCount() == 0);
    // Read into the same description, this text does declare a fileName and replaces the kept one.
    // The single backslash in it stays, unlike one in an output's name.
    d->implementationText.AssignWide(L"parameters\n\tstring fileName = 'q\\r.csv';\n");
    d->ParseImplementationText();
    EXPECT_EQ(Utf8(d->dataFileName), "q\\r.csv");
}

// Found beside the model: 2 and the full path; an existing absolute path
// is found where it is: 1; a missing file: 0.
TEST(FerrowDescription, TheDataFileIsFoundBesideTheModel) {
    testing_support::TempDir dir;
    platform::CreateFolder(dir.file("model"));
    const std::string beside = dir.write("model/d.csv", "t,x\n0,1\n");
    const std::string elsewhere = dir.write("other.csv", "t\n0\n");
    CFerrowDescription d;
    d.modelFileName.AssignWide(platform::Utf8ToWide(dir.file("model/m.vmx")).c_str());
    // The rows show that a name is looked up beside the model by its last part, after either
    // separator, and only with flag 1. An absolute path that exists gives 1 with either flag; one
    // that is gone falls back to the model's folder.
    struct Case {
        std::string stored;
        int flag, result;
        std::string found;
    } cases[] = {
        {"d.csv", 1, 2, beside},
        {"sub\\d.csv", 1, 2, beside},
        {"sub/d.csv", 1, 2, beside},
        {"d.csv", 0, 0, "d.csv"},
        {elsewhere, 1, 1, elsewhere},
        {elsewhere, 0, 1, elsewhere},
        {dir.file("gone/d.csv"), 1, 2, beside},
        {dir.file("missing.csv"), 1, 0, ""},
        {"", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " " + std::to_string(c.flag));
        d.dataFileName.AssignWide(platform::Utf8ToWide(c.stored).c_str());
        MyString out;
        EXPECT_EQ(d.ResolveDataFile(out, c.flag), c.result);
        // The path is compared for a found file only, so the found value in rows with result 0 is
        // not used.
        if (c.result) {
            EXPECT_EQ(platform::NativePath(std::wstring_view(out.Text())), c.found);
        }
    }
    // Without a model file name there is no folder to search, so the name that gave 2 above now
    // gives 0.
    d.modelFileName.Empty();
    d.dataFileName.AssignWide(L"d.csv");
    MyString out;
    EXPECT_EQ(d.ResolveDataFile(out, 1), 0);
}
