// A connection to a running MATLAB through a bridge library, "Orbic<year>.so"
// for a MATLAB release year, bound at run time by its entry points' names.
//
// Start tries the year that worked last (a setting the owning library
// hands over), then 2015, 2014 and 2010, and counts the starts not yet
// released; the last Release stops MATLAB and unloads the bridge. The
// transfer operations return the bridge's result (1 success, 0 failure) and
// leave the reason of a failure for GetErrorText. A bridge call that
// answers -1 (MATLAB broke off) throws MatlabBrokeOff, for the caller to
// restart MATLAB.
//
// The bridge's interface (entry points, argument orders, results, texts in
// UTF-8, matrices row by row) is docs/matlab-bridge.md.
//
// Threads: a connection has no lock; each is used from one thread (the
// simulator library's shared one from the host's thread, a simulator's own
// from its model's thread). The setting and the bridge folder are set once
// as the owning library loads.
#pragma once

#include <stdexcept>

#include "foundation/MyString.h"
#include "platform/types.h"

// A bridge call that broke off (the bridge's -1).
class MatlabBrokeOff : public std::runtime_error {
public:
    MatlabBrokeOff() : std::runtime_error("the MATLAB engine broke off") {}
};

class MatlabConnection {
public:
    MatlabConnection() = default;
    // Frees a loaded bridge without stopping MATLAB.
    ~MatlabConnection();
    MatlabConnection(const MatlabConnection&) = delete;
    MatlabConnection& operator=(const MatlabConnection&) = delete;

    // Connects (or, when connected, starts MATLAB once more on the bridge it
    // has) and counts one start. False when no candidate started; the load
    // failures of the tries, one a line, then replace loadErrors.
    bool Start(MyString& loadErrors);
    // Gives one start back; at none left stops MATLAB and unloads the
    // bridge. False when not connected.
    bool Release();
    bool IsConnected() const { return module != nullptr; }
    // The reason of the last failure.
    const wchar_t* GetErrorText() const { return errorText.Text(); }
    int GetReferenceCount() const { return referenceCount; }

    // Row-by-row matrices; rows x cols values.
    int SendMatrix(const char* name, const double* values, int rows, int cols);
    // Reads a variable into values (room for `capacity` doubles); rows and
    // cols give the size the caller expects and receive the variable's. A
    // MATLAB scalar read for an element (elementIndex 0 or more) of a
    // matrix of another size lands at values[elementIndex].
    int GetMatrix(const char* name, double* values, int capacity, int* rows, int* cols, int elementIndex);
    int GetRowsColumns(const char* name, int* rows, int* cols);
    // A state-space system: A rows x cols, B rows x 1, C 1 x cols, D 1 x 1.
    int SendABCD(const char* name, const double* A, const double* B, const double* C, const double* D, int rows,
                 int cols);
    int GetABCD(const char* name, double* A, double* B, double* C, double* D, int* rows, int* cols);
    int Execute(const char* command);
    // MATLAB's output of the command (the bridge's until its next call), or
    // null.
    const char* Request(const char* command);

    // The remembered year ("VazOviProps"/"MatlabVersion" of the owning
    // library's profile): read and written through these; none set, the
    // year counts 0 and nothing is written.
    static void SetVersionSetting(int (*read)(), void (*write)(int year));
    // Where the bridges are looked for: empty (the default) beside the
    // library that holds this code, then by the dynamic loader's search;
    // else that folder only.
    static void SetBridgeFolder(const wchar_t* folder);

private:
    bool TryYear(int year, MyString& loadFailure);
    void Unbind();
    void SetError(const wchar_t* text) { errorText.AssignWide(text); }
    // "MatlabConnection: " and the bridge's last error, else the fallback.
    void SetBridgeError(const wchar_t* fallback);
    // A bridge call: 0 with the missing-functions text when the entry point
    // is not bound, 1 on success, else 0 with the bridge's text (or the
    // fallback); -1 throws MatlabBrokeOff.
    template <class Entry, class... Args>
    int Transfer(Entry entry, const wchar_t* fallback, Args... args) {
        if (!entry) {
            SetError(kNoFunctionsText);
            return 0;
        }
        const int result = entry(args...);
        if (result == -1) throw MatlabBrokeOff();
        if (result == 1) return 1;
        SetBridgeError(fallback);
        return 0;
    }
    static constexpr const wchar_t* kNoFunctionsText = L"MatlabConnection: Internal Error: no dll-functions found";

    HMODULE module = nullptr;
    int referenceCount = 0;
    MyString errorText;
    int (*startMatlab)(const char*) = nullptr;
    int (*sendMatrixToMatlab)(const char*, const double*, int, int) = nullptr;
    int (*getMatrixFromMatlab)(const char*, double*, int, int*, int*) = nullptr;
    int (*getRowsColumnsFromMatlab)(const char*, int*, int*) = nullptr;
    int (*sendABCDToMatlab)(const char*, const double*, const double*, const double*, const double*, int,
                            int) = nullptr;
    int (*getABCDFromMatlab)(const char*, double*, double*, double*, double*, int*, int*) = nullptr;
    int (*execute)(const char*) = nullptr;
    const char* (*request)(const char*) = nullptr;
    const char* (*getLastMatlabError)() = nullptr;
    int (*stopMatlab)() = nullptr;
};
