// The port list read from description texts, the compatibility rule and the
// connections between neighbouring cells.
#include "gridding/ModelPortList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace {

// What a test expects of one port.
struct ExpectedPort {
    std::wstring name;
    int kind;
    int orientation;
    // The defaults describe a single real value with no attributes, so a row of the table stops at
    // the last member that differs from them. The rows fill the members by position: a new member
    // belongs at the end, or every row that reaches past it shifts.
    int type = kPortReal;
    int rows = 1;
    int columns = 1;
    std::wstring quantity = L"";
    std::wstring unit = L"";
    std::wstring domain = L"";
    std::wstring restriction = L"";
};

// `result` is the value ParsePorts returns and `ports` the list it leaves, in the order of the
// declarations. The two are independent: a text ending in the word "ports" gives 1 with no port, a
// text without the word gives 0.
struct PortListCase {
    const char* what;
    const wchar_t* description;
    int result;
    std::vector<ExpectedPort> ports;
};

// Two rows need tracing. In "// reports x y;" the scan begins after the "ports" inside "reports",
// so "x y;" is a declaration whose later name wins, giving y with no stated kind and the
// orientation in; the real section then follows as further declarations. In the last row "[x]",
// "{}" and "[99999999999,2]" leave port a at 1 by 1, "[3,]" sets the rows alone, "{,kg}" sets the
// unit alone, and "[2,99999999999]" keeps its 2 rows with 1 column.
const PortListCase kPortListCases[] = {
    {"signal input and output",
     L"Rod 217.7 166.4\r\n type Rod\r\n  ports\r\n   signal in u;\r\n   signal out y;\r\n end;\r\n implementation eq\r\n",
     1,
     {{L"u", kPortSignal, kPortIn}, {L"y", kPortSignal, kPortOut}}},
    {"one token only makes no port", L"M\ntype M\nports\n\tu;\n\tsignal out y;\nend;\n", 1,
     {{L"y", kPortSignal, kPortOut}}},
    {"a declaration without a semicolon keeps no name", L"M\ntype M\nports\n\tpower in p\nend;\n", 1,
     {{L"", kPortPower, kPortIn}}},
    {"dimensions and quantities",
     L"M\ntype M\nports\n\tpower in p [2,3] {velocity,m/s};\n\tsignal out v {m};\n\tsignal in w [4];\nrestrictions\n"
     L"\tsignal in hidden;\n",
     1,
     {{L"p", kPortPower, kPortIn, kPortReal, 2, 3, L"velocity", L"m/s"},
      {L"v", kPortSignal, kPortOut, kPortReal, 1, 1, L"", L"m"},
      {L"w", kPortSignal, kPortIn, kPortReal, 4, 1}}},
    {"a domain word and out", L"M\ntype M\nports\n\telectric power out q;\n\tinteger signal knot in n;\nparameters\n",
     1,
     {{L"q", kPortPower, kPortOut, kPortReal, 1, 1, L"", L"", L"electric", L""},
      {L"n", kPortSignal, kPortIn, kPortInteger}}},
    {"kind words, restrictions and unstated kinds",
     L"M\ntype M\nports\n\trotation psi out r;\n\tdelta in d one_out;\n\tboolean out b;\n\tstring ipm in s;\nend;\n", 1,
     {{L"r", kPortPsi, kPortOut, kPortReal, 1, 1, L"", L"", L"rotation"},
      {L"d", kPortDelta, kPortIn, kPortReal, 1, 1, L"", L"", L"", L"one_out"},
      {L"b", kPortUnstated, kPortOut, kPortBoolean},
      {L"s", kPortPsi, kPortIn, kPortString}}},
    {"submodels before ports", L"G\ntype G\nsubmodels\n\tR 1 2\n\ttype R\n\tports\n\t\tsignal in u;\n", 1, {}},
    {"reports before the real section starts the scan inside the word",
     L"M\ntype M\n// reports x y;\nports\n\tsignal in u;\nend;\n", 1,
     {{L"y", kPortUnstated, kPortIn}, {L"u", kPortSignal, kPortIn}}},
    {"no ports at all", L"M\ntype M\n\timplementation eq\n", 0, {}},
    {"a declaration open at the end is dropped", L"M\nports\n\tsignal in u;\n\tsignal out y", 1,
     {{L"u", kPortSignal, kPortIn}}},
    {"ports at the very end", L"ports", 1, {}},
    {"ignored dimension and quantity tokens",
     L"M\nports\n\tsignal in a [x] {} [99999999999,2];\n\tsignal in b [3,] {,kg};\n\tsignal out c [2,99999999999];\nend;", 1,
     {{L"a", kPortSignal, kPortIn},
      {L"b", kPortSignal, kPortIn, kPortReal, 3, 1, L"", L"kg"},
      {L"c", kPortSignal, kPortOut, kPortReal, 2, 1}}},
};

