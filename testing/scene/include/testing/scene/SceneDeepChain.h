// Deep object trees for the scene tests: work run on a thread with a small
// stack, and a chain of frames far deeper than such a stack could hold one
// call per object.
#pragma once

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstddef>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define SCENE_TEST_ASAN 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCENE_TEST_ASAN 1
#endif
#endif

namespace scene_test {

// The small stack: 1.5 MB. A walk takes its first 512 levels on the stack
// it starts on, before it goes on on stacks of its own; under the address
// sanitizer (red zones round every local, no optimisation) a level's frames
// are several times larger, and the stack is four times larger. The chains
// the tests walk stay far deeper than either stack holds one call a level.
#if defined(SCENE_TEST_ASAN)
inline constexpr size_t kSmallStackBytes = size_t(6) << 20;
#else
inline constexpr size_t kSmallStackBytes = size_t(1536) << 10;
#endif

// Runs the work on a thread with the small stack and waits for it.
inline void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kSmallStackBytes);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace scene_test
