// The editor without windows: "/Generate FILE" opens the model file and
// generates its submodel (and scenery) with the names stored in the model,
// printing the written files' paths; "/Check FILE" prints the model check's
// verdict. No dialog, no hand-over to a running editor, no host link.
//
// Threads: the calling thread only.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace multibody {

// Whether the program's arguments (without the program itself) ask for a
// batch run: "/Generate" or "/Check" (or with "-"; names without case)
// first.
bool IsBodyEditorBatch(const std::vector<std::wstring>& arguments);

// Runs it: 0 when the files were written or the model checks, 1 with the
// reason on `errors` otherwise, 2 for a command line without one file.
int RunBodyEditorBatch(const std::vector<std::wstring>& arguments, std::ostream& output, std::ostream& errors);

}  // namespace multibody
