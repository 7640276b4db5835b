// The simulator library's C interface to a model's code generators: the
// dialog that picks a generator's target and submodel, the host's tokens,
// the target's own tokens, line ends and variable lists, and the generation.
//
// Every export checks its model index as HostExports.h says. A kind is 0 C
// code, 1 MATLAB code, 2 documentation; any other value is taken as 0. The
// exports that need a selected target give their failure value until the
// dialog of that kind was confirmed with a target chosen. Texts handed in
// are copied.
#pragma once

#include <wchar.h>

#include "platform/export.h"

// ---- Generic forms (the kind last) ----
// The code-generation dialog: 1 when confirmed, else 0 (a busy model logs
// the running error; targets that cannot be read are logged too).
VELTRA_C_EXPORT int ShowCodeDialog(int index, int kind);
// The generator's token of that name takes the value (appended when new);
// a null keyword empties the generator's tokens.
VELTRA_C_EXPORT void AddCodeKeyword(int index, const wchar_t* keyword, const wchar_t* value, int kind);
// The selected target's own token (text buffer); null without one.
VELTRA_C_EXPORT const wchar_t* GetCodeKeyword(int index, const wchar_t* keyword, int kind);
// The selected target's submodel (name buffer); null without target.
VELTRA_C_EXPORT const wchar_t* GetCodeSubmodelName(int index, int kind);
// The selected target's line ends: 0 CR LF, 1 CR, 2 LF; -1 without target.
VELTRA_C_EXPORT int GetCodeNewLineCharacter(int index, int kind);
VELTRA_C_EXPORT int GenerateCode(int index, int kind);
VELTRA_C_EXPORT int UpdateFavoritesCodeFor(int index, int kind);
// The n-th output variable or input parameter of the selected target (name
// buffer) with its 0-based row and column, -1 and -1 for a scalar; null for
// n outside the list or without target.
VELTRA_C_EXPORT const wchar_t* GetNthCodeOutputVar(int index, int n, int kind, int* row, int* column);
VELTRA_C_EXPORT const wchar_t* GetNthCodeInputPar(int index, int n, int kind, int* row, int* column);

// ---- Fixed forms: C code ----
VELTRA_C_EXPORT int ShowCCodeDialog(int index);
VELTRA_C_EXPORT void AddCCodeKeyword(int index, const wchar_t* keyword, const wchar_t* value);
VELTRA_C_EXPORT const wchar_t* GetCCodeSubmodelName(int index);
VELTRA_C_EXPORT int GetCCodeNewLineCharacter(int index);
VELTRA_C_EXPORT int GenerateCCode(int index);
VELTRA_C_EXPORT int UpdateFavoritesCCodeFor(int index);
VELTRA_C_EXPORT const wchar_t* GetNthCCodeOutputVar(int index, int n, int* row, int* column);
VELTRA_C_EXPORT const wchar_t* GetNthCCodeInputPar(int index, int n, int* row, int* column);

// ---- Fixed forms: MATLAB code ----
VELTRA_C_EXPORT int ShowMatlabCodeDialog(int index);
VELTRA_C_EXPORT void AddMatlabCodeKeyword(int index, const wchar_t* keyword, const wchar_t* value);
VELTRA_C_EXPORT const wchar_t* GetMatlabCodeSubmodelName(int index);
VELTRA_C_EXPORT int GetMatlabCodeNewLineCharacter(int index);
VELTRA_C_EXPORT int GenerateMatlabCode(int index);
VELTRA_C_EXPORT int UpdateFavoritesMatlabCodeFor(int index);
VELTRA_C_EXPORT const wchar_t* GetNthMatlabCodeOutputVar(int index, int n, int* row, int* column);
VELTRA_C_EXPORT const wchar_t* GetNthMatlabCodeInputPar(int index, int n, int* row, int* column);

// ---- Fixed forms: documentation ----
VELTRA_C_EXPORT int ShowDocumentationDialog(int index);
VELTRA_C_EXPORT void AddDocumentationKeyword(int index, const wchar_t* keyword, const wchar_t* value);
VELTRA_C_EXPORT const wchar_t* GetDocumentationSubmodelName(int index);
VELTRA_C_EXPORT int GenerateXMLCode(int index);
