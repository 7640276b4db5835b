// The nesting depth of the object readers on this thread: each object's
// reader holds one guard while it reads, so a stored tree deeper than
// D3DBasicObject::kMaxReadNesting is refused instead of exhausting the
// stack. Once a read went too deep, TooDeep stays true for every reader of
// that read until the outermost one ends, so the refusal reaches the top.
#pragma once

#include <string>

#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/LegacyText.h"

class D3DReadNesting {
public:
    // The refusal is named once to the reader's caller.
    D3DReadNesting() {
        if (++depth > D3DBasicObject::kMaxReadNesting && !exceeded) {
            exceeded = true;
            NoteLegacyText(L"The objects are nested deeper than " +
                           std::to_wstring(D3DBasicObject::kMaxReadNesting) +
                           L" levels, more than a scene holds: they were not read");
        }
    }
    ~D3DReadNesting() {
        if (--depth == 0) exceeded = false;
    }
    D3DReadNesting(const D3DReadNesting&) = delete;
    D3DReadNesting& operator=(const D3DReadNesting&) = delete;

    bool TooDeep() const { return exceeded; }

private:
    static thread_local int depth;
    static thread_local bool exceeded;
};
