// The collision library's exports: a table of collision scenes, the active
// scene that nearly every export acts on, and the library's model path.
//
// Every model function answers 0 or 1 (never 2) and leaves no text. Indices
// travel as doubles truncated toward zero; a text travels as the address in
// its input slot (TextOfSlot). No export reads past in[nIn - 1] or writes
// past out[nOut - 1]; a null array with a positive count answers 1.
//
// Models run on threads of their own and two of them may simulate at once,
// so one lock serialises every export. The scenes, their indices and the
// active scene are shared by all callers: a model that keeps scenes of its
// own selects its scene before using it.

#include "bramwick/BulletCollisionScene.h"
#include "bramwick/SceneTable.h"
#include "engine/ModelCall.h"
#include "foundation/MyMatrix.h"
#include "foundation/MyString.h"
#include "platform/export.h"

using bramwick::BulletCollisionScene;
using bramwick::CollisionScene;
using bramwick::Done;
using bramwick::TruncatedIndex;

namespace {

bramwick::SceneTable<CollisionScene> g_scenes;
MyString g_modelPath; // guarded by g_scenes' lock

// A group or mask: the low 16 bits of the truncated value, signed.
short SixteenBits(double x) {
    return static_cast<short>(static_cast<int16_t>(static_cast<uint32_t>(TruncatedIndex(x)) & 0xFFFFu));
}

// A new scene with the library's model path; null when none could be made.
CollisionScene* NewScene(int* index) {
    CollisionScene* scene = g_scenes.AppendNew<BulletCollisionScene>(index);
    if (scene && !g_modelPath.IsEmpty()) scene->SetModelPath(g_modelPath.ToUtf8());
    return scene;
}

template <class Body> int OnActive(double* in, int nIn, double* out, int nOut, Body&& body) {
    return g_scenes.OnActive(in, nIn, out, nOut, body);
}

template <class Set> int Setter(double* in, int nIn, double* out, int nOut, int count, Set&& set) {
    return g_scenes.Setter(in, nIn, out, nOut, count, set);
}

template <class Add> int Adder(double* in, int nIn, double* out, int nOut, Add&& add) {
    return g_scenes.Adder(in, nIn, out, nOut, add);
}

int InitializeLibrary() {
    return 0;
}

int TerminateLibrary() {
    return g_scenes.Terminate();
}

} // namespace

// ---- Life cycle, model path and time

VELTRA_C_EXPORT int Initialize() {
    return InitializeLibrary();
}

VELTRA_C_EXPORT int InitializeRun() {
    return InitializeLibrary();
}

// Deletes every scene, last index first; indices start at 0 again.
VELTRA_C_EXPORT int Terminate() {
    return TerminateLibrary();
}

VELTRA_C_EXPORT int TerminateRun() {
    return TerminateLibrary();
}

// The active scene's model path, or the library's while no scene is active
// (new scenes take it over).
VELTRA_C_EXPORT int RegisterModelPath(const char* folder) {
    return g_scenes.Locked(0, [&] {
        if (g_scenes.Active())
            g_scenes.Active()->SetModelPath(folder);
        else
            g_modelPath.AssignNarrow(folder ? folder : "");
        return 0;
    });
}

VELTRA_C_EXPORT int SetSimulationTime(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.SetSimulationTime(in, nIn, out, nOut);
}

// ---- Scenes

VELTRA_C_EXPORT int InitializeEmptyScene(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.Locked(1, [&] {
        if (!bramwick::ArraysValid(in, nIn, out, nOut)) return 1;
        int index = -1;
        if (!NewScene(&index)) return 1;
        if (nOut > 0) out[0] = index;
        return 0;
    });
}

// in[0] spheres of radius in[1] and a plane; no output.
VELTRA_C_EXPORT int InitializeSpheresScene(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.Locked(1, [&] {
        if (!bramwick::ArraysValid(in, nIn, out, nOut) || nIn != 2) return 1;
        int index = -1;
        CollisionScene* scene = NewScene(&index);
        if (!scene) return 1;
        MyMatrix frame(4, 4);
        frame.SetIdentity();
        scene->CreateDefaultSpheres(in[1], TruncatedIndex(in[0]), frame);
        return 0;
    });
}

VELTRA_C_EXPORT int SelectActiveCollisionScene(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.SelectScene(in, nIn, out, nOut);
}

// Without an active scene, a scene of five spheres of radius 0.25 and a
// plane is made first (without the model path).
VELTRA_C_EXPORT int SelectActiveCollisionObject(double* in, int nIn, double* out, int nOut, int) {
    return g_scenes.SelectObject<BulletCollisionScene>(in, nIn, out, nOut);
}

