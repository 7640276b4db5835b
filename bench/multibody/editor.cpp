// Timing of the editor's whole-model operations for doubling model sizes: n
// bodies, a base and chains of 8 joined bodies hanging from it, in an
// editing interface on a window without a context.
// For each n it times recording an undo entry, undoing one step, selecting
// all, copying and removing that selection (with its undo entry), and prints the
// growth from the previous n (about 2 is linear, 4 quadratic).
//
//   veltra-bench-multibody-editor [largest n]   (default 2000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/Joint3D.h"
#include "scene/GLCube.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDC.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A window of 400 x 300 pixels without a context: nothing is drawn.
class ContextFreeWindow : public GLWindowAndDC {
public:
    explicit ContextFreeWindow(GLManager* manager) : GLWindowAndDC(manager) { rect = MyRect(0, 0, 400, 300); }
    int SetupPixelFormat(const PIXELFORMATDESCRIPTOR*) override { return 0; }
    int SetupDefaultPixelFormat() override { return 0; }
    int CreateContext() override { return 0; }
    int MakeCurrent() override { return 0; }
    int ReleaseCurrent() override { return 1; }
    void SwapBuffers() override {}
    int CreateOutlineFontLists(const wchar_t*, int, unsigned int) override { return 0; }
};

// The bodies hang from the base in chains of this many: the scene nests one
// level per body of a chain, and a document read refuses elements nested
// deeper than its limit.
constexpr int kChainLength = 8;

struct ChainEditor {
    explicit ChainEditor(int bodies) {
        window = new ContextFreeWindow(editor.GetGLManager());
        editor.SetWindow(editor.GetGLManager()->FindWindow(window));
        editor.CreateScene();
        BodyEditor* model = editor.GetModel();
        GLScene* scene = editor.GetScene();
        Body3D* base = nullptr;
        Body3D* previous = nullptr;
        for (int i = 0; i < bodies; ++i) {
            auto* block = new GLCube(scene, scene->GetRootFrame());
            block->GetPosition().Set(i, 0, 0);
            const MyString name((L"Body" + std::to_wstring(i)).c_str());
            Body3D* body = model->AddBody(name, name, block, 1);
            if (!body) std::exit(1);
            if (i == 0) {
                body->SetIsFixedWorld(1);
                base = body;
            } else {
                model->AddJointBetween(i % kChainLength == 1 ? base : previous, body, kPureRotationJoint);
            }
            previous = body;
        }
    }
    BodyEditorInterface editor;
    ContextFreeWindow* window = nullptr;
};

struct Figures {
    double record = 0, undo = 0, selectAll = 0, copy = 0, remove = 0;
};

Figures Measure(int bodies) {
    ChainEditor chain(bodies);
    BodyEditorInterface& editor = chain.editor;
    Figures figures;
    // Two recorded states, so that one undo reads the first back.
    auto start = Clock::now();
    editor.ShowReferenceFrames(1);
    figures.record = Seconds(start);
    editor.ShowReferenceFrames(0);
    const int count = editor.GetModel()->Bodies.GetCount();
    start = Clock::now();
    editor.Undo();
    figures.undo = Seconds(start);
    // The undone state is read back whole (the hierarchy built again may add
    // the world body), reference frames shown again.
    if (editor.GetModel()->Bodies.GetCount() < count || editor.GetShowReferenceFrames() != 1) {
        std::fprintf(stderr, "undo did not read the state back\n");
        std::exit(1);
    }
    start = Clock::now();
    editor.SelectAll();
    figures.selectAll = Seconds(start);
    start = Clock::now();
    editor.Copy();
    figures.copy = Seconds(start);
    start = Clock::now();
    editor.RemoveSelection();
    figures.remove = Seconds(start);
    if (editor.GetModel()->Bodies.GetCount() != 0) {
        std::fprintf(stderr, "the selection kept bodies\n");
        std::exit(1);
    }
    return figures;
}

std::string Growth(double now, double before) {
    if (before <= 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "x%.1f", now / before);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int first = argc > 2 ? std::atoi(argv[2]) : 250;
    std::printf("%7s %12s %6s %12s %6s %12s %6s %12s %6s %12s %6s\n", "bodies", "record", "", "undo", "",
                "select all", "", "copy", "", "remove", "");
    Figures last;
    for (int n = first; n <= largest; n *= 2) {
        const Figures f = Measure(n);
        std::printf("%7d %10.4f s %6s %10.4f s %6s %10.4f s %6s %10.4f s %6s %10.4f s %6s\n", n, f.record,
                    Growth(f.record, last.record).c_str(), f.undo, Growth(f.undo, last.undo).c_str(), f.selectAll,
                    Growth(f.selectAll, last.selectAll).c_str(), f.copy, Growth(f.copy, last.copy).c_str(), f.remove,
                    Growth(f.remove, last.remove).c_str());
        std::fflush(stdout);
        last = f;
    }
    return 0;
}
