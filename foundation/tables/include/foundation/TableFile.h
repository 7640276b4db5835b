// Table files: plain text files of numbers in rows, looked up by x.
//
// The first number of a row is its x value, the following numbers are the
// columns (column index 0 is x itself). Lines before the first numeric line
// are header lines; an old form starts with the line "t" and a line holding
// the column count n, followed by n more header lines. Numbers are separated
// by white space, or by one separator character detected on the first data
// row (',' and ';' as they are; any other character is read as a blank).
// Numbers are read in the C locale. Lines end in LF, CR LF or a CR alone;
// a UTF-8 byte order mark at the start is passed over.
//
// Only a window of at most 4096 rows is held: it is read forward as x grows
// and read again from the first data row when x goes back before it, so a
// file of any length is looked up in bounded memory.
//
// Kinds of interpolation: 1 TableFile (linear, linear extrapolation),
// 2 SecondOrderTableFile (a smoothing quadratic B-spline through the
// midpoints of neighbouring table values), 3 SinOverXTableFile (the same
// spline under its own kind).
//
// Threads: a table-file object (its stream, window and search position) is
// used by one thread at a time. The shared list hands each simulator its own
// objects, so instructions of different simulators never share one.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

// The key by which the shared table-file list tells its users apart (each
// run has its own objects). Never defined: only its address is compared.
struct TableFileOwnerKey;

// A text file with number scanning. Results are 1 for success and 0 for
// failure unless stated.
class TableFileReader {
public:
    // The longest line read; a longer one makes the file an error.
    static constexpr size_t kMaxLine = size_t(1) << 20;

    TableFileReader();
    TableFileReader(const TableFileReader&) = delete;
    TableFileReader& operator=(const TableFileReader&) = delete;

    // One number (C locale; also "1e-006" and "1.#INF"), one decimal
    // integer, one character from the stream; 1 when one was read.
    virtual int ScanDouble(double* value);
    virtual int ScanInt(int* value);
    virtual int ScanChar(char* value);
    // Closes an open stream.
    virtual ~TableFileReader();
    virtual const wchar_t* GetFileName();
    // A null name is ignored.
    virtual void SetFileName(const wchar_t* name);
    // Closes first; takes the name when one is given; fails on an empty name.
    virtual int Open(const wchar_t* name = nullptr);
    // 1 when already closed, else whether closing succeeded.
    virtual int Close();
    virtual int IsOpen();
    virtual int IsClosed();
    // 1 when closed or at the end of the stream.
    virtual int AtEnd();
    // Rewinds an open stream; 0 when closed.
    virtual int Rewind();
    // Reads n whole lines; 0 when closed or a line cannot be read.
    virtual int SkipLines(int n);
    // The matching scan when open, else 0.
    virtual int ReadDouble(double* value);
    virtual int ReadInt(int* value);
    virtual int ReadChar(char* value);
    // Appends n numbers; 0 at the first failure (the numbers read so far stay
    // appended); 1 for n <= 0.
    virtual int ReadDoubles(MyArray<double>& values, int n);
    // Appends numbers until a read fails; 1.
    virtual int ReadAllDoubles(MyArray<double>& values);
    // Reads one line (without its line end) into the buffer, cut to size - 1
    // bytes; the rest of a longer line is skipped. 0 when closed, at the end
    // or for a line past kMaxLine bytes.
    virtual int ReadLine(char* buffer, int size);
    // The text of the last failure of the table operations.
    virtual const wchar_t* GetErrorText();

protected:
    // Reads a whole line of up to kMaxLine bytes without its line end (LF,
    // CR LF or a CR alone; CRs before a line end belong to it). 0 at the end of the stream when nothing was read, and for a
    // longer line: the error text then says so and every further line read
    // fails until the stream is opened or rewound again.
    int ReadWholeLine(std::string& line);
    // 1 after a line past kMaxLine bytes, until the stream is opened or
    // rewound again.
    int lineTooLong = 0;

    MyString fileName;
    FILE* file = nullptr;
    MyString mode;
    MyString errorText;
    std::string lineBuffer;
};

// A table file with linear interpolation.
class TableFile : public TableFileReader {
public:
    static constexpr int kWindowRows = 4096;
    // The widest row accepted (the window holds 4096 rows of it, twice).
    static constexpr int kMaxColumns = 10000;

    explicit TableFile(const wchar_t* name = nullptr);
    ~TableFile() override;
    // Closes the stream, drops the window and the analysis, sets the name.
    void SetFileName(const wchar_t* name) override;
    // Opens and skips the header lines.
    int Open(const wchar_t* name = nullptr) override;
    // Rewinds and skips the header lines.
    int Rewind() override;

