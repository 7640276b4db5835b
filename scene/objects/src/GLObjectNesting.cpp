// The count of the tree's recursive steps and their further stacks
// (GLObjectNesting.h).
#include "scene/GLObjectNesting.h"

#include "platform/stack.h"

namespace {

thread_local int t_glDescentSteps = 0;

}  // namespace

bool GLEnterDescent() {
    ++t_glDescentSteps;
    return t_glDescentSteps % kGLDirectNesting == 0;
}

void GLLeaveDescent() { --t_glDescentSteps; }

void GLRunOnNewStack(void (*run)(void*), void* argument) {
    if (!platform::RunOnNewStack(kGLNestedStackBytes, run, argument)) run(argument);
}
