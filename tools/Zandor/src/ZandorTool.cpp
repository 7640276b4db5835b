// The token-parser console tool.
//
//   Zandor -c config.xml [-s srcdir] [-d dstdir]    run a configuration
//   Zandor -t tokens.xml -i input -o output [-v]    generate one file
//   Zandor -t tokens.xml -e file [-v]               replace in one file
//
// Engine messages below level 100 go to the error log, those up to 200 to
// standard output, and more detailed ones to standard output with -v in the
// single-file modes. The exit status is 0 on success or after the help, 1
// for every failure (in a configuration run, also every file that failed).
#include <cstdio>
#include <memory>
#include <string>

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "platform/format.h"
#include "platform/text.h"
#include "support/Zandor.h"
#include "tools/ConsoleTool.h"

namespace {

const wchar_t kVersion[] = L"1.0.6";

// Set by -v in the single-file modes.
bool g_verbose = false;
// The engine's error messages so far: a configuration run in which a file
// failed goes on with the next file, and still ends as a failure.
int g_engineErrors = 0;

void ZandorPrintLine(const std::wstring& text) {
    std::string line = platform::WideToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void ZandorLogSink(int level, const wchar_t* text) {
    if (level < 100) {
        ++g_engineErrors;
        wxLogError(wxT("%s"), wxString(text));
    }
    else if (level <= 200 || g_verbose)
        ZandorPrintLine(text);
}

MyString Text(const wxString& value) {
    return MyString(value.wc_str());
}

const wxCmdLineEntryDesc kOptions[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help message", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_OPTION, "c", "cfg",
     "the token parser configuration file (other options are not used: -t, -i, -o, -e)", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "s", "srcdir", "the source directory (used with -c)", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "d", "dstdir", "the destination directory (used with -c)", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "t", "token", "the xml token file", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "i", "input", "input file that will be parsed with tokens", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "o", "output", "output file", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "e", "edit", "edit file, replace tokens in existing file", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_SWITCH, "v", "verbose", "show verbose messages on stdout", wxCMD_LINE_VAL_NONE, 0},
    wxCMD_LINE_DESC_END};

int RunConfiguration(const wxCmdLineParser& parser, const wxString& configuration) {
    if (!wxFileExists(configuration)) {
        wxLogError(wxT("token parser configuration file does not exist :%s"), configuration);
        return 1;
    }
    wxString source, destination;
    parser.Found("s", &source);
    parser.Found("d", &destination);
    auto engine = std::make_unique<Zandor>();
    engine->SetLogCallback(ZandorLogSink);
    if (!engine->ParseTokenConfiguration(Text(configuration), Text(source), Text(destination)) ||
        g_engineErrors > 0) {
        wxLogError(wxT("Error(s) occurred when parsing the configuration file :%s"), configuration);
        return 1;
    }
    return 0;
}

int RunSingleFile(const wxCmdLineParser& parser) {
    wxString tokenFile, input, output, edit;
    if (!parser.Found("t", &tokenFile)) {
        wxLogError(wxT("Error no token file specified."));
        return 1;
    }
    if (!wxFileExists(tokenFile)) {
        wxLogError(wxT("tokenfile does not exist :%s"), tokenFile);
        return 1;
    }
    const bool hasInput = parser.Found("i", &input);
    if (hasInput && !wxFileExists(input)) {
        wxLogError(wxT("inputfile does not exist :%s"), input);
        return 1;
    }
    const bool hasOutput = parser.Found("o", &output);
    const bool hasEdit = parser.Found("e", &edit);
    if (hasEdit) {
        if (hasInput || hasOutput) {
            wxLogError(wxT("Cannot specify -e/--edit in combination with -i/--input or -o/--output "));
            return 1;
        }
        if (!wxFileExists(edit)) {
            wxLogError(wxT("editfile does not exist :%s"), edit);
            return 1;
        }
    }
    if (parser.Found("v")) g_verbose = true;

    auto engine = std::make_unique<Zandor>();
    engine->SetLogCallback(ZandorLogSink);
    // A token file that cannot be read leaves the table empty; the engine
    // has said why, and the file is still processed.
    engine->LoadTokensFromFile(Text(tokenFile), true);
    double seconds = 0;
    if (hasEdit) {
        if (!engine->ReplaceInFile(Text(edit), &seconds)) {
            wxLogError(wxT("ReplaceInFile with %s failed with errors."), edit);
            return 1;
        }
        ZandorPrintLine(platform::FormatW(L"(%.3fs)parsed (replaced) file %s.", seconds, edit.wc_str()));
        return 0;
    }
    if (!hasInput || !hasOutput) {
        wxLogError(wxT("Please specify both input file and output file"));
        return 1;
    }
    if (!engine->ReplaceFromToFile(Text(input), Text(output), &seconds)) {
        wxLogError(wxT("ReplaceFromToFile with %s,%s failed with errors."), input, output);
        return 1;
    }
    ZandorPrintLine(platform::FormatW(L"(%.3fs) parsed %s --> %s", seconds, input.wc_str(), output.wc_str()));
    return 0;
}

int ZandorToolMain(int argc, char** argv) {
    const wxString logo =
        wxString::Format(wxT("\nZandor command line.\nParse a file with tokens.\nVeltra\nVersion %s\n"), kVersion);
    return tools::RunConsoleTool(argc, argv, kOptions, logo, tools::SyntaxErrorLog::Error,
                                 [](const wxCmdLineParser& parser) {
                                     wxString configuration;
                                     return parser.Found("c", &configuration) ? RunConfiguration(parser, configuration)
                                                                              : RunSingleFile(parser);
                                 });
}

} // namespace

int main(int argc, char** argv) {
    return ZandorToolMain(argc, argv);
}