// ---- Materials

VELTRA_C_EXPORT int AddMaterial(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 1) return 1;
        const char* name = TextOfSlot(in);
        if (!name) return 1;
        const int id = scene.AddMaterial(name);
        if (nOut > 0) out[0] = id;
        return 0;
    });
}

VELTRA_C_EXPORT int SetMaterial(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 1) return 1;
        const char* name = TextOfSlot(in);
        return name && scene.SetMaterial(name) ? 0 : 1;
    });
}

VELTRA_C_EXPORT int SetMaterialId(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        return nIn == 1 && scene.SetMaterialId(TruncatedIndex(in[0])) ? 0 : 1;
    });
}

// The two material indices (-1: the default material), six coefficients
// and the spring constant.
VELTRA_C_EXPORT int SetMaterialInteraction(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 9) return 1;
        return scene.SetMaterialInteraction(TruncatedIndex(in[0]), TruncatedIndex(in[1]), in + 2, in[8]) ? 0 : 1;
    });
}

VELTRA_C_EXPORT int SetDefaultMaterialInteraction(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        return nIn == 7 && scene.SetMaterialInteraction(-1, -1, in, in[6]) ? 0 : 1;
    });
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

VELTRA_C_EXPORT int AddConvexHullShape(double* in, int nIn, double* out, int nOut, int) {
    return Adder(in, nIn, out, nOut, [](CollisionScene& scene) { return scene.AddConvexHullShape(); });
}

VELTRA_C_EXPORT int AddNonConvexHullShape(double* in, int nIn, double* out, int nOut, int) {
    return Adder(in, nIn, out, nOut, [](CollisionScene& scene) { return scene.AddNonConvexHullShape(); });
}

// in[0]: the STL file's name, found as given or beside the model.
VELTRA_C_EXPORT int AddTriangleMeshFromSTLFile(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 1) return 1;
        const char* name = TextOfSlot(in);
        return name && scene.AddTriangleMeshFromSTLFile(name) ? 0 : 1;
    });
}

// ---- Scene settings for bodies made afterwards

VELTRA_C_EXPORT int SetGroupId(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetGroupId(SixteenBits(in[0])); });
}

VELTRA_C_EXPORT int SetMask(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetMask(SixteenBits(in[0])); });
}

// ---- The active body's pose, twist and settings

// The 4 x 4 pose, row-major (in[3], in[7], in[11] the translation).
VELTRA_C_EXPORT int SetHMatrix(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 16, [&](CollisionScene& scene) { return scene.SetHMatrix(MyMatrix(in, 4, 4)); });
}

// (wx, wy, wz, vx, vy, vz) in world coordinates, v of the point at the
// world origin.
VELTRA_C_EXPORT int SetTwist(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 6, [&](CollisionScene& scene) { return scene.SetTwist(MyMatrix(in, 6, 1)); });
}

VELTRA_C_EXPORT int SetContactParameters(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 6,
                  [&](CollisionScene& scene) { return scene.SetContactParameters(MyMatrix(in, 6, 1)); });
}

// Six values as given, or four (a, b, c, d) stored as (a, a, b, c, c, d);
// another count sets nothing and still answers 0.
VELTRA_C_EXPORT int SetFrictionParameters(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn == 6) {
            if (!scene.SetFrictionParameters(MyMatrix(in, 6, 1))) return 1;
        } else if (nIn == 4) {
            double expanded[6] = {in[0], in[0], in[1], in[2], in[2], in[3]};
            if (!scene.SetFrictionParameters(MyMatrix(expanded, 6, 1))) return 1;
        }
        return Done(out, nOut);
    });
}

VELTRA_C_EXPORT int SetSpringConstant(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.StoreSpringConstant(in[0]); });
}

VELTRA_C_EXPORT int SetHuntCrosselyG(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetHuntCrosselyG(in[0]); });
}

VELTRA_C_EXPORT int SetHuntCrosselyN(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetHuntCrosselyN(in[0]); });
}

VELTRA_C_EXPORT int SetHuntCrosselyAlpha(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetHuntCrosselyAlpha(in[0]); });
}

