// Internals shared by the model-file sources.
#pragma once

#include <string>
#include <string_view>

#include "foundation/ModelFiles.h"

namespace documents_impl {

// Writes the text as a UTF-8 text file (every LF written as CR LF) under a
// temporary name beside the path, then renames it into place. 0 when that
// fails (an existing file is then unchanged).
int WriteTextFile(const wchar_t* path, const std::wstring& text);
// Appends the text as the file's bytes: UTF-8, every LF as CR LF.
void AppendFileText(std::string& bytes, std::wstring_view text);
// Writes the bytes as WriteTextFile does.
int WriteFileBytes(const wchar_t* path, const std::string& bytes);

// The `Name`, `CreatedBy` and `Info` elements of an experiment, indented by
// `depth`, their texts with line ends made LF and XML characters escaped.
void AppendExperimentHeader(MyString& out, const ExperimentEntry& entry, int depth);

// The `DefaultExperiment` element naming the experiment, as CDATA.
void AppendDefaultExperiment(MyString& out, const ExperimentEntry& entry, int depth);

void SetLastError(const wchar_t* text);

} // namespace documents_impl
