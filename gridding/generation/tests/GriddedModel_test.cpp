// The gridded model file against golden files made by
// tests/data/make_gridded_models.py, the port declarations, the cell body,
// the placeholders, the refusals and the round trip through the support
// library.
#include "gridding/GriddedModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/PathHelpers.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::TestDataFile;

std::wstring Wide(const std::string& path) { return platform::Utf8ToWide(path); }

// The data file is looked up from this source file's path and decoded from UTF-8.
MyString DescriptionOf(const char* name) {
    return MyString(platform::Utf8ToWide(ReadFileBytes(TestDataFile(__FILE__, name))).c_str());
}

// The cases of make_gridded_models.py, in the same words.
struct GoldenCase {
    // The golden file's name without ".vm".
    const char* golden;
    const char* description;
    // Names the output file and is also what Prepare expects to get back from that path as the
    // base name.
    const wchar_t* base;
    const wchar_t* model;
    int cells;
    // Pairs of first port and second port: {"y", "u"} joins y of cell i to u of cell i + 1.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> connections;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> parameters;
    const wchar_t* relations;
};

// Other tests pick cases by position: 0 for the plain chain, 3 for the relations and 4 for the
// beam. A new case therefore belongs at the end.
const GoldenCase kGoldenCases[] = {
    {"rod_5", "rod.txt", L"RodChain", L"Rod", 5, {{L"y", L"u"}}, {}, L""},
    {"rod_1", "rod.txt", L"RodOne", L"Rod", 1, {{L"y", L"u"}}, {}, L""},
    {"rod_free", "rod.txt", L"RodFree", L"Rod", 3, {}, {}, L""},
    {"rod_relations", "rod.txt", L"RodRelations", L"Rod", 5, {{L"y", L"u"}}, {},
     L"%CellName%.m = %Index% / (%NrCells% - 1);"},
    {"beam_grid", "beam.txt", L"BeamGrid", L"Beam", 4, {{L"q", L"p"}, {L"a", L"b"}},
     {{L"k", L"2.5"}, {L"length", L"0.1"}},
     L"%CellName%.k = k * (%Index% + 1) / %NrCells%;\r\n"
     L"%CellName%.label = '%Unknown%';\r\n"
     L"// 100% sure: %Index%\r\n"
     L"%%\r\n"
     L"%\r\n"
     L"%Index%%NrCells%Index%\r\n"},
    {"lone", "lone.txt", L"LoneGrid", L"Lone", 2, {}, {}, L"x = 50%;"},
};

// The input points at the fixture's own port list, so both are members and live as long as each
// other. A test calls Prepare first and then changes single fields of the input before generating.
class GriddedModelFiles : public ::testing::Test {
protected:
    // Fills the input as the main dialog does: the base name from the output
    // path, the ports from the description.
    void Prepare(const GoldenCase& c, const std::string& path) {
        // The ports must be parsed before the connections are added, because those are given by
        // port name. Prepare returns void because the ASSERT macros can only be used in a function
        // without a result.
        input.description = DescriptionOf(c.description);
        ports.ParsePorts(input.description);
        for (const auto& [first, second] : c.connections) ASSERT_TRUE(ports.AddConnectionByNames(first, second));
        // The title is taken from the path, as the file's own name goes into its first two lines;
        // a path whose title differs from the case's base fails here.
        GetPathFileTitle(Wide(path).c_str(), input.baseName);
        ASSERT_STREQ(input.baseName.Text(), c.base);
        input.modelName.AssignWide(c.model);
        input.cellCount = c.cells;
        input.ports = &ports;
        // The golden test runs all its cases on one fixture, so without this the parameters of an
        // earlier case would stay in the list.
        input.parameters.clear();
        for (const auto& [name, value] : c.parameters) input.parameters.push_back({MyString(name), MyString(value)});
        input.relations.AssignWide(c.relations);
    }
    TempDir dir;
    ModelPortList ports;
    GriddedModelInput input;
};

// Compares byte for byte, so line ends, tabs and the missing line break after
// "implementation_end;" count too.
TEST_F(GriddedModelFiles, EqualTheGoldenFiles) {
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.golden);
        const std::string path = dir.file(platform::WideToUtf8(c.base) + ".vm");
        Prepare(c, path);
        ASSERT_TRUE(GenerateGriddedModel(Wide(path).c_str(), input));
        const std::string golden = ReadFileBytes(TestDataFile(__FILE__, std::string(c.golden) + ".vm"));
        // An empty golden file would otherwise be able to match an empty output.
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(ReadFileBytes(path), golden);
    }
}

