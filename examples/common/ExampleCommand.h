// The command line shared by the example programs:
//
//   <program> [--csv file] [--interval seconds] [method key name] [step size]
//
// --help prints the usage with the method key names of the methods that
// integrate; an unknown option or method, a method that cannot integrate, a
// step size or interval that is not a positive number, or a --csv file in a
// folder that does not exist, prints the reason and the usage and makes the
// program end with status 2.
#pragma once

#include <string>
#include <vector>

namespace examples {

struct CommandOptions {
    bool csv = true;       // takes --csv
    bool interval = false; // takes --interval
    bool method = true;    // takes a method key name and a step size
};

struct Command {
    std::string csvPath;
    bool makeCsvFolder = true; // the default path's folder is made; a given one must exist
    double interval = 0.1;
    std::string method; // empty: the program's own choice
    bool hasStep = false;
    double step = 0.0;
};

// The key names of the methods that integrate, the most accurate first.
const std::vector<std::string>& MethodKeyNames();

// The usage lines of a program.
std::string Usage(const std::string& program, const CommandOptions& options);

// Reads the arguments after the program name. Returns -1 when the program
// goes on, else the status it ends with (0 after --help, 2 after a mistake),
// having printed the usage (to stdout for --help, stderr with the reason
// otherwise). `defaultCsv` is the file name under demo/ in the build folder.
int ParseCommand(const std::string& program, const std::vector<std::string>& args, const CommandOptions& options,
                 const char* defaultCsv, Command* command);

// demo/<name> in the build folder (the folder above the program's bin folder).
std::string DefaultCsvPath(const char* name);

// Writes the CSV text to the command's path (the default path's folder made
// first) under a temporary name renamed at the end; false after printing why
// it could not.
bool WriteCsv(const Command& command, const std::string& text);

} // namespace examples
