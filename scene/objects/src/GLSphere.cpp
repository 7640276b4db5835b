// The sphere primitive: its bands of triangles, immediate sphere drawing,
// the box and the exact ray-tracing sphere.
#include "scene/GLSphere.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "scene/RaySphere.h"

namespace {

// Produces sphere geometry in three ways: triangles appended to a list, strips sent straight to
// OpenGL, and exact records for ray tracing. The scene object feeds its accuracy, side mode and
// angles to the triangle generator when its surface is built, and draws the resulting mesh. For
// ray tracing, a plain, untextured and fine enough sphere qualifies for a mathematical sphere or
// ellipsoid instead of triangles. Those records are held in RaySpheres from AddExactRayShape until
// FreeRayTriangles or the destructor deletes them, and the ray queries read them in between.
constexpr double kSphereFullTurn = 6.283185307179586;
constexpr double kSphereQuarterTurn = 1.5707963267948966;

// The even band count of a sphere count, towards zero, made positive.
int SphereEvenCount(int count) {
    // For example -7 gives 7 - 1 = 6, and 3 gives 2, which the callers then treat as too coarse.
    const long long magnitude = std::llabs((long long)count);
    return (int)(magnitude - magnitude % 2);
}

// Unit direction for longitude t and latitude p, with the poles on the y axis: p = 0 lies on the
// equator and p at plus or minus a quarter turn gives (0, ±1, 0), whatever t is.
void SphereDirection(double t, double p, double out[3]) {
    out[0] = std::cos(p) * std::cos(t);
    out[1] = std::sin(p);
    out[2] = std::cos(p) * std::sin(t);
}

// One corner of a band: position, normal (sign times the direction) and
// texture coordinates.
struct SphereCorner {
    double v[3];
    double n[3];
    double uv[2];
};

SphereCorner MakeSphereCorner(const double centre[3], double r, double t, double p, double sign, double u,
                              double v) {
    SphereCorner c;
    double d[3];
    SphereDirection(t, p, d);
    for (int k = 0; k < 3; ++k) {
        c.v[k] = centre[k] + r * d[k];
        // The direction has length 1, so the normal needs no division by r; a sign of -1 turns it
        // towards the centre.
        c.n[k] = sign * d[k];
    }
    c.uv[0] = u;
    c.uv[1] = v;
    return c;
}

GLTriangle SphereTriangle(const SphereCorner& a, const SphereCorner& b, const SphereCorner& c) {
    GLTriangle t;
    const SphereCorner* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        for (int d = 0; d < 3; ++d) {
            t.Vertices[k][d] = corners[k]->v[d];
            t.Normals[k][d] = corners[k]->n[d];
        }
        t.TexCoords[k][0] = corners[k]->uv[0];
        t.TexCoords[k][1] = corners[k]->uv[1];
    }
    return t;
}

}  // namespace

// m / 2 bands of m cells with two triangles each make m * m per side: a count of 11 is evened to
// 10 and gives 100, or 200 in mode 2. A side mode other than 0, 1 or 2 counts nothing.
// AddSphereTriangles reserves by this number, so the two must change together.
long long SphereTriangleCount(int count, int sideMode) {
    const long long m = SphereEvenCount(count);
    if (m <= 3) return 0;
    const int sides = (sideMode == 1 || sideMode == 2 ? 1 : 0) + (sideMode == 0 || sideMode == 2 ? 1 : 0);
    return m * m * sides;
}

