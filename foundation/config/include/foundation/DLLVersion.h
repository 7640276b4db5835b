// The four-part version of a library or program file: from the library's
// own "DllGetVersion" export when it has one, else from the "FileVersion"
// text of its version information. Each object keeps its own results; the
// class keeps no shared state.
#pragma once

#include <cstddef>

#include "foundation/MyString.h"
#include "platform/types.h"

class CDLLVersion {
public:
    // Zeroed numbers, empty text, not valid.
    CDLLVersion() = default;
    // Reads the version of the file at once; valid tells whether it was found.
    explicit CDLLVersion(const wchar_t* fileName);
    virtual ~CDLLVersion() = default;

    // 1 when a version was found, else 0 (the outputs may then be partly set).
    // The library's version function gives major, minor and build and leaves
    // revision as it was; the version text gives three or four numbers.
    int GetDLLVersion(const wchar_t* fileName, DWORD& outMajor, DWORD& outMinor, DWORD& outBuild,
                      DWORD& outRevision);

    // Reads the "FileVersion" text of the file found at a place: 0 the name
    // unchanged, 1 the Windows folder and 2 the system folder (neither exists
    // here, so these fail), 3 the working folder. fileName receives the full
    // name tried. The text is split at "." and "," (empty pieces skipped);
    // three numbers are required, a fourth is used when present. 1 on
    // success.
    int GetFileVersionInfoNumbers(MyString& fileName, int place, DWORD& outMajor, DWORD& outMinor,
                                  DWORD& outBuild, DWORD& outRevision);

    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    DWORD revision = 0;
    int valid = 0;
    MyString versionText;  // the "FileVersion" text last read
};

// The running program's own file version from its version information, as
// "%d.%d.%d.%d" ("0.0.0.0" when the program declares none), into a buffer
// of size characters (at least 50 hold any version). 1 when the program has
// version information, else 0.
int GetProgramVersionText(wchar_t* buffer, size_t size);
