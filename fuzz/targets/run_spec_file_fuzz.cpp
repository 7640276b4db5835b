// The stand-alone run-specification file loaded into a simulator with a
// method of every kind.
#include <cstdint>

#include "EngineFuzzSupport.h"
#include "FuzzSupport.h"
#include "engine/EngineExports.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::FreshSimulator fresh;
    const int simulator = fresh.index;
    std::string path = fuzz_support::WriteInputFile("input.run", data, size);
    LoadRunSpecs(simulator, platform::Utf8ToWide(path).c_str());
    return 0;
}
