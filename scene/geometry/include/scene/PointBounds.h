// Bounding box, centring and unit scaling of the points a geometry file
// read, shared by the readers that keep their own point lists.
#pragma once

#include <cstddef>
#include <type_traits>

namespace scene_files {

// Centres the points on the middle of their box (centre == 1) and scales
// them so that the box's largest extent is 1 (normalise == 1), in that
// order, then writes the box as (min x, y, z, max x, y, z). The box is left
// as it was for no points or for a flat scaling request (an extent of 0).
// Offsets and factors are applied in the points' own number type.
template <class PointT>
void CentreAndNormalisePoints(PointT* points, size_t n, int normalise, int centre, double boundingBox[6]) {
    using Number = std::remove_reference_t<decltype(points->x)>;
    if (n == 0) return;
    double lo[3] = {points[0].x, points[0].y, points[0].z};
    double hi[3] = {lo[0], lo[1], lo[2]};
    for (size_t i = 1; i < n; ++i) {
        const double v[3] = {points[i].x, points[i].y, points[i].z};
        for (int a = 0; a < 3; ++a) {
            if (v[a] < lo[a]) lo[a] = v[a];
            if (v[a] > hi[a]) hi[a] = v[a];
        }
    }
    if (centre == 1) {
        double c[3];
        for (int a = 0; a < 3; ++a) {
            c[a] = (lo[a] + hi[a]) / 2;
            lo[a] -= c[a];
            hi[a] -= c[a];
        }
        for (size_t i = 0; i < n; ++i) {
            points[i].x -= static_cast<Number>(c[0]);
            points[i].y -= static_cast<Number>(c[1]);
            points[i].z -= static_cast<Number>(c[2]);
        }
    }
    if (normalise == 1) {
        double e = hi[0] - lo[0];
        if (hi[1] - lo[1] > e) e = hi[1] - lo[1];
        if (hi[2] - lo[2] > e) e = hi[2] - lo[2];
        if (e == 0) return;
        const double s = 1.0 / e;
        const Number factor = static_cast<Number>(s);
        for (size_t i = 0; i < n; ++i) {
            points[i].x *= factor;
            points[i].y *= factor;
            points[i].z *= factor;
        }
        for (int a = 0; a < 3; ++a) {
            lo[a] *= s;
            hi[a] *= s;
        }
    }
    for (int a = 0; a < 3; ++a) {
        boundingBox[a] = lo[a];
        boundingBox[3 + a] = hi[a];
    }
}

}  // namespace scene_files
