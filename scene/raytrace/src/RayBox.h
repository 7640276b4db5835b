// The slab test of a ray against an axis-aligned box, shared by the
// triangle trees and the tracer's test of whole meshes.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

#include "scene/RayTraceRecords.h"

namespace ray_box {

// Rounding allowance of the culling by distance, relative to the sizes in
// the test: a mesh's own corners lie on its bounds.
constexpr double kCullMargin = 1e-6;
// The inverse of a zero direction component in the slab test.
constexpr double kHugeInverse = 1e300;

// 1 / v, or a huge finite value of v's sign for a zero or tiny v, so that
// no slab distance is 0 x infinity.
inline double Inverse(double v) {
    double r = 1.0 / v;
    return std::fabs(r) <= kHugeInverse ? r : std::copysign(kHugeInverse, v);
}

// Brings the ray's kept inverse direction up to date with its direction.
inline void KeepReciprocal(RayTraceRay& ray) {
    const GLVECTOR& d = ray.direction;
    if (!(ray.reciprocalOf.x == d.x && ray.reciprocalOf.y == d.y && ray.reciprocalOf.z == d.z)) {
        ray.reciprocal = {Inverse(d.x), Inverse(d.y), Inverse(d.z)};
        ray.reciprocalOf = d;
    }
}

// Whether the ray meets the box in front of its origin, entering it no
// farther than the ray's distance limit; *entering: where the ray enters
// the box (meaningful where it reaches it). Reads the ray's kept inverse
// direction, which must be up to date.
inline bool Reaches(const RayTraceRay& ray, const double low[3], const double high[3], double* entering) {
    // Without branches until the answer, as the outcomes are hard to
    // predict; x and y side by side.
    const GLVECTOR& o = ray.origin;
    const GLVECTOR& r = ray.reciprocal;
    __m128d oxy = _mm_loadu_pd(&o.x), rxy = _mm_loadu_pd(&r.x);
    __m128d t1 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(low), oxy), rxy);
    __m128d t2 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(high), oxy), rxy);
    __m128d nearXY = _mm_min_pd(t1, t2), farXY = _mm_max_pd(t1, t2);
    double z1 = (low[2] - o.z) * r.z, z2 = (high[2] - o.z) * r.z;
    double enter = std::max({_mm_cvtsd_f64(nearXY), _mm_cvtsd_f64(_mm_unpackhi_pd(nearXY, nearXY)), std::min(z1, z2)});
    double leave = std::min({_mm_cvtsd_f64(farXY), _mm_cvtsd_f64(_mm_unpackhi_pd(farXY, farXY)), std::max(z1, z2)});
    // A ray that enters the box beyond its nearest hit so far finds nothing
    // nearer inside.
    double limit = ray.nearestDistance + kCullMargin * (1.0 + std::fabs(enter));
    *entering = enter;
    return (enter <= leave) & (leave >= 0.0) & (enter <= limit);
}

// Reaches without where the ray enters the box.
inline bool Reaches(const RayTraceRay& ray, const double low[3], const double high[3]) {
    double enter;
    return Reaches(ray, low, high, &enter);
}

// Reaches for two boxes at once, each in its own lane of the arrays
// ([axis][box]): bit k of the answer is Reaches for box k, decided by the
// same operations; enter[k] is where the ray enters box k (meaningful
// where bit k is set).
inline int ReachesPair(const RayTraceRay& ray, const double low[3][2], const double high[3][2], double enter[2]) {
    // The slab distances of both boxes along one axis: nearer and farther.
    auto slab = [&](int a, double o, double r, __m128d* near, __m128d* far) {
        const __m128d oa = _mm_set1_pd(o), ra = _mm_set1_pd(r);
        const __m128d t1 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(low[a]), oa), ra);
        const __m128d t2 = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(high[a]), oa), ra);
        *near = _mm_min_pd(t1, t2);
        *far = _mm_max_pd(t1, t2);
    };
    __m128d nearX, farX, nearY, farY, nearZ, farZ;
    slab(0, ray.origin.x, ray.reciprocal.x, &nearX, &farX);
    slab(1, ray.origin.y, ray.reciprocal.y, &nearY, &farY);
    slab(2, ray.origin.z, ray.reciprocal.z, &nearZ, &farZ);
    const __m128d entering = _mm_max_pd(_mm_max_pd(nearX, nearY), nearZ);
    const __m128d leave = _mm_min_pd(_mm_min_pd(farX, farY), farZ);
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), entering);
    const __m128d limit = _mm_add_pd(
        _mm_set1_pd(ray.nearestDistance),
        _mm_mul_pd(_mm_set1_pd(kCullMargin), _mm_add_pd(_mm_set1_pd(1.0), magnitude)));
    const __m128d reached =
        _mm_and_pd(_mm_and_pd(_mm_cmple_pd(entering, leave), _mm_cmpge_pd(leave, _mm_setzero_pd())),
                   _mm_cmple_pd(entering, limit));
    _mm_storeu_pd(enter, entering);
    return _mm_movemask_pd(reached);
}

// Whether a ray whose nearest hit so far lies at `nearest` can find one
// as near in a box it enters at `enter`: Reaches' test by distance.
inline bool EntersWithin(double enter, double nearest) {
    return enter <= nearest + kCullMargin * (1.0 + std::fabs(enter));
}

}  // namespace ray_box
