// The older contact-force library's exports: a table of scenes of spheres,
// boxes, cylinders and planes, and the active scene that nearly every
// export acts on. Scenes live until Terminate, across runs: scenes made in
// a later run take the indices after the existing ones.
//
// The model-function rules (results 0 or 1, indices truncated toward zero,
// no access outside the arrays) and the one lock of all exports are those
// of bramwick/SceneTable.h.

#include "bramwick/SceneTable.h"
#include "foundation/MyMatrix.h"
#include "kobbel/CollisionScene.h"
#include "platform/export.h"

using kobbel::BulletCollisionScene;
using kobbel::CollisionObject;
using kobbel::CollisionScene;

namespace {

bramwick::SceneTable<CollisionScene> g_scenes;

// A new scene with count spheres of the radius and a plane; false when no
// scene could be made.
bool NewSpheresScene(int count, double radius) {
    int index = -1;
    CollisionScene* scene = g_scenes.AppendNew<BulletCollisionScene>(&index);
    if (!scene) return false;
    MyMatrix frame(4, 4);
    frame.SetIdentity();
    scene->CreateDefaultSpheres(radius, count, frame);
    return true;
}

// A setter on the active body of the active scene.
template <class Set> int BodySetter(double* in, int nIn, double* out, int nOut, int count, Set&& set) {
    return g_scenes.Setter(in, nIn, out, nOut, count, [&](CollisionScene& scene) {
        CollisionObject* body = scene.Active();
        return body && set(*body);
    });
}

} // namespace

VELTRA_C_EXPORT int Initialize() {
    return 0;
}

// Deletes every scene, last index first; indices start at 0 again.
VELTRA_C_EXPORT int Terminate() {
    return g_scenes.Terminate();
}

VELTRA_C_EXPORT int SetSimulationTime(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.SetSimulationTime(in, nIn, out, nOut);
}

// ---- Scenes

VELTRA_C_EXPORT int InitializeEmptyScene(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.Locked(1, [&] {
        if (!bramwick::ArraysValid(in, nIn, out, nOut)) return 1;
        int index = -1;
        if (!g_scenes.AppendNew<BulletCollisionScene>(&index)) return 1;
        if (nOut > 0) out[0] = index;
        return 0;
    });
}

// in[0] spheres of radius in[1] and a plane; no output.
VELTRA_C_EXPORT int InitializeSpheresScene(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.Locked(1, [&] {
        if (!bramwick::ArraysValid(in, nIn, out, nOut) || nIn != 2) return 1;
        NewSpheresScene(bramwick::TruncatedIndex(in[0]), in[1]);
        return 0;
    });
}

VELTRA_C_EXPORT int SelectActiveCollisionScene(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.SelectScene(in, nIn, out, nOut);
}

// Without an active scene, a scene of five spheres of radius 0.25 and a
// plane is made first.
VELTRA_C_EXPORT int SelectActiveCollisionObject(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.SelectObject<BulletCollisionScene>(in, nIn, out, nOut);
}

// ---- Bodies (the new body is the active one)

VELTRA_C_EXPORT int AddSphere(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.AddSphere(in, nIn, out, nOut);
}

VELTRA_C_EXPORT int AddCube(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.AddCube(in, nIn, out, nOut);
}

VELTRA_C_EXPORT int AddCylinder(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.AddCylinder(in, nIn, out, nOut);
}

VELTRA_C_EXPORT int AddPlane(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.AddPlane(in, nIn, out, nOut);
}

// ---- The active body

VELTRA_C_EXPORT int SetHMatrix(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 16, [&](CollisionObject& body) { return body.SetHMatrix(MyMatrix(in, 4, 4)); });
}

VELTRA_C_EXPORT int SetTwist(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 6, [&](CollisionObject& body) { return body.SetTwist(MyMatrix(in, 6, 1)); });
}

// Stored as (p0, p1, p2, p3, p3, p4): models written for this library give
// the normal damping as the fifth value; the sixth is not used.
VELTRA_C_EXPORT int SetContactParameters(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 6,
                      [&](CollisionObject& body) { return body.SetContactParameters(MyMatrix(in, 6, 1)); });
}

// Six values as given, or four (rolling damping, spin damping, sliding
// friction, normal damping) stored as (a, a, b, c, c, d); another count
// sets nothing and still answers 0.
VELTRA_C_EXPORT int SetFrictionParameters(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 4 && nIn != 6) return bramwick::Done(out, nOut);
        CollisionObject* body = scene.Active();
        if (!body) return 1;
        double expanded[6] = {in[0], in[0], in[1], in[2], in[2], in[3]};
        body->SetFrictionParameters(MyMatrix(nIn == 6 ? in : expanded, 6, 1));
        return bramwick::Done(out, nOut);
    });
}

VELTRA_C_EXPORT int SetSpringConstant(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 1, [&](CollisionObject& body) { return body.StoreSpringConstant(in[0]); });
}

VELTRA_C_EXPORT int SetHuntCrosselyG(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 1, [&](CollisionObject& body) { return body.SetHuntCrosselyG(in[0]); });
}

VELTRA_C_EXPORT int SetHuntCrosselyN(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 1, [&](CollisionObject& body) { return body.SetHuntCrosselyN(in[0]); });
}

VELTRA_C_EXPORT int SetHuntCrosselyAlpha(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 1, [&](CollisionObject& body) { return body.SetHuntCrosselyAlpha(in[0]); });
}

VELTRA_C_EXPORT int SetMaterialKLambda(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 2, [&](CollisionObject& body) { return body.SetMaterialKLambda(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialLambdaNu(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 2, [&](CollisionObject& body) { return body.SetMaterialLambdaNu(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialENu(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 2, [&](CollisionObject& body) { return body.SetMaterialENu(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialKNu(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 2, [&](CollisionObject& body) { return body.SetMaterialKNu(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialKE(double* in, int nIn, double* out, int nOut, int) {
    return BodySetter(in, nIn, out, nOut, 2, [&](CollisionObject& body) { return body.SetMaterialKE(in[0], in[1]); });
}

// ---- Forces

// The contact wrenches of the active scene (the major-step flag is not read).
VELTRA_C_EXPORT int CalculateContactForce(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        return scene.CalculateContactForces() ? bramwick::Done(out, nOut) : 1;
    });
}

// in[0]: a body of the active scene; out[0..5] its contact wrench.
VELTRA_C_EXPORT int GetContactForce(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 1 || nOut != 6) return 1;
        CollisionObject* body = scene.GetObject(bramwick::TruncatedIndex(in[0]));
        if (!body) return 1;
        MyMatrix wrench(out, 6, 1);
        body->GetContactForce(wrench);
        return 0;
    });
}
