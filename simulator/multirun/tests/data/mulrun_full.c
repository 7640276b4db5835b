/* A multiple-run library with all ten entry points. It notes every call in
   order and writes the notes, at "Terminate", to the file named by the
   first line of its settings text. Its runs: every parameter set 5 above
   its maximum, then to the middle of its range. Its setup writes the
   settings back with a line "configured", or no text when the settings
   hold a line "null". */

#include <stdio.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

enum { kMaxParameters = 8 };

static char notes[8192];
static char logPath[1024];
static char written[2048];
static int writeNothing;
static int (*doSimulationRun)(void);
static double* parameters[kMaxParameters];
static double minimum[kMaxParameters], maximum[kMaxParameters];
static int count;
static double* criterion;

static void Note(const char* text) {
    size_t used = strlen(notes);
    snprintf(notes + used, sizeof notes - used, "%s\n", text);
}

EXPORT int Initialize(void) {
    notes[0] = 0;
    logPath[0] = 0;
    count = 0;
    criterion = 0;
    doSimulationRun = 0;
    writeNothing = 0;
    Note("Initialize");
    return 1;
}

EXPORT void SetDoSimulationRunCallback(int (*callback)(void)) {
    doSimulationRun = callback;
    Note("SetDoSimulationRunCallback");
}

EXPORT void ClearSettings(void) {
    count = 0;
    criterion = 0;
    Note("ClearSettings");
}

EXPORT void ReadExperimentData(const char* settings) {
    size_t n = strcspn(settings, "\n");
    if (n >= sizeof logPath) n = sizeof logPath - 1;
    memcpy(logPath, settings, n);
    logPath[n] = 0;
    writeNothing = strstr(settings, "\nnull") != 0;
    Note("ReadExperimentData");
}

EXPORT void AddParameter(const char* name, double* value, double low, double high) {
    char text[512];
    if (count < kMaxParameters) {
        parameters[count] = value;
        minimum[count] = low;
        maximum[count] = high;
        ++count;
    }
    snprintf(text, sizeof text, "AddParameter %s %.17g %.17g", name, low, high);
    Note(text);
}

EXPORT void SetCriteriumVariable(const char* name, double* value) {
    char text[512];
    criterion = value;
    snprintf(text, sizeof text, "SetCriteriumVariable %s", name);
    Note(text);
}

EXPORT void StartMultipleRun(void) {
    Note("StartMultipleRun");
    for (int run = 0; run < 2; ++run) {
        for (int i = 0; i < count; ++i)
            *parameters[i] = run == 0 ? maximum[i] + 5.0 : 0.5 * (minimum[i] + maximum[i]);
        const int ok = doSimulationRun ? doSimulationRun() : 0;
        char text[512];
        int used = snprintf(text, sizeof text, "run %d", ok);
        for (int i = 0; i < count && used < (int)sizeof text; ++i)
            used += snprintf(text + used, sizeof text - used, " %.17g", *parameters[i]);
        if (criterion && used < (int)sizeof text) snprintf(text + used, sizeof text - used, " %.17g", *criterion);
        Note(text);
    }
}

EXPORT void ShowSetupDialog(void) { Note("ShowSetupDialog"); }

EXPORT const char* WriteExperimentData(void) {
    Note("WriteExperimentData");
    if (writeNothing) return 0;
    snprintf(written, sizeof written, "%s\nconfigured", logPath);
    return written;
}

EXPORT void Terminate(void) {
    Note("Terminate");
    if (!logPath[0]) return;
    FILE* file = fopen(logPath, "w");
    if (!file) return;
    fputs(notes, file);
    fclose(file);
}
