#include "scene/RayTracer.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "RayBox.h"
#include "RayVector.h"

using namespace ray_vector;

namespace {

// The distance limit of a fresh ray: farther hits are not seen.
constexpr double kRayFarDistance = 100000.0;
// Secondary rays start this far along their direction from the hit point.
constexpr double kRayOffset = 1e-6;
constexpr double kRayRadiansPerDegree = 0.017453292519943295;

// Each thread traces with what it registered itself, so two models tracing
// on their own threads report to their own dialogs.
struct RayTraceProgressRegistration {
    int context = -1;
    RayTraceProgressCallback callback = nullptr;
};
thread_local RayTraceProgressRegistration progressRegistration;

void SetRayBlack(GLCOLOR* c) { *c = {0.0, 0.0, 0.0, 1.0}; }

GLVECTOR RayMatrixColumn(const GLMATRIX& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }

void FreshTraceRay(RayTraceRay* ray) {
    ray->nearestDistance = kRayFarDistance;
    ray->primitiveIndex = -1;
}

// s to a whole power n >= 1 by squaring: a few products for the powers of
// shininess, where pow costs far more.
double RayWholePower(double s, double n) {
    if (n > 1048576.0) return std::pow(s, n);
    unsigned bits = static_cast<unsigned>(n);
    double result = 1.0, base = s;
    for (;;) {
        if (bits & 1) result *= base;
        bits >>= 1;
        if (!bits) return result;
        base *= base;
    }
}

// Bits 0 and 1: whether the ray can hit the two meshes of a pair of the
// boxes' list. A mesh is skipped when the ray misses its box or enters it
// beyond the nearest hit so far: it has nothing to report.
// enter[k]: where the ray enters mesh k's box (-infinity for a mesh without
// a box), meaningful where bit k is set.
int ReachedPair(const RayTraceRay& ray, const RayTraceScene::MeshBoxes::Pair& pair, double enter[2]) {
    if (pair.unbounded == 3) {
        enter[0] = enter[1] = -INFINITY;
        return 3;
    }
    const int reached = ray_box::ReachesPair(ray, pair.low, pair.high, enter);
    for (int lane = 0; lane < 2; ++lane)
        if (pair.unbounded & (1 << lane)) enter[lane] = -INFINITY;
    return reached | pair.unbounded;
}

// The index in the list of the lowest reached mesh of a pair, taking it
// out of `reached`; -1 when none is left.
long long TakeReached(int* reached, size_t pair, size_t count) {
    if (*reached == 0) return -1;
    const int lane = (*reached & 1) ? 0 : 1;
    *reached &= ~(1 << lane);
    const size_t k = 2 * pair + lane;
    return k < count ? static_cast<long long>(k) : -1;
}

// Whether the meshes between a point and a light stop its light: one opaque
// mesh does, or transparent ones whose accumulated opacity reaches 1. Every
// mesh along the whole shadow ray counts, also beyond a point light.
// `shadow` is the caller's scratch ray.
bool RayLightBlocked(const RayTraceScene& scene, const GLVECTOR& point, const GLVECTOR& toLight,
                     RayTraceRay* shadow) {
    shadow->origin = AddScaled(point, kRayOffset, toLight);
    shadow->direction = toLight;
    ray_box::KeepReciprocal(*shadow);
    double accumulated = 0.0;
    const size_t count = scene.shadowCasters.size();
    const std::vector<RayTraceScene::MeshBoxes::Pair>& pairs = scene.casterBoxes.pairs;
    for (size_t p = 0; p < pairs.size(); ++p) {
        // Every mesh gets the full length: a nearer transparent mesh must
        // not hide an opaque one behind it.
        FreshTraceRay(shadow);
        double enter[2];
        int reached = ReachedPair(*shadow, pairs[p], enter);
        for (long long k; (k = TakeReached(&reached, p, count)) >= 0;) {
            const RayTraceScene::ShadowCaster& caster = scene.shadowCasters[static_cast<size_t>(k)];
            FreshTraceRay(shadow);
            double opacity;
            if (caster.textured) {
                // The texture's alpha at the nearest hit.
                RayHitCell cell;
                if (caster.mesh->IntersectRay(shadow, &cell) < 0.0) continue;
                RayHitRecord hit;
                caster.mesh->GetRayHit(shadow, &hit, &cell);
                opacity = hit.diffuse.alpha;
            } else {
                if (!caster.mesh->HitsRay(shadow)) continue;
                opacity = caster.opacity;
            }
            if (opacity == 1.0) return true;
            accumulated += (1.0 - accumulated) * opacity;
            if (accumulated >= 1.0) return true;
        }
    }
    return false;
}

}  // namespace

