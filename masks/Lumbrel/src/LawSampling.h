// The normalised sampling grid that every law shares: u = i / count for
// i = 0 ... count - 1, one append per value; the derivative arrays only when
// given.
#pragma once

#include "caddel/MotionLaws.h"
#include "foundation/MyArray.h"

namespace lumbrel {

template <class Law>
int AppendLawSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df, MyArray<double>* d2f,
                     Law law) {
    for (int i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(count);
        const caddel::Motion m = law(x);
        if (u) u->Add(x);
        if (f) f->Add(m.p);
        if (df) df->Add(m.v);
        if (d2f) d2f->Add(m.a);
    }
    return 1;
}

}  // namespace lumbrel