    // Makes sure the window holds the rows around x.
    virtual int LoadRowsFor(double x);
    // The value of the column at x into *out; the row index used, or -1 on
    // failure (the reason in GetErrorText; the object is then back in its
    // unloaded state and analyses the file again on the next lookup).
    virtual int Lookup(double x, int column, double* out);
    // Reads every x and the column's values of the whole file into the two
    // arrays (emptied first when the column exists). 1 once the file was
    // opened, 0 when it cannot be.
    virtual int ReadColumn(MyArray<double>& x, MyArray<double>& y, int column);
    virtual int GetInterpolationKind();

    // Finds the header lines, the column count and the separator. 1 on
    // success; 0 (the error text empty) when the file cannot be opened.
    int AnalyseFile();
    // Reads rows into the window until it holds x and the rows after it
    // (linear kind).
    int ReadRowsUntil(double x);
    // The same for the second-order kinds, which need two rows on both sides
    // of x; a row that cannot be read sets "Error reading value from file.".
    int ReadNumberRowsUntil(double x);

    // Reference count: Release deletes the object when it drops to 0.
    void AddRef();
    void Release();

    // State of the window, for callers that show or test it.
    int GetRowsLoaded() const { return rowsLoaded; }
    int GetColumnCount() const { return columns; }
    int GetHeaderLineCount() const { return headerLines; }
    char GetSeparator() const { return separator; }
    int IsSeparatorMode() const { return separatorMode; }
    // The x of a loaded row (0 <= row < GetRowsLoaded()).
    double GetRowX(int row) const { return window[(size_t)row * columns]; }

    // The key of the run whose instructions use this object (set by
    // OpenSharedTableFile; null for other users).
    const TableFileOwnerKey* owner = nullptr;

protected:
    // Rewinds and skips the header lines; 0 when that fails.
    int RewindPastHeader();
    // Reads one data row into rowValues; 0 when it cannot be read.
    int ReadRow();
    // Reads rows for either kind (see ReadRowsUntil and ReadNumberRowsUntil).
    int ReadRowsFor(double x, bool secondOrder);
    // Puts a wrapped window back in order (row 0 the oldest kept row).
    void FinishWindow();
    int AllocateWindows();
    void FreeBuffers();
    // Back to the unloaded state after a failed lookup.
    void Reset();
    // The linear lookup within the loaded window (the window is loaded).
    int LookupInWindow(double x, int column, double* out);

    int headerLines = 0;
    std::string rowText;
    double* rowValues = nullptr;
    std::atomic<int> referenceCount{0};
    int rowsLoaded = 0;            // rows read since the last reset; at most 4096 after a load
    int columns = 0;               // numbers per row, x included
    double* window = nullptr;      // 4096 x columns, row-major
    double* spareWindow = nullptr; // for putting a wrapped window in order
    double anchorX = 0.0;
    int lastRowFound = 0;
    int separatorMode = 0;
    char separator = ' ';
};

// Quadratic B-spline lookup through the midpoints of neighbouring values.
class SecondOrderTableFile : public TableFile {
public:
    explicit SecondOrderTableFile(const wchar_t* name = nullptr) : TableFile(name) {}
    int LoadRowsFor(double x) override;
    // Needs at least four rows. At a table point inside an equally spaced
    // table it gives (v[i-1] + 2 v[i] + v[i+1]) / 4. Before and beyond the
    // table the knots step on with the spacing of the first or last two rows;
    // the lookup fails when that spacing is 0, and whenever the four knots
    // around x are not strictly increasing (equal x values there).
    int Lookup(double x, int column, double* out) override;
    int GetInterpolationKind() override { return 2; }
};

class SinOverXTableFile : public SecondOrderTableFile {
public:
    explicit SinOverXTableFile(const wchar_t* name = nullptr) : SecondOrderTableFile(name) {}
    int GetInterpolationKind() override { return 3; }
};

// 1 when the text splits on " ,;\t\n" into at least one token and every token
// starts with a number.
int IsNumericLine(const MyString& line);

// The table file of that name (exact, case-sensitive) and kind (1, 2 or 3)
// for an owner: an existing entry of the process-wide list, else a new
// object entered in the list with one reference held by the list. Null for a
// null name or another kind. Each owner gets its own objects.
TableFile* OpenSharedTableFile(const wchar_t* name, int kind, const TableFileOwnerKey* owner);

// Drops the list's reference to each listed table file of an owner (every
// listed file when the owner is null) and removes them from the list; files
// still referenced by instructions survive.
void ReleaseAllTableFiles(const TableFileOwnerKey* owner = nullptr);
