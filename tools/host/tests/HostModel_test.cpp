// The host model's requests: each run or step the host asks for is told by
// its own end message, so an earlier request's end that comes late is not
// taken for a later one's; a run that could not start or ended on an error
// is told as failed, not as finished.

#include <gtest/gtest.h>

#include <string>

#include "host/HostModel.h"
#include "host/ModelFile.h"
#include "host/SimulationExports.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/TempDir.h"

namespace {

// x' = the dynamic block's line over 0..1, from x = x0.
std::string EndCodeModel(const std::string& line, const std::string& x0, const std::string& start,
                         const std::string& finish) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Document><Model><CompiledModel><Variables>
<IndependentStates><Variable><Name>x</Name></Variable></IndependentStates>
<IndependentRates><Variable><Name>dx</Name></Variable></IndependentRates>
<Initials><Variable><Name>x_initial</Name><Value>)" +
           x0 + R"(</Value></Variable></Initials>
</Variables><ContinuousSystem><DynamicBlock>
)" + line + R"(
</DynamicBlock></ContinuousSystem></CompiledModel></Model>
<Experiments><DefaultExperiment>Experiment 1</DefaultExperiment><Experiment><Name>Experiment 1</Name><ExpData><RunSpecs>
<SimulatorSettings><StartTime>)" +
           start + "</StartTime><FinishTime>" + finish + R"(</FinishTime></SimulatorSettings>
<IntegrationMethods><IntegrationMethod><Name>RungeKutta4</Name><StepSize>0.01</StepSize><AutoStepSize>false</AutoStepSize></IntegrationMethod>
<SelectedIntegrationMethod>0</SelectedIntegrationMethod></IntegrationMethods>
</RunSpecs></ExpData></Experiment></Experiments></Document>
)";
}

}  // namespace

// Every way a run can fail to start, or fail at its first evaluation, is
// told to the host as a failure with its reason in the log, both by the
// run's own end and by a request's; a run that finishes, and one that the
// host runs again after a failure, are told as finished.
TEST(HostModelRequests, ARunThatCannotStartIsToldAsFailed) {
    struct Case {
        const char* what;
        std::string file;
        int code;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {"a data file that is not there", EndCodeModel(R"(tab R0 "nosuch.txt" s0)", "1", "0", "1"),
         host::HostModel::kRunFailed, L"Error reading datafile: nosuch.txt"},
        {"a finish before the start", EndCodeModel("sub R0 s0 s0", "1", "2", "1"), host::HostModel::kRunFailed,
         L"Finish time should be larger than start time"},
        {"a start time that is no number", EndCodeModel("sub R0 s0 s0", "1", "nan", "1"),
         host::HostModel::kRunFailed, L"Finish time should be larger than start time"},
        {"no number at the start", EndCodeModel("sqt R0 s0", "-1", "0", "1"), host::HostModel::kRunFailed,
         L"bad argument for sqt instruction"},
        {"a division by zero at the start", EndCodeModel("div R0 s0 s0", "0", "0", "1"),
         host::HostModel::kRunFailed, L"division by zero"},
        {"a run that finishes", EndCodeModel("sub R0 s0 s0", "1", "0", "1"), 0, nullptr},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring error;
        auto loaded = host::LoadModelFile(platform::Utf8ToWide(dir.write("ends.vmx", c.file)), error);
        ASSERT_TRUE(loaded) << platform::WideToUtf8(error);
        host::HostModel& model = loaded->Host();
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt == 0 ? "the first run" : "the run asked for again");
            EXPECT_EQ(model.Run(60000), c.code);
            const UINT end = model.NextRequestMessage();
            ::StartSimulationWithHwnd(model.Index(), model.Notify().Handle(), end);
            EXPECT_EQ(model.WaitForRequestEnd(60000), c.code);
        }
        if (!c.logged) continue;
        bool found = false;
        for (const std::wstring& line : model.LogLines()) found = found || line.find(c.logged) != std::wstring::npos;
        EXPECT_TRUE(found) << platform::WideToUtf8(c.logged);
    }
}

TEST(HostModelRequests, AnEarlierRequestsLateEndIsNotTheNextRequestsEnd) {
    host::HostModel model(L"requests");
    ASSERT_TRUE(model.Valid());
    const HWND notify = model.Notify().Handle();
    const UINT first = model.NextRequestMessage();
    const UINT second = model.NextRequestMessage();
    ASSERT_NE(first, second);
    ASSERT_NE(second, host::HostModel::kRunEndMessage);
    // The first request's end and the end of a run started without a wait
    // arrive after the second request was made.
    ::PostMessageW(notify, first, 0, 0);
    ::PostMessageW(notify, host::HostModel::kRunEndMessage, 0, 0);
    EXPECT_EQ(-1, model.WaitForRequestEnd(0));
    ::PostMessageW(notify, second, 1, 0);
    EXPECT_EQ(1, model.WaitForRequestEnd(0)) << "the second request's own end, a stop";
    // A message of the same number from before the request is not its end.
    ::PostMessageW(notify, first + 2, 0, 0);
    model.Notify().Pump();
    const UINT third = model.NextRequestMessage();
    ASSERT_EQ(first + 2, third);
    EXPECT_EQ(-1, model.WaitForRequestEnd(0));
    ::PostMessageW(notify, third, 0, 0);
    EXPECT_EQ(0, model.WaitForRequestEnd(0));
}

// A host that serves scripts for a long time: the notify window keeps its
// newest messages only, while counts, positions and the ends of runs and
// requests go on being found.
TEST(HostModelRequests, TheNotifyWindowKeepsItsNewestMessagesAndFindsEndsAfterForgetting) {
    host::HostModel model(L"long");
    ASSERT_TRUE(model.Valid());
    host::NotifyWindow& window = model.Notify();
    const HWND notify = window.Handle();
    constexpr UINT kOther = WM_APP + 0x777;
    const auto post = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            ::PostMessageW(notify, kOther, i, 0);
            if (i % 1000 == 999) window.Pump();
        }
        window.Pump();
    };
    const size_t before = window.Count();
    ::PostMessageW(notify, host::HostModel::kRunEndMessage, 1, 0);
    EXPECT_EQ(1, model.WaitForRunEnd(0));
    post(2 * host::NotifyWindow::kKept);
    EXPECT_EQ(window.Count(), before + 1 + 2 * host::NotifyWindow::kKept);
    EXPECT_EQ(window.Messages().size(), host::NotifyWindow::kKept);
    // The first run's end has been forgotten; the next one is found.
    EXPECT_EQ(-1, model.WaitForRunEnd(0));
    ::PostMessageW(notify, host::HostModel::kRunEndMessage, 0, 0);
    EXPECT_EQ(0, model.WaitForRunEnd(0));
    // A request made now finds its own end, not one from before it.
    const UINT request = model.NextRequestMessage();
    post(host::NotifyWindow::kKept / 2);
    EXPECT_EQ(-1, model.WaitForRequestEnd(0));
    ::PostMessageW(notify, request, 1, 0);
    EXPECT_EQ(1, model.WaitForRequestEnd(0));
    EXPECT_EQ(window.Messages().size(), host::NotifyWindow::kKept);
}
