// A value reader for tests that binds every name it is asked for to a
// variable value of that name, as the plot's reader binds "time", and counts
// the bindings.
#pragma once

#include "foundation/MyString.h"
#include "scene/GLValue.h"

namespace scene_test {

class BindingReader : public GLValueReader {
public:
    int BindValue(GLValue** holder, const MyString& name) override {
        ReplaceGLValue(holder, new GLVariableValue(name.GetString(), 0.0));
        ++binds;
        return 1;
    }
    int binds = 0;
};

}  // namespace scene_test