void RayTraceScene::MeshBoxes::Set(const std::vector<const RayTraceMesh*>& list) {
    pairs.assign((list.size() + 1) / 2, Pair{});
    for (size_t k = 0; k < list.size(); ++k) {
        Pair& pair = pairs[k / 2];
        const int lane = static_cast<int>(k & 1);
        double low[3], high[3];
        if (!list[k]->GetRayBounds(low, high)) {
            pair.unbounded |= 1 << lane;
            continue;
        }
        for (int a = 0; a < 3; ++a) {
            pair.low[a][lane] = low[a];
            pair.high[a][lane] = high[a];
        }
    }
}

void SetRayTraceProgressCallback(int context, RayTraceProgressCallback callback) {
    progressRegistration.context = context;
    progressRegistration.callback = callback;
}

void GetRayTraceProgressCallback(int* context, RayTraceProgressCallback* callback) {
    *context = progressRegistration.context;
    *callback = progressRegistration.callback;
}

unsigned char RayTraceByte(double channel) {
    if (!(channel > 0.0)) return 0;
    if (channel >= 1.0) return 255;
    return static_cast<unsigned char>(static_cast<int>(channel * 255.0));
}

namespace {

// A mesh that a ray reaches, with where it enters the mesh's box.
struct ReachedMesh {
    double enter;
    size_t index;
};

// What a thread's traces reuse from ray to ray: the shadow rays, one per
// light, and the list of the meshes a ray reaches.
struct TraceScratch {
    explicit TraceScratch(const RayTraceScene& scene) : shadows(scene.lights.size()) {
        reached.reserve(scene.meshes.size());
    }
    std::vector<RayTraceRay> shadows;
    std::vector<ReachedMesh> reached;
};

// The nearest hit of the ray among the scene's meshes, as a search of every
// mesh in list order finds it (of equally near hits, the one of the mesh
// first in the list): the meshes whose boxes the ray reaches are asked
// nearest box first, and the search stops at the first box that the ray
// enters beyond the nearest hit so far. A mesh earlier in the list than
// the one of that hit is asked with the limit one step beyond it, so that
// its hit at the same distance still wins; a mesh's answer that is not
// kept leaves the ray's limit and nearest weights as they were. -1 without
// a hit; else *meshIndex and *cell tell the mesh and which of the two
// cells holds its answer, and the ray's limit is the hit's distance.
double NearestMeshHit(const RayTraceScene& scene, RayTraceRay* ray, std::vector<ReachedMesh>& reached,
                      RayHitCell cells[2], size_t* meshIndex, int* cell) {
    ray_box::KeepReciprocal(*ray);
    const size_t count = scene.meshes.size();
    const std::vector<RayTraceScene::MeshBoxes::Pair>& pairs = scene.meshBoxes.pairs;
    reached.clear();
    for (size_t p = 0; p < pairs.size(); ++p) {
        double enter[2];
        int lanes = ReachedPair(*ray, pairs[p], enter);
        for (long long k; (k = TakeReached(&lanes, p, count)) >= 0;) {
            // Sorted by entry, then list order, as they come.
            const ReachedMesh mesh{enter[k & 1], static_cast<size_t>(k)};
            size_t at = reached.size();
            reached.push_back(mesh);
            for (; at > 0 && reached[at - 1].enter > mesh.enter; --at) reached[at] = reached[at - 1];
            reached[at] = mesh;
        }
    }
    const double limit = ray->nearestDistance;
    double nearest = -1.0, w1 = 0.0, w2 = 0.0;
    bool found = false;
    for (const ReachedMesh& candidate : reached) {
        if (found) {
            if (!ray_box::EntersWithin(candidate.enter, nearest)) break;
            ray->nearestDistance = candidate.index < *meshIndex ? std::nextafter(nearest, INFINITY) : nearest;
        }
        const int next = found ? 1 - *cell : 0;
        cells[next] = RayHitCell{};
        const double d = scene.meshes[candidate.index]->IntersectRay(ray, &cells[next]);
        if (d > 0.0 && (!found || d < nearest || (d == nearest && candidate.index < *meshIndex))) {
            found = true;
            nearest = d;
            *meshIndex = candidate.index;
            *cell = next;
            w1 = ray->nearestW1;
            w2 = ray->nearestW2;
        }
        ray->nearestDistance = found ? nearest : limit;
        ray->nearestW1 = w1;
        ray->nearestW2 = w2;
    }
    return found ? nearest : -1.0;
}

// ShadeHit and TraceRay with the caller's scratch rays for the shadow tests,
// one per light, made once per row rather than once per hit: the shadow
// rays of a parallel light keep their direction, and so its inverse, from
// hit to hit.
int ShadeHitWith(const RayTraceScene& scene, const RayTraceRay* ray, double weight, const RayHitRecord* hit,
                 int transmission, GLCOLOR* colour, RayTraceRay* shadows) {
    const GLVECTOR& n = hit->normal;
    const GLVECTOR& p = hit->point;
    // Channel by channel in registers, stored once.
    double red = colour->red, green = colour->green, blue = colour->blue;

    for (size_t l = 0; l < scene.lights.size(); ++l) {
        const RayTraceLight& light = scene.lights[l];
        if (!light.diffuseOn && !light.specularOn) continue;
        GLVECTOR toLight;
        if (light.parallel) {
            toLight = Scale(light.zAxis, -1.0);
        } else {
            GLVECTOR v = Sub(light.position, p);
            double s = GLVectorLength(&v);
            if (s >= 100.0) continue;
            toLight = s > 0.0 ? GLVECTOR{v.x / s, v.y / s, v.z / s} : v;
        }
        if (RayLightBlocked(scene, p, toLight, &shadows[l])) continue;

        GLCOLOR diffuse{0.0, 0.0, 0.0, 1.0};
        GLCOLOR specular{0.0, 0.0, 0.0, 1.0};
        if (light.diffuseOn) {
            double c = std::fabs(Dot(toLight, n));
            diffuse.red = light.diffuse.red * hit->diffuse.red * c;
            diffuse.green = light.diffuse.green * hit->diffuse.green * c;
            diffuse.blue = light.diffuse.blue * hit->diffuse.blue * c;
        }
        if (light.specularOn) {
            double i = 2.0 * Dot(toLight, n);
            double s = Dot(Sub(toLight, Scale(n, i)), ray->direction);
            if (i > 1e-6 && s > 0.0) {
                double exponent = std::trunc(hit->shininess);
                double factor = exponent >= 1.0 ? RayWholePower(s, exponent + 1.0) : s;
                specular.red = light.specular.red * hit->specular.red * factor;
                specular.green = light.specular.green * hit->specular.green * factor;
                specular.blue = light.specular.blue * hit->specular.blue * factor;
            }
        }
        if (transmission) {
            const double shine = 0.5 * weight + 0.5;
            diffuse.red *= weight;
            diffuse.green *= weight;
            diffuse.blue *= weight;
            specular.red *= shine;
            specular.green *= shine;
            specular.blue *= shine;
        }
        red = red + (1.0 - red) * (diffuse.red + specular.red);
        green = green + (1.0 - green) * (diffuse.green + specular.green);
        blue = blue + (1.0 - blue) * (diffuse.blue + specular.blue);
    }
    const double ambientFactor = transmission ? weight : 1.0;
    const GLCOLOR& ambient = scene.ambientLight;
    colour->red = std::min(1.0, red + hit->ambient.red * ambientFactor * ambient.red);
    colour->green = std::min(1.0, green + hit->ambient.green * ambientFactor * ambient.green);
    colour->blue = std::min(1.0, blue + hit->ambient.blue * ambientFactor * ambient.blue);
    return 1;
}

int TraceRayWith(const RayTraceScene& scene, RayTraceRay* ray, int depth, GLCOLOR* colour, TraceScratch& scratch) {
    if (depth >= scene.traceDepth) {
        SetRayBlack(colour);
        return 1;
    }
    // The nearest mesh's cell stays where its search wrote it; the next
    // search writes the other one.
    RayHitCell cells[2];
    size_t meshIndex = 0;
    int nearestCell = 0;
    const double nearest = NearestMeshHit(scene, ray, scratch.reached, cells, &meshIndex, &nearestCell);
    if (nearest < 0.0) {
        if (depth == 0 || ray->transmitted)
            *colour = {scene.background.red, scene.background.green, scene.background.blue, 1.0};
        else
            SetRayBlack(colour);
        return 1;
    }
    const RayTraceMesh* mesh = scene.meshes[meshIndex];
    ray->nearestDistance = nearest;
    RayHitRecord hit;
    mesh->GetRayHit(ray, &hit, &cells[nearestCell]);
    const RayTraceScene::HitSurface& surface = scene.hitSurfaces[meshIndex];
    if (surface.environmentMap) {
        *colour = {hit.diffuse.red, hit.diffuse.green, hit.diffuse.blue, 1.0};
        return 1;
    }

    bool entry = false;
    if (surface.closed) {
        if (ray->inside)
            hit.normal = Scale(hit.normal, -1.0);
        else
            entry = true;
    }
    const GLVECTOR& d = ray->direction;
    double alpha = hit.diffuse.alpha;
    double weight = 1.0;
    int transmission = 0;
    GLCOLOR transmitted;
    SetRayBlack(&transmitted);
    if (alpha < 1.0) {
        transmission = 1;
        RayTraceRay next = *ray;
        next.origin = AddScaled(hit.point, kRayOffset, d);
        bool backSide = false;
        if (Dot(d, hit.normal) > 0.0) {
            hit.normal = Scale(hit.normal, -1.0);
            backSide = true;
        }
        NormalizeGLVector(&next.direction);
        FreshTraceRay(&next);
        next.inside = entry ? 1 : 0;
        next.transmitted = 1;
        int nextDepth = (alpha > 0.0 || backSide) ? depth + 1 : depth;
        TraceRayWith(scene, &next, nextDepth, &transmitted, scratch);
        weight = entry ? alpha : 0.0;
        transmitted.red *= 1.0 - weight;
        transmitted.green *= 1.0 - weight;
        transmitted.blue *= 1.0 - weight;
    }

    GLCOLOR local;
    SetRayBlack(&local);
    ShadeHitWith(scene, ray, weight, &hit, transmission, &local, scratch.shadows.data());

    GLCOLOR reflected;
    SetRayBlack(&reflected);
    const double reflectivity = surface.reflectivity;
    if (reflectivity > 0.0) {
        RayTraceRay mirror = *ray;
        mirror.direction = AddScaled(d, -2.0 * Dot(d, hit.normal), hit.normal);
        mirror.origin = AddScaled(hit.point, kRayOffset, mirror.direction);
        FreshTraceRay(&mirror);
        mirror.inside = ray->inside;
        mirror.transmitted = transmission;
        TraceRayWith(scene, &mirror, depth + 1, &reflected, scratch);
    }

    // Channel by channel in registers, stored once.
    double red, green, blue;
    if (alpha < 1.0) {
        const double mirrored = weight * reflectivity;
        red = weight * local.red + mirrored * reflected.red + transmitted.red;
        green = weight * local.green + mirrored * reflected.green + transmitted.green;
        blue = weight * local.blue + mirrored * reflected.blue + transmitted.blue;
    } else {
        red = local.red + reflectivity * reflected.red;
        green = local.green + reflectivity * reflected.green;
        blue = local.blue + reflectivity * reflected.blue;
    }
    const double largest = std::max({red, green, blue});
    if (largest > 1.0) {
        red /= largest;
        green /= largest;
        blue /= largest;
    }
    colour->red = red;
    colour->green = green;
    colour->blue = blue;
    return 1;
}

}  // namespace

