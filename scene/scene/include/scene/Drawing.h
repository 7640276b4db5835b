// A drawing: a 2D scene (GLScene with its 3D flag 0) whose objects are the
// flat figures of Figure.h, drawn in window pixels with y running down.
// The GL manager makes one for CreateScene(0).
#pragma once

#include "foundation/MyString.h"
#include "scene/GLScene.h"

class Drawing : public GLScene {
public:
    explicit Drawing(GLSceneHost* manager = nullptr) : GLScene(manager, 0) {}

    // Three figures under the root frame (made by Clear first when there is
    // none): a rectangle on (150, 150, 300, 250) in the default colours, one
    // on (100, 100, 200, 200) filled red, and an ellipse on (30, 30, 250,
    // 150) filled yellow at three quarters opacity, turned by 1 radian about
    // z (Bryant angles).
    void CreateDefaultContents() override;
    // Appends the class's name, "Drawing".
    virtual void GetClassName(MyString& out) const { out.AppendWide(L"Drawing"); }
};