// Takes the generated file through the library's reader and then through the port parser, to show
// that the written declarations carry what the ports held.
TEST_F(GriddedModelFiles, ReadBackThroughTheSupportLibrary) {
    HMODULE support = LoadLibraryW(Wide(SUPPORT_LIBRARY_PATH).c_str());
    ASSERT_NE(support, nullptr);
    using GetModelFromFileCall = const wchar_t* (*)(const wchar_t*, int*);
    // The cast is unchecked: the function type above must match the library's export in its
    // arguments and result.
    auto getModel = reinterpret_cast<GetModelFromFileCall>(GetProcAddress(support, "GetModelFromFile"));
    ASSERT_NE(getModel, nullptr);

    const GoldenCase& c = kGoldenCases[4];  // beam_grid: connections and free ports
    const std::string path = dir.file("BeamGrid.vm");
    Prepare(c, path);
    ASSERT_TRUE(GenerateGriddedModel(Wide(path).c_str(), input));
    int length = 0;
    const wchar_t* text = getModel(Wide(path).c_str(), &length);
    ASSERT_NE(text, nullptr);
    const MyString readBack(text);
    // The reader must hand back the text unchanged, CR LF line ends included.
    EXPECT_EQ(std::wstring(readBack.Text()), platform::Utf8ToWide(ReadFileBytes(path)));
    FreeLibrary(support);

    // The gridded model's outer ports: the second ports, the first ports and
    // the free ports, as declared (the domain and the psi kind are not
    // written, so r comes back a plain power port).
    ModelPortList outer;
    // Runs after the library has been unloaded, so it works on readBack and not on the pointer the
    // library returned.
    EXPECT_EQ(outer.ParsePorts(readBack), 1);
    struct Outer {
        const wchar_t* name;
        int kind, orientation, type, rows, columns;
        const wchar_t* quantity;
        const wchar_t* unit;
    };
    // The connections are q to p and a to b, hence p and b, then q and a, then the free ports. The
    // line for n, for instance, is "integer signal out n [2,3] {velocity,m/s};" after its tab.
    const Outer expected[] = {
        {L"p", kPortPower, kPortIn, kPortReal, 1, 1, L"", L""},
        {L"b", kPortSignal, kPortOut, kPortReal, 1, 1, L"", L""},
        {L"q", kPortPower, kPortOut, kPortReal, 1, 1, L"", L""},
        {L"a", kPortSignal, kPortIn, kPortReal, 1, 1, L"", L""},
        {L"n", kPortSignal, kPortOut, kPortInteger, 2, 3, L"velocity", L"m/s"},
        {L"r", kPortPower, kPortIn, kPortReal, 3, 1, L"", L"N.m"},
        {L"flag", kPortSignal, kPortIn, kPortBoolean, 1, 1, L"", L""},
    };
    // An ASSERT, because the loop below indexes seven ports.
    ASSERT_EQ(outer.GetPortCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const PortDescription* port = outer.GetPort(i);
        EXPECT_STREQ(port->name.Text(), expected[i].name);
        EXPECT_EQ(port->kind, expected[i].kind);
        EXPECT_EQ(port->orientation, expected[i].orientation);
        EXPECT_EQ(port->type, expected[i].type);
        EXPECT_EQ(port->rows, expected[i].rows);
        EXPECT_EQ(port->columns, expected[i].columns);
        EXPECT_STREQ(port->quantity.Text(), expected[i].quantity);
        EXPECT_STREQ(port->unit.Text(), expected[i].unit);
    }
}

// The value of "%CellName%" is here "%CellName%_0", which holds its own key. A substitution that
// scanned its values again would never come to an end.
TEST_F(GriddedModelFiles, AModelNameHoldingAPlaceholderEnds) {
    const std::string path = dir.file("RodRelations.vm");
    Prepare(kGoldenCases[3], path);
    // Changed after Prepare, which sets the model name from the case.
    input.modelName.AssignWide(L"%CellName%");
    input.cellCount = 2;
    input.relations.AssignWide(L"%CellName%.m = %Index%;");
    ASSERT_TRUE(GenerateGriddedModel(Wide(path).c_str(), input));
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("parameterrelations\r\n%CellName%_0.m = 0;\r\n%CellName%_1.m = 1;\r\n"
                        "\tparameterrelations_end;\r\n"),
              std::string::npos);
    // Connection lines are not run through the placeholders, so the name stands there as given.
    EXPECT_NE(text.find("\t%CellName%_0\\y -> %CellName%_1\\u;\r\n"), std::string::npos);
}

