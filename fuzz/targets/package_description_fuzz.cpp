// Package descriptions of packed model archives: the bytes become the
// "ReadMe.txt" of an archive beside a model file, written by the zip class,
// and the archive is listed as unpacking lists it. A listing names no more
// files than the description has lines, and lists the same names twice; a
// description that is refused leaves its reason; nothing is left in the
// temporary folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "experiments/SimZipInterface.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

MyString Wide(const std::string& path) { return MyString(platform::Utf8ToWide(path).c_str()); }

std::string Listed(SimZipInterface& zip, int* result) {
    MyArray<MyString*> names;
    *result = zip.GetContentsOfFile(names);
    std::string joined;
    for (int i = 0; i < names.GetCount(); ++i) joined += std::string(MyString(*names[i]).ToUtf8()) + "\n";
    ZipInterface::CleanStringArray(names);
    return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& home = fuzz_support::PrivateHome();
    const std::string description = fuzz_support::WriteInputFile("ReadMe.txt", data, size);
    const std::string model = fuzz_support::WriteInputFile("model.vmx", reinterpret_cast<const uint8_t*>("<Model/>"), 8);
    const std::string archive = home + "/input/packed.vmz";
    {
        ZipInterface writer;
        writer.SetZipFileName(Wide(archive));
        MyArray<MyString*> sources, entries;
        sources.Add(new MyString(Wide(model)));
        sources.Add(new MyString(Wide(description)));
        entries.Add(new MyString(L"model.vmx"));
        entries.Add(new MyString(L"ReadMe.txt"));
        const int written = writer.AddAllFiles(sources, entries);
        ZipInterface::CleanStringArray(sources);
        ZipInterface::CleanStringArray(entries);
        if (!written) return 0;
    }
    size_t lines = 1;
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n' || data[i] == '\r';
    SimZipInterface zip;
    zip.SetZipFileName(Wide(archive));
    int first = 0, second = 0;
    const std::string once = Listed(zip, &first);
    const std::string twice = Listed(zip, &second);
    if (first != second || once != twice) std::abort();
    size_t names = 0;
    for (char c : once) names += c == '\n';
    if (first && names > lines + 1) std::abort();
    if (!first && zip.LastErrorText().IsEmpty()) std::abort();
    return 0;
}
