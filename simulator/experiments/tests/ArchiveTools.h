// Debian's zip, unzip and Python as the other side of the archive tests.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "testing/TempDir.h"

struct ToolResult {
    int status = -1;     // the exit status, -1 when the command did not run
    std::string output;  // standard output and error output
};

// Runs a shell command line made by the test itself (never from outside input).
inline ToolResult RunTool(const std::string& command) {
    ToolResult result;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

// A shell word holding the text as it is.
inline std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a Python program (kept in a file of its own) with the arguments.
template <class... Args>
ToolResult RunPython(const std::string& program, const Args&... args) {
    testing_support::TempDir scripts;
    std::string script = scripts.write("program.py", program);
    std::string command = "/usr/bin/python3 " + ShellQuoted(script);
    for (const std::string& a : std::initializer_list<std::string>{args...}) command += " " + ShellQuoted(a);
    return RunTool(command);
}
