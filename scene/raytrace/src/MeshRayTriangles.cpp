/*
 * Turns surfaces into world-space ray triangles, puts a search tree over them and answers a ray
 * with a distance and then a description of the hit. Surfaces are appended first and the tree is
 * built afterwards, since appending leaves an existing tree as it is. A nearest-hit search leaves
 * the corner weights in the ray and the triangle or its index in the cell; the hit description
 * reads both back, so it needs the same ray and cell. Whether a tree exists decides the path in
 * the search and in the description alike, so it must not be built or freed between the two.
 */
#include "scene/MeshRayTriangles.h"

#include <algorithm>
#include <cmath>

#include "scene/GLSurface.h"

bool SampleRayTexture(const RayTexture& texture, double u, double v, double rgb[3], double* alpha) {
    const int w = texture.width, h = texture.height;
    if (!texture.texels || w <= 0 || h <= 0 || !std::isfinite(u) || !std::isfinite(v)) return false;
    // Wrap on texel positions: below 0 by whole widths into [0, W); above W
    // by whole widths into (0, W], so that W itself stays.
    auto wrap = [](double x, int size) {
        // For width 4, u = -0.25 gives x = -0.75, which wraps to 3.25; u = 2 gives 6, which wraps
        // to 2.
        if (x < 0.0) {
            x = std::fmod(x, size);
            if (x < 0.0) x += size;
            if (x >= size) x = 0.0;  // a tiny negative x rounds up to size
        } else if (x > size) {
            x = std::fmod(x, size);
            if (x == 0.0) x = size;
        }
        return x;
    };
    double x = wrap((w - 1) * u, w);
    double y = wrap((h - 1) * v, h);
    // After the wrap ix can equal w itself; the clamp in pair then makes both columns the last
    // one.
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    double fx = x - std::floor(x), fy = y - std::floor(y);
    int cols[2], rows[2];
    double wx[2], wy[2];
    // Texel i covers i to i + 1 with its centre at i + 0.5, so the second texel of the blend is
    // the neighbour on the nearer side. Position 3.25 blends texels 2 and 3 with weights 0.25 and
    // 0.75; position 3.7 blends 3 and 4 with 0.8 and 0.2. The weights add up to 1.
    auto pair = [](int i, double f, int size, int out[2], double weights[2]) {
        if (f < 0.5) {
            out[0] = i - 1;
            out[1] = i;
            weights[0] = 0.5 - f;
            weights[1] = 0.5 + f;
        } else {
            out[0] = i;
            out[1] = i + 1;
            weights[0] = 1.5 - f;
            weights[1] = f - 0.5;
        }
        // A neighbour past the border becomes the border texel, so the blend does not reach across
        // to the opposite edge.
        for (int k = 0; k < 2; ++k) out[k] = out[k] < 0 ? 0 : (out[k] > size - 1 ? size - 1 : out[k]);
    };
    pair(ix, fx, w, cols, wx);
    pair(iy, fy, h, rows, wy);
    const int bytes = texture.hasAlpha ? 4 : 3;
    // The cast comes first so that the offset into a large texture is not computed in int.
    auto texel = [&](int c, int r) { return texture.texels + (static_cast<size_t>(r) * w + c) * bytes; };
    for (int k = 0; k < 3; ++k) {
        double sum = 0.0;
        for (int b = 0; b < 2; ++b)
            for (int a = 0; a < 2; ++a) sum += wx[a] * wy[b] * texel(cols[a], rows[b])[k];
        rgb[k] = sum / 255.0;
    }
    if (texture.hasAlpha && alpha) *alpha = texel(cols[0], rows[0])[3] / 255.0;
    return true;
}

MeshRayTriangles::~MeshRayTriangles() { FreeRayTriangles(); }

void MeshRayTriangles::FreeRayTriangles() {
    RayTriangles.DeleteAll();
    delete RayTree;
    // The null pointer sends later queries to the plain list and lets the destructor run after an
    // explicit call.
    RayTree = nullptr;
}

// Call it again after adding surfaces: the old tree is dropped and the whole list is divided anew.
void MeshRayTriangles::BuildRayTree() {
    delete RayTree;
    RayTree = nullptr;
    if (RayTriangles.GetSize() > 0) RayTree = new RayTriangleTree(RayTriangles, 8);
}

namespace {

// The nearest triangle in list order without a tree; kept out of line so
// that the search through the tree stays a plain call.
[[gnu::noinline]] double IntersectEveryRayTriangle(const MyArray<RayTriangle*>& triangles, RayTraceRay* ray,
                                                   RayHitCell* cell) {
    cell->index = -1;
    double nearest = -1.0;
    for (int k = 0; k < triangles.GetSize(); ++k) {
        double d = triangles[k]->Intersect(ray);
        // The strict comparison keeps the earlier of two equally near triangles: distances 5, 3, 3
        // select index 1. The weights must be copied before the next test, which may overwrite the
        // candidate pair.
        if (d > 0.0 && (cell->index < 0 || d < nearest)) {
            nearest = d;
            cell->index = k;
            // The weights of the kept hit, which its description reads.
            ray->nearestW1 = ray->candidateW1;
            ray->nearestW2 = ray->candidateW2;
        }
    }
    return cell->index < 0 ? -1.0 : nearest;
}

}  // namespace

