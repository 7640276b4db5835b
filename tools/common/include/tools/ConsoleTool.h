// The start of every console tool: wxWidgets base is initialised, the
// command line parsed with the tool's options and logo, the help and syntax
// errors answered, then the tool's run called with the parser; the logs are
// flushed before the exit status is returned.
#pragma once

#include <cstdio>
#include <functional>

#include <wx/cmdline.h>
#include <wx/init.h>
#include <wx/log.h>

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
    wxCmdLineParser parser(options, argc, argv);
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
