// The loader's start: the first stage relaunches the program with the
// engine's options and the host image; the second stage shows the splash
// window and the agreement, prepares the scripting configuration, reports a
// previous start that stopped early and runs the host object engine in this
// process, on this thread.
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/types.h"

namespace loader {

// The product version in folder, key and profile names.
inline constexpr wchar_t kProductVersion[] = L"4.6";
// Held by a second stage from the engine's start until it returns: a host
// runs while it exists.
inline constexpr wchar_t kHostWindowMutex[] = L"OWST2";
// The engine library, loaded by its full path from the loader's own folder,
// and its start function.
inline constexpr char kEngineLibrary[] = "zurazo.so";
inline constexpr char kEngineStartFunction[] = "dllWMain";
// The host image, which must exist beside the loader.
inline constexpr char kImageName[] = "veltra.im";
// The registry key (below HKEY_CURRENT_USER) and profile section of the
// start-up values.
inline constexpr wchar_t kStartupKeyPath[] = L"Software\\Veltra\\version 4.6\\tools\\general";
inline constexpr wchar_t kStartupSection[] = L"tools\\general";
inline constexpr wchar_t kStartupInfoValue[] = L"StartupInfo";

// The engine's start function.
using EngineStart = int (*)(HINSTANCE instance, HINSTANCE previousInstance, const char* argumentsUtf8, int show);

// Paths and arguments are the bytes the system gives (UTF-8 where they are
// text), never decoded on the way: a folder or a model file named in another
// code page is still found, and reaches the engine as it was named.

// The loader's own folder and path (of the running program).
std::string LoaderFolder();
std::string LoaderPath();

// "Veltra error.log" in its folder "Veltra 4.6" under the configuration
// folder.
std::string ErrorLogFolder();
std::string ErrorLogPath();

// The argument text: the arguments after the program, joined as
// GetCommandLineW quotes them.
std::string ArgumentText(const std::vector<std::string>& arguments);

// The whole start from the process's arguments (the program first). The
// result is the engine's, or 0 when no engine ran.
int RunLoader(HINSTANCE instance, HINSTANCE previousInstance, const std::vector<std::string>& arguments, int show);

// Whether the last RunLoader of this process failed to start: the relaunch
// could not replace the process, no engine (or no start function in it)
// lies beside the loader, or the start or the engine ended with an
// exception. A declined agreement is no failure.
bool LoaderStartFailed();
// Records that the start ended with an exception, thrown by the start-up or
// by the engine while it ran: the start has failed, and `what` (empty when
// the exception told nothing) says why.
void NoteStartException(const std::string& what);
// The text of "veltra --help"; it names veltra-host, which loads model files
// and serves scripts without the engine.
std::wstring LoaderUsage();
// What a failed start tells on standard error.
std::wstring LoaderStartFailureText();

// Whether a host runs: another second stage holds the host mutex.
bool CountHostWindows();

// Whether one of the arguments from index `from` on is the option, in any
// letter case (a whole argument, never a part of one).
bool HasArgument(const std::vector<std::string>& arguments, const char* option, size_t from);

// With "-xmlrpc" as a whole argument after the first of the user's arguments:
// makes sure one scripting protocol is switched on in the user's config.xml
// (HTTP when none is).
void PrepareXmlRpcConfiguration(const std::vector<std::string>& userArguments);

// Reports a previous failed start, loads the engine from the loader's
// folder and runs it. 0 when the engine cannot be loaded or has no start
// function; else the engine's result.
int StartEngine(HINSTANCE instance, HINSTANCE previousInstance, const std::string& argumentsUtf8, int show);

// Appends the previous start's stage to the error log when it was not 0,
// then sets StartupInfo to 1. Always 1.
int ReportPreviousStartFailure();

// Opens the start-up key for reading and writing (without creating it).
bool OpenStartupKey(HKEY* key);

// The text of a start-up stage code; null for 0.
const wchar_t* StartupStageText(DWORD code);

}  // namespace loader
