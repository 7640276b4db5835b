// Timing of the editor's operations for doubling model sizes: n bodies, a
// base and chains of joined bodies hanging from it (8 long; 1 long: every
// body joined to the base; 0: no joints, each body left loose for the
// hierarchy building to join to the world; -8: loose chains of 8, none
// joined to a base or fixed), in an editing interface on a window without a
// context.
// For each n it times recording an undo entry, undoing one step, selecting
// all, copying and removing that selection (with its undo entry); removing
// a selection of every second body and undoing that removal; pasting a
// copy of every body; reading the document text back in place of the
// model. It prints the growth from the previous n (about 2 is linear, 4
// quadratic).
//
//   veltra-bench-multibody-editor [largest n] [first n] [chain length] [parts]
//   (defaults 2000, 250, 8, "wrp"; parts: w the whole-model operations, r
//   the removal of every second body and its undo, p paste and read, c a
//   single chain of n bodies: built by the editor's operations, its
//   hierarchy checked, written, its scenery written, read back, an edit
//   undone and redone, and
//   every body removed)
//
// Each operation runs in a function of its own (Run...), so that a profile
// (callgrind --toggle-collect='*Run*' or the inclusive costs) can take them
// apart.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/XMLDocument.h"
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

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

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

// The bodies hang from the base in chains: the scene nests one level per
// body of a chain, and a document read refuses elements nested deeper than
// its limit, so a chain is kept short.
struct ChainEditor {
    ChainEditor(int bodies, int chainLength) {
        window = new ContextFreeWindow(editor.GetGLManager());
        editor.SetWindow(editor.GetGLManager()->FindWindow(window));
        editor.CreateScene();
        BodyEditor* model = editor.GetModel();
        GLScene* scene = editor.GetScene();
        Body3D* base = nullptr;
        Body3D* previous = nullptr;
        // Each joint takes the first body's world matrix from the one kept
        // for the frames above it, not from a walk of the chain.
        GLBasicObject::WorldPoseScope keptPoses;
        for (int i = 0; i < bodies; ++i) {
            auto* block = new GLCube(scene, scene->GetRootFrame());
            block->GetPosition().Set(i, 0, 0);
            const MyString name((L"Body" + std::to_wstring(i)).c_str());
            Body3D* body = model->AddBody(name, name, block, 1);
            if (!body) Fail("a body was not added");
            if (chainLength < 0) {
                // Loose chains: each chain's first body joined to nothing.
                if (i % -chainLength != 0) model->AddJointBetween(previous, body, kPureRotationJoint);
            } else if (i == 0) {
                body->SetIsFixedWorld(1);
                base = body;
            } else if (chainLength > 0) {
                model->AddJointBetween((i - 1) % chainLength == 0 ? base : previous, body, kPureRotationJoint);
            }
            previous = body;
        }
    }
    BodyEditorInterface editor;
    ContextFreeWindow* window = nullptr;
};

struct Figures {
    double record = 0, undo = 0, selectAll = 0, copy = 0, remove = 0;
    double removeHalf = 0, undoRemoval = 0, paste = 0, read = 0;
};

// Selects the main object of every second body (from the second one on).
int SelectEverySecondBody(BodyEditorInterface& editor) {
    BodyEditor* model = editor.GetModel();
    GLScene* scene = editor.GetScene();
    scene->DeselectAll();
    GLObjectList objects;
    for (int i = 1; i < model->Bodies.GetCount(); i += 2)
        if (GLBasicObject* object = model->Bodies[i]->GetMainGLObject()) objects.Add(object);
    scene->AddAllToSelection(objects, 0, 0, false);
    return objects.GetCount();
}

template <class Operation> __attribute__((noinline)) double Timed(Operation&& operation) {
    const auto start = Clock::now();
    operation();
    return Seconds(start);
}

__attribute__((noipa)) void RunRecord(BodyEditorInterface& editor) { editor.ShowReferenceFrames(1); }
__attribute__((noipa)) void RunUndo(BodyEditorInterface& editor) { editor.Undo(); }
__attribute__((noipa)) void RunSelectAll(BodyEditorInterface& editor) { editor.SelectAll(); }
__attribute__((noipa)) void RunCopy(BodyEditorInterface& editor) { editor.Copy(); }
__attribute__((noipa)) void RunRemove(BodyEditorInterface& editor) { editor.RemoveSelection(); }
__attribute__((noipa)) void RunRemoveHalf(BodyEditorInterface& editor) { editor.RemoveSelection(); }
__attribute__((noipa)) void RunUndoRemoval(BodyEditorInterface& editor) { editor.Undo(); }
__attribute__((noipa)) void RunPaste(BodyEditorInterface& editor) { editor.Paste(); }
__attribute__((noipa)) void RunRead(BodyEditorInterface& editor, XMLDocument& document) {
    editor.ReadDocument(&document, 1, nullptr);
}

