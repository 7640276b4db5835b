// The plot control library: the system's plots for programs outside it. A
// caller places plot controls (a 2D graph or a 3D animation) inside its own
// windows, binds named variables to its own doubles, samples them run by run
// and lets the controls draw.
//
// Handles are indexes into two tables: plot managers (slot 0 is the
// library's own, made at load and active; new ones are appended and a freed
// slot is never given out again) and plot controls (a new control takes the
// highest free slot, else it is appended). Manager calls act on the active
// manager and do nothing (answering their failure value) when it is not a
// valid one; control calls act on the control's own plot and do the same for
// a handle that names no control. Nothing shows a message; every failure is
// the result: -1, 0 or null.
//
// Names, units and labels are UTF-8; file names, XML text and the name given
// to TransferDataArray are wide texts. The caller makes every call on one
// thread, the one that owns the parent windows; the library takes no lock.
// The caller keeps every double it registers alive until its manager is
// deleted, and deletes the controls of a manager before the manager.
#pragma once

#include <wchar.h>

#include "platform/export.h"
#include "platform/winapi.h"

VELTRA_C_EXPORT int AddPlotManager(void);
VELTRA_C_EXPORT void DeletePlotManager(int deleteIt);
VELTRA_C_EXPORT int SetActivePlotManager(int index);

VELTRA_C_EXPORT int AddOstrel(int graph, HWND parent, int left, int top, int right, int bottom, int unused);
VELTRA_C_EXPORT void DeleteOstrel(int index);
VELTRA_C_EXPORT int ReadXMLDescriptionFromFile(int index, const wchar_t* fileName);
VELTRA_C_EXPORT int ReadXMLDescriptionFromString(int index, const wchar_t* xml);

VELTRA_C_EXPORT void RegisterMemoryPointer(const char* name, double* value);
VELTRA_C_EXPORT double* GetRegisteredMemoryPointer(const char* name);
VELTRA_C_EXPORT const wchar_t* GetRegisteredName(int i);
VELTRA_C_EXPORT int SetUnit(const char* name, const char* unit, double factor);

VELTRA_C_EXPORT int CreateCurve(int index, const char* xName, const char* yName, const char* xLabel,
                                const char* yLabel);
VELTRA_C_EXPORT void SetBounds(int index, int left, int top, int right, int bottom);

VELTRA_C_EXPORT void AddPoint(void);
VELTRA_C_EXPORT void Draw(int index);
VELTRA_C_EXPORT void DrawLastPoint(int index);
VELTRA_C_EXPORT void DrawLastNPoints(int index, int n);
VELTRA_C_EXPORT void Scale(void);
VELTRA_C_EXPORT void DistributeCurves(int index);
VELTRA_C_EXPORT void ZoomIn(int index);
VELTRA_C_EXPORT void ZoomOut(int index);
VELTRA_C_EXPORT void ZoomNormal(int index);
VELTRA_C_EXPORT void NextCamera(int index);

VELTRA_C_EXPORT void CreateNewRun(void);
VELTRA_C_EXPORT void ClearLastRun(void);
VELTRA_C_EXPORT void ClearPreviousRuns(void);
VELTRA_C_EXPORT void ClearRunsFromNthRun(int n);
VELTRA_C_EXPORT void ClearAllRuns(void);
VELTRA_C_EXPORT void TransferDataArray(const wchar_t* name, const double* values, int count);
VELTRA_C_EXPORT int WriteDataToFile(int index, const wchar_t* fileName);