VELTRA_C_EXPORT int SetMaterialKLambda(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 2,
                  [&](CollisionScene& scene) { return scene.SetMaterialKLambda(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialLambdaNu(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 2,
                  [&](CollisionScene& scene) { return scene.SetMaterialLambdaNu(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialENu(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 2, [&](CollisionScene& scene) { return scene.SetMaterialENu(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialKNu(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 2, [&](CollisionScene& scene) { return scene.SetMaterialKNu(in[0], in[1]); });
}

VELTRA_C_EXPORT int SetMaterialKE(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 2, [&](CollisionScene& scene) { return scene.SetMaterialKE(in[0], in[1]); });
}

// A kind without a margin, or no active body, changes nothing and answers 0.
VELTRA_C_EXPORT int SetCollisionMargin(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) {
        scene.SetCollisionMargin(in[0]);
        return true;
    });
}

// ---- Scene settings and time

VELTRA_C_EXPORT int SetTime(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetTime(in[0]); });
}

// A factor <= 0 is ignored and answers 0.
VELTRA_C_EXPORT int SetScaleFactor(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) {
        scene.SetScaleFactor(in[0]);
        return true;
    });
}

VELTRA_C_EXPORT int SetApplyManifoldScale(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetApplyManifoldScale(in[0] > 0); });
}

// 0 switches force interpolation off.
VELTRA_C_EXPORT int SetInterpolateForceTime(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetInterpolateForceTime(in[0]); });
}

// The dynamic rule's longest interval; 0 switches the rule off.
VELTRA_C_EXPORT int SetDynamicInterpolation(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1, [&](CollisionScene& scene) { return scene.SetDynamicInterpolation(in[0]); });
}

VELTRA_C_EXPORT int SetDynamicAllowedPenetration(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1,
                  [&](CollisionScene& scene) { return scene.SetDynamicAllowedPenetration(in[0]); });
}

VELTRA_C_EXPORT int SetInterpolationMethodZOH(double* in, int nIn, double* out, int nOut, int) {
    return Setter(in, nIn, out, nOut, 1,
                  [&](CollisionScene& scene) { return scene.SetInterpolationMethodZOH(in[0] > 0); });
}

// ---- Contacts and forces

// The wrenches at the scene's time; at a major step the next interpolation
// interval opens when the last one has ended.
VELTRA_C_EXPORT int CalculateContactForce(double* in, int nIn, double* out, int nOut, int major) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (!scene.CalculateContactForce()) return 1;
        if (major != 0 && !scene.UpdateForceInterpolation()) return 1;
        return Done(out, nOut);
    });
}

VELTRA_C_EXPORT int CalculateContactPoints(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        return scene.CalculateContactPoints() ? Done(out, nOut) : 1;
    });
}

// in[0]: a body of the active scene; out[0..5] its contact wrench.
VELTRA_C_EXPORT int GetContactForce(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 1 || nOut != 6) return 1;
        MyMatrix wrench(out, 6, 1);
        return scene.GetContactForce(wrench, TruncatedIndex(in[0])) ? 0 : 1;
    });
}

// in[0]: a body of the active scene, in[1]: the time; out[0..5] the
// filtered wrench, whose filter advances at major steps only.
VELTRA_C_EXPORT int GetFilteredContactForce(double* in, int nIn, double* out, int nOut, int major) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene& scene) {
        if (nIn != 2 || nOut != 6) return 1;
        return scene.GetFilteredContactForce(out, in[1], major > 0, TruncatedIndex(in[0])) ? 0 : 1;
    });
}

// Contact points are not offered: these write zeros.
VELTRA_C_EXPORT int GetContactPointMatrix(double* in, int nIn, double* out, int nOut, int) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene&) {
        if (nOut < 0) return 1;
        for (int i = 0; i < nOut; ++i)
            out[i] = 0.0;
        return 0;
    });
}

namespace {

int ZerosFromIndex(double* in, int nIn, double* out, int nOut, int count) {
    return OnActive(in, nIn, out, nOut, [&](CollisionScene&) {
        if (nIn != 1 || nOut != count) return 1;
        for (int i = 0; i < count; ++i)
            out[i] = 0.0;
        return 0;
    });
}

} // namespace

VELTRA_C_EXPORT int GetContactPointFromIndex(double* in, int nIn, double* out, int nOut, int) {
    return ZerosFromIndex(in, nIn, out, nOut, 16);
}

VELTRA_C_EXPORT int GetContactDistanceFromIndex(double* in, int nIn, double* out, int nOut, int) {
    return ZerosFromIndex(in, nIn, out, nOut, 1);
}

VELTRA_C_EXPORT int GetContactForceFromIndex(double* in, int nIn, double* out, int nOut, int) {
    return ZerosFromIndex(in, nIn, out, nOut, 7);
}
