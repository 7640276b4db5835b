// The simulator library's C interface on a model's names and files (the
// model table's rules of HostExports.h hold: a bad index changes nothing).
#pragma once

#include <wchar.h>

#include "platform/export.h"

// Accepts the name and loads nothing (a model's contents come through the
// engine's exports); 0.
VELTRA_C_EXPORT int LoadModel(int index, const wchar_t* fileName);
VELTRA_C_EXPORT void SetModelFileName(int index, const wchar_t* fileName);
// The model's name into the buffer: at most capacity - 1 characters, always
// followed by a terminator (nothing for a capacity below 1).
VELTRA_C_EXPORT void GetModelName(int index, wchar_t* buffer, int capacity);
// Stores the experiment file's name; the plot titles showing it follow.
VELTRA_C_EXPORT void SetExperimentName(int index, const wchar_t* fileName);
// The experiment's name (its file's name without folder and extension) as
// GetModelName copies; the empty text when the model has no experiment file.
VELTRA_C_EXPORT void GetExperimentName(int index, wchar_t* buffer, int capacity);
// The experiment file's name in the calling thread's name buffer; null when
// there is none.
VELTRA_C_EXPORT const wchar_t* GetExperimentFileName(int index);
// Model::ImportExperiment: the user chooses the file; -1 when cancelled or
// not loaded, 0 for a bad index.
VELTRA_C_EXPORT int ImportExperiment(int index);
// Converts an older model file with a model of its own, which lives only for
// the call (with its simulator and integration methods): the file the host
// is to open (the new model file, or the old one when the user declines) in
// the calling thread's text buffer; null when cancelled or failed.
VELTRA_C_EXPORT const wchar_t* Convert36ModelTo40Model(const wchar_t* fileName);
// Loads only the parameters and initial values, or only the other settings,
// of an experiment file; 1, -1 when not loaded or for a bad index.
VELTRA_C_EXPORT int LoadExperimentOnlyParams(int index, const wchar_t* fileName);
VELTRA_C_EXPORT int LoadExperimentOnlyNonParams(int index, const wchar_t* fileName);
// The experiment as XML text ("ExpData") in the calling thread's text
// buffer; null when it cannot be written (a run holding the model longer
// than 5 s) or for a bad index.
VELTRA_C_EXPORT const wchar_t* ExperimentXMLString(int index);
// The experiment's dirty flag (0 for a bad index), and its reset (1; 0 for
// a bad index).
VELTRA_C_EXPORT int IsExperimentDirty(int index);
VELTRA_C_EXPORT int SetExperimentNotDirty(int index);
// Saving the experiment (the model's writers; 0 for a bad index): under a
// name (null or empty: the user chooses it) with the product's version
// number, the backup copy, only the parameters and initial values, the
// current model file's experiments into a new model file, save and save as.
VELTRA_C_EXPORT int WriteExperiment(int index, const wchar_t* fileName);
VELTRA_C_EXPORT int WriteAutosaveExperiment(int index, const wchar_t* fileName);
VELTRA_C_EXPORT int WriteExperimentOnlyParams(int index);
VELTRA_C_EXPORT int CopyExperimentsFromCurrentFile(int index, const wchar_t* fileName);
VELTRA_C_EXPORT int ExperimentSave(int index);
VELTRA_C_EXPORT int ExperimentSaveAs(int index);
// Asks the user whether to save a changed experiment; 0 when cancelled (and
// for a bad index).
VELTRA_C_EXPORT int CheckForExperimentSave(int index);
// The model's ClearExperiment: the same question and saving; answers
// nothing.
VELTRA_C_EXPORT void ClearExperiment(int index);
