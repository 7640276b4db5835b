// The simulator's warp setting: switching native code on and compiling the
// blocks of every system.

#include <cfenv>

#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/Simulator.h"

void Simulator::SetWarpCode(int flag) {
    std::feclearexcept(FE_ALL_EXCEPT);
    warp = flag;
    if (!flag) return;
    // A block whose memory cannot be locked switches warp mode off again
    // (through this operation with 0); the remaining systems are still
    // compiled, as asked.
    if (continuousSystem) continuousSystem->CompileWarpCode();
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        if (discreteSystems[i]) discreteSystems[i]->CompileWarpCode();
    }
}

bool Simulator::InitializeWarp(bool keepCurrent) {
    std::feclearexcept(FE_ALL_EXCEPT);
    if (continuousSystem && !continuousSystem->CompileWarpCode(keepCurrent)) return false;
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        if (discreteSystems[i] && !discreteSystems[i]->CompileWarpCode(keepCurrent)) return false;
    }
    return true;
}
