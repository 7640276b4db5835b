#include "scene/MeshRayTriangles.h"

#include <cmath>

bool SampleRayTexture(const RayTexture& texture, double u, double v, double rgb[3], double* alpha) {
    const int w = texture.width, h = texture.height;
    if (!texture.texels || w <= 0 || h <= 0 || !std::isfinite(u) || !std::isfinite(v)) return false;
    // Wrap on texel positions: below 0 by whole widths into [0, W); above W
    // by whole widths into (0, W], so that W itself stays.
    auto wrap = [](double x, int size) {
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
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    double fx = x - std::floor(x), fy = y - std::floor(y);
    int cols[2], rows[2];
    double wx[2], wy[2];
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
        for (int k = 0; k < 2; ++k) out[k] = out[k] < 0 ? 0 : (out[k] > size - 1 ? size - 1 : out[k]);
    };
    pair(ix, fx, w, cols, wx);
    pair(iy, fy, h, rows, wy);
    const int bytes = texture.hasAlpha ? 4 : 3;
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
    RayTree = nullptr;
}

void MeshRayTriangles::BuildRayTree() {
    delete RayTree;
    RayTree = nullptr;
    if (RayTriangles.GetSize() > 0) RayTree = new RayTriangleTree(RayTriangles, 8);
}

double MeshRayTriangles::IntersectRay(RayTraceRay* ray, RayHitCell* cell) const {
    if (RayTree) return RayTree->Intersect(ray, &cell->triangle);
    cell->index = -1;
    double nearest = -1.0;
    for (int k = 0; k < RayTriangles.GetSize(); ++k) {
        double d = RayTriangles[k]->Intersect(ray);
        if (d > 0.0 && (cell->index < 0 || d < nearest)) {
            nearest = d;
            cell->index = k;
        }
    }
    return cell->index < 0 ? -1.0 : nearest;
}

void MeshRayTriangles::GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell,
                                 const RayTexture* texture, double shininessPower) const {
    if (!RayTree) {
        if (cell->index >= 0 && cell->index < RayTriangles.GetSize()) RayTriangles[cell->index]->GetHit(ray, hit);
        return;
    }
    RayTriangleTree::GetHit(ray, hit, cell->triangle);
    if (!texture) return;
    double sample[3];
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
    hit->shininess = shininessPower;
}