// Covers each reason for a refusal in turn: the cell count, a file that cannot be written, a null
// path and the size. The old file must survive the refusals aimed at it.
TEST_F(GriddedModelFiles, RefusalsWriteNothing) {
    const std::string path = dir.file("Kept.vm");
    // Prepare gets another path than the one written to, because it insists on the title
    // "RodChain".
    Prepare(kGoldenCases[0], dir.file("RodChain.vm"));
    dir.write("Kept.vm", "old contents");
    // The values next to the range on both sides, 0 and 100001, and a negative one.
    for (int cells : {0, -1, kMaxGriddedCells + 1}) {
        SCOPED_TRACE(cells);
        input.cellCount = cells;
        EXPECT_FALSE(GenerateGriddedModel(Wide(path).c_str(), input));
        EXPECT_EQ(ReadFileBytes(path), "old contents");
    }
    // A valid count again, so that the next failure can only come from the path.
    input.cellCount = 2;
    const std::wstring missing = Wide(dir.file("missing/folder/Out.vm"));
    MyString error;
    EXPECT_FALSE(GenerateGriddedModel(missing.c_str(), input, &error));
    EXPECT_STREQ(error.Text(), (L"Could not open File \"" + missing + L"\"").c_str());
    // Neither a path nor a place for the reason is given; the call must still just return false.
    EXPECT_FALSE(GenerateGriddedModel(nullptr, input));
    // A model whose cells would pass the largest file is refused before it is
    // made, and the reason is the size, not the file.
    std::wstring big(2 * 1024 * 1024, L'x');
    // "Big" is the header line and is dropped, so each cell's body is the 2097152 characters. A
    // thousand of them make 2097152000 bytes, nearly twice the limit.
    input.description.AssignWide((L"Big\n" + big).c_str());
    input.cellCount = 1000;
    EXPECT_FALSE(GenerateGriddedModel(Wide(path).c_str(), input, &error));
    EXPECT_STREQ(error.Text(), (L"The gridded model would be larger than 1 GiB (1073741824 bytes), File \"" +
                                Wide(path) + L"\" was not written")
                                   .c_str());
    EXPECT_EQ(ReadFileBytes(path), "old contents");
    // The largest allowed count with a tiny body must pass, which shows that the count alone does
    // not trip the size limit. It also replaces the old file, so the path was writable all along.
    input.cellCount = kMaxGriddedCells;
    input.description.AssignWide(L"Small\nx");
    ASSERT_TRUE(GenerateGriddedModel(Wide(path).c_str(), input));
    // The last cell's number is 100 + 70 * 99999 = 7000030, and the plug lines follow directly
    // after its body.
    EXPECT_NE(ReadFileBytes(path).find("Rod_99999 200 7000030\r\nx\tplug u 100 100;"), std::string::npos);
}

// The size limit counts the bytes the cells take: a chain of the most cells
// whose twenty relation lines make a file of about 60 MB is written whole.
TEST_F(GriddedModelFiles, ManyCellsWithRelationsAreWrittenWhenTheyFit) {
    const std::string path = dir.file("RodChain.vm");
    Prepare(kGoldenCases[0], path);
    input.cellCount = kMaxGriddedCells;
    std::wstring relations;
    // Ten rounds of two lines give the twenty relation lines, repeated for each of the 100000
    // cells.
    for (int line = 0; line < 10; ++line)
        relations += L"%CellName%.x0 = %Index% * dx;\n%CellName%.m = m / %NrCells%;\n";
    input.relations.AssignWide(relations.c_str());
    MyString error;
    ASSERT_TRUE(GenerateGriddedModel(Wide(path).c_str(), input, &error)) << platform::WideToUtf8(error.Text());
    const std::string text = ReadFileBytes(path);
    // A generous bound of 100 MiB, far under the limit of 1 GiB.
    EXPECT_LT(text.size(), size_t(100) << 20);
    EXPECT_NE(text.find("parameterrelations\r\nRod_0.x0 = 0 * dx;\r\nRod_0.m = m / 100000;\r\n"), std::string::npos);
    // The relations end with their own line break and the generator adds one more after each cell,
    // hence the empty line before the closing words.
    const std::string end = "Rod_99999.x0 = 99999 * dx;\r\nRod_99999.m = m / 100000;\r\n\r\n"
                            "\tparameterrelations_end;\r\nimplementation_end;";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(GriddedModelText, PortDeclarations) {
    struct DeclarationCase {
        int type, kind, orientation, rows, columns;
        const wchar_t* name;
        const wchar_t* quantity;
        const wchar_t* unit;
        const wchar_t* text;
    };
    // Besides the plain forms, these pin the less obvious ones: the delta and unstated kinds are
    // written as "power", a unit without a quantity stands alone in the braces, and -2 by 3 has
    // the product -6 and so gets no size.
    const DeclarationCase cases[] = {
        {kPortInteger, kPortPower, kPortOut, 2, 3, L"p", L"velocity", L"m/s", L"\tinteger power out p [2,3] {velocity,m/s};"},
        {kPortReal, kPortSignal, kPortIn, 3, 1, L"u", L"", L"", L"\tsignal in u [3,1];"},
        {kPortReal, kPortSignal, kPortIn, 1, 1, L"u", L"", L"", L"\tsignal in u;"},
        {kPortBoolean, kPortDelta, kPortIn, 1, 2, L"d", L"", L"N", L"\tboolean power in d [1,2] {N};"},
        {kPortString, kPortUnstated, kPortOut, -2, 3, L"s", L"", L"", L"\tstring power out s;"},
    };
    for (const DeclarationCase& c : cases) {
        PortDescription port;
        port.type = c.type;
        port.kind = c.kind;
        port.orientation = c.orientation;
        port.rows = c.rows;
        port.columns = c.columns;
        port.name.AssignWide(c.name);
        port.quantity.AssignWide(c.quantity);
        port.unit.AssignWide(c.unit);
        // The domain and the restriction are set in each case although no expected text holds
        // them, which shows that they are left out of the declaration.
        port.domain.AssignWide(L"rotation");
        port.restriction.AssignWide(L"one_out");
        MyString text;
        FormatPortDeclaration(port, text);
        EXPECT_STREQ(text.Text(), c.text);
    }
}

TEST(GriddedModelText, CellBodyIsTheTextAfterTheFirstLine) {
    // At most two break characters go with the first line. In "Rod\r\n\r\ntype Rod" the break is
    // at 3 and the body starts at 5, so the second CR LF stays.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Rod 1 2\r\ntype Rod\r\n", L"type Rod\r\n"},
        {L"Rod\ntype Rod", L"type Rod"},
        {L"Rod\rtype Rod", L"type Rod"},
        {L"Rod\n\ntype Rod", L"type Rod"},
        {L"Rod\r\n\r\ntype Rod", L"\r\ntype Rod"},
        {L"Lone", L"Lone"},
        {L"", L""},
    };
    for (const auto& [description, body] : cases) {
        MyString out;
        CellBodyOfDescription(MyString(description), out);
        EXPECT_STREQ(out.Text(), body) << platform::WideToUtf8(description);
    }
}

