/* A MATLAB bridge for the tests: a workspace in memory with the bridge's
   entry points (docs/matlab-bridge.md), built as "Orbic<year>.so" into
   folders of fixtures. NO_START leaves out "StartMatlab", NO_LAST_ERROR
   "GetLastMatlabError". The FakeBridge functions let a test set answers
   and read counts. */
#include <stdio.h>
#include <string.h>

/* Default visibility keeps the entry points findable by name in the shared library even if the
   build hides symbols. */
#define EXPORT __attribute__((visibility("default")))

/* Enumerators are constant expressions in C, so they can size the static arrays below. A name
   holds at most 63 characters and its terminator. */
enum { kVariables = 64, kValues = 256, kName = 64 };

/* The values are kept flat in the order the caller sent them; nothing here transposes them. */
struct Variable {
    char name[kName];
    int rows, cols;
    double values[kValues];
};

/* The first variableCount entries are in use. Entries are not removed, and StopMatlab leaves them
   in place, so variables last as long as the library stays loaded. */
static struct Variable workspace[kVariables];
static int variableCount;
/* Holds the text of the latest failure. A later success does not clear it, and an answer of -1
   does not set it. */
static char lastError[4096];
static char output[4096];
static int startResult = 1;
static int breakOffs; /* answers of -1 still to give */
static int starts, stops, commands;

static void Fail(const char* text) { snprintf(lastError, sizeof lastError, "%s", text); }

/* Uses up one pending break-off. After FakeBridgeBreakOff(2), the next two calls that ask here
   answer -1 and the third works normally. */
static int BrokeOff(void) {
    if (breakOffs <= 0) return 0;
    --breakOffs;
    return 1;
}

static struct Variable* Find(const char* name) {
    for (int i = 0; i < variableCount; ++i)
        if (strcmp(workspace[i].name, name) == 0) return &workspace[i];
    return 0;
}

/* Checks the size before touching the workspace, so a refused matrix leaves an existing variable
   as it was. 16 by 16 fills the 256 values exactly; 16 by 17 is refused. */
static int Put(const char* name, const double* values, int rows, int cols) {
    if (rows < 0 || cols < 0 || rows * cols > kValues || strlen(name) >= kName) {
        Fail("matrix too large");
        return 0;
    }
    struct Variable* v = Find(name);
    if (!v) {
        /* Only a new name needs a free entry; a known one can still be overwritten, shape
           included, when the workspace is full. */
        if (variableCount == kVariables) {
            Fail("workspace full");
            return 0;
        }
        v = &workspace[variableCount++];
        snprintf(v->name, kName, "%s", name);
    }
    v->rows = rows;
    v->cols = cols;
    memcpy(v->values, values, sizeof(double) * (size_t)(rows * cols));
    return 1;
}

EXPORT void FakeBridgeSetStartResult(int result) { startResult = result; }
EXPORT void FakeBridgeBreakOff(int count) { breakOffs = count; }
EXPORT int FakeBridgeStarts(void) { return starts; }
EXPORT int FakeBridgeStops(void) { return stops; }
EXPORT int FakeBridgeCommands(void) { return commands; }

#ifndef NO_START
/* Counts the attempt even when the answer set by the test is a failure. */
EXPORT int StartMatlab(const char* unused) {
    (void)unused;
    ++starts;
    return startResult;
}
#endif

EXPORT int StopMatlab(void) {
    ++stops;
    return 1;
}

EXPORT int SendMatrixToMatlab(const char* name, const double* values, int rows, int cols) {
    /* -1 stands for a broken connection and is given before the arguments are looked at; 0 is a
       refusal with its text in lastError. */
    if (BrokeOff()) return -1;
    if (strcmp(name, "readonly") == 0) {
        Fail("variable is read-only");
        return 0;
    }
    return Put(name, values, rows, cols);
}

EXPORT int GetRowsColumnsFromMatlab(const char* name, int* rows, int* cols) {
    if (BrokeOff()) return -1;
    const struct Variable* v = Find(name);
    if (!v) {
        Fail("Undefined variable");
        return 0;
    }
    *rows = v->rows;
    *cols = v->cols;
    return 1;
}

