// Timing of a model's paced runs: a run of 1 s simulated time in real time,
// and the real-time replay of a stored 2 s run at speed 2. Prints the ratio
// of wall time to simulated time of each (about 1 and 0.5).
//
//   veltra-bench-model

#include <chrono>
#include <cstdio>

#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/SimulationExports.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main() {
    {
        host::DecayModel decay(0.5, 1.0, L"real time");
        if (!decay.ok) return 1;
        const auto start = Clock::now();
        AttemptRealtimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(),
                                          host::HostModel::kRunEndMessage);
        if (decay.host.WaitForRunEnd() != 0) return 1;
        std::printf("real-time ratio=%.3f\n", Seconds(start) / 1.0);
    }
    {
        host::DecayModel decay(0.5, 2.0, L"replay");
        if (!decay.ok || decay.host.Run() != 0) return 1;
        ReplayRealtimeChangeSpeedSelection(decay.host.Index(), 4);
        const auto start = Clock::now();
        ReplayRealTimeSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(),
                                         host::HostModel::kRunEndMessage);
        if (decay.host.WaitForRunEnd() != 0) return 1;
        std::printf("replay-speed-2 ratio=%.3f\n", Seconds(start) / 2.0);
    }
    return 0;
}
