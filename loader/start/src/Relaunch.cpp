#include "loader/Relaunch.h"

#include <cerrno>

#include "CodeTexts.h"
#include "loader/LoaderStart.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/text.h"

namespace loader {

namespace {

constexpr wchar_t kErrorStarting[] = L"Error starting program";

constexpr CodeText kErrorTexts[] = {
    {0, L"Error starting program:\nThe operating system is out of memory or resources."},
    {2, L"Error starting program:\nThe specified file was not found."},
    {3, L"Error starting program:\nThe specified path was not found."},
    {5, L"Error starting program:\nThe operating system denied access to the specified file."},
    {8, L"Error starting program:\nThere was not enough memory to complete the operation."},
    {11, L"Error starting program:\nThe .exe file is invalid (non-Win32\u00ae .exe or error in .exe image)."},
    {26, L"Error starting program:\nA sharing violation occurred."},
    {27, L"Error starting program:\nThe file name association is incomplete or invalid."},
    {28, L"Error starting program:\nThe DDE transaction could not be completed because the request timed out."},
    {29, L"Error starting program:\nThe DDE transaction failed. "},
    {30, L"Error starting program:\nThe DDE transaction could not be completed\nbecause other DDE transactions were "
         L"being processed."},
    {31, L"Error starting program:\nThere is no application associated with the given file name extension."},
    {32, L"Error starting program:\nThe specified dynamic-link library was not found."},
};

}  // namespace

std::vector<std::string> RelaunchArguments(const std::string& program, const std::vector<std::string>& userArguments,
                                           const std::string& logPath, bool hostRunning) {
    std::vector<std::string> arguments{program, "-nosound", "-noherald", std::string("-=") + kImageName};
    arguments.insert(arguments.end(), userArguments.begin(), userArguments.end());
    if (!logPath.empty()) {
        arguments.push_back("-err");
        arguments.push_back(logPath);
    }
    if (hostRunning) arguments.push_back("-a");
    return arguments;
}

int StartProgramErrorCode(int errnoValue) {
    switch (errnoValue) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC: return 11;
    default: return -1;
    }
}

const wchar_t* StartProgramErrorText(int code) { return TextOfCode(kErrorTexts, code); }

int RelaunchWithImage(const std::vector<std::string>& userArguments) {
    const std::string folder = LoaderFolder();
    const std::string program = LoaderPath();
    if (folder.empty() || program.empty()) {
        MessageBox(nullptr, kErrorStarting, L"Error", MB_OK);
        return 0;
    }
    if (platform::StatusOfPath(folder + "/" + kImageName).kind == platform::FileStatus::kNone) {
        const std::wstring text =
            L"Error starting program: Cannot find \"" + platform::Utf8ToWide(kImageName) + L"\"";
        MessageBox(nullptr, text.c_str(), L"Error", MB_OK);
        return 0;
    }
    // The log is passed on only when its folder exists or can be made.
    std::string logPath = ErrorLogPath();
    if (!platform::CreateFolders(ErrorLogFolder())) logPath.clear();

    platform::ProcessOptions options;
    options.arguments = RelaunchArguments(program, userArguments, logPath, CountHostWindows());
    std::string error;
    platform::ReplaceProcess(options, &error);
    const int code = StartProgramErrorCode(errno);
    if (const wchar_t* text = StartProgramErrorText(code)) MessageBox(nullptr, text, L"Error", MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace loader
