// The execute-process console tool.
//
//   Hollin -i description.xml
//
// Runs the commands of an execute description (see tools/Hollin.h). After a
// run that stopped with errors it says so, then shows the collected messages
// and errors in order. The exit status is 0 after a complete run or the help,
// 1 for every failure (no input file, a missing input file, a run that
// stopped with errors, a command-line syntax error).
#include <string>
#include <vector>

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "tools/ConsoleTool.h"
#include "tools/Hollin.h"

namespace {

const wchar_t kVersion[] = L"1.0.1";

const wxCmdLineEntryDesc kOptions[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help message", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_OPTION, "i", "input", "input file that will be processed.", wxCMD_LINE_VAL_STRING, 0},
    wxCMD_LINE_DESC_END};

// Runs the description named by -i; the exit status.
int RunDescription(const wxCmdLineParser& parser) {
    wxString input;
    if (!parser.Found("i", &input)) {
        wxLogError(wxT("No inputfile specified"));
        return 1;
    }
    if (!wxFileExists(input)) {
        wxLogError(wxT("inputfile does not exist :%s"), input);
        return 1;
    }
    Hollin runner;
    runner.SetErrorLog([](const std::wstring& text) { wxLogError(wxT("%s"), wxString(text)); });
    std::vector<std::wstring> messages, errors;
    if (runner.ExecuteFile(input.ToStdWstring(), messages, errors)) return 0;
    wxLogError(wxT("inputfile %s was executed with errors"), input);
    for (const std::wstring& text : messages)
        wxLogMessage(wxT("%s"), wxString(text));
    for (const std::wstring& text : errors)
        wxLogError(wxT("%s"), wxString(text));
    return 1;
}

int HollinToolMain(int argc, char** argv) {
    const wxString logo = wxString::Format(
        wxT("\nHollin command line.\nExecute all processes specified in file.\nVeltra\nVersion %s\n"), kVersion);
    return tools::RunConsoleTool(argc, argv, kOptions, logo, tools::SyntaxErrorLog::Message, RunDescription);
}

} // namespace

int main(int argc, char** argv) {
    return HollinToolMain(argc, argv);
}

