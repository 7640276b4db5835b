// The objects of the picking tests: a solid axis-aligned box at a position
// that names itself in the selection buffer by its object identifier while it
// draws, as objects with geometry do.
#pragma once

#include <GL/gl.h>

#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"

namespace scene_test {

class PickBox : public GLBasicObject {
public:
    PickBox(GLScene* scene, double x, double y, double z, double half = 0.5, GLBasicObject* parent = nullptr)
        : GLBasicObject(kCube, scene, parent), half(half) {
        GetPosition().Set(x, y, z);
    }
    bool Render(bool applyTransformation, int mode) override {
        if ((mode & 3) != 1 || (mode & 4) || GetDrawHidden()) return GLBasicObject::Render(applyTransformation, mode);
        if (applyTransformation) ApplyTransform();
        glLoadName(GetObjectId());
        DrawBox();
        glLoadName(0);
        return GLBasicObject::Render(false, mode);
    }

private:
    void DrawBox() const {
        const double h = half;
        // Six faces, each with its outward normal.
        static const int faces[6][4][3] = {
            {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},     {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
            {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
            {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}};
        static const double normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        glBegin(GL_QUADS);
        for (int f = 0; f < 6; ++f) {
            glNormal3dv(normals[f]);
            for (const auto& v : faces[f])
                glVertex3d(v[0] * h, v[1] * h, v[2] * h);
        }
        glEnd();
    }

    double half;
};

}  // namespace scene_test
