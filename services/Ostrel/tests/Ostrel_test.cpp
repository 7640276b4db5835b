// The plot control library through its C functions alone, as an embedding
// program calls it: the manager and control tables, variables and units, the
// CSV file, bounds, and calls on handles that name nothing. The library's
// tables live as long as the process: the managers test needs the library as
// it loads; every other test starts and ends with the library's own manager
// active, and one that registers variables does so in a manager of its own.

#include "Ostrel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "testing/RunPython.h"
#include "testing/TempDir.h"

namespace {

// The embedding program's window, which the controls are children of.
struct Parent {
    Parent() { window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr); }
    ~Parent() { window.DestroyWindow(); }
    HWND Handle() const { return window.m_hWnd; }
    // The controls, in the order they were made.
    std::vector<HWND> Children() const {
        std::vector<HWND> out;
        for (HWND child = ::GetWindow(Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            out.push_back(child);
        return out;
    }
    CWnd window;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

class OstrelTest : public ::testing::Test {
protected:
    void SetUp() override { SetActivePlotManager(0); }
    void TearDown() override { SetActivePlotManager(0); }
};
class OstrelControls : public OstrelTest {};
class OstrelVariables : public OstrelTest {};
class OstrelFile : public OstrelTest {};
class OstrelMisuse : public OstrelTest {};

TEST(OstrelManagers, TheTablesFollowTheirRules) {
    double a = 1.5, b = 2.5;
    // Right after load the default manager (0) is active.
    RegisterMemoryPointer("a", &a);
    EXPECT_EQ(GetRegisteredMemoryPointer("a"), &a);
    EXPECT_EQ(AddPlotManager(), 1);
    EXPECT_EQ(GetRegisteredMemoryPointer("a"), &a) << "0 is still active";

    // An index that names no manager: every manager call fails.
    Parent parent;
    EXPECT_EQ(SetActivePlotManager(7), 7);
    EXPECT_EQ(AddOstrel(1, parent.Handle(), 0, 0, 100, 100, 0), -1);
    EXPECT_EQ(GetRegisteredMemoryPointer("a"), nullptr);
    EXPECT_EQ(GetRegisteredName(0), nullptr);
    EXPECT_EQ(SetUnit("a", "m", 2.0), 0);
    AddPoint();
    CreateNewRun();
    EXPECT_TRUE(parent.Children().empty());

    // Manager 1 deleted: its slot stays empty, the next one is 2.
    EXPECT_EQ(SetActivePlotManager(1), 1);
    RegisterMemoryPointer("b", &b);
    EXPECT_EQ(GetRegisteredMemoryPointer("b"), &b);
    DeletePlotManager(1);
    EXPECT_EQ(GetRegisteredMemoryPointer("b"), nullptr);
    EXPECT_EQ(AddOstrel(1, parent.Handle(), 0, 0, 100, 100, 0), -1);
    EXPECT_EQ(AddPlotManager(), 2);
    EXPECT_EQ(GetRegisteredMemoryPointer("b"), nullptr) << "manager calls fail until another is active";

    // The flag 0 keeps the manager.
    EXPECT_EQ(SetActivePlotManager(2), 2);
    RegisterMemoryPointer("b", &b);
    DeletePlotManager(0);
    EXPECT_EQ(GetRegisteredMemoryPointer("b"), &b);

    // The library's own manager is never deleted before the library goes.
    EXPECT_EQ(SetActivePlotManager(0), 0);
    DeletePlotManager(1);
    EXPECT_EQ(GetRegisteredMemoryPointer("a"), &a);
}

TEST_F(OstrelControls, ANewControlTakesTheHighestFreeSlotThenAppends) {
    Parent parent;
    for (int expected : {0, 1, 2}) EXPECT_EQ(AddOstrel(1, parent.Handle(), 0, 0, 200, 100, 0), expected);
    DeleteOstrel(0);
    DeleteOstrel(1);
    EXPECT_EQ(parent.Children().size(), 1u) << "a deleted control's window goes";
    EXPECT_EQ(AddOstrel(1, parent.Handle(), 0, 0, 200, 100, 0), 1);
    EXPECT_EQ(AddOstrel(1, parent.Handle(), 0, 0, 200, 100, 0), 0);
    EXPECT_EQ(AddOstrel(1, parent.Handle(), 0, 0, 200, 100, 0), 3);
    for (int i = 0; i < 4; ++i) DeleteOstrel(i);
    EXPECT_TRUE(parent.Children().empty());
}

TEST_F(OstrelControls, SetBoundsPutsTheControlAtItsParentsOriginWithTheSize) {
    Parent parent;
    const int control = AddOstrel(1, parent.Handle(), 30, 40, 130, 90, 0);
    ASSERT_GE(control, 0);
    ASSERT_EQ(parent.Children().size(), 1u);
    HWND window = parent.Children()[0];
    RECT placed{};
    ::GetWindowRect(window, &placed);
    ::MapWindowPoints(nullptr, parent.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 30);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right - placed.left, 100);
    SetBounds(control, 100, 50, 400, 250);
    ::GetWindowRect(window, &placed);
    ::MapWindowPoints(nullptr, parent.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, 300);
    EXPECT_EQ(placed.bottom - placed.top, 200);
    DeleteOstrel(control);
}

TEST_F(OstrelVariables, NamesUnitsAndTheOtherSeparator) {
    const int manager = AddPlotManager();
    ASSERT_GE(manager, 1);
    SetActivePlotManager(manager);
    double x = 1, y = 2, z = 3;
    RegisterMemoryPointer("a\\b", &x);
    RegisterMemoryPointer("a.b", &y);  // binds a\b, makes nothing new
    EXPECT_EQ(GetRegisteredMemoryPointer("a\\b"), &y);
    EXPECT_EQ(GetRegisteredMemoryPointer("a.b"), &y);
    RegisterMemoryPointer("c", &z);
    RegisterMemoryPointer(nullptr, &z);
    RegisterMemoryPointer("", &z);
    EXPECT_EQ(GetRegisteredMemoryPointer(nullptr), nullptr);
    EXPECT_EQ(GetRegisteredMemoryPointer("missing"), nullptr);

    const wchar_t* first = GetRegisteredName(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, L"a\\b");
    const wchar_t* second = GetRegisteredName(1);
    EXPECT_STREQ(second, L"c");
    EXPECT_EQ(first, second) << "one text, overwritten by the next call";
    EXPECT_EQ(GetRegisteredName(-1), nullptr);
    EXPECT_EQ(GetRegisteredName(2), nullptr) << "the number of variables";

    EXPECT_EQ(SetUnit("c", "m", 2.0), 1);
    EXPECT_EQ(SetUnit("missing", "m", 2.0), 0);
    EXPECT_EQ(SetUnit(nullptr, "m", 2.0), 0);
    EXPECT_EQ(SetUnit("c", nullptr, 2.0), 0);
    // Unbinding: a null pointer.
    RegisterMemoryPointer("c", nullptr);
    EXPECT_EQ(GetRegisteredMemoryPointer("c"), nullptr);
    DeletePlotManager(1);
}

// The CSV file of a graph control's curves.
struct Csv {
    Csv() {
        control = AddOstrel(1, parent.Handle(), 0, 0, 300, 200, 0);
        path = folder.file("data.csv");
    }
    ~Csv() { DeleteOstrel(control); }
    std::string Write() {
        EXPECT_EQ(WriteDataToFile(control, Wide(path).c_str()), 1);
        return ReadFile(path);
    }
    Parent parent;
    testing_support::TempDir folder;
    int control = -1;
    std::string path;
};

// A CSV file named into a folder of Latin-1 bytes (no UTF-8) is written under
// its own name.
TEST_F(OstrelFile, ACsvInAFolderNamedWithOtherBytesIsWrittenThere) {
    static double t = 0;
    Csv c;
    c.folder.write("bytes-\xE9t\xE9/.keep", "");
    const std::string path = c.folder.file("bytes-\xE9t\xE9/donn\xE9" "es.csv");
    RegisterMemoryPointer("t", &t);
    ASSERT_GE(CreateCurve(c.control, "t", "t", "time", "time"), 0);
    CreateNewRun();
    AddPoint();
    EXPECT_EQ(WriteDataToFile(c.control, platform::FileNameToWide(path).c_str()), 1);
    EXPECT_EQ(ReadFile(path), "t\r\n0\r\n");
}

TEST_F(OstrelFile, TheCsvHoldsTheNewestRunOfTheCurves) {
    struct Case {
        const char* name;
        std::function<void(Csv&)> setUp;
        std::string expected;
    };
    static double t = 0, u = 0, v = 0;
    const Case cases[] = {
        {"names with units, a factor, C locale numbers, CR LF",
         [](Csv& c) {
             RegisterMemoryPointer("t", &t);
             RegisterMemoryPointer("x,y", &u);
             SetUnit("x,y", "m", 2.0);
             ASSERT_GE(CreateCurve(c.control, "t", "x,y", "time", "position"), 0);
             CreateNewRun();
             for (int i = 0; i < 3; ++i) {
                 t = 0.1 * i;
                 u = 1.0 / 3.0 + i;
                 AddPoint();
             }
         },
         "t,x_y{m}\r\n0,0.666666666666667\r\n0.1,2.66666666666667\r\n0.2,4.66666666666667\r\n"},
        {"line ends and quotes in names and units",
         [](Csv& c) {
             RegisterMemoryPointer("t", &t);
             RegisterMemoryPointer("two\nlines", &u);
             SetUnit("two\nlines", "k\r\ng", 1.0);
             RegisterMemoryPointer("\"q\"", &v);
             ASSERT_GE(CreateCurve(c.control, "t", "two\nlines", "", ""), 0);
             ASSERT_GE(CreateCurve(c.control, "t", "\"q\"", "", ""), 0);
             CreateNewRun();
             t = 1;
             u = 2;
             v = 3;
             AddPoint();
         },
         "t,two_lines{k__g},_q_\r\n1,2,3\r\n"},
        {"newest runs of different lengths: an empty file",
         [](Csv& c) {
             RegisterMemoryPointer("t", &t);
             RegisterMemoryPointer("v", &v);
             ASSERT_GE(CreateCurve(c.control, "t", "v", "", ""), 0);
             CreateNewRun();
             AddPoint();
             AddPoint();
             // The transfer starts new runs: t's is empty, v's takes three
             // values; two samples more give t 2 values and v 5.
             const double three[] = {1, 2, 3};
             TransferDataArray(L"v", three, 3);
             AddPoint();
             AddPoint();
         },
         ""},
        {"newest runs all empty: an empty file",
         [](Csv& c) {
             RegisterMemoryPointer("t", &t);
             ASSERT_GE(CreateCurve(c.control, "t", "t", "", ""), 0);
             CreateNewRun();
         },
         ""},
        {"sampling before any run logs nothing",
         [](Csv& c) {
             RegisterMemoryPointer("t", &t);
             ASSERT_GE(CreateCurve(c.control, "t", "t", "", ""), 0);
             AddPoint();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A manager of its own for each case.
        const int manager = AddPlotManager();
        ASSERT_GE(manager, 1);
        SetActivePlotManager(manager);
        std::vector<std::wstring> logged;
        std::mutex mutex;
        platform::LogSink previous = platform::SetLogSink([&](platform::LogLevel, std::wstring_view text) {
            std::lock_guard<std::mutex> lock(mutex);
            logged.emplace_back(text);
        });
        {
            Csv csv;
            ASSERT_GE(csv.control, 0);
            c.setUp(csv);
            EXPECT_EQ(csv.Write(), c.expected);
            if (!c.expected.empty()) {
                // Python's CSV reader finds one line per row, each with a
                // field per column.
                size_t lines = 0;
                for (size_t at = c.expected.find("\r\n"); at != std::string::npos; at = c.expected.find("\r\n", at + 2))
                    ++lines;
                const std::string heading = c.expected.substr(0, c.expected.find("\r\n"));
                const size_t fields = std::count(heading.begin(), heading.end(), ',') + 1;
                EXPECT_EQ(RunPython("import csv,sys; rows=list(csv.reader(open(sys.argv[1],newline=''))); "
                                    "print(len(rows), sorted(set(len(r) for r in rows)))",
                                    csv.path),
                          std::to_string(lines) + " [" + std::to_string(fields) + "]\n");
            }
        }
        platform::SetLogSink(previous);
        EXPECT_TRUE(logged.empty()) << platform::WideToUtf8(logged.empty() ? L"" : logged[0]);
        DeletePlotManager(1);
    }
}

TEST_F(OstrelFile, TheTransferReplacesTheNewestRunOfTheNamedVariable) {
    const int manager = AddPlotManager();
    ASSERT_GE(manager, 1);
    SetActivePlotManager(manager);
    double t = 0;
    RegisterMemoryPointer("t", &t);
    RegisterMemoryPointer("v", nullptr);
    {
        Csv csv;
        ASSERT_GE(CreateCurve(csv.control, "v", "v", "", ""), 0);
        const double values[] = {4, 5};
        TransferDataArray(L"v", values, 2);
        EXPECT_EQ(csv.Write(), "v\r\n4\r\n5\r\n");
        TransferDataArray(L"v", values, -1);  // names no values: nothing changes
        EXPECT_EQ(csv.Write(), "v\r\n4\r\n5\r\n");
        TransferDataArray(L"v", nullptr, 0);
        EXPECT_EQ(csv.Write(), "") << "an empty newest run";
        // Runs: keep the newest n.
        ClearRunsFromNthRun(0);
        EXPECT_EQ(csv.Write(), "");
    }
    DeletePlotManager(1);
}

// A variable the caller registered stays bound to its double until its
// manager goes, whatever controls showed it and went, or rebound their axes.
TEST_F(OstrelFile, ARegisteredVariableOutlivesTheControlsThatShowedIt) {
    const int manager = AddPlotManager();
    ASSERT_GE(manager, 1);
    SetActivePlotManager(manager);
    double t = 0, y = 0, s = 0;
    RegisterMemoryPointer("t", &t);
    RegisterMemoryPointer("y", &y);
    RegisterMemoryPointer("s", &s);
    auto sample = [&](double offset) {
        CreateNewRun();
        for (int i = 0; i < 2; ++i) {
            t = i;
            s = 5 + i;
            y = offset + i;
            AddPoint();
        }
    };
    {
        Csv first;
        ASSERT_GE(CreateCurve(first.control, "t", "y", "", ""), 0);
        sample(10);
        EXPECT_EQ(first.Write(), "t,y\r\n0,10\r\n1,11\r\n");
    }
    EXPECT_EQ(GetRegisteredMemoryPointer("t"), &t) << "the deleted control's variables stay bound";
    EXPECT_EQ(GetRegisteredMemoryPointer("y"), &y);
    {
        Csv second;
        ASSERT_GE(CreateCurve(second.control, "t", "y", "", ""), 0);
        sample(20);
        EXPECT_EQ(second.Write(), "t,y\r\n0,20\r\n1,21\r\n");
        // Another x variable for the plot's curves lets go of t.
        ASSERT_GE(CreateCurve(second.control, "s", "y", "", ""), 0);
        EXPECT_EQ(GetRegisteredMemoryPointer("t"), &t);
        sample(30);
        EXPECT_EQ(second.Write(), "s,y\r\n5,30\r\n6,31\r\n");
    }
    // A name registered again takes the new double once.
    double other = 7;
    RegisterMemoryPointer("t", &other);
    EXPECT_EQ(GetRegisteredMemoryPointer("t"), &other);
    DeletePlotManager(1);
}

// A curve needs both names: one without is refused and leaves the curves
// the plot has as they were (the x variable is every curve's).
TEST_F(OstrelFile, ACurveWithoutANameIsRefused) {
    const int manager = AddPlotManager();
    ASSERT_GE(manager, 1);
    SetActivePlotManager(manager);
    double t = 0, y = 0;
    RegisterMemoryPointer("t", &t);
    RegisterMemoryPointer("y", &y);
    {
        Csv csv;
        ASSERT_GE(CreateCurve(csv.control, "t", "y", "", ""), 0);
        for (const auto& [x, y] : {std::pair<const char*, const char*>{nullptr, "y"}, {"", "y"}, {"t", nullptr}, {"t", ""}}) {
            SCOPED_TRACE(std::string(x ? x : "(null)") + " " + (y ? y : "(null)"));
            EXPECT_EQ(CreateCurve(csv.control, x, y, "", ""), -1);
        }
        CreateNewRun();
        for (int i = 0; i < 2; ++i) {
            t = i;
            y = 40 + i;
            AddPoint();
        }
        EXPECT_EQ(csv.Write(), "t,y\r\n0,40\r\n1,41\r\n");
    }
    DeletePlotManager(1);
}

// Calls on handles that name nothing do nothing and give the failure value;
// so do calls of the wrong kind and calls on a control whose manager was
// deleted under it (which deletes the control first).
TEST_F(OstrelMisuse, HandlesThatNameNothingGetTheFailureValue) {
    Parent parent;
    testing_support::TempDir folder;
    const std::wstring file = Wide(folder.file("out.csv"));
    const int manager = AddPlotManager();
    SetActivePlotManager(manager);
    const int orphan = AddOstrel(1, parent.Handle(), 0, 0, 100, 100, 0);
    ASSERT_GE(orphan, 0);
    DeletePlotManager(1);
    EXPECT_TRUE(parent.Children().empty()) << "its control went first";
    SetActivePlotManager(0);
    auto misuse = [&](int index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CreateCurve(index, "x", "y", "", ""), -1);
        EXPECT_EQ(WriteDataToFile(index, file.c_str()), 0);
        EXPECT_EQ(ReadXMLDescriptionFromFile(index, file.c_str()), 0);
        EXPECT_EQ(ReadXMLDescriptionFromString(index, L"<Scenery3D/>"), 0);
        Draw(index);
        DrawLastPoint(index);
        DrawLastNPoints(index, 5);
        DistributeCurves(index);
        ZoomIn(index);
        ZoomOut(index);
        ZoomNormal(index);
        NextCamera(index);
        SetBounds(index, 0, 0, 10, 10);
        DeleteOstrel(index);
    };
    for (int index : {-1, 99, orphan}) misuse(index);
    const int graph = AddOstrel(1, parent.Handle(), 0, 0, 100, 100, 0);
    const int stale = AddOstrel(1, parent.Handle(), 0, 0, 100, 100, 0);
    ASSERT_GE(graph, 0);
    ASSERT_GE(stale, 0);
    DeleteOstrel(stale);
    misuse(stale);
    // A graph control takes no scenery; a null file name writes nothing.
    EXPECT_EQ(ReadXMLDescriptionFromFile(graph, file.c_str()), 0);
    EXPECT_EQ(ReadXMLDescriptionFromString(graph, L"<Scenery3D/>"), 0);
    EXPECT_EQ(WriteDataToFile(graph, nullptr), 0);
    DeleteOstrel(graph);
}

}  // namespace