int ShadeHit(const RayTraceScene& scene, const RayTraceRay* ray, double weight, const RayHitRecord* hit,
             int transmission, GLCOLOR* colour) {
    std::vector<RayTraceRay> shadows(scene.lights.size());
    return ShadeHitWith(scene, ray, weight, hit, transmission, colour, shadows.data());
}

int TraceRay(const RayTraceScene& scene, RayTraceRay* ray, int depth, GLCOLOR* colour) {
    TraceScratch scratch(scene);
    return TraceRayWith(scene, ray, depth, colour, scratch);
}


void RayTraceSceneParallel(RayTraceScene& scene, const RayTraceRect& rect, RayTraceRows& rows) {
    int width = static_cast<int>(rect.right - rect.left);
    int height = static_cast<int>(rect.bottom - rect.top);
    if (width <= 0 || height <= 0) return;

    const RayTraceCamera& camera = scene.camera;
    double aspect = static_cast<double>(width) / height;
    double halfWidth, halfHeight;
    if (camera.perspective) {
        halfHeight = camera.front * std::tan(camera.fieldy * kRayRadiansPerDegree / 2.0);
        halfWidth = aspect * halfHeight;
    } else {
        halfWidth = camera.rightPlane;
        halfHeight = halfWidth / aspect;
    }
    const double sx = -2.0 * halfWidth / width;
    const double sy = -2.0 * halfHeight / height;
    const double x0 = halfWidth + sx * rect.left;
    const double y0 = halfHeight + sy * rect.top;
    const GLVECTOR axisX = RayMatrixColumn(camera.world, 0), axisY = RayMatrixColumn(camera.world, 1),
                   axisZ = RayMatrixColumn(camera.world, 2), eye = RayMatrixColumn(camera.world, 3);
    RayTraceRay templateRay;
    if (camera.perspective) {
        templateRay.origin = eye;
    } else {
        templateRay.direction = axisZ;
        NormalizeGLVector(&templateRay.direction);
    }

    GLCOLOR ambient{0.0, 0.0, 0.0, 1.0};
    for (const RayTraceLight& light : scene.lights) {
        ambient.red += light.ambient.red;
        ambient.green += light.ambient.green;
        ambient.blue += light.ambient.blue;
    }
    ambient.red = std::min(ambient.red, 1.0);
    ambient.green = std::min(ambient.green, 1.0);
    ambient.blue = std::min(ambient.blue, 1.0);
    scene.ambientLight = ambient;
    scene.shadowCasters.clear();
    scene.hitSurfaces.clear();
    std::vector<const RayTraceMesh*> casters;
    for (const RayTraceMesh* mesh : scene.meshes) {
        scene.hitSurfaces.push_back(
            {mesh->IsClosedSurface(), mesh->IsEnvironmentMap(), mesh->GetRayShininessPower() * 0.0078125});
        if (mesh->IsEnvironmentMap()) continue;
        scene.shadowCasters.push_back({mesh, mesh->IsRayTextured(), mesh->GetRayColorAlpha()});
        casters.push_back(mesh);
    }
    scene.meshBoxes.Set(scene.meshes);
    scene.casterBoxes.Set(casters);

    // Each row starts as the background, filled by the iteration that takes
    // it, so that rows an abort leaves untraced show it rather than stale
    // memory.
    const unsigned char background[3] = {RayTraceByte(scene.background.red), RayTraceByte(scene.background.green),
                                         RayTraceByte(scene.background.blue)};
    size_t first = rows.size();
    rows.resize(first + height);

    const RayTraceProgressRegistration progress = progressRegistration;
    const RayTraceScene& shared = scene;
    std::atomic<int> nextRow{0};
    std::atomic<int> stop{0};
    // The calling thread reports the start itself: the rows of a small
    // picture may all go to the other threads.
    if (progress.callback && progress.callback(progress.context, 0.0) == 0) stop.store(1);
    // Rows cost very different times (mirrors, glass, empty sky), so each
    // thread takes the next row when it is done with its last.
#pragma omp parallel for schedule(dynamic, 1)
    for (int iteration = 0; iteration < height; ++iteration) {
        // Rows go out in order from the counter, whichever thread asks.
        int r = nextRow.fetch_add(1);
        std::vector<unsigned char>& row = rows[first + r];
        row.assign(3 * static_cast<size_t>(width) + 4, 0);
        for (int i = 0; i < width; ++i) std::copy(background, background + 3, row.begin() + 3 * i);
        if (r > 0 && progress.callback && omp_get_thread_num() == 0) {
            if (progress.callback(progress.context, static_cast<double>(r) / height) == 0) stop.store(1);
        }
        if (stop.load()) continue;
        unsigned char* pixel = row.data();
        TraceScratch scratch(shared);
        double y = y0 + r * sy;
        for (int i = 0; i < width; ++i, pixel += 3) {
            double x = x0 + i * sx;
            RayTraceRay ray = templateRay;
            if (camera.perspective) {
                ray.direction = {x * axisX.x + y * axisY.x + camera.front * axisZ.x,
                                 x * axisX.y + y * axisY.y + camera.front * axisZ.y,
                                 x * axisX.z + y * axisY.z + camera.front * axisZ.z};
                NormalizeGLVector(&ray.direction);
            } else {
                ray.origin = {eye.x + x * axisX.x + y * axisY.x, eye.y + x * axisX.y + y * axisY.y,
                              eye.z + x * axisX.z + y * axisY.z};
            }
            ray.nearestDistance = kRayFarDistance;
            GLCOLOR colour;
            SetRayBlack(&colour);
            TraceRayWith(shared, &ray, 0, &colour, scratch);
            pixel[0] = RayTraceByte(colour.red);
            pixel[1] = RayTraceByte(colour.green);
            pixel[2] = RayTraceByte(colour.blue);
        }
    }
}

