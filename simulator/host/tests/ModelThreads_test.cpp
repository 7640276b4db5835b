// Threads meeting at the model table, the simulation lock and the log ring
// while two model threads run (also run under ThreadSanitizer).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"

namespace {

TEST(ModelThreads, LoggingLockingLookingUpAndClearingTogetherAreSafe) {
    host::HostModel first(L"first");
    host::HostModel second(L"second");
    ASSERT_TRUE(first.Valid());
    ASSERT_TRUE(second.Valid());
    const int indexes[] = {first.Index(), second.Index()};
    std::atomic<bool> stop{false};
    std::atomic<int> logged{0};
    std::vector<std::thread> threads;

    // Loggers: the engine's route and the model's own.
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200 && !stop.load(); ++i) {
                std::wstring text = L"message " + std::to_wstring(t) + L"." + std::to_wstring(i);
                if (ModelMessageCallback(indexes[t], kModelLogWarning, text.c_str())) ++logged;
                (void)GetLogMessage(i % kLogRingSlots);
            }
        });
    }
    // Lockers on both models.
    threads.emplace_back([&] {
        for (int i = 0; i < 50 && !stop.load(); ++i) {
            ModelHolder model = GetModelFromIndex(indexes[i % 2]);
            if (!model) continue;
            SimulationLock* lock = model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE);
            Model::UnlockSimulation(lock);
            SimulationLock mine;
            model->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, mine);
        }
    });
    // Look-ups and posts to the model threads while one model is cleared.
    threads.emplace_back([&] {
        for (int i = 0; i < 500 && !stop.load(); ++i) {
            for (int index : indexes) {
                ModelHolder model = GetModelFromIndex(index);
                if (!model) continue;
                GetModelIndex(model);
                model->PostThreadMessage(ModelMessageId(ModelMessage::GLSetBounds), 0, 0);
                (void)model->GetModelName();
            }
        }
    });
    threads.emplace_back([&] {
        ::Sleep(20);
        ClearModel(indexes[0]);
    });

    // The host's thread keeps answering its notify windows meanwhile.
    for (int i = 0; i < 100; ++i) {
        first.Notify().Pump();
        second.Notify().Pump();
        ::Sleep(2);
    }
    stop.store(true);
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(GetModelFromIndex(indexes[0]));
    EXPECT_TRUE(GetModelFromIndex(indexes[1]));
    EXPECT_GT(logged.load(), 0);
    second.Notify().Pump();
    EXPECT_FALSE(second.Notify().Messages().empty());
}

}  // namespace