TEST(ModelPortListParsing, DescriptionsGiveTheirPorts) {
    for (const PortListCase& c : kPortListCases) {
        SCOPED_TRACE(c.what);
        ModelPortList list;
        EXPECT_EQ(list.ParsePorts(MyString(c.description)), c.result);
        // The loop below indexes the expected ports by the count of the parsed ones, so differing
        // counts have to stop here or it would read past the end of the vector. A failure leaves
        // the whole test, and the cases after it do not run.
        ASSERT_EQ(list.GetPortCount(), static_cast<int>(c.ports.size()));
        for (int i = 0; i < list.GetPortCount(); ++i) {
            const PortDescription* port = list.GetPort(i);
            const ExpectedPort& e = c.ports[static_cast<size_t>(i)];
            // Adds the port's index to the case text in a failure message, since several ports of
            // one case go through the same checks.
            SCOPED_TRACE(i);
            // Text() gives a pointer to characters, so the strings are compared by content;
            // EXPECT_EQ on two pointers would compare addresses.
            EXPECT_STREQ(port->name.Text(), e.name.c_str());
            EXPECT_EQ(port->kind, e.kind);
            EXPECT_EQ(port->orientation, e.orientation);
            EXPECT_EQ(port->type, e.type);
            EXPECT_EQ(port->rows, e.rows);
            EXPECT_EQ(port->columns, e.columns);
            EXPECT_STREQ(port->quantity.Text(), e.quantity.c_str());
            EXPECT_STREQ(port->unit.Text(), e.unit.c_str());
            EXPECT_STREQ(port->domain.Text(), e.domain.c_str());
            EXPECT_STREQ(port->restriction.Text(), e.restriction.c_str());
        }
    }
}

TEST(ModelPortListParsing, ParsingAgainReplacesPortsAndConnections) {
    ModelPortList list;
    list.ParsePorts(MyString(L"A\nports\n\tsignal in u;\n\tsignal out y;\nend;"));
    ASSERT_TRUE(list.AddConnectionByNames(L"y", L"u"));
    // Two declarations with the same name both become ports; parsing does not merge or refuse
    // duplicates. The count of 2 below and the two free ports depend on this.
    EXPECT_EQ(list.ParsePorts(MyString(L"B\nports\n\tpower in p;\n\tpower out p;\nend;")), 1);
    EXPECT_EQ(list.GetConnectionCount(), 0);
    ASSERT_EQ(list.GetPortCount(), 2);
    EXPECT_STREQ(list.GetPort(0)->name.Text(), L"p");
    // The ports of the text before are gone, by name too, and their
    // connection with them; of two ports of one name the first is found.
    EXPECT_EQ(list.FindPort(L"u"), nullptr);
    EXPECT_EQ(list.FindPort(L"p"), list.GetPort(0));
    EXPECT_FALSE(list.IsPortConnected(list.GetPort(0)));
    MyArray<PortDescription*> free;
    list.CollectFreePorts(free);
    EXPECT_EQ(free.GetCount(), 2);
    // A text without a ports section returns 0 and still empties the list, so a caller that gets 0
    // holds no ports of the text before.
    EXPECT_EQ(list.ParsePorts(MyString(L"")), 0);
    EXPECT_EQ(list.GetPortCount(), 0);
    EXPECT_EQ(list.FindPort(L"p"), nullptr);
}

