// A test value bound by name that follows renames and logs each new name.
#pragma once

#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "foundation/PathLists.h"
#include "scene/GLValue.h"

namespace scene_test {

// A value bound by name that follows renames and logs them.
class RenamingValue : public GLValue {
public:
    RenamingValue(const wchar_t* name, std::vector<std::wstring>* log) : path(name), renames(log) {}
    int IsVariable() const override { return 1; }
    void RenameVariable(const MyString& oldPath, const MyString& newPath) override {
        ReplacePathPrefix(oldPath, newPath, path);
        renames->push_back(path.GetString());
    }
    MyString path;
    std::vector<std::wstring>* renames;
};

}  // namespace scene_test
