// The child lists of the object tree: n children of one frame taken out of
// it in the ways the editor and the readers do. Run by hand under a counter
// of instructions, for instance
//
//     valgrind --tool=callgrind --toggle-collect='*RunChildListWork*'
//         build/bin/veltra-bench-scene-children 4000 second
//
// Modes: all (the frame deleted with its children, last first), front (the
// children deleted first to last), second (every second child deleted, first
// to last), move (every child moved under another frame, first to last),
// detach (the frame's children handed to another frame, DetachToRoot).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"

namespace {

// Kept out of line so that a profiler can count this part alone.
__attribute__((noinline)) void RunChildListWork(const std::string& mode, GLBasicObject* frame,
                                                GLBasicObject* other, std::vector<GLBasicObject*>& made) {
    if (mode == "all") {
        delete frame;
    } else if (mode == "front") {
        for (GLBasicObject* child : made) frame->DeleteChildObject(child);
    } else if (mode == "second") {
        for (size_t i = 1; i < made.size(); i += 2) frame->DeleteChildObject(made[i]);
    } else if (mode == "move") {
        for (GLBasicObject* child : made) child->MoveToParent(other);
    } else if (mode == "detach") {
        frame->DetachToRoot(true, other);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 4000;
    const std::string mode = argc > 2 ? argv[2] : "all";
    GLScene scene;
    GLBasicObject* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    GLBasicObject* frame = new GLBasicObject(GLBasicObject::kFrame, &scene, root);
    GLBasicObject* other = new GLBasicObject(GLBasicObject::kFrame, &scene, root);
    std::vector<GLBasicObject*> made;
    for (int i = 0; i < n; ++i) made.push_back(new GLBasicObject(GLBasicObject::kCube, &scene, frame));
    const auto start = std::chrono::steady_clock::now();
    RunChildListWork(mode, frame, other, made);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d children, %s: %.4f s\n", n, mode.c_str(), seconds);
    return 0;
}