// The tracer asks only about rays that reach the tree's box, so the tree's
// search starts below that test.
double MeshRayTriangles::IntersectRay(RayTraceRay* ray, RayHitCell* cell) const {
    if (RayTree) return RayTree->Search(ray, &cell->triangle);
    return IntersectEveryRayTriangle(RayTriangles, ray, cell);
}

bool MeshRayTriangles::HitsRay(RayTraceRay* ray) const {
    if (RayTree) return RayTree->HitsBelow(ray);
    // Without a tree the full search runs with a throwaway cell, and a hit replaces the ray's
    // nearest weights.
    RayHitCell cell;
    return IntersectRay(ray, &cell) >= 0.0;
}

bool MeshRayTriangles::GetRayBounds(double low[3], double high[3]) const {
    return RayTree && RayTree->GetPaddedBox(low, high);
}

void MeshRayTriangles::GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell,
                                 const RayTexture* texture, double shininessPower) const {
    if (!RayTree) {
        // A cell that still holds -1 leaves the hit record unchanged.
        if (cell->index >= 0 && cell->index < RayTriangles.GetSize()) RayTriangles[cell->index]->GetHit(ray, hit);
        return;
    }
    RayTriangleTree::GetHit(ray, hit, cell->triangle);
    if (!texture) return;
    double sample[3];
    // Starts from the alpha already in the hit, because the sampler writes alpha only for textures
    // that have it.
    double alpha = hit->diffuse.alpha;
    if (SampleRayTexture(*texture, hit->u, hit->v, sample, &alpha)) {
        hit->diffuse.alpha = alpha;
        GLColor* targets[3] = {&hit->ambient, &hit->diffuse, &hit->specular};
        const GLColor* factors[3] = {&RayAmbient, &RayDiffuse, &RaySpecular};
        for (int k = 0; k < 3; ++k) {
            targets[k]->red = sample[0] * factors[k]->red;
            targets[k]->green = sample[1] * factors[k]->green;
            targets[k]->blue = sample[2] * factors[k]->blue;
        }
    }
    // Set even when the sampling failed and the colours stayed as they were.
    hit->shininess = shininessPower;
}

void MeshRayTriangleColors(const MeshRayColorInput& in, GLCOLOR* colour, GLCOLOR* second, GLCOLOR* third) {
    double rgb[3];
    for (int k = 0; k < 3; ++k) {
        // In the 0..255 range, 200 x 1 + 10 becomes 210 / 255, about 0.82. Alpha is not divided.
        rgb[k] = in.rgba[k] * in.multipliers[k] + in.offsets[k];
        if (in.range01 == 0) rgb[k] /= 255.0;
    }
    *colour = {rgb[0], rgb[1], rgb[2], 1.0};
    *second = {rgb[0], rgb[1], rgb[2], in.rgba[3]};
    *third = {in.specular[0], in.specular[1], in.specular[2], 1.0};
}

void MeshRayColors(const MeshRayColorInput& in, GLCOLOR* ambient, GLCOLOR* diffuse, GLCOLOR* specular) {
    specular->red = in.specular[0];
    specular->green = in.specular[1];
    specular->blue = in.specular[2];
    double rgb[3];
    if (in.colorMap) {
        // Only the first component selects the map entry. In the 0..1 range 0.5 becomes 127.5 and
        // so entry 127; the negated comparison sends NaN to entry 0.
        double s = in.rgba[0] * in.multipliers[0] + in.offsets[0];
        if (in.range01 == 1) s *= 255.0;
        int index = !(s > 0.0) ? 0 : (s >= 255.0 ? 255 : static_cast<int>(s));
        uint32_t entry = in.colorMap[index];
        for (int k = 0; k < 3; ++k) rgb[k] = (entry >> (8 * k)) & 0xFF;
    } else {
        for (int k = 0; k < 3; ++k) rgb[k] = in.rgba[k] * in.multipliers[k] + in.offsets[k];
    }
    for (double& c : rgb) {
        c = std::max(c, 0.0);
        // Map entries are bytes whatever the range setting, so they take the division by 255 as
        // well.
        if (in.range01 == 1 && !in.colorMap)
            c = std::min(c, 1.0);
        else
            c = std::min(c, 255.0) / 255.0;
    }
    ambient->red = diffuse->red = rgb[0];
    ambient->green = diffuse->green = rgb[1];
    ambient->blue = diffuse->blue = rgb[2];
    diffuse->alpha = in.rgba[3];
}

