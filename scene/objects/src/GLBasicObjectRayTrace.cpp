// Collecting the ray-tracing primitives of an object tree, duplicates
// expanded.
#include <GL/gl.h>

#include "scene/GLObjectNesting.h"
#include "scene/GLBasicObject.h"

namespace {

// The numbers of a vector, to put back later (bindings are not touched).
struct RayCollectSavedVector {
    double v[3];
    explicit RayCollectSavedVector(const GLVector& from) { from.Get(v); }
    void Restore(GLVector& to) const { to.Set(v[0], v[1], v[2]); }
};

}  // namespace

void GLBasicObject::CollectRayPrimitives(MyArray<GLMesh*>* meshes) {
    // Each world matrix of the collection is asked once, so a chain costs its
    // length; the copies below move poses and forget the matrices they touch.
    WorldPoseScope poses;
    GLMATRIX own;
    GetMatrixRelativeTo(nullptr, &own, false);
    for (int i = 0; i < children.GetCount(); ++i) {
        GLBasicObject* child = children[i];
        GLMATRIX world;
        child->GetMatrixRelativeTo(nullptr, &world, false);
        glLoadMatrixd(world.m);
        GLDescend([&] { child->CollectRayPrimitives(meshes); });
        glLoadMatrixd(own.m);
    }
    if (!hasDuplicates) return;
    double factor[3] = {duplScaleOffset[0], duplScaleOffset[1], duplScaleOffset[2]};
    // The copies are placed through the parent's position and orientation;
    // the root frame has no parent and no copies.
    if (nrDuplicates <= 1 || !parent) {
        hasDuplicates = 1;
        return;
    }
    hasDuplicates = 0;  // the copies' own collections do not expand again
    for (int k = 1; k < nrDuplicates; ++k) {
        RayCollectSavedVector savedPosition(position), savedParentPosition(parent->position), savedScale(scale);
        GLOrientation savedParentOrientation, savedOrientation;
        savedParentOrientation.Copy(parent->orientation);
        savedOrientation.Copy(orientation);

        double p[3], q[3];
        parent->position.Get(p);
        position.Get(q);
        parent->position.Set(p[0] + q[0], p[1] + q[1], p[2] + q[2]);
        position.Set(k * duplPosOffset[0], k * duplPosOffset[1], k * duplPosOffset[2]);

        parent->orientation.SetOrientationType(1);
        GLOrientation bryant;
        bryant.Copy(orientation);
        bryant.SetOrientationType(1);
        double a[3], b[3];
        parent->orientation.GetAngles().Get(a);
        bryant.GetAngles().Get(b);
        parent->orientation.GetAngles().Set(a[0] + b[0], a[1] + b[1], a[2] + b[2]);
        parent->orientation.ComputeMatrix();
        orientation.GetAngles().Get(a);
        orientation.GetAngles().Set(a[0] + k * duplOriOffset[0], a[1] + k * duplOriOffset[1],
                                    a[2] + k * duplOriOffset[2]);
        orientation.ComputeMatrix();

        double s[3];
        scale.Get(s);
        scale.Set(s[0] * factor[0], s[1] * factor[1], s[2] * factor[2]);
        for (int c = 0; c < 3; ++c) factor[c] -= 1.0 - duplScaleOffset[c];
        parent->PoseChanging();  // the parent, this object and the siblings moved

        GLDescend([&] { CollectRayPrimitives(meshes); });

        savedPosition.Restore(position);
        savedParentPosition.Restore(parent->position);
        parent->orientation.Copy(savedParentOrientation);
        orientation.Copy(savedOrientation);
        savedScale.Restore(scale);
        parent->PoseChanging();
    }
    hasDuplicates = 1;
}
