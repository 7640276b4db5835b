// Clearing a model from its own thread: the thread is not waited for (it
// would wait for itself), and the model goes once the thread has ended.
// The library's exit clean-up ending models that are still running.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "host/ApplicationExports.h"
#include "host/DecayModel.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/sync.h"
#include "platform/timing.h"

namespace {

std::atomic<int> g_clearedAfterMs{-1};
std::atomic<int> g_deleted{0};

// A model that clears itself when it handles "StartSimulation".
class SelfClearingModel : public Model {
public:
    ~SelfClearingModel() override { ++g_deleted; }
    void OnStart(WPARAM, LPARAM) {
        const DWORD start = ::GetTickCount();
        ClearModel(GetModelIndex());
        g_clearedAfterMs.store(static_cast<int>(::GetTickCount() - start));
    }
    DECLARE_THREAD_MESSAGE_MAP()
};

BEGIN_THREAD_MESSAGE_MAP(SelfClearingModel, Model)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::StartSimulation), &SelfClearingModel::OnStart)
END_THREAD_MESSAGE_MAP()

TEST(ModelClearing, AModelClearedOnItsOwnThreadEndsWithoutWaitingForItself) {
    CWinThread* thread = AfxBeginThread<SelfClearingModel>();
    ASSERT_NE(thread, nullptr);
    std::shared_ptr<Model> model(static_cast<Model*>(thread));
    model->KeepAliveWhileRunning(model);
    const int index = InsertModel(model);
    ASSERT_GE(index, 0);
    ASSERT_EQ(model->SetSimulatorAndPlotManager(index, -1, -1), 0);  // records the index only
    ASSERT_EQ(model->GetModelIndex(), index);
    const int deletedBefore = g_deleted.load();
    model.reset();  // the table and the thread hold it now

    ASSERT_TRUE(GetModelFromIndex(index)->PostThreadMessage(ModelMessageId(ModelMessage::StartSimulation), 0, 0));
    // The thread lets the model go last: its handle goes with it, so the end
    // is seen by the deletion.
    for (int i = 0; i < 1000 && g_deleted.load() == deletedBefore; ++i) ::Sleep(10);
    EXPECT_EQ(g_deleted.load(), deletedBefore + 1);
    EXPECT_GE(g_clearedAfterMs.load(), 0);
    EXPECT_LT(g_clearedAfterMs.load(), 5000);  // far below the 10 s wait for another thread
    EXPECT_FALSE(GetModelFromIndex(index));
}

TEST(ModelClearing, TheExitCleanUpReturnsOnlyAfterTheThreadsOfTwoRunningModelsHaveEnded) {
    host::DecayModel first(0.0004, 5000.0, L"first");
    host::DecayModel second(0.0004, 5000.0, L"second");
    ASSERT_TRUE(first.ok && second.ok);
    // Held here, so that each thread's handle outlives the clearing.
    const std::shared_ptr<Model> models[] = {GetModelFromIndex(first.host.Index()).shared(),
                                             GetModelFromIndex(second.host.Index()).shared()};
    first.host.Start();
    second.host.Start();
    ASSERT_TRUE(first.WaitForState(kRunRunning));
    ASSERT_TRUE(second.WaitForState(kRunRunning));

    LibraryExitCleanup();

    for (const std::shared_ptr<Model>& model : models) {
        EXPECT_EQ(::WaitForSingleObject(model->m_hThread, 0), WAIT_OBJECT_0) << "the thread still runs";
        EXPECT_EQ(GetModelIndex(model.get()), -1);
    }
    EXPECT_FALSE(GetModelFromIndex(first.host.Index()));
    EXPECT_FALSE(GetModelFromIndex(second.host.Index()));
    EXPECT_LT(first.Time(), 5000.0);
    EXPECT_LT(second.Time(), 5000.0);
    // Once only: a second call finds nothing to do and returns at once.
    LibraryExitCleanup();
}

}  // namespace
