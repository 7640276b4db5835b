// The cam-profile generator's settings block and parameter read-back: an
// input is read as an implementation text (its block) and as a type text
// (the parameter values); the block then written reads into a fresh
// description that writes the same block again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lobrin/SignalGeneratorDescription.h"

namespace {

std::string CamBlock(lobrin::CSignalGeneratorDescription& d) {
    d.ImplementationText.AssignWide(L"");
    d.WriteSettingsBlock();
    return d.ImplementationText.ToUtf8();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    lobrin::CSignalGeneratorDescription d;
    d.SetTypeText(bytes.c_str());
    d.SetImplementationText(bytes.c_str());
    d.PrepareForEditor();
    d.SetOutputIsTranslational(!d.OutputIsTranslational);
    // Written, read and written again; from then on the block is stable.
    const std::string first = CamBlock(d);
    lobrin::CSignalGeneratorDescription once;
    once.SetImplementationText(first.c_str());
    const std::string second = CamBlock(once);
    lobrin::CSignalGeneratorDescription twice;
    twice.SetImplementationText(second.c_str());
    if (CamBlock(twice) != second) std::abort();
    return 0;
}