// Recording, undo, select all, copy and removal of everything.
void MeasureWholeModel(int bodies, int chainLength, Figures& figures) {
    ChainEditor chain(bodies, chainLength);
    BodyEditorInterface& editor = chain.editor;
    // Two recorded states, so that one undo reads the first back.
    figures.record = Timed([&] { RunRecord(editor); });
    editor.ShowReferenceFrames(0);
    const int count = editor.GetModel()->Bodies.GetCount();
    figures.undo = Timed([&] { RunUndo(editor); });
    // The undone state is read back whole (the hierarchy built again may add
    // the world body), reference frames shown again.
    if (editor.GetModel()->Bodies.GetCount() < count || editor.GetShowReferenceFrames() != 1)
        Fail("undo did not read the state back");
    figures.selectAll = Timed([&] { RunSelectAll(editor); });
    figures.copy = Timed([&] { RunCopy(editor); });
    figures.remove = Timed([&] { RunRemove(editor); });
    if (editor.GetModel()->Bodies.GetCount() != 0) Fail("the selection kept bodies");
}

// Removing every second body and undoing it.
void MeasureRemoval(int bodies, int chainLength, Figures& figures) {
    ChainEditor chain(bodies, chainLength);
    BodyEditorInterface& editor = chain.editor;
    BodyEditor* model = editor.GetModel();
    editor.RecordUndo(L"IDS_INITIAL_LOAD_STRING");
    const int count = model->Bodies.GetCount();
    const int selected = SelectEverySecondBody(editor);
    figures.removeHalf = Timed([&] { RunRemoveHalf(editor); });
    if (model->Bodies.GetCount() != count - selected) Fail("the removal kept selected bodies");
    figures.undoRemoval = Timed([&] { RunUndoRemoval(editor); });
    if (model->Bodies.GetCount() < count) Fail("undo did not bring the bodies back");
}

// Pasting a copy of every body; the document read back in place of the
// model.
void MeasurePasteAndRead(int bodies, int chainLength, Figures& figures) {
    ChainEditor chain(bodies, chainLength);
    BodyEditorInterface& editor = chain.editor;
    BodyEditor* model = editor.GetModel();
    const int count = model->Bodies.GetCount();
    MyString text;
    editor.WriteDocumentText(text);
    editor.SelectAll();
    if (!editor.Copy()) Fail("nothing was copied");
    const int before = model->Bodies.GetCount();
    figures.paste = Timed([&] { RunPaste(editor); });
    if (model->Bodies.GetCount() < 2 * before - 1) Fail("the paste did not add the bodies");

    XMLDocument document;
    if (!document.LoadString(text.Text())) Fail("the document text does not parse");
    figures.read = Timed([&] { RunRead(editor, document); });
    if (model->Bodies.GetCount() < count) Fail("the document did not read back");
}

std::string Growth(double now, double before) {
    if (before <= 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "x%.1f", now / before);
    return text;
}

// One chain of n bodies, each hanging from the one before: the scene nests
// as deep as the chain is long.
struct SingleChain {
    double build = 0, check = 0, write = 0, scenery = 0, read = 0, edit = 0, undo = 0, redo = 0, removeAll = 0;
};

__attribute__((noipa)) void RunBuildChain(ChainEditor*& chain, int bodies) { chain = new ChainEditor(bodies, bodies); }
__attribute__((noipa)) void RunCheck(BodyEditorInterface& editor) {
    if (editor.CheckModel() != 1) Fail("the chain's hierarchy was not made");
}
__attribute__((noipa)) void RunWrite(BodyEditorInterface& editor, MyString& text) { editor.WriteDocumentText(text); }
__attribute__((noipa)) void RunScenery(BodyEditorInterface& editor, MyString& text) {
    if (editor.GenerateSceneryText(text, L"Chain\\") != 1) Fail("the scenery was not written");
}
__attribute__((noipa)) void RunEdit(BodyEditorInterface& editor) { editor.ShowReferenceFrames(1); }
__attribute__((noipa)) void RunRedo(BodyEditorInterface& editor) { editor.Redo(); }