void CombineAntialiasSamples(const RayTraceRows& a, const RayTraceRows& b, RayTraceRows& c, int width, int height) {
    c.clear();
    if (width <= 0 || height <= 0 || static_cast<int>(a.size()) < height || static_cast<int>(b.size()) < height)
        return;
    c.assign(height, std::vector<unsigned char>(3 * static_cast<size_t>(width) + 3, 0));
#pragma omp parallel for schedule(static)
    for (int j = 0; j < height; ++j) {
        bool lastRow = j == height - 1;
        for (int i = 0; i < width; ++i) {
            for (int k = 0; k < 3; ++k) {
                int at = 3 * i + k;
                int sum = a[j][at] + b[j][at];
                int n = 2;
                if (i > 0) {
                    sum += b[j][at - 3];
                    ++n;
                }
                if (!lastRow) {
                    sum += a[j + 1][at];
                    ++n;
                }
                c[j][at] = static_cast<unsigned char>(sum / n);
            }
        }
    }
}

RayTraceRows RayTracePicture(RayTraceScene& scene, const RayTraceRect& rect, int antialias, int* width,
                             int* height) {
    int w = static_cast<int>(rect.right - rect.left);
    int h = static_cast<int>(rect.bottom - rect.top);
    *width = std::max(w, 0);
    *height = std::max(h, 0);
    RayTraceRows first;
    RayTraceSceneParallel(scene, rect, first);
    if (!antialias) return first;
    RayTraceRect shifted{rect.left + 0.5, rect.top + 0.5, rect.right + 0.5, rect.bottom + 0.5};
    RayTraceRows second;
    RayTraceSceneParallel(scene, shifted, second);
    RayTraceRows combined;
    CombineAntialiasSamples(first, second, combined, *width, *height);
    return combined;
}