int MeshRayTriangles::AddSurface(const GLSurface& surface, const GLMATRIX& world, const GLVECTOR& meshScale,
                                 int useSurfaceColors, const GLCOLOR& colour, const GLCOLOR& second,
                                 const GLCOLOR& third, double shininess, int textured) {
    const bool arrays = surface.ArrayTriangleCount > 0;
    const int count = arrays ? surface.ArrayTriangleCount : surface.GetCount();
    if (count <= 0) return 1;
    // The loop reads texture coordinates for untextured triangles too, so all three arrays are
    // required.
    if (arrays && (!surface.VertexArray || !surface.NormalArray || !surface.TexCoordArray)) return 0;
    // Written as a subtraction so that the check itself cannot overflow; the sum in the next line
    // relies on it. Both checks precede the first Add, which makes the call all or nothing.
    if (RayTriangles.GetCount() > INT32_MAX - 2 - count) return 0;
    if (!RayTriangles.EnsureCapacity(RayTriangles.GetCount() + count)) return 0;
    // Corner normals go through the cofactors of the corners' linear map
    // (world's turn and scales times the mesh scale): its inverse transpose
    // times its determinant, as GL turns the normals of a mesh it draws
    // scaled, so that a normal stays perpendicular to a surface stretched
    // by an uneven scale of the object or of the mesh. The cofactors keep a
    // surface flattened by a zero factor lit along its flat side; a
    // mirroring map keeps the normals outside. A normal that the cofactors
    // leave nothing of (two zero factors) goes through world alone.
    double map[3][3], cof[3][3];
    const double factors[3] = {meshScale.x, meshScale.y, meshScale.z};
    // The matrix is stored by columns, so row r, column c is m[c * 4 + r]. Each column takes the
    // mesh factor of its axis, because the mesh scale acts before world.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) map[r][c] = world.m[c * 4 + r] * factors[c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Taking the next two rows and columns cyclically builds the cofactor's sign into the
            // difference. A scale of (2, 1, 1) gives the diagonal (1, 2, 2): normal (1, 1, 0)
            // becomes (1, 2, 0), still perpendicular to the edge (1, -1, 0) stretched to (2, -1,
            // 0).
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = map[r1][c1] * map[r2][c2] - map[r1][c2] * map[r2][c1];
        }
    const double determinant = map[0][0] * cof[0][0] + map[0][1] * cof[0][1] + map[0][2] * cof[0][2];
    // Only the sign matters, as the normals are made unit length later. Mirroring x gives
    // cofactors (1, -1, -1) and side -1, so normal (1, 0, 0) turns to (-1, 0, 0) along with its
    // surface.
    const double side = determinant < 0.0 ? -1.0 : 1.0;
    const GLCOLOR* colours[3] = {&colour, &second, &third};
    if (useSurfaceColors)
        for (int k = 0; k < 3; ++k) colours[k] = &surface.SurfaceColors[k];
    for (int i = 0; i < count; ++i) {
        const double* v[3];
        const double* n[3];
        double uv[3][2];
        for (int c = 0; c < 3; ++c) {
            if (arrays) {
                // Nine doubles per triangle, three per corner, and six texture coordinates: corner
                // 1 of triangle 2 starts at 21 and 14. The pointers refer into the surface, which
                // must stay unchanged during the loop.
                v[c] = surface.VertexArray + 9 * static_cast<size_t>(i) + 3 * c;
                n[c] = surface.NormalArray + 9 * static_cast<size_t>(i) + 3 * c;
                uv[c][0] = surface.TexCoordArray[6 * static_cast<size_t>(i) + 2 * c];
                uv[c][1] = surface.TexCoordArray[6 * static_cast<size_t>(i) + 2 * c + 1];
            } else {
                const GLTriangle& t = surface[i];
                v[c] = t.Vertices[c];
                n[c] = t.Normals[c];
                uv[c][0] = t.TexCoords[c][0];
                uv[c][1] = t.TexCoords[c][1];
            }
        }
        GLVECTOR corner[3], normal[3];
        for (int c = 0; c < 3; ++c) {
            GLVECTOR scaled{meshScale.x * v[c][0], meshScale.y * v[c][1], meshScale.z * v[c][2]};
            TransformGLPoint(&corner[c], &world, &scaled);
            const double* m = n[c];
            normal[c] = {side * (cof[0][0] * m[0] + cof[0][1] * m[1] + cof[0][2] * m[2]),
                         side * (cof[1][0] * m[0] + cof[1][1] * m[1] + cof[1][2] * m[2]),
                         side * (cof[2][0] * m[0] + cof[2][1] * m[1] + cof[2][2] * m[2])};
            if (!NormalizeGLVectorByReciprocal(&normal[c])) {
                GLVECTOR local{m[0], m[1], m[2]};
                RotateGLVector(&normal[c], &world, &local);
                NormalizeGLVectorByReciprocal(&normal[c]);
            }
        }
        auto* triangle = new RayTriangle;
        if (textured)
            triangle->SetTextured(corner[0], corner[1], corner[2], normal[0], normal[1], normal[2], uv[0], uv[1],
                                  uv[2], colours[0], colours[1], colours[2], shininess);
        else
            triangle->Set(corner[0], corner[1], corner[2], normal[0], normal[1], normal[2], colours[0], colours[1],
                          colours[2], shininess);
        // The list owns the triangle from here on; FreeRayTriangles deletes it.
        RayTriangles.Add(triangle);
    }
    return 1;
}