void MeasureSingleChain(int bodies, SingleChain& figures) {
    ChainEditor* chain = nullptr;
    figures.build = Timed([&] { RunBuildChain(chain, bodies); });
    BodyEditorInterface& editor = chain->editor;
    BodyEditor* model = editor.GetModel();
    figures.check = Timed([&] { RunCheck(editor); });
    MyString text;
    figures.write = Timed([&] { RunWrite(editor, text); });
    MyString scenery;
    figures.scenery = Timed([&] { RunScenery(editor, scenery); });
    XMLDocument document;
    if (!document.LoadString(text.Text())) Fail("the document text does not parse");
    const int count = model->Bodies.GetCount();
    figures.read = Timed([&] { RunRead(editor, document); });
    if (model->Bodies.GetCount() != count) Fail("the document did not read back");
    editor.RecordUndo(L"IDS_INITIAL_LOAD_STRING");
    figures.edit = Timed([&] { RunEdit(editor); });
    figures.undo = Timed([&] { RunUndo(editor); });
    if (editor.GetUndoFailed() || editor.GetShowReferenceFrames() != 0) Fail("the undo did not read back");
    figures.redo = Timed([&] { RunRedo(editor); });
    if (editor.GetUndoFailed() || editor.GetShowReferenceFrames() != 1) Fail("the redo did not read back");
    editor.SelectAll();
    figures.removeAll = Timed([&] { RunRemove(editor); });
    if (model->Bodies.GetCount() != 0) Fail("the selection kept bodies");
    delete chain;
}

void RunSingleChains(int first, int largest) {
    const char* names[] = {"build", "check", "write", "scenery", "read", "edit", "undo", "redo", "remove all"};
    std::printf("one chain\n%7s", "bodies");
    for (const char* name : names) std::printf(" %12s %5s", name, "");
    std::printf("\n");
    SingleChain last;
    for (int n = first; n <= largest; n *= 2) {
        SingleChain f;
        MeasureSingleChain(n, f);
        const double now[] = {f.build, f.check, f.write, f.scenery, f.read, f.edit, f.undo, f.redo, f.removeAll};
        const double before[] = {last.build, last.check, last.write, last.scenery, last.read,
                                 last.edit, last.undo, last.redo, last.removeAll};
        std::printf("%7d", n);
        for (int i = 0; i < 9; ++i) std::printf(" %10.4f s %5s", now[i], Growth(now[i], before[i]).c_str());
        std::printf("\n");
        std::fflush(stdout);
        last = f;
    }
}


}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int first = argc > 2 ? std::atoi(argv[2]) : 250;
    const int chainLength = argc > 3 ? std::atoi(argv[3]) : 8;
    const std::string parts = argc > 4 ? argv[4] : "wrp";
    if (first < 2) Fail("usage: veltra-bench-multibody-editor [largest n] [first n] [chain length] [parts]");
    if (parts.find('c') != std::string::npos) {
        RunSingleChains(first, largest);
        if (parts == "c") return 0;
    }
    std::printf("chains of %d\n", chainLength);
    const char* names[] = {"record", "undo", "select all", "copy", "remove all",
                           "remove half", "undo removal", "paste", "read"};
    std::printf("%7s", "bodies");
    for (const char* name : names) std::printf(" %12s %5s", name, "");
    std::printf("\n");
    Figures last;
    for (int n = first; n <= largest; n *= 2) {
        Figures f;
        if (parts.find('w') != std::string::npos) MeasureWholeModel(n, chainLength, f);
        if (parts.find('r') != std::string::npos) MeasureRemoval(n, chainLength, f);
        if (parts.find('p') != std::string::npos) MeasurePasteAndRead(n, chainLength, f);
        const double now[] = {f.record, f.undo, f.selectAll, f.copy, f.remove,
                              f.removeHalf, f.undoRemoval, f.paste, f.read};
        const double before[] = {last.record, last.undo, last.selectAll, last.copy, last.remove,
                                 last.removeHalf, last.undoRemoval, last.paste, last.read};
        std::printf("%7d", n);
        for (int i = 0; i < 9; ++i) std::printf(" %10.4f s %5s", now[i], Growth(now[i], before[i]).c_str());
        std::printf("\n");
        std::fflush(stdout);
        last = f;
    }
    return 0;
}
