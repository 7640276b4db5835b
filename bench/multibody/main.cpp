// Timing of element names for doubling counts: n bodies added to a model one
// after the other, each named by the model from the base "Body" (the first
// free of "Body2", "Body3", ...), as bodies inserted into an editor's
// document are. Prints the seconds of each count and the growth from the
// previous one (about 2 is linear, 4 quadratic, 8 cubic). Then n bodies
// added through the model's API asking for a unique ID (`AddBody` with
// makeUnique), once with IDs of their own ("Body0", "Body1", ...) and once
// all asking for "Body" (each taking the first free of "Body2", "Body3",
// ...), for doubling n from 1000 up to four times the largest n.
//
//   veltra-bench-multibody-names [largest n]   (default 4000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 4000;
    std::printf("%8s %10s %7s\n", "bodies", "seconds", "growth");
    double last = 0;
    for (int n = 500; n <= largest; n *= 2) {
        GLScene scene;
        scene.SetRootFrame(new GLFrame(&scene, nullptr));
        BodyEditor model;
        model.SetScene(&scene);
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) {
            MyString name;
            if (!model.MakeUniqueName(name, L"Body")) return 1;
            const std::wstring id = L"B" + std::to_wstring(i);
            GLFrame* frame = new GLFrame(&scene, scene.GetRootFrame());
            frame->SetID(id.c_str());
            model.AppendBody(new Body3D(&model, MyString(id.c_str()), name, frame));
        }
        const double seconds = Seconds(start);
        // The last body took the last number.
        if (std::wstring(model.Bodies[n - 1]->GetName().Text()) != L"Body" + std::to_wstring(n + 1)) return 1;
        std::printf("%8d %8.3f s %7s\n", n, seconds,
                    last > 0 ? ("x" + std::to_string(seconds / last).substr(0, 4)).c_str() : "");
        last = seconds;
    }
    for (const bool oneID : {false, true}) {
        std::printf("\n%8s %10s %7s   AddBody, %s\n", "bodies", "seconds", "growth",
                    oneID ? "all asking for \"Body\"" : "IDs of their own");
        last = 0;
        for (int n = 1000; n <= 4 * largest; n *= 2) {
            GLScene scene;
            scene.SetRootFrame(new GLFrame(&scene, nullptr));
            BodyEditor model;
            model.SetScene(&scene);
            const auto start = Clock::now();
            for (int i = 0; i < n; ++i) {
                const std::wstring id = oneID ? std::wstring(L"Body") : L"Body" + std::to_wstring(i);
                model.AddBody(MyString(id.c_str()), MyString(id.c_str()), new GLFrame(&scene, scene.GetRootFrame()), 1);
            }
            const double seconds = Seconds(start);
            const std::wstring expected = oneID ? L"Body" + std::to_wstring(n) : L"Body" + std::to_wstring(n - 1);
            if (std::wstring(model.Bodies[n - 1]->GetIDText().Text()) != expected) return 1;
            std::printf("%8d %8.3f s %7s\n", n, seconds,
                        last > 0 ? ("x" + std::to_string(seconds / last).substr(0, 4)).c_str() : "");
            last = seconds;
        }
    }
    return 0;
}
