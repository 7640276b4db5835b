// The experiment's file name and its name for the description.

#include <mutex>
#include <string>

#include "model/Model.h"

// Guards the experiment's file name with a mutex: the setter assigns under it, the getter hands
// out a copy, and the short name is derived from such a copy.
void Model::SetExperimentFileName(const MyString& name) {
    std::lock_guard<std::mutex> lock(experimentNameMutex);
    experimentFileName.Assign(name);
}

MyString Model::GetExperimentFileName() const {
    std::lock_guard<std::mutex> lock(experimentNameMutex);
    return MyString(experimentFileName);
}

int Model::GetExperimentName(MyString& name) const {
    const MyString file = GetExperimentFileName();
    if (file.IsEmpty()) return 0;
    std::wstring text(file.GetString());
    const size_t slash = text.find_last_of(L"\\/");
    if (slash != std::wstring::npos) text.erase(0, slash + 1);
    const size_t dot = text.rfind(L'.');
    // Only the last extension goes: "C:\work\run.2.vmx" gives "run.2".
    if (dot != std::wstring::npos) text.erase(dot);
    name.AssignWide(text.c_str());
    return 1;
}