TEST(GriddedModelText, Placeholders) {
    PlaceholderMap map;
    map.Set(L"CellName", L"Rod_9");
    // Setting a key again replaces its value: the count below is 3 after four calls, and "Rod_9"
    // is gone.
    map.Set(L"CellName", L"Rod_2");
    map.Set(L"NrCells", L"5");
    map.Set(L"Index", L"2");
    EXPECT_EQ(map.GetCount(), 3);
    ASSERT_NE(map.Find(L"CellName"), nullptr);
    EXPECT_STREQ(map.Find(L"CellName")->Text(), L"Rod_2");
    EXPECT_EQ(map.Find(L"cellname"), nullptr);
    // A pair of "%" that encloses no known key gives up only its first "%". In "%x%Index%" the key
    // "x" is unknown, so the second "%" opens "%Index%" and the result is "%x2".
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"%CellName%.m = %Index% / (%NrCells% - 1);", L"Rod_2.m = 2 / (5 - 1);"},
        {L"%Unknown%.m = %Index%;", L"%Unknown%.m = 2;"},
        {L"x = 50%;", L"x = 50%;"},
        {L"%%", L"%%"},
        {L"a %% b %Index%", L"a %% b 2"},
        {L"%x%Index%", L"%x2"},
        // Every later "%Index%" goes as soon as the first is met, so the
        // closing "%" of NrCells is taken by it.
        {L"%Index%%NrCells%Index%", L"2%NrCells2"},
        {L"%cellname%", L"%cellname%"},
        {L"", L""},
    };
    for (const auto& [text, expected] : cases) {
        MyString out;
        SubstitutePlaceholders(MyString(text), map, out);
        EXPECT_STREQ(out.Text(), expected) << platform::WideToUtf8(text);
    }
    // Values are never scanned again: neither their own placeholder nor
    // another one inside them is replaced.
    map.Set(L"CellName", L"%CellName%_0");
    // The value is another key's placeholder. It must come out as "%Index%", while the "%Index%"
    // written in the text itself becomes 2.
    map.Set(L"NrCells", L"%Index%");
    MyString out;
    SubstitutePlaceholders(MyString(L"%CellName% %NrCells% %Index%"), map, out);
    EXPECT_STREQ(out.Text(), L"%CellName%_0 %Index% 2");
    // With an empty map no key is found, so the text must come back unchanged.
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0);
    SubstitutePlaceholders(MyString(L"%Index%"), map, out);
    EXPECT_STREQ(out.Text(), L"%Index%");
}

}  // namespace
