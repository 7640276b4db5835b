// The connection through which MATLAB instructions exchange data with a
// running MATLAB workspace.
//
// The simulator owns one connection, made on first use; each MATLAB
// instruction that uses it counts one use (Start) and gives it back
// (Release). The first use opens the workspace, the last release closes it.
// The workspace itself is reached through the virtual operations, which a
// bridge implements; this class has none, so opening fails with a text and
// every exchange fails with "no dll-functions found". Failures leave their
// text for GetLastError.
#pragma once

#include "foundation/MyString.h"

class MatlabConnection {
public:
    MatlabConnection() = default;
    virtual ~MatlabConnection() = default;
    MatlabConnection(const MatlabConnection&) = delete;
    MatlabConnection& operator=(const MatlabConnection&) = delete;

    // Counts one use, opening the workspace on the first; 1 when connected,
    // 0 with the reason in the last error text.
    int Start();
    // Gives up one use; at zero closes the workspace. 0 when nothing is open,
    // else 1.
    int Release();

    // Puts rows x columns values (row by row) into the workspace variable.
    virtual int SendMatrix(const char* name, const double* values, int rows, int columns);
    // Reads the workspace variable into values (room for `capacity`
    // doubles, row by row). *rows and *columns hold the shape the caller
    // expects; a variable of another shape is refused (nothing is written)
    // and its shape left in *rows and *columns. rowHint is passed on to the
    // bridge (-1: none).
    virtual int GetMatrix(const char* name, double* values, int capacity, int* rows, int* columns,
                          int rowHint);
    // Runs a command in the workspace.
    virtual int Execute(const char* command);

    const wchar_t* GetLastError() const { return lastError.GetString(); }
    int GetUseCount() const { return useCount; }
    bool IsOpen() const { return open; }

protected:
    // Opens the workspace; 0 with the reason in the last error text.
    virtual int Open();
    // Closes it (errors are ignored).
    virtual void Close() {}
    void SetLastError(const wchar_t* text) { lastError.AssignWide(text); }

    MyString lastError;

private:
    int useCount = 0;
    bool open = false;
};
