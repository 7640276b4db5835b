// Token parser configurations: sections, token files, file groups and their
// paths, run against a small source folder into a destination folder of the
// fuzzer's own. Destinations are kept inside that folder by the engine;
// sources may name any file on purpose, so inputs whose source paths could
// leave the source folder (absolute, "..", or built from tokens) and entries
// that replace files in place are not run here.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "support/Zandor.h"

namespace {

bool StaysInside(const std::wstring& path) {
    return path.find(L'%') == std::wstring::npos && path.find(L"..") == std::wstring::npos &&
           (path.empty() || (path[0] != L'/' && path[0] != L'\\'));
}

// True when every source, token file and source folder of the tree is a
// literal path below the source folder, and no entry replaces in place.
bool Harmless(const XMLSection* section) {
    const std::wstring name = section->GetNameText();
    if (section->FindAttribute(L"replace")) return false;
    MyString attribute;
    if (section->GetAttribute(L"sourcePath", attribute) && !StaysInside(attribute.GetString())) return false;
    for (int i = 0; i < section->GetEntityCount(); ++i) {
        XMLEntity* child = section->GetEntity(i);
        if (child->IsText()) {
            if ((name == L"source" || name == L"tokenFile") &&
                !StaysInside(static_cast<XMLText*>(child)->GetText()))
                return false;
        } else if (!Harmless(static_cast<XMLSection*>(child))) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string home = fuzz_support::PrivateHome();
    const std::string source = home + "/input/source", destination = home + "/destination";
    std::string path = fuzz_support::WriteInputFile("configuration.xml", data, size);
    {
        XMLDocument document;
        if (!document.LoadFile(platform::Utf8ToWide(path).c_str()) || !Harmless(document.GetRoot())) return 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(destination, ec);
    if (!std::filesystem::exists(source + "/t/a.txt")) {
        std::filesystem::create_directories(source + "/t", ec);
        fuzz_support::WriteInputFile("source/t/a.txt", reinterpret_cast<const uint8_t*>("%A% %B%\n"), 8);
        const char* tokens = "<tokens><token name=\"A\">a</token></tokens>";
        fuzz_support::WriteInputFile("source/t/tokens.xml", reinterpret_cast<const uint8_t*>(tokens),
                                     std::strlen(tokens));
    }
    Zandor zandor;
    zandor.ParseTokenConfiguration(MyString(platform::Utf8ToWide(path).c_str()),
                                   MyString(platform::Utf8ToWide(source).c_str()),
                                   MyString(platform::Utf8ToWide(destination).c_str()));
    return 0;
}