TEST(ModelPortListParsing, TokensCountOnlyBeforeASeparator) {
    ModelPortList list;
    // ParsePortDeclaration appends to the list and does not clear it. The first call has no
    // separator after its word and so no token at all; the second has one token, which is too few
    // to make a port.
    list.ParsePortDeclaration(MyString(L"signal"));
    list.ParsePortDeclaration(MyString(L"signal;"));
    EXPECT_EQ(list.GetPortCount(), 0);
    // Blanks, tabs and semicolons all end a token, and a run of them gives no empty token in
    // between. Here "signal" and "out" count, which is enough for a port, while "y" has nothing
    // after it and is lost, so the name stays empty.
    list.ParsePortDeclaration(MyString(L"  signal\t\tout ;;y"));
    ASSERT_EQ(list.GetPortCount(), 1);
    EXPECT_EQ(list.GetPort(0)->orientation, kPortOut);
    EXPECT_STREQ(list.GetPort(0)->name.Text(), L"");
    // A later name replaces an earlier one; names keep their case.
    list.ParsePortDeclaration(MyString(L"first Second;"));
    EXPECT_STREQ(list.GetPort(1)->name.Text(), L"Second");
    EXPECT_EQ(list.FindPort(L"second"), nullptr);
    EXPECT_EQ(list.FindPort(L"first"), nullptr);
    EXPECT_EQ(list.FindPort(L"Second"), list.GetPort(1));
}

// Sets just the five members that the pairs below differ in. The name and the texts keep the
// defaults of PortDescription, so no case depends on them.
PortDescription MakePort(int kind, int orientation, int type = kPortReal, int rows = 1, int columns = 1) {
    PortDescription port;
    port.kind = kind;
    port.orientation = orientation;
    port.type = type;
    port.rows = rows;
    port.columns = columns;
    return port;
}

TEST(ModelPortList, CompatiblePortPairs) {
    struct PairCase {
        const char* what;
        PortDescription candidate;
        PortDescription reference;
        bool compatible;
    };
    // The rows together give the rule. The orientations must be opposite, a signal meets nothing
    // but a signal, and the other kinds may mix, as power with psi or unstated with delta. Type,
    // rows and columns must each be equal: [2,1] against [1,2] fails although both hold two
    // values.
    const PairCase cases[] = {
        {"signal in, signal out", MakePort(kPortSignal, kPortIn), MakePort(kPortSignal, kPortOut), true},
        {"signal in, power out", MakePort(kPortSignal, kPortIn), MakePort(kPortPower, kPortOut), false},
        {"power in, signal out", MakePort(kPortPower, kPortIn), MakePort(kPortSignal, kPortOut), false},
        {"power in, psi out", MakePort(kPortPower, kPortIn), MakePort(kPortPsi, kPortOut), true},
        {"unstated in, delta out", MakePort(kPortUnstated, kPortIn), MakePort(kPortDelta, kPortOut), true},
        {"both in", MakePort(kPortSignal, kPortIn), MakePort(kPortSignal, kPortIn), false},
        {"real and integer", MakePort(kPortSignal, kPortIn), MakePort(kPortSignal, kPortOut, kPortInteger), false},
        {"[2,1] and [1,2]", MakePort(kPortSignal, kPortIn, kPortReal, 2, 1),
         MakePort(kPortSignal, kPortOut, kPortReal, 1, 2), false},
        {"[2,3] and [2,3]", MakePort(kPortPower, kPortOut, kPortReal, 2, 3),
         MakePort(kPortPower, kPortIn, kPortReal, 2, 3), true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ModelPortList::IsCompatiblePort(&c.candidate, &c.reference), c.compatible);
        // The same answer is expected with the roles swapped, so callers may pass the two ports in
        // either order.
        EXPECT_EQ(ModelPortList::IsCompatiblePort(&c.reference, &c.candidate), c.compatible);
    }
    const PortDescription alone = MakePort(kPortSignal, kPortIn);
    // A port has the same orientation as itself, so it cannot be its own partner. This is also
    // what keeps a connection of u with u out of the list.
    EXPECT_FALSE(ModelPortList::IsCompatiblePort(&alone, &alone));
    EXPECT_FALSE(ModelPortList::IsCompatiblePort(nullptr, &alone));
}

