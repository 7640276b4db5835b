// The model table and the exports that fill and empty it, as the host
// drives them.

#include "host/ModelTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/ChildProcess.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "model/Model.h"
#include "platform/messages.h"
#include "platform/sync.h"

namespace {

// The expected positions are literal numbers, so the test relies on an empty table at the start.
// It makes a gap at 1 and then compares the two ways of creating a model: the bare one appends,
// the one given a simulator fills the gap.
TEST(ModelTable, ClearedPositionsAreRefilledOnlyByModelsMadeWithASimulator) {
    // Models left by other tests in the same process would shift positions 0 to 3, so the test is
    // skipped then instead of failing.
    if (GetModelTableCount() != 0) GTEST_SKIP() << "needs a process of its own (ctest runs it so)";
    host::HostSimulator simulator;
    ASSERT_TRUE(simulator.Valid());
    EXPECT_EQ(CreateModel(L"a"), 0);
    EXPECT_EQ(CreateModel(L"b"), 1);
    EXPECT_EQ(CreateModel(L"c"), 2);
    ClearModel(1);
    EXPECT_FALSE(GetModelFromIndex(1));
    // Position 1 is free here, yet the bare model goes to 3. The next call takes 1, which is why
    // the count stays at 4 after five creations.
    EXPECT_EQ(CreateModel(L"d"), 3);
    EXPECT_EQ(CreateModelWithSimulator(L"e", simulator.Index()), 1);
    EXPECT_EQ(GetModelTableCount(), 4);
    EXPECT_EQ(GetModelIndexOfSimulator(simulator.Index()), 1);
    ModelHolder e = GetModelFromIndex(1);
    ASSERT_TRUE(e);
    // The position is checked three ways, from the simulator's index, from the holder and from the
    // model's own record. A refilled position must agree in all of them.
    EXPECT_EQ(GetModelIndex(e), 1);
    EXPECT_EQ(e->GetModelIndex(), 1);
    EXPECT_EQ(e->GetModelName().CompareWide(L"e"), 0);
    // The models go before the simulator, which is declared first and so is destroyed last, after
    // the holder e.
    for (int i = 0; i < 4; ++i) ClearModel(i);
}

// Each export is called with each bad index while one live model stands by, so a call that strayed
// to another model would show up in the checks at the end.
TEST(ModelTable, EveryExportAnswersItsFailureValueForAnIndexThatNamesNoModel) {
    host::HostModel kept(L"kept");
    ASSERT_TRUE(kept.Valid());
    // Made only to be cleared: its position was valid once and now holds no model, a different
    // case from an index outside the table.
    int cleared = CreateModel(L"cleared");
    ASSERT_GE(cleared, 0);
    ClearModel(cleared);
    ModelHolder model = GetModelFromIndex(kept.Index());
    ASSERT_TRUE(model);
    // Read before the loop, because one of the exports is called with a null window and would
    // otherwise overwrite the value to compare with.
    const HWND window = model->GetNotifyWindow();

    // Below the table, just past its end, and an emptied position. The count is taken after both
    // models were made, so it names neither of them.
    const int badIndexes[] = {-1, GetModelTableCount(), cleared};
    struct Export {
        const char* name;
        // Wrapping the exports in one signature lets a single loop run them all. For the void ones
        // the wrapper returns 0 itself, so what they really prove lies in the look-up after the
        // call and in the live model's state.
        std::function<int(int)> call;  // its result, or 0 for void exports
        int failure;
    };
    const Export exports[] = {
        {"SetSimulatorAndPlotManager", [&](int i) { return SetSimulatorAndPlotManager(i, kept.Simulator().Index(), -1); }, -1},
        {"SetModelName", [](int i) { SetModelName(i, L"renamed"); return 0; }, 0},
        {"SetModelNofityWindowHandle", [](int i) { SetModelNofityWindowHandle(i, nullptr); return 0; }, 0},
        {"ChangedSubmodelName", [](int i) { ChangedSubmodelName(i, L"old", L"new"); return 0; }, 0},
        {"ClearModel", [](int i) { ClearModel(i); return 0; }, 0},
    };
    for (const Export& e : exports) {
        for (int index : badIndexes) {
            SCOPED_TRACE(std::string(e.name) + " " + std::to_string(index));
            EXPECT_EQ(e.call(index), e.failure);
            // The call must not have put a model at the bad index either.
            EXPECT_FALSE(GetModelFromIndex(index));
        }
    }
    // The live model saw none of it.
    EXPECT_EQ(model->GetModelName().CompareWide(L"kept"), 0);
    EXPECT_EQ(model->GetNotifyWindow(), window);
    EXPECT_EQ(model->GetModelIndex(), kept.Index());
}

// Creation reports -1 when the simulator index names no simulator, but the model stays in the
// table and remembers that index. The position has to be looked up and cleared separately, since
// the return value doesn't give it.
TEST(ModelTable, AModelThatCannotBeAttachedStaysInItsPosition) {
    int index = CreateModelWithSimulator(L"orphan", 12345);
    EXPECT_EQ(index, -1);
    int position = GetModelIndexOfSimulator(12345);
    ASSERT_GE(position, 0);
    ModelHolder orphan = GetModelFromIndex(position);
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->GetModelName().CompareWide(L"orphan"), 0);
    EXPECT_EQ(orphan->GetModelIndex(), position);
    ClearModel(position);
    EXPECT_EQ(GetModelIndexOfSimulator(12345), -1);
}

