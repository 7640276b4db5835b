// How the object tree's reader, writer and destructor go down the tree.
// For the first kGLDirectNesting levels they go into the children by
// recursion, each object's own keys and its children in the tree's usual
// order. Below that level the objects still to visit are kept in a list of
// the thread, which the object at the last direct level works off, so a
// tree of any depth is read, written and deleted with a bounded stack.
// There an object's own keys are read (and its end deleted) before its
// children are; the text written is the same.
//
// The other walks (drawing and picking, the ray-tracing collection, the
// keyword text and the matrix export, the collections of values and file
// names, renames, forgetting an object, reloading sceneries; above the
// scene, the filling of the scene tree dialog) stay recursions through the
// classes' own operations, so that every call comes in the order it always
// came. Each step into a child goes through GLDescend: the thread counts the
// steps open, and every kGLDirectNesting of them the next one runs on a
// stack of its own (made for it and freed when it returns), so the caller's
// stack holds kGLDirectNesting levels at most and each further stack as
// many.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

constexpr int kGLDirectNesting = 512;

// The bytes of each further stack: far more than kGLDirectNesting levels of
// any walk use, the pages touched only as the walk goes down.
constexpr unsigned long kGLNestedStackBytes = 8ul << 20;

// Counts a step open on the thread; true when it is to run on a new stack.
bool GLEnterDescent();
void GLLeaveDescent();
// Runs run(argument) on a new stack and comes back to the caller's when it
// returns; an exception thrown by run is thrown again here. When no stack
// can be had, run goes on the caller's stack.
void GLRunOnNewStack(void (*run)(void*), void* argument);

// step() (a call into a child or one more visit of the object), with its
// result.
template <class Step>
decltype(auto) GLDescend(Step&& step) {
    struct Open {
        bool newStack = GLEnterDescent();
        ~Open() { GLLeaveDescent(); }
    } open;
    using Result = decltype(step());
    if (!open.newStack) return step();
    if constexpr (std::is_void_v<Result>) {
        GLRunOnNewStack([](void* p) { (*static_cast<std::remove_reference_t<Step>*>(p))(); }, &step);
    } else {
        struct Call {
            std::remove_reference_t<Step>* step;
            std::optional<Result> result;
        } call{&step, std::nullopt};
        GLRunOnNewStack([](void* p) {
            auto* c = static_cast<Call*>(p);
            c->result.emplace((*c->step)());
        }, &call);
        return Result(std::move(*call.result));
    }
}
