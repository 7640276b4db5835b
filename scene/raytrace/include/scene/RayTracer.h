// The scene's ray tracer on the CPU: rays from a camera through the pixels
// of a rectangle, traced in double precision against the collected meshes
// with shadows, mirror reflection and transparency; rows of the picture are
// traced in parallel (OpenMP). This is the part without any OpenGL: the
// caller collects the meshes, the lights and the camera's numbers into a
// RayTraceScene, and copies the row buffers into a picture.
#pragma once

#include <vector>

#include "scene/RayTraceRecords.h"

namespace platform {
class Image;
}

// What the tracer asks of each collected mesh. The queries are called from
// all tracing threads at once: they read the mesh and write only the ray,
// hit and cell the caller passes.
class RayTraceMesh {
public:
    virtual ~RayTraceMesh() = default;
    // Distance along the ray to the nearest hit in front of its origin
    // within the ray's distance limit, or -1. A hit lowers the limit to it
    // and notes the primitive in the cell.
    virtual double IntersectRay(RayTraceRay* ray, RayHitCell* cell) const = 0;
    // Whether IntersectRay would find a hit; the ray's distance limit stays.
    // Shadow rays of untextured meshes ask only this, so a mesh may stop at
    // its first hit.
    virtual bool HitsRay(RayTraceRay* ray) const {
        RayHitCell cell;
        const double limit = ray->nearestDistance;
        const bool hit = IntersectRay(ray, &cell) >= 0.0;
        ray->nearestDistance = limit;
        return hit;
    }
    // A box, grown for rounding, that holds every hit IntersectRay can
    // report, so that the tracer asks the mesh only about rays that reach
    // it; false when the mesh has none, and then every ray asks. A subclass
    // that answers IntersectRay otherwise answers this too.
    virtual bool GetRayBounds(double low[3], double high[3]) const {
        (void)low;
        (void)high;
        return false;
    }
    // Describes the hit that the last IntersectRay noted in the cell.
    virtual void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const = 0;
    // 1 for a solid mesh (a ray can travel inside), 0 for a sheet.
    virtual int IsClosedSurface() const { return 1; }
    // The mesh shows its colours unlit and casts no shadow.
    virtual int IsEnvironmentMap() const { return 0; }
    // A textured mesh's opacity for shadows is the hit's diffuse alpha;
    // an untextured mesh's the alpha of its colour.
    virtual int IsRayTextured() const { return 0; }
    virtual double GetRayColorAlpha() const = 0;
    // The shininess power; the reflectivity is a 128th of it.
    virtual double GetRayShininessPower() const = 0;
};

// A light as the tracer sees it, in world coordinates; colours are the
// plain values of the light's colours.
struct RayTraceLight {
    int parallel = 0;
    GLVECTOR position{0.0, 0.0, 0.0};
    GLVECTOR zAxis{0.0, 0.0, 1.0};  // a parallel light shines along -zAxis
    int diffuseOn = 1;
    int specularOn = 1;
    GLCOLOR ambient{0.0, 0.0, 0.0, 1.0};
    GLCOLOR diffuse{1.0, 1.0, 1.0, 1.0};
    GLCOLOR specular{1.0, 1.0, 1.0, 1.0};
};