// The holder keeps the model object alive after it has left the table, so its thread handle and
// plot manager index can still be read.
TEST(ModelTable, ClearModelReturnsOnceTheThreadHasEnded) {
    host::HostModel host(L"ending");
    ASSERT_TRUE(host.Valid());
    const int index = host.Index();
    ModelHolder model = GetModelFromIndex(index);
    ASSERT_TRUE(model);
    const int plotManager = model->GetPlotManagerIndex();
    // A manager must exist beforehand, or the -1 expected after the clearing would show nothing.
    EXPECT_GE(plotManager, 0);
    host.ClearModel();
    // With a time-out of 0 the wait only tests the handle. It succeeds only if the thread had
    // already ended when the clearing returned; a longer time-out would also accept a thread that
    // ends late.
    EXPECT_EQ(::WaitForSingleObject(model->m_hThread, 0), WAIT_OBJECT_0);
    EXPECT_FALSE(GetModelFromIndex(index));
    EXPECT_EQ(model->GetPlotManagerIndex(), -1);  // cleared with the model
    ClearModel(index);                            // a second time: nothing
    // The host now clears the simulator (HostModel's destructor) at once.
}

// Two models are live, and only one has a failing equation. The error must reach that model's
// window and log, and leave the other window empty.
TEST(ModelTable, AnEngineErrorReachesItsOwnModelsNotifyWindow) {
    host::HostModel failing(L"failing");
    host::HostModel quiet(L"quiet");
    ASSERT_TRUE(failing.Valid());
    ASSERT_TRUE(quiet.Valid());
    host::HostSimulator& simulator = failing.Simulator();
    ASSERT_TRUE(simulator.Allocate(1));
    ASSERT_GE(simulator.UseMethod("Euler", 0.1), 0);
    host::ModelBuilder builder(simulator);
    // The rate is 1.0 / 0.0, so evaluating it gives the division by zero that the test looks for.
    builder.Dynamic(L"div", builder.Rate(0), builder.Constant(1.0), builder.Constant(0.0));
    // The run is started only if initializing succeeds. The message is expected in both cases, so
    // the test doesn't depend on which of the two steps reports it.
    if (simulator.Initialize(0.0, 1.0)) simulator.RunToEnd([] {});

    ASSERT_TRUE(failing.Notify().WaitForMessages(1, 5000));
    bool reported = false;
    for (const auto& m : failing.Notify().Messages()) {
        // The window may receive other messages too; only log messages carry the packing checked
        // below.
        if (m.message != GetVeltraLogMessageId()) continue;
        // The low 16 bits of lParam hold the model index and the bits above them the kind of
        // message.
        EXPECT_EQ(m.lParam & 0xFFFF, failing.Index());
        if ((m.lParam >> 16) == kModelLogError && m.text.find(L"division by zero") != std::wstring::npos)
            reported = true;
    }
    EXPECT_TRUE(reported);
    // Pumping first matters: a message still waiting in the queue would not be in the list, and
    // the list would look empty.
    quiet.Notify().Pump();
    EXPECT_TRUE(quiet.Notify().Messages().empty());
    ModelHolder model = GetModelFromIndex(failing.Index());
    ASSERT_TRUE(model);
    EXPECT_GE(model->GetLog().GetErrorCount(), 1);
}

