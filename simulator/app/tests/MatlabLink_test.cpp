// The MATLAB link over the tests' bridges: the automatic start and its
// failure box, matrices in row order both ways, requests, and one restart
// after MATLAB broke off.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "app/MatlabLink.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// Drives the link against bridge libraries in fixture folders and looks at both ends of it. Use
// points the link at a folder; once a call has loaded the bridge, Entry fetches test functions
// from that same library to read its counters or make it fail. Counters are compared with values
// read earlier in the same test, so no test relies on them starting at zero.
const std::string kFixtures = VELTRA_BRIDGE_FIXTURES;

class MatlabLink : public ::testing::Test {
protected:
    void Use(const char* variant) {
        folder = kFixtures + "/" + variant;
        SetMatlabBridgeFolder(platform::Utf8ToWide(folder).c_str());
    }
    void TearDown() override {
        SetMatlabBridgeFolder(nullptr);
        if (bridge) ::dlclose(bridge);
    }
    // The loaded 2015 bridge's test functions (kept loaded by the test).
    template <class Function>
    Function Entry(const char* name) {
        // RTLD_NOLOAD gives a handle only if the link has already loaded the library, so Entry
        // answers null before a successful start. The handle holds a reference of its own, which
        // TearDown gives back.
        if (!bridge) bridge = ::dlopen((folder + "/Orbic2015.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        return reinterpret_cast<Function>(bridge ? ::dlsym(bridge, name) : nullptr);
    }
    int Count(const char* name) {
        auto count = Entry<int (*)()>(name);
        return count ? count() : -1;
    }
    std::string folder;
    void* bridge = nullptr;
};

TEST_F(MatlabLink, WithoutABridgeEveryCallShowsTheBoxAgainAndAnswersZero) {
    Use("none");
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // Three answers for five calls: the two commands and the request each try a start and show a
    // box, while the connection queries show none.
    driver.MessageBox(IDOK).MessageBox(IDOK).MessageBox(IDOK);
    EXPECT_EQ(MatlabIsMatlabConnected(), 0);
    EXPECT_EQ(MatlabExecute(L"x = 1"), 0);
    EXPECT_EQ(MatlabExecute(L"x = 1"), 0);
    EXPECT_EQ(MatlabRequest(L"x"), nullptr);
    EXPECT_EQ(MatlabIsMatlabConnected(), 0);
    EXPECT_TRUE(driver.Finished());
    const std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].caption, L"Matlab connection");
    EXPECT_EQ(events[0].text.rfind(L"Could not start Matlab.\n\nMake sure that Matlab is installed", 0), 0u);
}

