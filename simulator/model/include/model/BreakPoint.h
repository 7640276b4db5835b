// A breakpoint of a model: a condition on a variable that stops a run when
// it is met after an output step.
#pragma once

#include "platform/export.h"

class VELTRA_EXPORT CBreakPoint {
public:
    CBreakPoint() = default;
    virtual ~CBreakPoint() = default;
    CBreakPoint(const CBreakPoint&) = delete;
    CBreakPoint& operator=(const CBreakPoint&) = delete;

    // 1 when the condition holds at the current values.
    virtual int IsMet() { return 0; }
    // Counts again from the start of a run.
    virtual void Reset() {}
};
