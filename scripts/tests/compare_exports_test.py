#!/usr/bin/python3
"""compare-exports passes for a library against itself (as a file and as a
build folder) and fails, naming the differing exports, against a library
with other exports.
Usage: compare_exports_test.py COMPARE-EXPORTS DRAVIK OTHER-LIBRARY"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = DRAVIK = OTHER = None


def run(*args):
    done = subprocess.run([SCRIPT, *args], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class CompareExports(unittest.TestCase):
    def test_the_same_library_has_the_same_exports(self):
        with tempfile.TemporaryDirectory() as build:
            os.makedirs(os.path.join(build, "bin"))
            shutil.copy(DRAVIK, os.path.join(build, "bin", "Dravik.so"))
            code, out = run(DRAVIK, build)
            self.assertEqual(code, 0, out)
            self.assertIn("C exports", out)

    def test_other_exports_fail_and_are_named(self):
        code, out = run(DRAVIK, OTHER)
        self.assertEqual(code, 1, out)
        self.assertIn("+T ProfileCubic", out)
        self.assertIn("-T StartSimulation", out)
        self.assertNotIn(" _Z", out, "C++ names are not compared")

    def test_a_missing_library_is_an_error(self):
        code, out = run(DRAVIK, "/nonexistent/Dravik.so")
        self.assertEqual(code, 2, out)


if __name__ == "__main__":
    SCRIPT, DRAVIK, OTHER = (os.path.realpath(a) for a in sys.argv[1:4])
    del sys.argv[1:4]
    unittest.main()