class ModelPortConnections : public ::testing::Test {
protected:
    // Declares signal inputs u and w, signal output y, power input p and power output q. By the
    // compatibility rule y fits u or w, and q fits p alone; the tests below rely on exactly these
    // pairs. A failed assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(list.ParsePorts(MyString(L"M\nports\n\tsignal in u;\n\tsignal out y;\n\tpower in p;\n"
                                            L"\tpower out q;\n\tsignal in w;\nend;")),
                  1);
        ASSERT_EQ(list.GetPortCount(), 5);
    }
    // Gives the names in port order, whatever the order in which connections were made or removed.
    // They are copied into strings, so a result does not hang on the ports the array points to.
    std::vector<std::wstring> FreeNames() const {
        MyArray<PortDescription*> free;
        list.CollectFreePorts(free);
        std::vector<std::wstring> names;
        for (int i = 0; i < free.GetCount(); ++i) names.emplace_back(free[i]->name.Text());
        return names;
    }
    ModelPortList list;
};

TEST_F(ModelPortConnections, APortTakesPartInOneConnection) {
    EXPECT_TRUE(list.AddConnectionByNames(L"y", L"u"));
    // Reused as first or as second, on either side.
    EXPECT_FALSE(list.AddConnectionByNames(L"y", L"w"));
    EXPECT_FALSE(list.AddConnectionByNames(L"q", L"y"));
    EXPECT_FALSE(list.AddConnectionByNames(L"u", L"q"));
    EXPECT_FALSE(list.AddConnectionByNames(L"q", L"u"));
    EXPECT_FALSE(list.AddConnectionByNames(L"q", L"missing"));
    // A null port is refused like an unknown name, so a failed FindPort can be passed on without a
    // check of its own.
    EXPECT_FALSE(list.AddConnection(list.FindPort(L"q"), nullptr));
    EXPECT_EQ(list.GetConnectionCount(), 1);
    // Both ports are still available after the refusals above: an attempt that fails must not mark
    // either of its ports as taken. This call also covers adding by pointer instead of by name.
    EXPECT_TRUE(list.AddConnection(list.FindPort(L"q"), list.FindPort(L"p")));
    ASSERT_EQ(list.GetConnectionCount(), 2);
    // A connection keeps its ports in the order they were given and does not sort them by
    // orientation. The settings file stores them as first and second name, so the order matters
    // there too.
    EXPECT_EQ(list.GetConnection(0)->first, list.FindPort(L"y"));
    EXPECT_EQ(list.GetConnection(0)->second, list.FindPort(L"u"));
    EXPECT_EQ(list.GetConnection(1)->first, list.FindPort(L"q"));
    EXPECT_TRUE(list.IsPortConnected(list.FindPort(L"p")));
    EXPECT_FALSE(list.IsPortConnected(list.FindPort(L"w")));
    EXPECT_EQ(FreeNames(), std::vector<std::wstring>{L"w"});
}