EXPORT int GetMatrixFromMatlab(const char* name, double* values, int capacity, int* rows, int* cols) {
    if (BrokeOff()) return -1;
    const struct Variable* v = Find(name);
    if (!v) {
        Fail("Undefined variable");
        return 0;
    }
    /* rows and cols are input as well as output. A request for 1 by 1 returns the first element
       whatever the variable's shape, so a 2 by 3 matrix answers with values[0] and both sizes stay
       1. */
    if (*rows == 1 && *cols == 1) {
        if (v->rows * v->cols < 1 || capacity < 1) {
            Fail("size differs");
            return 0;
        }
        values[0] = v->values[0];
        return 1;
    }
    /* Too small a buffer sets both sizes to 0, whereas an undefined variable leaves them
       unchanged. */
    if (v->rows * v->cols > capacity) {
        *rows = 0;
        *cols = 0;
        Fail("size differs");
        return 0;
    }
    memcpy(values, v->values, sizeof(double) * (size_t)(v->rows * v->cols));
    *rows = v->rows;
    *cols = v->cols;
    return 1;
}

static int Part(const char* name, const char* suffix, const double* values, int rows, int cols) {
    char full[kName];
    snprintf(full, sizeof full, "%s%s", name, suffix);
    return Put(full, values, rows, cols);
}

EXPORT int SendABCDToMatlab(const char* name, const double* A, const double* B, const double* C, const double* D,
                            int rows, int cols) {
    /* One check covers the whole system, so a transfer of four parts uses up one break-off. */
    if (BrokeOff()) return -1;
    /* B is a single column, C a single row and D a single value. The chain stops at the first part
       refused, and parts stored before it remain. */
    return Part(name, "_A", A, rows, cols) && Part(name, "_B", B, rows, 1) && Part(name, "_C", C, 1, cols) &&
           Part(name, "_D", D, 1, 1);
}

/* Null for rows and cols means that the caller does not want the shape. A missing part and one
   that is too large give the same text. */
static int Take(const char* name, const char* suffix, double* values, int capacity, int* rows, int* cols) {
    char full[kName];
    snprintf(full, sizeof full, "%s%s", name, suffix);
    const struct Variable* v = Find(full);
    if (!v || v->rows * v->cols > capacity) {
        Fail("no such system");
        return 0;
    }
    memcpy(values, v->values, sizeof(double) * (size_t)(v->rows * v->cols));
    if (rows) *rows = v->rows;
    if (cols) *cols = v->cols;
    return 1;
}

EXPORT int GetABCDFromMatlab(const char* name, double* A, double* B, double* C, double* D, int* rows, int* cols) {
    if (BrokeOff()) return -1;
    const int capacity = *rows * *cols;
    /* Copied first because taking "_A" overwrites *rows and *cols with the stored shape. With 3
       and 3 passed in and a 2 by 2 system stored, B and C are still checked against room for 3
       values, and the caller receives 2 and 2. */
    const int r = *rows, c = *cols;
    return Take(name, "_A", A, capacity, rows, cols) && Take(name, "_B", B, r, 0, 0) && Take(name, "_C", C, c, 0, 0) &&
           Take(name, "_D", D, 1, 0, 0);
}

EXPORT int Execute(const char* command) {
    if (BrokeOff()) return -1;
    /* A command that breaks off is not counted, since the check above returns first. */
    ++commands;
    /* Commands are not interpreted; the word "error" anywhere in the text makes one fail. */
    if (strstr(command, "error")) {
        Fail("Undefined function 'error_here'");
        return 0;
    }
    return 1;
}

/* Does not take part in break-offs. The answer echoes the command, so "x" returns "ans = x", in a
   static buffer that the next successful Request overwrites. */
EXPORT const char* Request(const char* command) {
    ++commands;
    if (strstr(command, "error")) {
        Fail("Undefined function 'error_here'");
        return 0;
    }
    snprintf(output, sizeof output, "ans = %s", command);
    return output;
}

#ifndef NO_LAST_ERROR
EXPORT const char* GetLastMatlabError(void) { return lastError; }
#endif
