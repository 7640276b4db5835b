// Documentation pictures of a model: the host fills the library's token
// table (single tokens and those of model description documents), names the
// input script, and GenerateBackgroundImage fills the script in with the
// tokens and runs it.
//
// The token table is one token parser, made on first use and deleted by
// InitializeZandor (which makes an empty one), by a successful generation and
// by SupportTerminate. Token values come from documents anyone may write and
// the filled script's commands are run, so the script is filled with its
// values escaped for XML and every command is started from an argument
// vector, never a shell: a value cannot add elements or commands.
//
// The pictures, the filled script and the token file lie in one private
// temporary folder, made on first use and removed by SupportTerminate or when
// the library is unloaded.
#pragma once

#include <string>

#include "platform/export.h"

// Deletes the token table and starts an empty one; 1.
VELTRA_C_EXPORT int InitializeZandor();
// Adds (or replaces) a token; null texts are empty. MODEL_FILENAME (exactly)
// also names the model file and adds MODELNAME, its file title. 1.
VELTRA_C_EXPORT int AddToken(const wchar_t* name, const wchar_t* value);
// The version tokens (MODEL_...) of a description document: 1 when its
// description section was found, else 0.
VELTRA_C_EXPORT int AddModelTokensFromDescriptionXML(const wchar_t* path);
// AUTHOR, MANAGER, PROJECT, COMPANY and DEPARTMENT (empty when absent) and
// the SUBMODEL_ version tokens of a parent's description: 1 or 0 as above.
VELTRA_C_EXPORT int AddParentTokensFromDescriptionXML(const wchar_t* path);
// DESCRIPTION, TITLE and KEYWORDS (made empty first, so they always exist),
// the five person and organisation tokens when not empty, and the SUBMODEL_
// version tokens: 1 or 0 as above.
VELTRA_C_EXPORT int AddTokensFromDescriptionXML(const wchar_t* path);
// Writes the token table as a token file (no system tokens): 1, or 0 without
// a token table or when it cannot be written.
VELTRA_C_EXPORT int SaveTokensToFile(const wchar_t* path);
// Names the input script: the string "DocumentationMask.ScriptFilename" of
// the description's "Configuration" section. 1 when found, else 0.
VELTRA_C_EXPORT int RegisterScriptFileFromXML(const wchar_t* path);
// Makes a picture: the path of the picture ("bgImage<n>" in the temporary
// folder, valid until the next call), or null without a token table, when the
// script cannot be filled in or when it fails. A failed run reports its
// errors, then its outputs, to the host's XML-RPC callback as
// "qorm.LogErrorMessage" and "qorm.LogWarningMessage" calls, and keeps the
// token table.
VELTRA_C_EXPORT const wchar_t* GenerateBackgroundImage();

// The file title of a path: the text after its last separator ('/' or '\\'),
// without the part from its last full stop on.
std::wstring SupportFileTitle(const std::wstring& path);
// The methodCall text that reports a message to the host, its text escaped.
std::wstring SupportLogMethodCall(const std::wstring& method, const std::wstring& message);
