// The simulator library's C interface to the properties of models: the
// model and general property sheets, the texts the library keeps for them
// between calls (properties/PropertiesStrings.h), the description block's
// library path and time stamp (experiments/ModelDescriptionStamps.h), a
// model's properties by section and entry, the update-from-library dialog
// and two analysis dialogs.
//
// The sheets, the texts, the stamps, SetXMLBlock and the update dialog take
// no model index (an index that names no model opens the sheet without the
// model's pages); the others check their index as HostExports.h says, the
// four settings exports taking it last. The kept texts come back as copies
// in the calling thread's text buffer (ReturnBuffers.h).
#pragma once

#include <wchar.h>

#include "platform/export.h"
#include "platform/types.h"

// ---- Property sheets ----
// The sheet of the model (model properties while a model name is kept, else
// the general ones), opened at a page (2 the simulator page, 9 the
// description page, others the first): 1 on OK, 0 on Cancel, which empties
// the name and the properties text. A name that is empty or does not start
// with a letter or '_' is shown in an error box and the sheet opens again.
VELTRA_C_EXPORT int ModelPropertiesDialog(int index, int page);
// The general properties; the argument has no effect.
VELTRA_C_EXPORT int GeneralPropertiesDialog(int unused);
// The model's properties sheet on a name and properties text (null keeps
// the text): the edited name on OK (the edited text then waits in
// GetLastPropertiesString), null on Cancel.
VELTRA_C_EXPORT const wchar_t* ModelAttributesDialog(int index, const wchar_t* name, const wchar_t* properties);

// ---- Kept texts and the description block ----
// Null leaves a text as it was.
VELTRA_C_EXPORT void SetLastPropertiesString(const wchar_t* text);
VELTRA_C_EXPORT const wchar_t* GetLastPropertiesString(void);
VELTRA_C_EXPORT void SetLastLibraryPath(const wchar_t* path);
VELTRA_C_EXPORT const wchar_t* GetLastLibraryPath(void);
// Keeps the text as the properties text and its description's library path
// (empty when there is none or the text does not parse) as the library
// path; the library path.
VELTRA_C_EXPORT const wchar_t* GetLibraryPathFromModelProperties(const wchar_t* text);
// The description with a fresh time stamp, also kept as the properties
// text; null (the text kept as it was) when the text does not parse.
VELTRA_C_EXPORT const wchar_t* UpdateTimeStamp(const wchar_t* text);
// The description block made ready for saving (relative library path, time
// stamp, version); the text unchanged when it does not parse.
VELTRA_C_EXPORT const wchar_t* AboutToSaveXML(const wchar_t* libraryPath, const wchar_t* text);

// ---- A model's properties by section and entry ----
// The target model takes the source model's properties, entry by entry.
VELTRA_C_EXPORT void CopyModelPropertySettings(int sourceIndex, int targetIndex);
// -1 when there is no such property.
VELTRA_C_EXPORT int GetModelSettingsInt(const wchar_t* section, const wchar_t* entry, int index);
VELTRA_C_EXPORT void SetModelSettingsInt(const wchar_t* section, const wchar_t* entry, int value, int index);
// A copy of the property's text (text buffer); null when there is none.
VELTRA_C_EXPORT const wchar_t* GetModelSettingsString(const wchar_t* section, const wchar_t* entry, int index);
VELTRA_C_EXPORT void SetModelSettingsString(const wchar_t* section, const wchar_t* entry, const wchar_t* value,
                                            int index);

// ---- The host's callback and the dialogs ----
// Stores the host's XML block callback (properties/UpdateFromLibraryDialog.h)
// and returns it.
VELTRA_C_EXPORT void* SetXMLBlock(void* callback);
// The update-from-library dialog on the text, owned by the window when it
// is one: its result text (text buffer) on OK, null on Cancel.
VELTRA_C_EXPORT const wchar_t* UpdateFromLibraryDialog(const wchar_t* text, HWND parent);
// The frequency-response and power-spectral-density dialogs while the model
// is idle: 1, else 0.
VELTRA_C_EXPORT int FrequencyResponsePlotDialog(int index);
VELTRA_C_EXPORT int PowerSpectralDensityPlotDialog(int index);