// Returns 0 when there is no list, the total passes the limit or the reservation fails, and in
// each case no triangle has been added. A sphere that is too coarse or has radius 0 also adds
// nothing but returns 1, since that is not a failure.
int AddSphereTriangles(const double centre[3], double r, int count, double t1, double t2, double p1, double p2,
                       int sideMode, MyArray<GLTriangle>* list) {
    if (!list) return 0;
    const int m = SphereEvenCount(count);
    // A negative radius would put each point opposite its normal, so only the magnitude is used.
    r = std::fabs(r);
    if (m <= 3 || r == 0) return 1;
    const long long total = SphereTriangleCount(count, sideMode);
    if (total > kMaxSurfaceTriangles || !ReserveTriangles(list, total)) return 0;
    const int bands = m / 2;
    // Corners shared by neighbouring cells and bands come from the same integer through the same
    // expression, so their positions are identical and leave no cracks.
    auto latitude = [&](int j) { return p1 + j * (p2 - p1) / bands; };
    auto longitude = [&](int k) { return t1 + k * (t2 - t1) / m; };
    // One band j traversed from k = first in steps of step, m + 1 positions.
    auto band = [&](int j, int first, int step, double sign) {
        for (int i = 0; i < m; ++i) {
            const int k0 = first + i * step;
            const int k1 = k0 + step;
            const SphereCorner l0 =
                MakeSphereCorner(centre, r, longitude(k0), latitude(j), sign, (double)k0 / m, 2.0 * j / m);
            const SphereCorner l1 =
                MakeSphereCorner(centre, r, longitude(k1), latitude(j), sign, (double)k1 / m, 2.0 * j / m);
            const SphereCorner u0 = MakeSphereCorner(centre, r, longitude(k0), latitude(j + 1), sign,
                                                     (double)k0 / m, (2.0 * j + 2) / m);
            const SphereCorner u1 = MakeSphereCorner(centre, r, longitude(k1), latitude(j + 1), sign,
                                                     (double)k1 / m, (2.0 * j + 2) / m);
            list->Add(SphereTriangle(l0, u1, u0));
            list->Add(SphereTriangle(l0, l1, u1));
        }
    };
    // Mode 1 is the inner side, with normals towards the centre. Mode 0 walks the longitudes from
    // m down to 0, which reverses the winding to match its outward normals. Mode 2 appends both,
    // inner side first.
    if (sideMode == 1 || sideMode == 2)
        for (int j = 0; j < bands; ++j)
            band(j, 0, 1, -1.0);
    if (sideMode == 0 || sideMode == 2)
        for (int j = bands - 1; j >= 0; --j)
            band(j, m, -1, 1.0);
    return 1;
}

// Draws without a mesh or list. An odd count is not evened here: 7 gives 3 bands of 7 cells. Side
// 1 faces outwards and side 0 inwards, the reverse of the numbering in AddSphereTriangles, so a
// side code cannot be passed from one to the other unchanged.
void DrawSphereDirectly(const double centre[3], double r, int count, int stripKind, double t1, double t2,
                        double p1, double p2, int side) {
    const long long magnitude = std::llabs((long long)count);
    // Both sides of the strips past the work bound: nothing is drawn.
    if (2 * magnitude * magnitude > kMaxShapeTriangles) return;
    count = (int)magnitude;
    r = std::fabs(r);
    if (count <= 3 || r == 0) {
        glBegin(GL_POINTS);
        glVertex3d(centre[0], centre[1], centre[2]);
        glEnd();
        return;
    }
    const int bands = count / 2;
    const GLenum strip = stripKind == 0 ? GL_QUAD_STRIP : GL_TRIANGLE_STRIP;
    auto vertex = [&](int k, int i, double sign) {
        double d[3];
        SphereDirection(t1 + k * (t2 - t1) / count, p1 + i * (p2 - p1) / bands, d);
        // Normal and texture coordinate are current state that glVertex3d picks up, so they must
        // be set before it.
        glNormal3d(sign * d[0], sign * d[1], sign * d[2]);
        glTexCoord2d((double)k / count, 2.0 * i / count);
        glVertex3d(centre[0] + r * d[0], centre[1] + r * d[1], centre[2] + r * d[2]);
    };
    auto drawBand = [&](int i, bool forwards, double sign) {
        glBegin(strip);
        for (int step = 0; step <= count; ++step) {
            // Walking k backwards flips the winding for the inner side; the strip still has count
            // + 1 vertex pairs, because the seam is visited at both ends.
            const int k = forwards ? step : count - step;
            vertex(k, i, sign);
            vertex(k, i + 1, sign);
        }
        glEnd();
    };
    if (side == 1 || side == 2)
        for (int i = 0; i < bands; ++i)
            drawBand(i, true, 1.0);
    if (side == 0 || side == 2)
        for (int i = bands - 1; i >= 0; --i)
            drawBand(i, false, -1.0);
}

