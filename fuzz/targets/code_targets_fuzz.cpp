// Target description files of the code generators, and templates: the input
// is read as a "targets.ini" (every target section's keys, lists, commands and
// tokens) and, for a target of its own, expanded as a template file with the
// tokens the targets read. No more targets than the file has lines, no list
// longer than its bytes; the expansion ends and writes its output file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        // Refused token keys would ask the user: nobody answers here.
        platform::SetMessageBoxHook([](HWND, const std::wstring&, const std::wstring&, UINT) { return IDOK; });
        // Below the process's private folder, which goes when the process ends.
        return platform::CreateTemporaryFolder("code_targets", fuzz_support::PrivateHome());
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Folder();
    if (folder.empty()) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!platform::WriteFileAtomic(folder + "/targets.ini", input)) return 0;
    CodeGenerator generator(nullptr, 0);
    generator.LoadTargetFile(MyString(platform::Utf8ToWide(folder + "/targets.ini").c_str()));
    size_t lines = 1;
    for (char c : input) lines += c == '\n';
    if (static_cast<size_t>(generator.GetTargetCount()) > lines) std::abort();
    for (int i = 0; i < generator.GetTargetCount(); ++i) {
        CCodeTarget* target = generator.GetTarget(i);
        const size_t items = target->GetTemplateFiles().GetCount() + target->GetIntegrationMethods().GetCount() +
                             target->GetPreCommands().GetCount() + target->GetPostCommands().GetCount();
        if (items > size) std::abort();
        MyString path;
        target->GetIconFilePath(path);
        // The target's tokens become the generator's, as a run copies them.
        generator.SelectTarget(i);
        generator.AddTargetKeywords();
    }

    auto* own = new CCodeTarget(&generator, MyString(L"fuzz"));
    own->ParseLine(MyString(platform::Utf8ToWide("templateDirectory = " + folder).c_str()));
    own->ParseLine(MyString(platform::Utf8ToWide("targetDirectory = " + folder + "/out").c_str()));
    own->ParseLine(MyString(L"templateFiles = targets.ini"));
    generator.AddTarget(own);
    generator.SelectTarget(generator.GetTargetCount() - 1);
    if (own->GenerateFiles() != 1) std::abort();
    std::string bytes;
    if (!platform::ReadWholeFile(folder + "/out/targets.ini", &bytes)) std::abort();
    return 0;
}
