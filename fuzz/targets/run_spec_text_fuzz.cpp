// The text section of run specifications read into a simulator with a method
// of every kind.
#include <cstdint>
#include <sstream>
#include <string>

#include "EngineFuzzSupport.h"
#include "engine/RunSpecSections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::FreshSimulator fresh;
    const int simulator = fresh.index;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ReadRunSpecSection(nullptr, simulator, in);
    std::ostringstream out;
    WriteRunSpecSection(simulator, out, 100.0);
    return 0;
}
