/* A mask library for the tests of the mask host: part of the protocol. It
   keeps the icon and type texts it is given, answers the icon text (none
   until one was given), an empty heading and a paste value of 7, and has
   no type, implementation or full-text getter. Each call of the editor
   and contents functions is told to the observer that a test installs. */
#include <stdint.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

static char iconText[4096];
static int haveIcon;
static char typeText[4096];
static void (*observer)(const char* event);
static void* readyWindow;
static unsigned readyMessage;
static uintptr_t readyWParam;
static intptr_t readyLParam;

static void Tell(const char* event) {
    if (observer) observer(event);
}

static void Keep(char* field, const char* text) {
    strncpy(field, text ? text : "", 4095);
    field[4095] = 0;
}

EXPORT void FakeMaskSetObserver(void (*function)(const char* event)) { observer = function; }

EXPORT void SetTarskIconText(const char* text) {
    Keep(iconText, text);
    haveIcon = 1;
}
EXPORT const char* GetTarskIconText(void) { return haveIcon ? iconText : 0; }
EXPORT void SetTarskTypeText(const char* text) { Keep(typeText, text); }
EXPORT const char* FakeMaskTypeText(void) { return typeText; }
EXPORT const char* GetTarskHeadingText(void) { return ""; }
EXPORT int GetPasteInParent(void) { return 7; }
EXPORT void ShowEditor(void) { Tell("ShowEditor"); }
EXPORT void CloseEditor(void) { Tell("CloseEditor"); }
EXPORT void DeleteContents(void) { Tell("DeleteContents"); }
EXPORT void RegisterReadyMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    readyWindow = window;
    readyMessage = message;
    readyWParam = wParam;
    readyLParam = lParam;
}
EXPORT int FakeMaskReadyMatches(void* window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    return readyWindow == window && readyMessage == message && readyWParam == wParam && readyLParam == lParam;
}
