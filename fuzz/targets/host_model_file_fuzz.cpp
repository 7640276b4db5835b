// The scripting host's model files (.vmx): any bytes either load into a
// model or are refused with a reason that names the file; a model that
// loads is cleared again. The `Model` start tag the experiment takes its
// build text from is read by itself as well.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLDocument.h"
#include "host/ModelFile.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring file = platform::Utf8ToWide(fuzz_support::WriteInputFile("model.vmx", data, size));
    std::wstring error;
    std::unique_ptr<host::LoadedModel> loaded = host::LoadModelFile(file, error);
    if (!loaded && error.rfind(file, 0) != 0) std::abort();  // a refusal names the file
    XMLDocument tag;
    LoadStartTagFromFile(file.c_str(), tag, L"Model", 1);
    return 0;
}
