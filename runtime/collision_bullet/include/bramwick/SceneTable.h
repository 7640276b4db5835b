// What the collision libraries' exports share: the table of scenes with the
// active scene under the library's one lock, and the rules of a model
// function's arrays, indices and outputs.
//
// Every model function answers 0 or 1 and leaves no text. Indices travel as
// doubles truncated toward zero. No export reads past in[nIn - 1] or writes
// past out[nOut - 1]; a null array with a positive count answers 1. Nothing
// throws out of an export: a failed allocation answers 1 (an Add export:
// the index -1).
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "engine/ModelCall.h"
#include "foundation/MyArray.h"
#include "foundation/MyMatrix.h"

namespace bramwick {

// Indices travel truncated toward zero (engine/ModelCall.h).
using ::TruncatedIndex;

inline bool ArraysValid(const double* in, int nIn, const double* out, int nOut) {
    return !(nIn > 0 && !in) && !(nOut > 0 && !out);
}

// The done flag: out[0] = 1 when there are two outputs or more; 0.
inline int Done(double* out, int nOut) {
    if (nOut >= 2) out[0] = 1.0;
    return 0;
}

// The scenes made by a library's exports (a scene's index is its place) and
// the active scene, which nearly every export acts on. Models run on
// threads of their own and two may simulate at once, so every export runs
// under the table's lock; the scenes and the active scene are shared by
// all callers.
template <class Scene> class SceneTable {
public:
    SceneTable() { scenes.SetGrowBy(1); }
    ~SceneTable() { DeleteAll(); }

    // Runs an export's body under the lock; an exception answers `failure`.
    template <class Body> int Locked(int failure, Body&& body) {
        try {
            std::lock_guard<std::mutex> hold(lock);
            return body();
        } catch (...) {
            return failure;
        }
    }
    // An export on the active scene: 1 for bad arrays or without an active
    // scene, else the body's answer.
    template <class Body> int OnActive(double* in, int nIn, double* out, int nOut, Body&& body) {
        return Locked(1, [&] {
            if (!ArraysValid(in, nIn, out, nOut) || !active) return 1;
            return body(*active);
        });
    }
    // A setter with exactly `count` inputs: 1 for another count or when the
    // scene refuses, else the done flag.
    template <class Set> int Setter(double* in, int nIn, double* out, int nOut, int count, Set&& set) {
        return OnActive(in, nIn, out, nOut, [&](Scene& scene) {
            if (nIn != count || !set(scene)) return 1;
            return Done(out, nOut);
        });
    }
    // An Add export: out[0] = the new body's index when nOut is 1 (-1 when
    // it could not be stored, also after a failed allocation); 0.
    template <class Add> int Adder(double* in, int nIn, double* out, int nOut, Add&& add) {
        return OnActive(in, nIn, out, nOut, [&](Scene& scene) {
            int index = -1;
            try {
                index = add(scene);
            } catch (...) {
                index = -1;
            }
            if (nOut == 1) out[0] = index;
            return 0;
        });
    }

    // ---- Exports that both libraries have, with their input defaults

    // The radius in[0] when nIn is 1, else 0.5.
    int AddSphere(double* in, int nIn, double* out, int nOut) {
        return Adder(in, nIn, out, nOut, [&](Scene& scene) { return scene.AddSphere(nIn == 1 ? in[0] : 0.5); });
    }
    // The sizes in[0..2] when nIn is 3, else 1, 1, 1.
    int AddCube(double* in, int nIn, double* out, int nOut) {
        return Adder(in, nIn, out, nOut, [&](Scene& scene) {
            return nIn == 3 ? scene.AddCube(in[0], in[1], in[2]) : scene.AddCube(1, 1, 1);
        });
    }
    // The radius and length in[0..1] when nIn is 2, else 0.1, 0.1.
    int AddCylinder(double* in, int nIn, double* out, int nOut) {
        return Adder(in, nIn, out, nOut, [&](Scene& scene) {
            return nIn == 2 ? scene.AddCylinder(in[0], in[1]) : scene.AddCylinder(0.1, 0.1);
        });
    }
    // The sizes and thickness in[0..2] when nIn is 3, else 100, 100, 1e-5.
    int AddPlane(double* in, int nIn, double* out, int nOut) {
        return Adder(in, nIn, out, nOut, [&](Scene& scene) {
            return nIn == 3 ? scene.AddPlane(in[0], in[1], in[2]) : scene.AddPlane(100, 100, 1e-5);
        });
    }
    // in[0]: the scene that becomes active; the done flag.
    int SelectScene(double* in, int nIn, double* out, int nOut) {
        return Locked(1, [&] {
            if (!ArraysValid(in, nIn, out, nOut) || nIn != 1 || !Select(in[0])) return 1;
            return Done(out, nOut);
        });
    }
    // in[0]: the body that becomes active (an index that names none keeps
    // the active body); without an active scene, a new scene of the kind
    // with five spheres of radius 0.25 and a plane comes first. The done
    // flag.
    template <class Kind> int SelectObject(double* in, int nIn, double* out, int nOut) {
        return Locked(1, [&] {
            if (!ArraysValid(in, nIn, out, nOut) || nIn != 1) return 1;
            if (!active) {
                int index = -1;
                Scene* scene = AppendNew<Kind>(&index);
                if (!scene) return 1;
                MyMatrix frame(4, 4);
                frame.SetIdentity();
                scene->CreateDefaultSpheres(0.25, 5, frame);
            }
            active->SelectActiveCollisionObject(TruncatedIndex(in[0]));
            return Done(out, nOut);
        });
    }
    // in[0] (when there is one) becomes the library's simulation time,
    // which nothing else reads.
    int SetSimulationTime(double* in, int nIn, double* out, int nOut) {
        return Locked(1, [&] {
            if (!ArraysValid(in, nIn, out, nOut)) return 1;
            if (nIn > 0) simulationTime = in[0];
            return 0;
        });
    }
    // Every scene deleted; 0.
    int Terminate() {
        return Locked(0, [&] {
            DeleteAll();
            return 0;
        });
    }

    // Called under the lock by the bodies above.
    //
    // A new scene of the kind, appended and made active, with its index in
    // *index (-1 when the table could not grow: the scene is active all the
    // same). Null when none could be made.
    template <class Kind> Scene* AppendNew(int* index) {
        auto scene = std::make_unique<Kind>();
        if (!scene->World()) return nullptr;
        Scene* made = scene.get();
        *index = scenes.Add(made);
        if (*index >= 0)
            scene.release();
        else
            unlisted.push_back(std::move(scene));
        active = made;
        return made;
    }
    // The scene at the index (truncated) becomes active; false for an index
    // that names none.
    bool Select(double index) {
        const int i = TruncatedIndex(index);
        if (i < 0 || i >= scenes.GetCount()) return false;
        active = scenes[i];
        return true;
    }
    // Every scene deleted, last index first; no active scene.
    void DeleteAll() {
        active = nullptr;
        scenes.DeleteAll();
        unlisted.clear();
    }
    Scene* Active() const { return active; }

private:
    std::mutex lock; // guards scenes, unlisted, active, simulationTime and every scene with its bodies
    MyArray<Scene*> scenes;
    // Scenes made while the table could not grow: active, but without an index.
    std::vector<std::unique_ptr<Scene>> unlisted;
    Scene* active = nullptr;
    double simulationTime = 0;
};

} // namespace bramwick
