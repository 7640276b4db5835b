// The data-from-file mask's readers of outside input: the bytes as a data
// file (its heading and end time, read twice so that the choices are merged)
// and as the element's type and implementation texts, read and written
// again, then merged with the file's columns as the editor does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "ferrow/FerrowDescription.h"
#include "foundation/TableFile.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::WriteInputFile("input.csv", data, size);
    const MyString file(platform::Utf8ToWide(path).c_str());
    ferrow::CFerrowDescription d;
    d.ReadDataFile(file);
    if (d.columns.GetCount() > TableFile::kMaxColumns) std::abort();
    d.ReadDataFile(file);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ferrow::CFerrowDescription texts;
    texts.typeText.AssignNarrow(bytes.c_str());
    texts.implementationText.AssignNarrow(bytes.c_str());
    texts.ParseImplementationText();
    if (texts.columns.GetCount() > TableFile::kMaxColumns + 1) std::abort();
    MyString type, implementation;
    texts.WriteTypeText(type);
    texts.WriteImplementationText(implementation);
    texts.ParseImplementationText();
    // The columns read from the texts (placeholders) merged with the file's.
    texts.ReadDataFile(file);
    if (texts.columns.GetCount() > TableFile::kMaxColumns) std::abort();
    return 0;
}