// Names read from a settings file written for another version of the model,
// or edited by hand: a pair the connection dialog would not offer is
// dropped, and its ports stay free for a pair that fits.
TEST_F(ModelPortConnections, NamesOfPortsThatCannotMeetAddNothing) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"u", L"u"},  // a port with itself
        {L"y", L"y"},
        {L"u", L"w"},  // two inputs
        {L"y", L"q"},  // two outputs
        {L"y", L"p"},  // a signal with a power port
        {L"q", L"w"},
    };
    for (const auto& [first, second] : cases) {
        // Test messages are narrow text, so the wide names are turned into UTF-8 before they are
        // used as the trace.
        SCOPED_TRACE(platform::WideToUtf8(std::wstring(first) + L" " + second));
        EXPECT_FALSE(list.AddConnectionByNames(first, second));
        EXPECT_EQ(list.GetConnectionCount(), 0);
    }
    // Here kind and orientation fit in each pair, which leaves size and type to decide: y [2] with
    // u [3] differs in rows, and y with n differs in type. Neither refusal uses up y, so v, with
    // the same size and type, is accepted.
    ModelPortList sized;
    ASSERT_EQ(sized.ParsePorts(MyString(L"M\nports\n\tsignal out y [2];\n\tsignal in u [3];\n"
                                         L"\tinteger signal in n [2];\n\tsignal in v [2];\nend;")),
              1);
    EXPECT_FALSE(sized.AddConnectionByNames(L"y", L"u"));
    EXPECT_FALSE(sized.AddConnectionByNames(L"y", L"n"));
    EXPECT_TRUE(sized.AddConnectionByNames(L"y", L"v"));
    EXPECT_TRUE(list.AddConnectionByNames(L"y", L"u"));
    // The input comes first here and the output second, the other way round from y and u; both
    // orders are accepted.
    EXPECT_TRUE(list.AddConnectionByNames(L"p", L"q"));
    EXPECT_EQ(FreeNames(), std::vector<std::wstring>{L"w"});
}

TEST_F(ModelPortConnections, RemovingConnections) {
    ASSERT_TRUE(list.AddConnectionByNames(L"y", L"u"));
    ASSERT_TRUE(list.AddConnectionByNames(L"q", L"p"));
    // With two connections the valid indexes are 0 and 1. Those on either side, -1 and 2, are
    // ignored on removal and give null on reading.
    list.RemoveConnection(-1);
    list.RemoveConnection(2);
    EXPECT_EQ(list.GetConnectionCount(), 2);
    EXPECT_EQ(list.GetConnection(2), nullptr);
    EXPECT_EQ(list.GetConnection(-1), nullptr);
    list.RemoveConnection(1);
    ASSERT_EQ(list.GetConnectionCount(), 1);
    EXPECT_EQ(list.GetConnection(0)->first, list.FindPort(L"y"));
    // Removing the connection of q and p frees both its ends. They come back in port order, p
    // before q, although q was its first port.
    EXPECT_EQ(FreeNames(), (std::vector<std::wstring>{L"p", L"q", L"w"}));
    ASSERT_TRUE(list.AddConnectionByNames(L"q", L"p"));
    // Removing the first entry moves the later one down, so q and p are then found at index 0. An
    // index held from before a removal may name another connection or none.
    list.RemoveConnection(0);
    ASSERT_EQ(list.GetConnectionCount(), 1);
    EXPECT_EQ(list.GetConnection(0)->first, list.FindPort(L"q"));
    // ClearConnections leaves the ports in place and makes all five free again; Clear below drops
    // the ports as well, after which GetPort(0) gives null.
    list.ClearConnections();
    EXPECT_EQ(list.GetConnectionCount(), 0);
    EXPECT_EQ(list.GetPortCount(), 5);
    EXPECT_EQ(FreeNames(), (std::vector<std::wstring>{L"u", L"y", L"p", L"q", L"w"}));
    list.Clear();
    EXPECT_EQ(list.GetPortCount(), 0);
    EXPECT_EQ(list.GetPort(0), nullptr);
}

}  // namespace
