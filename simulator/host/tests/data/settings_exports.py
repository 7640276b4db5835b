"""The library's settings exports driven through ctypes as a host drives them.

usage: settings_exports.py <path of Dravik.so>

Values written by one export are read back by another export of the same
process and by a second process that loads the library on its own; a null
value deletes an entry and a null entry a whole section. The description
block that AboutToSaveXML gives for a model below the second configured
library folder is read with Python's XML parser.
"""
import ctypes
import datetime
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from host_environment import bind as bind_exports, private_folders

SECTION = "tools\\graph editor"
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def bind(library):
    wide = ctypes.c_wchar_p
    signatures = {
        "GetRegistryInt": (ctypes.c_int, [wide, wide, ctypes.c_int]),
        "GetRegistryString": (wide, [wide, wide, wide]),
        "SetRegistryInt": (ctypes.c_int, [wide, wide, ctypes.c_int]),
        "SetRegistryString": (ctypes.c_int, [wide, wide, wide]),
        "AboutToSaveXML": (wide, [wide, wide]),
    }
    return bind_exports(library, signatures)


def reader(path):
    """The second process: prints what it reads, one value a line."""
    api = bind(ctypes.CDLL(path))
    print(api["GetRegistryInt"](SECTION, "autoCausality", -7))
    print(api["GetRegistryString"](SECTION, "libraryPaths", "none"))
    print(api["GetRegistryString"]("other", "gone", "default"))


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "--read":
        reader(sys.argv[1])
        return 0
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    private_folders("settings_exports_")
    api = bind(ctypes.CDLL(sys.argv[1]))

    check(api["GetRegistryInt"](SECTION, "autoCausality", 5) == 5, "a missing entry gives the default")
    check(api["SetRegistryInt"](SECTION, "autoCausality", 42) == 1, "SetRegistryInt stores")
    check(api["SetRegistryString"](SECTION, "libraryPaths", "/lib/a;/lib/b") == 1, "SetRegistryString stores")
    check(api["SetRegistryString"]("other", "gone", "here") == 1, "a second section")
    check(api["GetRegistryInt"](SECTION, "autoCausality", 5) == 42, "GetRegistryInt reads it back")
    check(api["GetRegistryString"](SECTION, "libraryPaths", "") == "/lib/a;/lib/b", "GetRegistryString reads it")
    check(api["SetRegistryString"]("other", "gone", None) == 1, "a null value deletes the entry")
    check(api["GetRegistryString"]("other", "gone", "default") == "default", "a deleted entry gives the default")

    second = subprocess.run([sys.executable, __file__, sys.argv[1], "--read"], capture_output=True, text=True,
                            env=os.environ, timeout=60)
    lines = second.stdout.splitlines()
    check(lines == ["42", "/lib/a;/lib/b", "default"], "a second process reads the values (%r %r)"
          % (lines, second.stderr[-400:]))

    # The description block of a model below the second library folder.
    before = datetime.datetime.now().replace(microsecond=0)
    text = api["AboutToSaveXML"]("/lib/b/motors/dc.vmx",
                                 "<Description><Author>Ann &amp; Bo</Author><TimeStamp>old</TimeStamp></Description>")
    after = datetime.datetime.now()
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        root = None
        check(False, "AboutToSaveXML gives XML (%s): %r" % (error, text))
    if root is not None:
        check(root.tag == "Information", "the block is an Information element (%r)" % root.tag)
        description = root.find("Description")
        check(description is not None, "it holds the Description")
        if description is not None:
            check([child.tag for child in description] == ["Author", "TimeStamp", "LibraryPath", "Version"],
                  "the elements in order (%r)" % [child.tag for child in description])
            check(description.findtext("Author") == "Ann & Bo", "the author kept")
            check(description.findtext("LibraryPath") == "motors/dc.vmx",
                  "the path relative to the second folder (%r)" % description.findtext("LibraryPath"))
            check(description.findtext("Version") == "4.6", "the version")
            stamp = description.findtext("TimeStamp")
            try:
                when = datetime.datetime.strptime(stamp, "%Y-%m-%d %H:%M:%S")
                check(before <= when <= after, "a fresh time stamp (%r)" % stamp)
            except (TypeError, ValueError):
                check(False, "a time stamp of the form year-month-day hour:minute:second (%r)" % stamp)
    check(api["AboutToSaveXML"]("/lib/b/x.vmx", "not < xml") == "not < xml", "text that is no XML comes back")

    check(api["SetRegistryString"](SECTION, None, None) == 1, "a null entry deletes the section")
    check(api["GetRegistryInt"](SECTION, "autoCausality", -3) == -3, "the section's entries are gone")

    if FAILURES:
        print("%d check(s) failed" % len(FAILURES))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
