// Helpers of the XML tests: fixtures, the written form of a tree, and
// Debian's Python as an independent XML parser.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "testing/TestData.h"

extern char** environ;

namespace xml_test {

inline std::string DataFile(const std::string& name) {
    return testing_support::TestDataFile(__FILE__, name);
}

inline std::wstring Wide(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

// The tree written to a string as a save writes it (depth 0, own tags of the
// nameless root left out).
inline std::wstring Written(const XMLDocument& document) {
    MyString out;
    int lineStart = 1;
    if (document.root) document.root->WriteToStringEx(out, 0, lineStart, 1);
    return out.GetString();
}

// Exit status of a program run with an argument vector (no shell); -1 when
// it cannot be started.
inline int Run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

constexpr const char* kPython = "/usr/bin/python3";

// 0 when Python's expat parser reads the file as well-formed XML.
inline int PythonParses(const std::string& path) {
    return Run({kPython, "-c", "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])", path});
}

inline bool HavePython() { return std::filesystem::exists(kPython); }

}  // namespace xml_test
