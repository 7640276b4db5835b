// Element texts of the motion-profile mask library: the input (split at its
// first form feed into the type text and the implementation text, else both
// the whole input) is read into a document, whose texts are written and read
// into a second document. Both give the same type text and the same regions,
// and the second's texts are written without fail.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/MyString.h"
#include "lumbrel/Lumbrel.h"

namespace {

MyString Text(const std::string& bytes) {
    MyString text;
    text.AssignNarrow(bytes.c_str());
    return text;
}

bool SameRegions(const lumbrel::Lumbrel& a, const lumbrel::Lumbrel& b) {
    if (a.GetRegionCount() != b.GetRegionCount()) return false;
    MyString x, y;
    for (int i = 0; i < a.GetRegionCount(); ++i) {
        a.GetRegion(i)->GetDllFunctionName(&x);
        b.GetRegion(i)->GetDllFunctionName(&y);
        if (!MyStringEquals(x, y)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\f');
    const MyString type = Text(split == std::string::npos ? bytes : bytes.substr(0, split));
    const MyString implementation = Text(split == std::string::npos ? bytes : bytes.substr(split + 1));

    lumbrel::Lumbrel first;
    first.ReadTypeText(type);
    first.ReadImplementationText(implementation);
    MyString type1, implementation1;
    if (!first.WriteTypeText(&type1) || !first.WriteImplementationText(&implementation1)) std::abort();

    lumbrel::Lumbrel second;
    second.DeleteAllRegions();
    second.ReadTypeText(type1);
    second.ReadImplementationText(implementation1);
    MyString type2, implementation2;
    if (!second.WriteTypeText(&type2) || !second.WriteImplementationText(&implementation2)) std::abort();
    if (!MyStringEquals(type1, type2) || !SameRegions(first, second)) std::abort();
    return 0;
}
