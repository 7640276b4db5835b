// The process-script runner: reads an execute description (an XML file of
// records, each with a working folder, environment entries and command lines)
// and runs its commands one after another, stopping at the first that fails.
//
//   <hollin>
//     <execute>
//       <workingDirectory>folder</workingDirectory>
//       <environments>
//         <environment override="false">
//           <variable>PATH</variable><value>/opt/tool/bin</value>
//         </environment>
//       </environments>
//       <commands><command>tool -o "out file.png" input.txt</command></commands>
//     </execute>
//   </hollin>
//
// Element names are found without regard to case; the root must be "hollin".
// A record without a working folder runs in the folder of the description
// file as it was given (no folder part: the runner's current one).
//
// Commands never pass through a shell: each command line is split into an
// argument vector (blanks separate, double quotes group; see
// platform::SplitCommandLine) and the program is started directly, so ';',
// '|' or "$(...)" reach it as literal text. Standard output lines become
// messages and standard error lines errors.
//
// The runner keeps its own environment block, a copy of the process's
// environment taken when it is made, and its own current folder; environment
// entries and working folders change those and stay in force for the later
// records and runs of the same runner. Children get them; the process the
// runner lives in is never changed (no setenv, no chdir), so a runner may
// live in a multi-threaded program. A runner is used by one thread at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"

// One environment setting of a record. With override, the variable takes the
// value; without, an unset (or empty) variable takes it, PATH gets it
// appended after ':', and any other variable that is set keeps its value.
struct EnvironmentEntry {
    std::wstring variable;
    std::wstring value;
    bool override = true;
};

// One <execute> element.
struct ExecuteRecord {
    std::wstring workingFolder;
    std::vector<EnvironmentEntry> environment;
    std::vector<std::wstring> commands;
};

class Hollin {
public:
    // Receives the errors of reading a description, at once.
    using ErrorLog = std::function<void(const std::wstring& text)>;

    Hollin();
    virtual ~Hollin();
    Hollin(const Hollin&) = delete;
    Hollin& operator=(const Hollin&) = delete;

    // Reads a description file into records (emptied first). False, with the
    // reason written to the error log, when the file is missing, not XML,
    // has another root, or an environment lacks its variable or value.
    bool ReadFromXml(const std::wstring& file, std::vector<ExecuteRecord>& records);

    // Reads the whole file, then runs every record in order; the first
    // record that fails ends the run with false. Messages and errors are
    // appended in the order they arose; a file that cannot be read adds
    // "Error reading file from xml <file>" to the errors.
    bool ExecuteFile(const std::wstring& file, std::vector<std::wstring>& messages, std::vector<std::wstring>& errors);

    // Applies the record's environment entries, then runs its commands; false
    // at the first command that cannot start or ends with a non-zero code (or
    // outlives the command time-out). Before each command the record's
    // diagnostic text so far (entries and commands) is added to the messages;
    // of the earlier commands it repeats at most about kDiagnosticCommands
    // characters, the earliest left out and " ... " in their place.
    // A failing command that wrote no error line adds "Error executing
    // command: <command line>" to the errors. Of each stream of a command
    // the first platform::ProcessOptions::outputLimit bytes (64 MiB) are kept;
    // a stream cut there is named in the error log at once ("RunRecord :
    // command (<command line>) wrote more than <limit> bytes to standard
    // output; only the first <limit> were kept."), the run going on.
    bool RunRecord(const ExecuteRecord& record, std::vector<std::wstring>& messages,
                   std::vector<std::wstring>& errors);

    static constexpr size_t kDiagnosticCommands = 4096;

    // The environment block and working folder (empty: the process's own)
    // that children get.
    const platform::Environment& ChildEnvironment() const { return environment_; }
    const std::string& CurrentFolder() const { return folder_; }

    // Where read errors go; the default writes them to the platform log.
    void SetErrorLog(ErrorLog log);
    // The longest a command may run, in milliseconds, before it is ended and
    // counts as failed; -1 (the default) waits for it without limit.
    void SetCommandTimeout(int milliseconds) { commandTimeoutMs_ = milliseconds; }

private:
    void LogError(const std::wstring& text) const;
    void ApplyEnvironment(const EnvironmentEntry& entry, std::wstring& diagnostic);
    void EnterFolder(const std::wstring& folder);
    void ReportCutOutput(const std::wstring& command, size_t limit, const platform::ProcessResult& result) const;

    platform::Environment environment_;
    std::string folder_;
    ErrorLog errorLog_;
    int commandTimeoutMs_ = -1;
};
