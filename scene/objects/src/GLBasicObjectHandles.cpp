// Where the move and rotation handles of a selected object are placed for
// the frame being drawn: their size, the axis the locks leave free, and the
// hand-over to the parent of an object that cannot move or turn itself.
#include "scene/GLObjectNesting.h"
#include "scene/GLBasicObject.h"
#include "scene/GLMesh.h"
#include "scene/GLObjectScene.h"

#include <algorithm>
#include <cmath>

namespace {

// The handles' half length: the largest extent of the mesh's box (or of its
// scale without a box), at least the scene's frame size; 1.5 frame sizes
// without a mesh.
double HandlesHalfLength(GLMesh* mesh, const GLObjectScene* scene) {
    const double frameSize = scene ? scene->GetRefFramesSize() : 1.0;
    if (!mesh) return 1.5 * frameSize;
    GLScale& scale = mesh->GetMeshScale();
    const double factors[3] = {scale.GetX(), scale.GetY(), scale.GetZ()};
    double box[6];
    const bool hasBox = mesh->GetBoundingBox(box) != 0;
    double size = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double extent = hasBox ? std::fabs(box[i + 3] - box[i]) * factors[i] : factors[i] * 0.5 + 0.5;
        size = i == 0 ? extent : std::max(size, extent);
    }
    return std::max(size, frameSize);
}

}  // namespace

void GLBasicObject::PlaceHandles(bool rotation, GLMesh* mesh, bool force) {
    const bool wantRotate = force || showRotateHandles;
    const bool wantMove = force || showMoveHandles;
    if (!rotation) {
        if (!wantMove) return;
        GLMesh* own = AsMesh();
        if (own) mesh = own;
        if (lockX && lockY && lockZ && !handlesOnSelf) {
            const int freeTurns = (lockXPitch ? 0 : 1) + (lockYYaw ? 0 : 1) + (lockZRoll ? 0 : 1);
            if (freeTurns == 1) {
                const int shown = showRotateHandles;
                showRotateHandles = 1;
                PlaceHandles(true, mesh, false);
                showRotateHandles = shown;
            } else if (parent) {
                GLDescend([&] { parent->PlaceHandles(false, mesh, true); });
            }
            return;
        }
        const double s = HandlesHalfLength(mesh, scene);
        int axis = -1;
        if (lockY && lockZ && !lockX) axis = 0;
        if (lockX && lockZ) axis = 1;
        if (lockX && lockY) axis = 2;
        for (int i = 0; i < 3; ++i) {
            moveHandlesCentre[i] = 0.0;
            moveHandlesSize[i] = s;
        }
        moveHandlesAxis = axis;
        handlesOnSelf = 0;
        moveHandlesPlaced = 1;
        return;
    }
    if (!wantRotate) return;
    if (GLMesh* own = AsMesh()) mesh = own;
    if (lockXPitch && lockYYaw && lockZRoll && !handlesOnSelf) {
        if (parent) GLDescend([&] { parent->PlaceHandles(true, mesh, true); });
        return;
    }
    const double s = HandlesHalfLength(mesh, scene);
    int axis = -1;
    if (lockYYaw && lockZRoll) axis = 0;
    if (lockXPitch && lockZRoll) axis = 1;
    if (lockXPitch && lockYYaw) axis = 2;
    for (int i = 0; i < 3; ++i) {
        rotateHandlesCentre[i] = 0.0;
        rotateHandlesSize[i] = s;
    }
    rotateHandlesAxis = axis;
    handlesOnSelf = 0;
    rotateHandlesPlaced = 1;
}
