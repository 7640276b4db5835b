// The motion-profile generator's settings block and parameter read-back: an
// input is read as an implementation text (its block) and as a type text
// (the parameter values); the block then written reads into a fresh
// description that writes the same block again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wendrix/SignalGeneratorDescription.h"

namespace {

std::wstring Block(wendrix::CSignalGeneratorDescription& d) {
    d.ImplementationText.Empty();
    d.WriteSettingsBlock();
    return d.ImplementationText.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MyString text;
    text.AssignNarrow(bytes.c_str());
    wendrix::CSignalGeneratorDescription d;
    d.SetTypeText(text.Text());
    d.SetImplementationText(text.Text());
    d.PrepareForEditor();
    // Written, read and written again; from then on the block is stable.
    const std::wstring first = Block(d);
    wendrix::CSignalGeneratorDescription once;
    once.SetImplementationText(first.c_str());
    const std::wstring second = Block(once);
    wendrix::CSignalGeneratorDescription twice;
    twice.SetImplementationText(second.c_str());
    if (Block(twice) != second) std::abort();
    return 0;
}
