// The product information file of the update check: an input is read as the
// document in the encoding it names (as ProductInfo::Load decodes the bytes
// it fetched), the product looked up under its own name and in another
// letter case, and both comparisons made; a comparison's result is one of
// the documented codes, and a chosen release carries a version.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/XMLDocument.h"
#include "shared_gui/ProductInfo.h"

namespace {

bool Documented(int result) {
    return (result >= -2 && result <= 1) || result == -10 || result == -11 || result == -12 || result == -13 ||
           result == -15 || result == -16;
}

void Compare(ProductInfo& info) {
    ProductRelease version, revision;
    const int versionResult = info.CompareVersion(&version);
    const int revisionResult = info.CompareRevision(&revision);
    if (!Documented(versionResult) || !Documented(revisionResult)) std::abort();
    if (versionResult >= -1 && versionResult <= 1 && version.version.empty()) std::abort();
    if (revisionResult >= -1 && revisionResult <= 1 && revision.version.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = XmlFileText(std::string(reinterpret_cast<const char*>(data), size));
    ProductInfo info;
    info.LoadText(text);
    for (const wchar_t* current : {L"4.6.3", L"0", L"4.6.3.9.9", L"x"}) {
        if (info.FindProduct(L"Veltra", current)) Compare(info);
        if (info.FindProduct(L"vELTRA", current)) Compare(info);
    }
    Compare(info);
    return 0;
}
