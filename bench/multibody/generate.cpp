// Timing and memory of the equation generation for large mechanisms: for
// each count n given, a model of n moving bodies is built in memory and its
// submodel generated (`BodyEditor::GenerateModel`). Prints the seconds, the
// submodel's size and the process's peak resident memory so far (each count
// is larger than the one before, so the peak is that of the largest run;
// run one count per process for a clean figure of each). The shapes:
//   chain  each body hangs from the one before by a rotation joint
//   star   every body hangs from the fixed base
//   tree   body k hangs from body (k - 1) / 2, a binary tree
//   ladder a chain with every tenth body also joined to the base by a
//          joint solved as a constraint (closed loops)
//
// With -w FOLDER each submodel is also written there as SHAPE-n.txt (UTF-8),
// to compare the texts of two builds.
//
//   veltra-bench-multibody-generate [-w FOLDER] SHAPE n [n ...]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/Joint3D.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Model {
    Model() {
        scene.SetRootFrame(new GLFrame(&scene, nullptr));
        model.SetScene(&scene);
    }
    GLBasicObject* Frame(const std::wstring& id, GLBasicObject* parent = nullptr) {
        GLBasicObject* object = new GLFrame(&scene, parent);
        object->SetID(id.c_str());
        return object;
    }
    Body3D* AddBody(const std::wstring& name, double mass) {
        Body3D* body = new Body3D(&model, MyString(name.c_str()), MyString(name.c_str()), Frame(name));
        InertiaData inertia;
        body->GetInertiaData(inertia);
        inertia.Mass = mass;
        inertia.Ixx = inertia.Iyy = inertia.Izz = 0.1 * mass;
        body->SetInertiaData(inertia);
        model.AppendBody(body);
        return body;
    }
    HingePoint3D* AddHinge(Body3D* body, const wchar_t* name) {
        const std::wstring id = std::wstring(body->GetIDText().GetString()) + L"\\" + name;
        return new HingePoint3D(&model, MyString(id.c_str()), MyString(name), body,
                                Frame(id, body->GetMainGLObject()));
    }
    Joint3D* AddJoint(Body3D* a, Body3D* b, const std::wstring& id) {
        Joint3D* joint = new Joint3D(&model, MyString(id.c_str()), MyString(id.c_str()), AddHinge(a, L"H1"),
                                     AddHinge(b, L"H2"), Frame(id));
        joint->SetJointType(kPureRotationJoint);
        model.AppendKinematicPair(joint);
        return joint;
    }
    GLScene scene;
    BodyEditor model;
};

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    if (argc > 2 && std::strcmp(argv[1], "-w") == 0) {
        folder = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 3 || (std::strcmp(argv[1], "chain") && std::strcmp(argv[1], "star") && std::strcmp(argv[1], "tree") &&
                      std::strcmp(argv[1], "ladder"))) {
        std::fprintf(stderr, "usage: veltra-bench-multibody-generate [-w FOLDER] chain|star|tree|ladder n [n ...]\n");
        return 2;
    }
    const std::string shape = argv[1];
    std::printf("%6s %6s %10s %12s %12s\n", "shape", "bodies", "seconds", "submodel MB", "peak RSS MB");
    for (int a = 2; a < argc; ++a) {
        const int n = std::atoi(argv[a]);
        if (n < 1) return 2;
        Model m;
        std::vector<Body3D*> bodies{m.AddBody(L"Base", 1.0)};
        bodies[0]->SetIsFixedWorld(1);
        for (int k = 1; k <= n; ++k) {
            const std::wstring name = L"B" + std::to_wstring(k);
            Body3D* body = m.AddBody(name, 1.0 + 0.01 * k);
            const int parent = shape == "chain" || shape == "ladder" ? k - 1 : shape == "star" ? 0 : (k - 1) / 2;
            m.AddJoint(bodies[parent], body, L"J" + std::to_wstring(k));
            if (shape == "ladder" && k % 10 == 0)
                m.AddJoint(bodies[0], body, L"Loop" + std::to_wstring(k))->MakeConstraintJoint(1);
            bodies.push_back(body);
        }
        MyString output;
        const auto start = Clock::now();
        const int ok = m.model.GenerateModel(MyString(L"Bench"), MyString(), MyString(), output, 4.6);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!ok) {
            std::printf("%6s %6d %8.3f s refused: %ls\n", shape.c_str(), n, seconds, m.model.GetErrorText().Text());
            continue;
        }
        const double peak = PeakResidentMB();
        if (!folder.empty()) {
            std::ofstream file(folder + "/" + shape + "-" + std::to_string(n) + ".txt", std::ios::binary);
            file << output.ToUtf8();
        }
        std::printf("%6s %6d %8.3f s %12.2f %12.0f\n", shape.c_str(), n, seconds, output.GetLength() / 1e6, peak);
    }
    return 0;
}
