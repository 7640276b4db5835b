#!/usr/bin/python3
"""The structure check over a small fixture tree: a clean tree passes, and
each planted fault of a table fails the check naming its file and rule.
Usage: check_structure_test.py CHECK-STRUCTURE"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None

# A deliverable whose headers a header-only target offers without its link.
SIM_CMAKE = ("veltra_shared_module(Sim SOURCES s.cpp INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include)\n"
             "add_library(sim_headers INTERFACE)\n"
             "target_include_directories(sim_headers INTERFACE $<TARGET_PROPERTY:Sim,INTERFACE_INCLUDE_DIRECTORIES>)\n")

# A tree that keeps every rule: an area of a layered library with its header
# and source, a header-only target of a library's headers, a platform source that may fold case and use the system's file
# headers, a test that may use them too, and a build whose areas each link
# alone.
CLEAN_TREE = {
    "lib/CMakeLists.txt": "veltra_layered_library(lib AREAS core)\n"
                          "veltra_tests(lib_tests LABEL lib SOURCES t.cpp)\n"
                          "target_include_directories(lib_tests PRIVATE ${CMAKE_SOURCE_DIR}/other/include)\n",
    "lib/core/include/lib/Core.h": "#pragma once\n" + "int Core();\n" * 1499,
    "lib/core/src/Core.cpp": '#include "lib/Core.h"\n// a comment may name std::towlower( freely\n'
                             'int Core() { return "tolower(x)"[0]; }\n',
    "lib/core/tests/Core_test.cpp": "#include <unistd.h>\n#include \"lib/Core.h\"\n",
    "platform/base/src/text.cpp": "#include <unistd.h>\n#include <cwctype>\n"
                                  "wchar_t Fold(wchar_t c) { return std::towlower(c); }\n",
    "foundation/base/src/MyString.cpp": "wchar_t FoldCase(wchar_t c) { return c - L'A' + L'a'; }\n",
    "sim/CMakeLists.txt": SIM_CMAKE,
}

CLEAN_BUILD = (
    "# Object build statements for OBJECT_LIBRARY target lib_core\n"
    "build lib/CMakeFiles/lib_core.dir/core/src/Core.cpp.o: CXX_COMPILER ../lib/core/src/Core.cpp\n"
    "# Link build statements for SHARED_LIBRARY target lib_core_alone\n"
)

TOWLOWER_LOOP = (
    "#include <cwctype>\n#include <string>\n"
    "bool IsTrue(std::wstring text) {\n"
    "    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));\n"
    "    return text == L\"true\";\n}\n"
)

# (what is planted, files written over the clean tree, build text or None,
#  the file and the rule the failure names)
PLANTED = [
    ("a std::towlower loop", {"lib/core/src/Fold.cpp": TOWLOWER_LOOP}, None,
     "lib/core/src/Fold.cpp:4", "case-fold"),
    ("a tolower of narrow bytes", {"lib/core/src/Ext.cpp": "char L(char c) { return (char)tolower((unsigned char)c); }\n"},
     None, "lib/core/src/Ext.cpp:1", "case-fold"),
    ("a case fold by arithmetic", {"lib/core/src/Up.cpp": "char U(char c) { return c - 'a' + 'A'; }\n"}, None,
     "lib/core/src/Up.cpp:1", "case-fold"),
    ("strcasecmp", {"lib/core/tests/Name_test.cpp": "bool Same(const char* a, const char* b) { return strcasecmp(a, b) == 0; }\n"},
     None, "lib/core/tests/Name_test.cpp:1", "case-fold"),
    ("a std::transform with ::towupper", {"lib/core/src/T.cpp": "void T(std::wstring& s) { std::transform(s.begin(), s.end(), s.begin(), ::towupper); }\n"},
     None, "lib/core/src/T.cpp:1", "case-fold"),
    ("a header of 1,511 lines", {"lib/core/include/lib/Big.h": "#pragma once\n" + "int Big();\n" * 1510}, None,
     "lib/core/include/lib/Big.h:1511", "header-length"),
    ("a POSIX file header in an area's source", {"lib/core/src/Files.cpp": "#include <cstdio>\n#include <sys/stat.h>\n"},
     None, "lib/core/src/Files.cpp:2", "posix-file-header"),
    ("unistd.h in an area's header",
     {"lib/core/include/lib/Wait.h": "#pragma once\n#include <unistd.h>\n"}, None,
     "lib/core/include/lib/Wait.h:2", "posix-file-header"),
    ("a ../../ include", {"lib/core/tests/Other_test.cpp": '#include "../../other/tests/Helper.h"\n'}, None,
     "lib/core/tests/Other_test.cpp:1", "relative-include"),
    ("a library target given another target's include folder",
     {"lib/CMakeLists.txt": CLEAN_TREE["lib/CMakeLists.txt"] +
      "target_include_directories(lib_core PRIVATE\n  $<TARGET_PROPERTY:other,INTERFACE_INCLUDE_DIRECTORIES>)\n"},
     None, "lib/CMakeLists.txt:4", "include-folder"),
    ("a library target given a folder of another layer",
     {"lib/CMakeLists.txt": CLEAN_TREE["lib/CMakeLists.txt"] +
      "target_include_directories(lib_core PUBLIC ${CMAKE_SOURCE_DIR}/other/include)\n"},
     None, "lib/CMakeLists.txt:4", "include-folder"),
    ("a header-only target given the include folders of another file's library",
     {"sim/CMakeLists.txt": SIM_CMAKE + "add_library(lib_headers INTERFACE)\n"
      "target_include_directories(lib_headers INTERFACE $<TARGET_PROPERTY:lib,INTERFACE_INCLUDE_DIRECTORIES>)\n"},
     None, "sim/CMakeLists.txt:5", "include-folder"),
    ("an interface target that links, given a library's include folders",
     {"sim/CMakeLists.txt": SIM_CMAKE + "target_link_libraries(sim_headers INTERFACE Sim)\n"},
     None, "sim/CMakeLists.txt:3", "include-folder"),
    ("a static library given the include folders of its own file's library",
     {"sim/CMakeLists.txt": SIM_CMAKE + "veltra_static_library(sim_extra SOURCES e.cpp)\n"
      "target_include_directories(sim_extra PRIVATE $<TARGET_PROPERTY:Sim,INTERFACE_INCLUDE_DIRECTORIES>)\n"},
     None, "sim/CMakeLists.txt:5", "include-folder"),
    ("a header-only target given a folder of another layer",
     {"sim/CMakeLists.txt": SIM_CMAKE +
      "target_include_directories(sim_headers INTERFACE ${CMAKE_SOURCE_DIR}/lib/core/include)\n"},
     None, "sim/CMakeLists.txt:4", "include-folder"),
    ("an area without its alone link", {},
     CLEAN_BUILD + "# Object build statements for OBJECT_LIBRARY target lib_extra\n"
     "build lib/CMakeFiles/lib_extra.dir/extra/src/Extra.cpp.o: CXX_COMPILER ../lib/extra/src/Extra.cpp\n",
     "lib/CMakeLists.txt", "alone-link"),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(root, build_text):
    args = [CHECK, "--root", root]
    if build_text is not None:
        build = os.path.join(root, "build-fixture")
        os.makedirs(build, exist_ok=True)
        with open(os.path.join(build, "build.ninja"), "w") as f:
            f.write(build_text)
        args.insert(1, build)
    done = subprocess.run(args, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class CheckStructure(unittest.TestCase):
    def test_the_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            code, out = run_check(root, CLEAN_BUILD)
            self.assertEqual(code, 0, out)
            self.assertIn("keeps its rules", out)

    def test_each_planted_fault_fails_naming_file_and_rule(self):
        for what, files, build_text, where, rule in PLANTED:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write_tree(root, CLEAN_TREE)
                write_tree(root, files)
                code, out = run_check(root, CLEAN_BUILD if build_text is None else build_text)
                self.assertEqual(code, 1, out)
                failures = [line for line in out.splitlines() if ": " + rule + ": " in line]
                self.assertEqual(len(failures), 1, out)
                self.assertTrue(failures[0].startswith(where + ": "), out)
                self.assertIn("1 violation", out)

    def test_a_pending_entry_holds_its_violation_and_says_so(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            write_tree(root, PLANTED[5][1])
            write_tree(root, {"scripts/check-structure.pending":
                              "# owned by work under way\nlib/core/include/lib/Big.h header-length\n"
                              "lib/core/include/lib/Gone.h header-length\n"})
            code, out = run_check(root, CLEAN_BUILD)
            self.assertEqual(code, 0, out)
            self.assertIn("lib/core/include/lib/Big.h: header-length: pending", out)
            self.assertIn("lib/core/include/lib/Gone.h: header-length: listed as pending but no longer fails", out)


if __name__ == "__main__":
    CHECK = os.path.realpath(sys.argv.pop(1))
    unittest.main()
