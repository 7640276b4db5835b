// Generating a documentation picture: the date and file tokens, the filled
// script in the temporary folder, its run, and the report of a failed run to
// the host.
#include <clocale>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <locale.h>
#include <string>
#include <vector>

#include "BackgroundInternal.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathLists.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/BackgroundImages.h"
#include "support/SupportFrame.h"
#include "support/UtilityExports.h"
#include "tools/Hollin.h"
#include "xmlrpc/XRLFunctions.h"

namespace {

using support_background::Files;

// The one runner of the process: environment entries of one run stay in
// force for the next, without touching the process's own environment.
Hollin& Runner() {
    static Hollin runner;
    return runner;
}

// The seven date tokens from one reading of the clock, in the C locale.
void AddDateTokens() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const char* const formats[][2] = {{"DATE", "%x"},    {"TIME", "%H:%M:%S"}, {"WEEKDAY", "%A"}, {"DAY_NR", "%d"},
                                      {"MONTH", "%B"},   {"MONTH_NR", "%m"},   {"YEAR", "%Y"}};
    for (const auto& format : formats) {
        char text[128] = {};
        if (c) strftime_l(text, sizeof text, format[1], &local, c);
        support_background::SetToken(platform::Utf8ToWide(format[0]).c_str(), platform::Utf8ToWide(text));
    }
    if (c) freelocale(c);
}

// The text up to the last separator; empty when there is none.
std::wstring FolderPart(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

std::wstring NamePart(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// The folder of the running program.
std::wstring ProgramFolder() {
    const std::string program = platform::ProgramPath();
    if (program.empty()) return std::wstring();
    return FolderPart(platform::Utf8ToWide(program));
}

bool MakeTemporaryFolder() {
    std::wstring& name = SupportTemporaryFolderName();
    if (!name.empty() && DirectoryExists(name.c_str())) return true;
    const std::string folder = platform::CreateTemporaryFolder("qr");
    if (folder.empty()) return false;
    name = platform::Utf8ToWide(folder);
    return true;
}

void ReportToHost(const std::vector<std::wstring>& errors, const std::vector<std::wstring>& messages) {
    SupportXMLRPCCallback callback = SupportXMLRPCBlock();
    if (!callback) return;
    std::vector<wchar_t> reply(4096);
    for (const std::wstring& error : errors) {
        reply[0] = L'\0';
        callback(-1, SupportLogMethodCall(L"qorm.LogErrorMessage", error).c_str(), reply.data(), 4096);
    }
    for (const std::wstring& message : messages) {
        reply[0] = L'\0';
        callback(-1, SupportLogMethodCall(L"qorm.LogWarningMessage", message).c_str(), reply.data(), 4096);
    }
}

// Removes the temporary folder when the library terminates or is unloaded.
struct TemporaryFolderRelease {
    TemporaryFolderRelease() {
        RegisterSupportReleaseStep(SupportReleaseStep::TemporaryFolder, [] {
            std::wstring& name = SupportTemporaryFolderName();
            if (!name.empty()) platform::RemoveFolderTree(platform::WideToUtf8(name));
            name.clear();
        });
    }
} g_temporary_folder_release;

}  // namespace

std::wstring SupportLogMethodCall(const std::wstring& method, const std::wstring& message) {
    wxString text;
    // What XML cannot hold (a command's colour codes, a stray byte of its
    // output) is written as U+FFFD, so the call stays readable.
    XRLFunctions::StringToXML(text, wxString(message));
    const std::wstring escaped = text.ToStdWstring();
    std::wstring out;
    out += L"<methodCall>\n";
    out += L" <methodName>" + method + L"</methodName>\n";
    out += L" <params>\n";
    out += L"  <param>\n";
    out += L"   <value>\n";
    out += L"\t<struct>\n";
    out += L"\t <member>\n";
    out += L"\t  <name>message</name>\n";
    out += L"      <value><string>" + escaped + L"</string></value>\n";
    out += L"     </member>\n";
    out += L"\t</struct>\n";
    out += L"   </value>\n";
    out += L"  </param>\n";
    out += L" </params>\n";
    out += L"</methodCall>";
    return out;
}

const wchar_t* GenerateBackgroundImage() {
    if (!support_background::HasTokenParser()) return nullptr;
    auto& files = Files();
    AddDateTokens();
    const int number = files.counter++;
    if (!MakeTemporaryFolder()) return nullptr;
    const std::wstring folder = SupportTemporaryFolderName();
    const std::wstring picture = folder + L"/" + platform::FormatW(L"bgImage%d", number);
    const std::wstring outputScript = folder + L"/bgImageOutputScript.xml";
    const std::wstring tokenFile = folder + L"/bgImageTokens.xml";
    files.outputScript = outputScript;
    files.tokenFile = tokenFile;
    support_background::SetToken(L"OUTPUT_IMAGE_FILENAME", picture);
    support_background::SetToken(L"TOKEN_FILE", tokenFile);
    support_background::SetToken(L"INPUT_SCRIPT_FILENAME", NamePart(files.inputScript));

    MyString resolved(files.inputScript.c_str());
    ResolveFilePathInDirectoryOf(resolved, MyString(files.modelFile.c_str()));
    const std::wstring input = resolved.GetString() ? resolved.GetString() : L"";
    std::wstring inputFolder = FolderPart(input);
    if (inputFolder.empty() && !input.empty() && DirectoryExists(input.c_str())) inputFolder = input;
    support_background::SetToken(L"INPUT_SCRIPT_DIRNAME", inputFolder);
    support_background::SetToken(L"SCRIPT_FILENAME", outputScript);
    support_background::SetToken(L"SCRIPT_DIRNAME", FolderPart(outputScript));
    const std::wstring programFolder = ProgramFolder();
    support_background::SetToken(L"VELTRA_BINARYDIR", programFolder);
    support_background::TokenParser().SaveTokens(MyString(tokenFile.c_str()), false, true);

    if (!FileExists(input.c_str())) {
        // A script that is not there is looked for beside the model file, else
        // among the templates of the installation, from the next call on.
        const std::wstring modelFolder = FolderPart(files.modelFile);
        const std::wstring beside = modelFolder + L"/" + NamePart(files.inputScript);
        if (!modelFolder.empty() && FileExists(beside.c_str()))
            files.inputScript = beside;
        else
            files.inputScript = FolderPart(programFolder) + L"/Template/" + files.inputScript;
    }
    if (!support_background::TokenParser().ReplaceFromToFileEscaped(MyString(input.c_str()), MyString(outputScript.c_str()),
                                                                    TokenEscaping::Xml, nullptr))
        return nullptr;
    std::vector<std::wstring> messages, errors;
    if (!Runner().ExecuteFile(outputScript, messages, errors)) {
        ReportToHost(errors, messages);
        return nullptr;
    }
    support_background::DeleteTokenParser();
    files.picture = picture;
    return files.picture.c_str();
}