TEST_F(MatlabLink, MatricesTravelInRowOrderAndRequestsAnswerWithText) {
    Use("full");
    EXPECT_EQ(StartMatlab(), 1);
    // Read after the first start, because the counter cannot be reached until the bridge is
    // loaded.
    const int starts = Count("FakeBridgeStarts");
    EXPECT_EQ(StartMatlab(), 1);
    EXPECT_EQ(Count("FakeBridgeStarts"), starts + 1) << "the bridge is started at each call";
    EXPECT_EQ(MatlabIsMatlabConnected(), 1);

    // Two rows of three: 1 2 3, then 4 5 6. Column order would arrive as 1 4 2 5 3 6, so reading
    // the bridge directly shows that the sending side does not transpose.
    const double sent[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(MatlabSendMatrixToMatlab(L"M\u00e4", sent, 2, 3), 1);
    auto get = Entry<int (*)(const char*, double*, int, int*, int*)>("GetMatrixFromMatlab");
    ASSERT_TRUE(get);
    double raw[6] = {};
    int r = 2, c = 3;
    ASSERT_EQ(get("M\xc3\xa4", raw, 6, &r, &c), 1) << "the name reached the bridge in UTF-8";
    EXPECT_EQ(std::vector<double>(raw, raw + 6), std::vector<double>(sent, sent + 6));

    double back[6] = {};
    int rows = 2, cols = 3;
    EXPECT_EQ(MatlabGetMatrixFromMatlab(L"M\u00e4", back, &rows, &cols), 1);
    EXPECT_EQ(std::vector<double>(back, back + 6), std::vector<double>(sent, sent + 6));
    rows = 2;
    cols = 2;
    // The sizes passed in must match the matrix: 2 x 2 asked of a 2 x 3 matrix fails and sets rows
    // to 0.
    EXPECT_EQ(MatlabGetMatrixFromMatlab(L"M\u00e4", back, &rows, &cols), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(MatlabGetMatrixFromMatlab(L"M\u00e4", back, nullptr, &cols), 0);
    rows = cols = 0;
    EXPECT_EQ(MatlabGetRowsColumnsFromMatlab(L"M\u00e4", &rows, &cols), 1);
    EXPECT_EQ(rows * 10 + cols, 23);

    // The library's own operations: a scalar into one element.
    const double scalar = 7.5;
    EXPECT_TRUE(MatlabSendMatrix("s", &scalar, 1, 1));
    double nine[9] = {};
    // Element 4 of a 3 x 3 matrix in row order is row 1, column 1 (1 * 3 + 1).
    EXPECT_TRUE(MatlabGetMatrix("s", nine, 3, 3, 4, nullptr));
    EXPECT_EQ(nine[4], 7.5);
    EXPECT_EQ(MatlabExecuteCommand("y = 2"), 1);

    const double A[1] = {-1}, B[1] = {1}, C[1] = {2}, D[1] = {0};
    EXPECT_EQ(MatlabSendABCDToMatlab(L"plant", A, B, C, D, 1, 1), 1);
    // d starts at 9 so that the 0 expected below must really have been written.
    double a[1] = {}, b[1] = {}, cc[1] = {}, d[1] = {9};
    rows = cols = 1;
    EXPECT_EQ(MatlabGetABCDFromMatlab(L"plant", a, b, cc, d, &rows, &cols), 1);
    EXPECT_EQ(cc[0], 2.0);
    EXPECT_EQ(d[0], 0.0);

    EXPECT_STREQ(MatlabRequest(L"version"), L"ans = version");
    const wchar_t* failed = MatlabRequest(L"error_here");
    ASSERT_NE(failed, nullptr);
    // A failed request gives an empty text, unlike the null answered when there is no bridge.
    EXPECT_STREQ(failed, L"");
}

TEST_F(MatlabLink, MatlabBreakingOffIsAnsweredByOneRestartAndNoThirdTry) {
    Use("full");
    ASSERT_EQ(StartMatlab(), 1);
    auto breakOff = Entry<void (*)(int)>("FakeBridgeBreakOff");
    auto setStart = Entry<void (*)(int)>("FakeBridgeSetStartResult");
    ASSERT_TRUE(breakOff && setStart);
    const int starts = Count("FakeBridgeStarts"), commands = Count("FakeBridgeCommands");
    breakOff(1);
    EXPECT_EQ(MatlabExecute(L"x = 1"), 1);
    EXPECT_EQ(Count("FakeBridgeStarts"), starts + 1) << "restarted once";
    EXPECT_EQ(Count("FakeBridgeCommands"), commands + 1);
    // The repeated command is lost too, so the answer is 0, yet the link stays connected because
    // the restart itself succeeded.
    breakOff(2);
    EXPECT_EQ(MatlabExecute(L"x = 1"), 0);
    EXPECT_EQ(Count("FakeBridgeStarts"), starts + 2) << "no third try";
    EXPECT_EQ(MatlabIsMatlabConnected(), 1);

    // A restart that fails disconnects the link.
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    driver.MessageBox(IDOK);
    setStart(0);
    breakOff(1);
    EXPECT_EQ(MatlabExecute(L"x = 1"), 0);
    EXPECT_EQ(MatlabIsMatlabConnected(), 0);
    EXPECT_TRUE(driver.Finished());
}

}  // namespace
