// Instruction text read into a block of a simulator (variables made on
// demand in its variable table), written back, and run once. Kinds that
// open files or libraries, or talk to MATLAB, by the names in the text are
// left out: running them is their job, not the reader's.
#include <cstdint>
#include <cstring>
#include <string>

#include "EngineFuzzSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "foundation/MyString.h"
#include "platform/text.h"

namespace {

bool Excluded(const std::string& line) {
    static const char* const kNames[] = {"dll",      "sfunctiondll", "sfunctiondll2", "toMatlab", "fromMatlab",
                                         "doMatlab", "tab",          "ta2",           "ta3"};
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) return false;
    size_t end = line.find_first_of(" \t\r", start);
    std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (const char* excluded : kNames)
        if (name == excluded) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string kept;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!Excluded(line)) kept += line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    fuzz_support::FreshSimulator fresh;
    SimulatorHold simulator = HoldSimulator(fresh.index);
    if (!simulator) return 0;
    // The simulator's own block, whose operands follow its variables when
    // their storage grows.
    InstructionBlock* block = simulator->GetContinuousSystem()->GetBlock(kContinuousStaticBlock);
    OperandLists none;
    block->ReadText(platform::Utf8ToWide(kept).c_str(), none);
    OperandLists lists;
    simulator->GetOperandLists(lists);
    MyString written;
    block->WriteText(written, lists);
    block->Execute();
    return 0;
}