// The camera's numbers: the world matrix's columns are its X axis (towards
// the left of the picture), Y axis (up) and Z axis (the viewing direction),
// the translation its position.
struct RayTraceCamera {
    int perspective = 1;
    double front = 0.01;   // distance of the near plane
    double fieldy = 45.0;  // vertical field of view, degrees
    double rightPlane = 10.0;  // half width of an orthographic view
    GLMATRIX world{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
};

// One trace's input and trace-wide state, read by all tracing threads.
struct RayTraceScene {
    std::vector<const RayTraceMesh*> meshes;
    std::vector<RayTraceLight> lights;
    RayTraceCamera camera;
    GLCOLOR background{0.0, 0.0, 0.0, 1.0};
    int traceDepth = 4;  // rays of this depth or more are black
    // The sum of the lights' ambient colours, each channel at most 1; set by
    // every pass.
    GLCOLOR ambientLight{0.0, 0.0, 0.0, 1.0};
    // The meshes that cast shadows (all but environment maps), in list
    // order, with what a shadow asks of them; set by every pass.
    struct ShadowCaster {
        const RayTraceMesh* mesh;
        int textured;    // IsRayTextured
        double opacity;  // GetRayColorAlpha (untextured meshes)
    };
    std::vector<ShadowCaster> shadowCasters;
    // What a hit asks of its mesh, per mesh in list order; set by every
    // pass, so that a hit calls no mesh for it.
    struct HitSurface {
        int closed;          // IsClosedSurface
        int environmentMap;  // IsEnvironmentMap
        double reflectivity;  // GetRayShininessPower / 128
    };
    std::vector<HitSurface> hitSurfaces;
    // The boxes (GetRayBounds) of a list of meshes two by two, so that one
    // test tells which of two meshes a ray can hit.
    struct MeshBoxes {
        struct Pair {
            double low[3][2];  // [axis][first or second mesh]
            double high[3][2];
            int unbounded;  // bit k: mesh k of the pair has no box
        };
        std::vector<Pair> pairs;
        void Set(const std::vector<const RayTraceMesh*>& list);
    };
    // The boxes of the meshes and of the shadow casters, in list order;
    // set by every pass.
    MeshBoxes meshBoxes;
    MeshBoxes casterBoxes;
};

// A pixel rectangle; edges in pixels, possibly fractional.
struct RayTraceRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Rows of pixels, each 3 bytes red, green, blue, top row first.
using RayTraceRows = std::vector<std::vector<unsigned char>>;

// Progress of a pass: (context, share of rows started) -> 0 to stop the
// pass. Registered per thread: a trace reports to what its own thread
// registered; (-1, null) removes the registration. A trace that a window's
// render thread runs for a waiting caller reports to the caller's
// registration on the render thread: such a callback must not wait for the
// calling thread.
using RayTraceProgressCallback = int (*)(int context, double fraction);
void SetRayTraceProgressCallback(int context, RayTraceProgressCallback callback);
// What the calling thread registered ((-1, null) when nothing), so that a
// trace run on another thread for it reports to its registration.
void GetRayTraceProgressCallback(int* context, RayTraceProgressCallback* callback);

// One pass over the rectangle: sets the scene's ambient light, appends one
// row of 3 W + 4 bytes per picture row (W, H the rectangle's size truncated)
// filled with the background colour, then traces the rows in parallel.
// Rows that an abort leaves untraced keep the background colour.
void RayTraceSceneParallel(RayTraceScene& scene, const RayTraceRect& rect, RayTraceRows& rows);

// The colour seen along a ray of the given depth. 1.
int TraceRay(const RayTraceScene& scene, RayTraceRay* ray, int depth, GLCOLOR* colour);

// Local shading of a hit by the lights, with shadows: adds to colour.
// weight and transmission are the transparency weight and flag of the hit. 1.
int ShadeHit(const RayTraceScene& scene, const RayTraceRay* ray, double weight, const RayHitRecord* hit,
             int transmission, GLCOLOR* colour);

// Combines the corner samples A and the centre samples B (shifted by half a
// pixel) of a W x H picture into C (rows of 3 W + 3 bytes). Nothing for an
// empty picture.
void CombineAntialiasSamples(const RayTraceRows& a, const RayTraceRows& b, RayTraceRows& c, int width, int height);

// The whole picture of a rectangle: one pass, or with antialias a second
// pass shifted by half a pixel and the combination. Width and height are the
// rectangle's size truncated; the result has height rows, top first, each
// with at least 3 width bytes.
RayTraceRows RayTracePicture(RayTraceScene& scene, const RayTraceRect& rect, int antialias, int* width,
                             int* height);

// A colour channel as a byte: the value times 255, truncated; values
// outside 0..1 (and NaN) are limited to it first.
unsigned char RayTraceByte(double channel);

// Makes the image a picture of width x height from the rows (row 0 the top
// of the picture, the first three bytes of a pixel red, green, blue). false,
// with the image unchanged, for an empty picture or too few rows.
bool CopyRayTraceRowsToImage(const RayTraceRows& rows, int width, int height, platform::Image* image);