GLSphere::GLSphere(GLObjectScene* scene, GLBasicObject* parent) : GLPrimitive(kSphere, scene, parent, L"Sphere") {
    RaySpheres.SetGrowBy(1);
}

GLSphere::~GLSphere() {
    DeleteRayRecords(RaySpheres);
}

long long GLSphere::GetShapeTriangleCount() const {
    return SphereTriangleCount(Accuracy, SideMode);
}

// The mesh has radius 0.5 about the origin, hence diameter 1. The angle fields count only for an
// advanced sphere; otherwise the full turn and both poles are passed, whatever the fields hold.
int GLSphere::BuildShapeTriangles(GLSurface& surface) {
    const double centre[3] = {0, 0, 0};
    if (SphereAdvanced)
        return AddSphereTriangles(centre, 0.5, Accuracy, Theta1, Theta2, Phi1, Phi2, SideMode, &surface);
    return AddSphereTriangles(centre, 0.5, Accuracy, 0.0, kSphereFullTurn, -kSphereQuarterTurn,
                              kSphereQuarterTurn, SideMode, &surface);
}

int GLSphere::DrawShape() {
    if (!IsMeshBuilt()) {
        BuildSurface();
        // A sphere too coarse for bands shows as its centre, once.
        if (SphereEvenCount(Accuracy) <= 3) {
            glBegin(GL_POINTS);
            glVertex3d(0, 0, 0);
            glEnd();
        }
    }
    DrawMesh(0);
    return 1;
}

// Holds for the full sphere, so it also encloses an advanced one that covers only part of the
// angles.
int GLSphere::GetBoundingBox(double box[6]) {
    for (int i = 0; i < 3; ++i) {
        box[i] = -0.5;
        box[i + 3] = 0.5;
    }
    return 1;
}

// An advanced sphere may be cut open and a textured one needs texture coordinates, so both stay
// with triangles. Below 10 the facets are part of the visible shape. The signed value is compared:
// -20 does not qualify although its mesh has 20 steps.
int GLSphere::UsesExactRayShape() const {
    return !SphereAdvanced && Accuracy >= 10 && !Textured ? 1 : 0;
}

void GLSphere::AddExactRayShape() {
    GLMATRIX m;
    double s[3];
    GetNormalisedWorldMatrix(&m, s);
    RaySphere* sphere = AddRayRecord(RaySpheres);
    if (!sphere) return;
    const double x = MeshScale.GetX() * s[0];
    const double y = MeshScale.GetY() * s[1];
    const double z = MeshScale.GetZ() * s[2];
    // Halving turns the scaled diameter into a radius: a mesh scale of 2 with world scale 1 gives
    // radius 1. Unequal axes need the matrix for their directions, while a true sphere needs only
    // its centre, the translation in elements 12 to 14.
    if (x != y || x != z)
        sphere->SetEllipsoid(m, GLVECTOR{x / 2, y / 2, z / 2});
    else
        sphere->SetSphere(GLVECTOR{m.m[12], m.m[13], m.m[14]}, x / 2);
}

void GLSphere::FreeRayTriangles() {
    DeleteRayRecords(RaySpheres);
    GLMesh::FreeRayTriangles();
}

// The return value tells whether there were exact records to test, not whether the ray met one;
// the outcome of the test is in distance, which stays unwritten on false.
bool GLSphere::IntersectOwnRay(RayTraceRay* ray, RayHitCell*, double& distance) const {
    if (RaySpheres.GetCount() == 0) return false;
    // The sphere test writes only the ray: no lock is needed between the
    // tracing threads.
    distance = IntersectRaySpheres(RaySpheres, ray);
    return true;
}

void GLSphere::GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const {
    GetExactRayHit(RaySpheres, ray, hit, cell);
}
