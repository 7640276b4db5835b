// Debian's Python as a second opinion in the tests: a program given on
// the command line, run over one file.
#pragma once

#include <cstdio>
#include <string>

// The output of `python3 -c program path` (its error output included).
inline std::string RunPython(const std::string& program, const std::string& path) {
    const std::string command = "/usr/bin/python3 -c \"" + program + "\" '" + path + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}