TEST(ModelTable, MessagesForNoModelAreDroppedUnlessTheSwitchIsSet) {
    EXPECT_EQ(ModelMessageCallback(-1, kModelLogError, L"unbound"), 0);
    // Five past the count lies outside the table, so no model can take the message; -1 above is
    // the index of an unbound caller.
    EXPECT_EQ(ModelMessageCallback(GetModelTableCount() + 5, kModelLogError, L"nobody"), 0);
}

TEST(HostCallbacks, MessageIdsAreThoseEveryOtherProcessGets) {
    const UINT id = GetVeltraLogMessageId();
    EXPECT_EQ(id, GetVeltraLogMessageId());
    EXPECT_NE(id, GetNotifyParametersChangedMessageId());
    EXPECT_NE(id, GetProgressIndicatorMessageId());
    // The child registers the two names in its own process and prints one id per line, in the
    // order of the arguments. Equal ids show that they depend on the name and not on the process.
    child_test::Child child({child_test::SyncChildPath(), "register", "LogVeltraMessage", "NotifyParametersChanged"});
    EXPECT_EQ(child.ReadLine(), std::to_string(id));
    EXPECT_EQ(child.ReadLine(), std::to_string(GetNotifyParametersChangedMessageId()));
    EXPECT_EQ(child.Wait(), 0);
}

// Used only for its address; the test never calls it.
int HostCall(int, const wchar_t*, wchar_t*, int) { return 1; }

TEST(HostCallbacks, CallbacksAreStoredAsGiven) {
    int block = 0;
    EXPECT_EQ(SetLogBlock(&block), &block);
    EXPECT_EQ(SetXMLRPCBlock(reinterpret_cast<void*>(&HostCall)), reinterpret_cast<void*>(&HostCall));
    EXPECT_EQ(SetXMLRPCBlock(nullptr), nullptr);
}

TEST(HostCallbacks, AMessageBoxForAGoneWindowHasNoOwner) {
    // Starts as neither null nor a real window, so both expectations below can hold only if the
    // hook ran and stored what it was given.
    HWND owner = reinterpret_cast<HWND>(1);
    // The hook captures a local by reference, so the previous one has to be put back before the
    // test returns.
    auto previous = platform::SetMessageBoxHook([&](HWND o, const std::wstring&, const std::wstring&, UINT) {
        owner = o;
        return IDOK;
    });
    // Declared outside the block so that the handle value outlives the window it named.
    HWND gone;
    {
        host::NotifyWindow window;
        gone = window.Handle();
        EXPECT_EQ(MyMessageBox(gone, L"text", L"caption", MB_OK), IDOK);
        EXPECT_EQ(owner, gone);
    }
    // The same handle now names a destroyed window. Windows refuses a message box with an invalid
    // owner, so null has to be passed in its place.
    EXPECT_EQ(MyMessageBox(gone, L"text", L"caption", MB_OK), IDOK);
    EXPECT_EQ(owner, nullptr);
    platform::SetMessageBoxHook(previous);
}

}  // namespace
