// The model thread: its registered messages, the order in which it handles
// them, its end and who deletes the model.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/messages.h"
#include "platform/sync.h"

namespace {

// Each RecordingModel destructor adds one and nothing resets the count, so a test reads it first
// and compares against that value.
std::atomic<int> g_deleted{0};
// A start message with wParam 99 waits for this gate to open.
std::atomic<bool> g_gateOpen{false};

// A model whose map also records two run messages, in handling order.
class RecordingModel : public Model {
public:
    ~RecordingModel() override { ++g_deleted; }

    // Runs on the model's own thread. While wParam 99 waits for the gate, that thread handles
    // nothing else from its queue; other values are recorded at once.
    void OnStart(WPARAM wParam, LPARAM) {
        while (wParam == 99 && !g_gateOpen.load()) ::Sleep(1);
        Record(wParam);
    }
    // The added 1000 shows which handler ran: a posted 2 is recorded as 1002, while OnStart would
    // have recorded 2.
    void OnContinue(WPARAM wParam, LPARAM) { Record(wParam + 1000); }

    // Returns a copy taken under the lock, so the test can compare it while the model's thread
    // goes on appending.
    std::vector<WPARAM> Handled() {
        std::lock_guard<std::mutex> lock(mutex);
        return handled;
    }

    DECLARE_THREAD_MESSAGE_MAP()

private:
    void Record(WPARAM value) {
        std::lock_guard<std::mutex> lock(mutex);
        handled.push_back(value);
    }
    std::mutex mutex;  // guards handled
    std::vector<WPARAM> handled;
};

BEGIN_THREAD_MESSAGE_MAP(RecordingModel, Model)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::StartSimulation), &RecordingModel::OnStart)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ContinueSimulation), &RecordingModel::OnContinue)
END_THREAD_MESSAGE_MAP()

std::shared_ptr<RecordingModel> StartRecordingModel() {
    CWinThread* thread = AfxBeginThread<RecordingModel>();
    if (!thread) return nullptr;
    // The cast is valid because AfxBeginThread was asked for exactly this class. From here
    // shared_ptr ownership, not the caller, decides when the object is deleted.
    std::shared_ptr<RecordingModel> model(static_cast<RecordingModel*>(thread));
    model->KeepAliveWhileRunning(model);
    return model;
}

// Polls for about five seconds at most (500 waits of 10 ms). It accepts more than `count` entries,
// so callers check the exact contents themselves.
bool WaitForHandled(RecordingModel& model, size_t count) {
    for (int i = 0; i < 500; ++i) {
        if (model.Handled().size() >= count) return true;
        ::Sleep(10);
    }
    return false;
}

TEST(ModelMessages, TheFortyFiveNamesAreDistinctAndRegistered) {
    // A set drops duplicates, so a size equal to the number of messages proves that no two share a
    // name or an id.
    std::set<std::wstring> names;
    std::set<UINT> ids;
    for (int i = 0; i < kModelMessageCount; ++i) {
        names.insert(ModelMessageName(static_cast<ModelMessage>(i)));
        UINT id = ModelMessageId(static_cast<ModelMessage>(i));
        // RegisterWindowMessage hands out ids from 0xC000 up and returns 0 on failure, so this
        // also catches a failed registration.
        EXPECT_GE(id, 0xC000u);
        ids.insert(id);
    }
    EXPECT_EQ(names.size(), 45u);
    EXPECT_EQ(ids.size(), 45u);
    // The id belongs to the exact string, so these spellings must stay as they are: another
    // spelling would register another message.
    EXPECT_STREQ(ModelMessageName(ModelMessage::AttemptRealtimeSimulation), L"AttempRealtimeSimulation");
    EXPECT_STREQ(ModelMessageName(ModelMessage::GLLeftMouseMove), L"GLLeftMousMove");
    EXPECT_STREQ(ModelMessageName(ModelMessage::GLLeftMouseDownMove), L"GLLeftMousDownMove");
    EXPECT_EQ(ModelMessageId(ModelMessage::LogVeltraMessage), ::RegisterWindowMessageW(L"LogVeltraMessage"));
}

TEST(ModelThread, MessagesRunInPostingOrderAndUnknownOnesChangeNothing) {
    std::shared_ptr<RecordingModel> model = StartRecordingModel();
    ASSERT_TRUE(model);
    const UINT start = ModelMessageId(ModelMessage::StartSimulation);
    const UINT next = ModelMessageId(ModelMessage::ContinueSimulation);
    const UINT bounds = ModelMessageId(ModelMessage::GLSetBounds);
    const UINT notForThreads = ModelMessageId(ModelMessage::ProgressIndicator);
    ASSERT_TRUE(model->PostThreadMessage(start, 1, 0));
    // The unrecorded messages sit between recorded ones. The queue is handled in order, so once 3
    // is recorded they have all gone by without adding an entry.
    ASSERT_TRUE(model->PostThreadMessage(bounds, 7, 7));
    ASSERT_TRUE(model->PostThreadMessage(next, 2, 0));
    ASSERT_TRUE(model->PostThreadMessage(notForThreads, 0, 0));
    ASSERT_TRUE(model->PostThreadMessage(WM_APP + 17, 0, 0));
    ASSERT_TRUE(model->PostThreadMessage(start, 3, 0));
    ASSERT_TRUE(WaitForHandled(*model, 3));
    EXPECT_EQ(model->Handled(), (std::vector<WPARAM>{1, 1002, 3}));
    EXPECT_EQ(model->GetRunState(), kRunIdle);

    // The end: the thread lets the model go, the last holder deletes it.
    const int deletedBefore = g_deleted.load();
    // Copied while the thread still runs, so that the wait below has the handle whatever the
    // thread's end does to the member.
    HANDLE thread = model->m_hThread;
    ASSERT_EQ(model->KillThread(), 1);
    ASSERT_EQ(::WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    // The thread has ended, yet the test's pointer still holds the model, so no destructor has
    // run.
    EXPECT_EQ(g_deleted.load(), deletedBefore);
    EXPECT_EQ(model->Handled().size(), 3u);  // still usable
    model.reset();
    EXPECT_EQ(g_deleted.load(), deletedBefore + 1);
}

TEST(ModelThread, TheThreadDeletesTheModelWhenItEndsLast) {
    std::shared_ptr<RecordingModel> model = StartRecordingModel();
    ASSERT_TRUE(model);
    const int deletedBefore = g_deleted.load();
    // The thread waits in a handler until every holder but its own is gone.
    ASSERT_TRUE(model->PostThreadMessage(ModelMessageId(ModelMessage::StartSimulation), 99, 0));
    model->KillThread();
    model.reset();
    EXPECT_EQ(g_deleted.load(), deletedBefore);
    // Opened only after the test gave up its pointer, which leaves the thread as the last holder.
    // From here the test may look only at globals, since the model can vanish at any moment.
    g_gateOpen.store(true);
    for (int i = 0; i < 500 && g_deleted.load() == deletedBefore; ++i) ::Sleep(10);
    EXPECT_EQ(g_deleted.load(), deletedBefore + 1);
}

}  // namespace
