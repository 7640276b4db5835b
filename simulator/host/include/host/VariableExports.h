// The simulator library's C interface for declaring a model: storage,
// variables and their names, favourites and probes, node images; the stored
// runs; warp mode and the instruction cache.
//
// Every export checks its model index as HostExports.h says.
#pragma once

#include <wchar.h>

#include "model/VariableStructure.h"
#include "platform/export.h"

// ---- Storage and variables ----
// Sizes the simulator's continuous vectors and takes their addresses for
// variables declared without storage; 1 when done, 0 when refused (a busy
// model, the lock not had within 1000 ms) or the simulator refuses.
VELTRA_C_EXPORT int ModelAllocateStatesAndRates(int index, int independentStates, int dependentStates,
                                                int algebraicLoopVariables, int constraintVariables);
// Sizes one discrete system's state and rate vectors; 1 when done.
VELTRA_C_EXPORT int ModelAllocateDiscreteStatesAndRates(int index, int discreteIndex, int count);
// Declares a 1 x 1 variable of one of the twenty letters (Model.h): the
// storage it uses (the caller's, else the next element of its letter's
// vector), null when refused or when it has none. Arithmetic types other
// than 0 to 3 give real; a null unit or description is empty.
VELTRA_C_EXPORT double* AddVariable(int index, const wchar_t* name, char letter, int arithmeticType, double* storage,
                                    int interesting, const wchar_t* unit, const wchar_t* description);
// Declares a variable from the host's record; the storage used is written
// back into the record.
VELTRA_C_EXPORT void AddVariableStructure(int index, VariableStructure* record);
// The run state becomes not initialised (no lock).
VELTRA_C_EXPORT void SetModelNotInitialized(int index);
// Plots are drawn after every n output points; ignored while busy.
VELTRA_C_EXPORT void SetUpdateAfterNPoints(int index, int n);

// ---- Instructions in the text form ----
// Reads one block's instructions, one a line in the text form of
// docs/instructions.md, against the model's variables: a token of a
// variable letter (k P V I s R S r A a C c) names the variable at that
// position of its letter's list, in the order of declaration, and an element
// of it by "(n)"; "U n" a temporary the simulator makes; numbers and quoted
// texts are constants. The records over the variables' storage belong to the
// simulator. `block` is a block code of AddInstructionList (0 initial, 1 exit,
// 2 static, 3 input, 4 dynamic, 5 output, 6 algebraic). Reading stops at the
// first line the simulator refuses: its number (1-based) is returned and the
// reason goes into `message` (at most `capacity` characters, terminated; may
// be null). 0 when every line was read; -1 for a bad index, block or text, a
// model without simulator or a busy one (the lock not had within 1000 ms).
VELTRA_C_EXPORT int ReadModelBlockText(int index, int block, const wchar_t* text, wchar_t* message, int capacity);

// ---- Names, favourites and probes ----
// These change nothing for an unknown name, a busy model or a lock not had
// within 1000 ms.
// Gives the named variable one more name; nothing when a text is null.
VELTRA_C_EXPORT void AddAliasVariableName(int index, const wchar_t* name, const wchar_t* alias, int flag);
// Adds the variable, or the element of an "x[r]"/"x[r,c]" name, to the
// favourite parameters (letter 'P') or variables. The name comes first, the
// model index second.
VELTRA_C_EXPORT void AddVariableToFavorites(const wchar_t* name, int index);
VELTRA_C_EXPORT void AddVariableToInputProbes(const wchar_t* name, int index);
VELTRA_C_EXPORT void AddVariableToOutputProbes(const wchar_t* name, int index);
// The name of the n-th favourite variable (parameter) in the name return
// buffer; empty past the end, null for a bad index.
VELTRA_C_EXPORT const wchar_t* GetNthFavoriteVariable(int index, int n);
VELTRA_C_EXPORT const wchar_t* GetNthFavoriteParameter(int index, int n);

// ---- Reloading the variables ----
// Clears the variables before the host declares them again, keeping the
// names of favourites and probes, the display units and the cached initial
// values; nothing while busy.
VELTRA_C_EXPORT void ClearModelVariables(int index);
// After the new declaration: binds the kept favourites, probes and display
// units to the variables of the same names.
VELTRA_C_EXPORT void ReconnectSavedInformation(int index);

// ---- Warp mode and the instruction cache ----
// These change nothing while the model is busy (Model.h).
// The simulator's warp setting; 0 without simulator or for a bad index.
VELTRA_C_EXPORT int GetInWarpMode(int index);
VELTRA_C_EXPORT void SetWarpMode(int index, int warp);
// The simulator's warp setting, kept as the model's fast-mode copy; the
// copy without simulator.
VELTRA_C_EXPORT int GetFastMode(int index);
VELTRA_C_EXPORT void SetFastMode(int index, int fast);
VELTRA_C_EXPORT void CacheInstructions(int index);
VELTRA_C_EXPORT void RestoreInstructions(int index);
// The simulator copies the current states of every system into their
// initial values.
VELTRA_C_EXPORT void CopyStatesToInitials(int index);

// ---- Node images ----

// Builds a side x side image from 32-bit pixels (blue, green, red, alpha
// bytes, the top row first; a pixel with alpha 0 becomes white) and appends
// it with the node name to the model's node images; an image that cannot be
// made is dropped.
VELTRA_C_EXPORT void AddGDIPlusImageForNode(int index, const wchar_t* nodeName, int side, unsigned char* pixels);

// ---- Stored runs ----
// Refused while the model is busy (or the lock is not had within 1000 ms):
// the error "SimulationStillRunningStopFirst" is logged, which reaches the
// notify window.
VELTRA_C_EXPORT void CreateNewRun(int index);
VELTRA_C_EXPORT void ClearLastRun(int index);
VELTRA_C_EXPORT void ClearPreviousRuns(int index);
VELTRA_C_EXPORT void ClearAllRuns(int index);
