// The start of every console tool: wxWidgets base is initialised, the
// command line parsed with the tool's options and logo, the help and syntax
// errors answered, then the tool's run called with the parser; the logs are
// flushed before the exit status is returned.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <wx/cmdline.h>
#include <wx/init.h>
#include <wx/log.h>

#include "platform/text.h"

namespace tools {

// How a command-line syntax error is reported.
enum class SyntaxErrorLog { Error, Message };

inline int RunConsoleTool(int argc, char** argv, const wxCmdLineEntryDesc* options, const wxString& logo,
                          SyntaxErrorLog syntaxError, const std::function<int(const wxCmdLineParser&)>& run) {
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk()) {
        std::fputs("Failed to initialize the wxWidgets library, aborting.", stdout);
        return 1;
    }
    // The arguments are read as UTF-8, as every narrow text of the system is:
    // the parser's own reading follows the user's locale, and under the C
    // locale a file name with letters beyond ASCII would not be found.
    std::vector<std::wstring> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(platform::Utf8ToWide(argv[i] ? argv[i] : ""));
    std::vector<wchar_t*> wideArgv;
    for (std::wstring& argument : arguments) wideArgv.push_back(argument.data());
    wideArgv.push_back(nullptr);
    wxCmdLineParser parser(options, argc, wideArgv.data());
    parser.SetLogo(logo);
    switch (parser.Parse(true)) {
    case -1:
        wxLogMessage(wxT("Help was given, terminating."));
        return 0;
    case 0:
        break;
    default:
        if (syntaxError == SyntaxErrorLog::Error)
            wxLogError(wxT("Syntax error detected, aborting."));
        else
            wxLogMessage(wxT("Syntax error detected, aborting."));
        return 1;
    }
    const int status = run(parser);
    wxLog::FlushActive();
    return status;
}

}  // namespace tools
