#include "scene/GLFrame.h"

GLFrame::GLFrame(GLScene* scene, GLBasicObject* parent) : GLBasicObject(kFrame, scene, parent) {
    name.AssignWide(L"Reference Frame");
}
