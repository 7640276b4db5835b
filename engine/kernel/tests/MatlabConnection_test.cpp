// The MATLAB bridge binding over the tests' bridges: the year search with
// its remembered year and load failures, starts and releases, the failure
// texts of the transfers and a scalar read into one element.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/MatlabConnection.h"
#include "platform/text.h"

namespace {

int g_rememberedYear = 0;
int g_writes = 0;
int ReadYear() { return g_rememberedYear; }
void WriteYear(int year) {
    g_rememberedYear = year;
    ++g_writes;
}

// Bridges of a fixture folder, the remembered year given.
class Bridges {
public:
    Bridges(const char* variant, int remembered) : folder(std::string(VELTRA_BRIDGE_FIXTURES) + "/" + variant) {
        g_rememberedYear = remembered;
        g_writes = 0;
        MatlabConnection::SetVersionSetting(&ReadYear, &WriteYear);
        MatlabConnection::SetBridgeFolder(platform::Utf8ToWide(folder).c_str());
    }
    ~Bridges() {
        MatlabConnection::SetVersionSetting(nullptr, nullptr);
        MatlabConnection::SetBridgeFolder(nullptr);
        if (handle) ::dlclose(handle);
    }
    // The loaded 2015 bridge's test function.
    template <class Function>
    Function Entry(const char* name) {
        if (!handle) handle = ::dlopen((folder + "/Orbic2015.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        return reinterpret_cast<Function>(handle ? ::dlsym(handle, name) : nullptr);
    }
    int Count(const char* name) {
        auto count = Entry<int (*)()>(name);
        return count ? count() : -1;
    }
    std::string folder;
    void* handle = nullptr;
};

std::vector<std::wstring> Lines(const MyString& text) {
    std::vector<std::wstring> lines;
    std::wstring all = text.Text();
    for (size_t start = 0; start <= all.size() && !all.empty();) {
        const size_t end = all.find(L'\n', start);
        lines.push_back(all.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(MatlabConnection, TheYearSearchTriesTheRememberedYearThenTheCandidates) {
    const struct {
        const char* what;
        const char* variant;
        int remembered;
        bool started;
        int rememberedAfter;
        std::vector<std::wstring> tried;  // the load failures' file names, in order
    } cases[] = {
        {"2014 remembered, only 2015 present", "full", 2014, true, 2015, {}},
        {"both present, none remembered", "both", 0, true, 2015, {}},
        {"2014 remembered and present: not written", "both", 2014, true, 2014, {}},
        {"none present", "none", 0, false, 0, {L"Orbic2015.so", L"Orbic2014.so", L"Orbic2010.so"}},
        {"2013 remembered, none present", "none", 2013, false, 0,
         {L"Orbic2013.so", L"Orbic2015.so", L"Orbic2014.so", L"Orbic2010.so"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bridges bridges(c.variant, c.remembered);
        MatlabConnection connection;
        MyString loadErrors(L"kept");
        EXPECT_EQ(connection.Start(loadErrors), c.started);
        EXPECT_EQ(connection.IsConnected(), c.started);
        EXPECT_EQ(g_rememberedYear, c.rememberedAfter);
        if (c.tried.empty()) {
            EXPECT_STREQ(loadErrors.Text(), L"kept");
            EXPECT_EQ(g_writes, c.remembered == c.rememberedAfter ? 0 : 1);
        } else {
            const std::vector<std::wstring> lines = Lines(loadErrors);
            ASSERT_EQ(lines.size(), c.tried.size()) << loadErrors.Text();
            for (size_t i = 0; i < lines.size(); ++i)
                EXPECT_EQ(lines[i].rfind(c.tried[i] + L" failed with error 126: ", 0), 0u) << lines[i];
            EXPECT_EQ(std::wstring(connection.GetErrorText()), lines.back());
        }
    }
}

TEST(MatlabConnection, ABridgeThatCannotStartIsNotKept) {
    {
        Bridges bridges("nostart", 0);
        MatlabConnection connection;
        MyString loadErrors;
        EXPECT_FALSE(connection.Start(loadErrors));
        EXPECT_FALSE(connection.IsConnected());
        // The other years did not load; the last reason is theirs.
        EXPECT_EQ(Lines(loadErrors).size(), 2u);
    }
    {
        // Only the 2015 bridge is tried when it is remembered and the
        // others are missing: its reason is the last.
        Bridges bridges("nostart", 2015);
        MatlabConnection connection;
        MyString loadErrors;
        EXPECT_FALSE(connection.Start(loadErrors));
        EXPECT_EQ(Lines(loadErrors).size(), 2u);
    }
    Bridges bridges("full", 2015);
    MatlabConnection connection;
    MyString loadErrors;
    ASSERT_TRUE(connection.Start(loadErrors));
    auto setStart = bridges.Entry<void (*)(int)>("FakeBridgeSetStartResult");
    ASSERT_TRUE(setStart);
    // A start that answers false on a connected connection disconnects it
    // at once, whatever its count, and without stopping MATLAB.
    setStart(0);
    EXPECT_FALSE(connection.Start(loadErrors) && connection.IsConnected());
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(bridges.Count("FakeBridgeStops"), 0);
}

TEST(MatlabConnection, AStartThatAnswersFalseGivesItsText) {
    // Only the 2010 bridge, tried last; loaded by the test first, so that
    // its answer can be set before the start.
    Bridges bridges("old", 0);
    void* own = ::dlopen((bridges.folder + "/Orbic2010.so").c_str(), RTLD_NOW);
    ASSERT_TRUE(own);
    reinterpret_cast<void (*)(int)>(::dlsym(own, "FakeBridgeSetStartResult"))(0);
    MatlabConnection connection;
    MyString loadErrors;
    EXPECT_FALSE(connection.Start(loadErrors));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_STREQ(connection.GetErrorText(), L"Function \"StartMatlab()\" returned FALSE.");
    EXPECT_EQ(Lines(loadErrors).size(), 2u) << "2015 and 2014 did not load";
    EXPECT_EQ(g_rememberedYear, 0);
    // Answering again, it is found and remembered.
    reinterpret_cast<void (*)(int)>(::dlsym(own, "FakeBridgeSetStartResult"))(1);
    EXPECT_TRUE(connection.Start(loadErrors));
    EXPECT_EQ(g_rememberedYear, 2010);
    ::dlclose(own);
}

TEST(MatlabConnection, TwoStartsNeedTwoReleasesAndTheLastStopsMatlab) {
    Bridges bridges("full", 2015);
    MatlabConnection connection;
    MyString loadErrors;
    ASSERT_TRUE(connection.Start(loadErrors));
    ASSERT_TRUE(connection.Start(loadErrors));
    EXPECT_EQ(bridges.Count("FakeBridgeStarts"), 2);
    EXPECT_EQ(connection.GetReferenceCount(), 2);
    EXPECT_TRUE(connection.Release());
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(bridges.Count("FakeBridgeStops"), 0);
    // Held by the test, so the count can be read after the unload.
    void* own = ::dlopen((bridges.folder + "/Orbic2015.so").c_str(), RTLD_NOW);
    EXPECT_TRUE(connection.Release());
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(reinterpret_cast<int (*)()>(::dlsym(own, "FakeBridgeStops"))(), 1);
    EXPECT_FALSE(connection.Release());
    ::dlclose(own);
}

TEST(MatlabConnection, TransfersGiveTheBridgesResultsAndTheirTexts) {
    Bridges bridges("full", 2015);
    MatlabConnection connection;
    MyString loadErrors;
    // Not connected: nothing is bound.
    int rows = 1, cols = 1;
    EXPECT_EQ(connection.Execute("x = 1"), 0);
    EXPECT_STREQ(connection.GetErrorText(), L"MatlabConnection: Internal Error: no dll-functions found");
    EXPECT_EQ(connection.Request("x"), nullptr);
    ASSERT_TRUE(connection.Start(loadErrors));

    const double matrix[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(connection.SendMatrix("M", matrix, 2, 3), 1);
    double back[6] = {};
    rows = 2;
    cols = 3;
    EXPECT_EQ(connection.GetMatrix("M", back, 6, &rows, &cols, -1), 1);
    EXPECT_EQ(std::vector<double>(back, back + 6), std::vector<double>(matrix, matrix + 6));
    // A buffer of 2 x 2 for the 2 x 3 variable: refused with a size of 0.
    rows = cols = 2;
    EXPECT_EQ(connection.GetMatrix("M", back, 4, &rows, &cols, -1), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_STREQ(connection.GetErrorText(), L"MatlabConnection: size differs");
    // A scalar into element 4 of a 3 x 3 matrix.
    const double scalar = 42.0;
    EXPECT_EQ(connection.SendMatrix("s", &scalar, 1, 1), 1);
    double nine[9] = {};
    rows = cols = 3;
    EXPECT_EQ(connection.GetMatrix("s", nine, 9, &rows, &cols, 4), 1);
    EXPECT_EQ(nine[4], 42.0);
    EXPECT_EQ(nine[0], 0.0);
    // An element beyond the buffer is refused.
    rows = cols = 3;
    EXPECT_EQ(connection.GetMatrix("s", nine, 9, &rows, &cols, 9), 0);

    EXPECT_EQ(connection.SendMatrix("readonly", matrix, 1, 1), 0);
    EXPECT_STREQ(connection.GetErrorText(), L"variable is read-only");
    EXPECT_EQ(connection.GetRowsColumns("missing", &rows, &cols), 0);
    EXPECT_STREQ(connection.GetErrorText(), L"MatlabConnection: Undefined variable");
    EXPECT_EQ(connection.Execute("error_here(1)"), 0);
    EXPECT_STREQ(connection.GetErrorText(), L"MatlabConnection: Undefined function 'error_here'");
    EXPECT_STREQ(connection.Request("version"), "ans = version");

    const double A[4] = {0, 1, -2, -3}, B[2] = {0, 1}, C[2] = {1, 0}, D[1] = {0.5};
    EXPECT_EQ(connection.SendABCD("sys", A, B, C, D, 2, 2), 1);
    double a[4] = {}, b[2] = {}, c[2] = {}, d[1] = {};
    rows = cols = 2;
    EXPECT_EQ(connection.GetABCD("sys", a, b, c, d, &rows, &cols), 1);
    EXPECT_EQ(a[2], -2.0);
    EXPECT_EQ(d[0], 0.5);

    // MATLAB breaking off reaches the caller.
    auto breakOff = bridges.Entry<void (*)(int)>("FakeBridgeBreakOff");
    ASSERT_TRUE(breakOff);
    breakOff(1);
    EXPECT_THROW(connection.Execute("x = 1"), MatlabBrokeOff);
    EXPECT_EQ(connection.Execute("x = 1"), 1);
}

TEST(MatlabConnection, WithoutTheBridgesErrorTextTheFailuresSayWhatFailed) {
    Bridges bridges("nolasterror", 2015);
    MatlabConnection connection;
    MyString loadErrors;
    ASSERT_TRUE(connection.Start(loadErrors));
    EXPECT_EQ(connection.Execute("error_here(1)"), 0);
    EXPECT_STREQ(connection.GetErrorText(), L"MatlabConnection: Error in Matlab Execute");
    EXPECT_EQ(connection.SendMatrix("readonly", nullptr, 0, 0), 0);
    EXPECT_STREQ(connection.GetErrorText(), L"MatlabConnection: Error sending matrix to matlab");
    EXPECT_EQ(connection.Request("error"), nullptr);
    EXPECT_STREQ(connection.GetErrorText(), L"MatlabConnection: Error in MatlabRequest");
}

}  // namespace
