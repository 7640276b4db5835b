// A ray-traced picture of a window frames the scene as the window draws it:
// a few shapes of different colours and a mirror ball, off the centre, seen
// by a camera standing off every axis, drawn by the window into a picture and traced
// through the same window, at the window's size and at another size and
// aspect, in perspective and orthographic. Each shape's pixels (told apart
// by their colour) have the same centroid and bounding box in both pictures
// within two pixels and the same mean colour within 16 of 255, both lie
// where a pinhole projection of the camera puts the shape, and the
// background is the scene's colour in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/image.h"
#include "scene/GLCamera.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLViewPort.h"
#include "scene/GLWindowAndDCWindows.h"
#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneHostWindow.h"

namespace {

using GLViewPortRayTraceFramingTest = scene_test::GlContextTest;

// The shapes, their centres and their colours (pure enough to be told apart
// under any shading).
enum Shape { kRedSphere, kGreenCube, kBlueSphere, kYellowCylinder, kGreyMirror, kShapes };
const char* const kShapeNames[kShapes] = {"red sphere", "green cube", "blue sphere", "yellow cylinder", "grey mirror"};
const GLVECTOR kCentres[kShapes] = {{1.4, 1.0, 0.5}, {-1.6, -0.4, 0.4}, {0.4, -1.9, 1.3}, {-0.3, 2.2, 0.6}, {0.3, 0.2, -0.9}};
const double kColours[kShapes][3] = {{0.9, 0.1, 0.1}, {0.1, 0.9, 0.1}, {0.1, 0.1, 0.9}, {0.9, 0.9, 0.1}, {0.6, 0.6, 0.6}};
// The background: 0.2 is 51 of 255 exactly, however a byte is made of it.
const double kBackground[3] = {0.2, 0.2, 0.2};
const GLVECTOR kEye{7.0, -8.0, 5.0};
const GLVECTOR kLookAt{0.0, 0.0, 0.5};
constexpr double kFieldy = 40.0;
constexpr double kOrthoHalfWidth = 5.0;

void Paint(GLMesh* mesh, Shape shape) {
    mesh->GetColorValue().SetValues(kColours[shape][0], kColours[shape][1], kColours[shape][2], 1);
    mesh->GetShininessPower()->SetValue(0);  // no mirror
    mesh->GetSpecularColor().Set(0, 0, 0);
}

struct FramedScene {
    GLScene scene;
    GLCamera* camera;
    explicit FramedScene(int perspective) {
        scene.SetBackgroundColor(kBackground[0], kBackground[1], kBackground[2], 1);
        // The camera and the light stand outside the tree, so that neither
        // is drawn.
        camera = new GLCamera(&scene, nullptr);
        camera->GetPosition().Set(kEye.x, kEye.y, kEye.z);
        camera->GetLookAtPosition().Set(kLookAt.x, kLookAt.y, kLookAt.z);
        camera->UseLookAt = 1;
        camera->AlwaysUseUp = 1;
        camera->GetAlwaysUpVector().Set(0, 0, 1);
        camera->AutoFrontBack = 0;
        camera->Front = 0.5;
        camera->Back = 60;
        camera->Fieldy = kFieldy;
        camera->Perspective = perspective;
        camera->LeftPlane = -kOrthoHalfWidth;
        camera->RightPlane = kOrthoHalfWidth;
        auto* light = new GLLight(&scene, nullptr);
        light->GetPosition().Set(4, -6, 9);
        light->SpecularOn = 0;
        light->GetAmbientColor().SetValues(0.35, 0.35, 0.35, 1);
        light->GetDiffuseColor().SetValues(0.65, 0.65, 0.65, 1);

        auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        auto* red = new GLSphere(&scene, root);
        red->GetPosition().Set(kCentres[kRedSphere].x, kCentres[kRedSphere].y, kCentres[kRedSphere].z);
        red->Accuracy = 40;
        Paint(red, kRedSphere);
        auto* cube = new GLCube(&scene, root);
        cube->GetPosition().Set(kCentres[kGreenCube].x, kCentres[kGreenCube].y, kCentres[kGreenCube].z);
        cube->GetMeshScale().Set(0.8, 0.8, 0.8);
        Paint(cube, kGreenCube);
        auto* blue = new GLSphere(&scene, root);
        blue->GetPosition().Set(kCentres[kBlueSphere].x, kCentres[kBlueSphere].y, kCentres[kBlueSphere].z);
        blue->GetMeshScale().Set(0.7, 0.7, 0.7);
        blue->Accuracy = 40;
        Paint(blue, kBlueSphere);
        auto* cylinder = new GLCylinder(&scene, root);
        cylinder->GetPosition().Set(kCentres[kYellowCylinder].x, kCentres[kYellowCylinder].y,
                                    kCentres[kYellowCylinder].z);
        cylinder->GetMeshScale().Set(0.6, 0.6, 1.2);
        cylinder->Accuracy = 40;
        Paint(cylinder, kYellowCylinder);
        // A mirror ball: the tracer adds what it reflects (the other shapes
        // small, the sky black) to its grey.
        auto* mirror = new GLSphere(&scene, root);
        mirror->GetPosition().Set(kCentres[kGreyMirror].x, kCentres[kGreyMirror].y, kCentres[kGreyMirror].z);
        mirror->GetMeshScale().Set(0.9, 0.9, 0.9);
        mirror->Accuracy = 40;
        Paint(mirror, kGreyMirror);
        mirror->GetShininessPower()->SetValue(128);
    }
};

// Which shape a pixel belongs to, kShapes for the background (exactly its
// colour), -1 for neither.
int Classify(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (r == 51 && g == 51 && b == 51) return kShapes;
    auto over = [](int a, int x) { return a > 30 && 2 * a > 3 * x; };
    if (over(r, b) && over(g, b) && 4 * std::abs(r - g) < std::max(r, g)) return kYellowCylinder;
    if (over(r, g) && over(r, b)) return kRedSphere;
    if (over(g, r) && over(g, b)) return kGreenCube;
    if (over(b, r) && over(b, g)) return kBlueSphere;
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high > 30 && 5 * (high - low) <= high) return kGreyMirror;
    return -1;
}

struct Mask {
    int count = 0;
    double cx = 0, cy = 0;  // centroid of the pixel centres
    double colour[3] = {0, 0, 0};  // mean red, green, blue
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
};

// The masks of the shapes and the background in a part of a picture,
// in coordinates of that part. Within the mirror's box (when given) every
// pixel but the background's is the mirror's: the traced mirror shows the
// other shapes in it.
std::vector<Mask> Masks(const platform::Image& image, int x0, int y0, int width, int height,
                        const Mask* mirror = nullptr) {
    std::vector<Mask> masks(kShapes + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int k = Classify(image.GetPixel(x0 + x, y0 + y));
            if (mirror && k != kShapes && x >= mirror->left - 3 && x <= mirror->right + 3 && y >= mirror->top - 3 &&
                y <= mirror->bottom + 3)
                k = kGreyMirror;
            if (k < 0) continue;
            Mask& m = masks[k];
            ++m.count;
            m.cx += x + 0.5;
            m.cy += y + 0.5;
            const COLORREF c = image.GetPixel(x0 + x, y0 + y);
            m.colour[0] += GetRValue(c);
            m.colour[1] += GetGValue(c);
            m.colour[2] += GetBValue(c);
            m.left = std::min(m.left, x);
            m.right = std::max(m.right, x);
            m.top = std::min(m.top, y);
            m.bottom = std::max(m.bottom, y);
        }
    for (Mask& m : masks)
        if (m.count) {
            m.cx /= m.count;
            m.cy /= m.count;
            for (double& c : m.colour) c /= m.count;
        }
    return masks;
}

GLVECTOR Sub(const GLVECTOR& a, const GLVECTOR& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const GLVECTOR& a, const GLVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
GLVECTOR Cross(const GLVECTOR& a, const GLVECTOR& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
GLVECTOR Unit(const GLVECTOR& v) {
    const double l = std::sqrt(Dot(v, v));
    return {v.x / l, v.y / l, v.z / l};
}

// Where a pinhole camera at the eye, looking at the look-at point with z up,
// shows a point in a picture of width x height: x to the right, y down, in
// pixels from the picture's top left corner.
void Project(const GLVECTOR& p, int perspective, int width, int height, double* x, double* y) {
    const GLVECTOR f = Unit(Sub(kLookAt, kEye));
    const GLVECTOR right = Unit(Cross(f, {0, 0, 1}));
    const GLVECTOR up = Cross(right, f);
    const GLVECTOR d = Sub(p, kEye);
    const double aspect = static_cast<double>(width) / height;
    double nx, ny;  // -1 to 1 across the picture
    if (perspective) {
        const double t = std::tan(kFieldy * M_PI / 360.0);
        nx = Dot(d, right) / Dot(d, f) / (aspect * t);
        ny = Dot(d, up) / Dot(d, f) / t;
    } else {
        nx = Dot(d, right) / kOrthoHalfWidth;
        ny = Dot(d, up) / (kOrthoHalfWidth / aspect);
    }
    *x = 0.5 * width * (1.0 + nx);
    *y = 0.5 * height * (1.0 - ny);
}

std::string Describe(const Mask& m) {
    char text[200];
    std::snprintf(text, sizeof text, "%d pixels, centre (%.2f, %.2f), box x %d..%d y %d..%d, colour %.0f %.0f %.0f",
                  m.count, m.cx, m.cy, m.left, m.right, m.top, m.bottom, m.colour[0], m.colour[1], m.colour[2]);
    return text;
}

// The drawn and the traced picture (or the part of the drawn one that the
// traced one shows) agree on every shape and both agree with the pinhole.
void ExpectSameFraming(const platform::Image& drawn, int x0, int y0, const platform::Image& traced, int perspective,
                       const std::string& what) {
    const int width = traced.Width(), height = traced.Height();
    // The drawn mirror shows nothing of the other shapes: its box is where
    // the mirror is.
    const Mask mirror = Masks(drawn, x0, y0, width, height)[kGreyMirror];
    const std::vector<Mask> a = Masks(drawn, x0, y0, width, height, &mirror),
                            b = Masks(traced, 0, 0, width, height, &mirror);
    constexpr double kPixels = 2.0;
    for (int k = 0; k < kShapes; ++k) {
        const std::string shape = what + ", " + kShapeNames[k] + ": drawn " + Describe(a[k]) + "; traced " +
                                  Describe(b[k]);
        ASSERT_GT(a[k].count, 40) << shape;
        ASSERT_GT(b[k].count, 40) << shape;
        EXPECT_NEAR(a[k].cx, b[k].cx, kPixels) << shape;
        EXPECT_NEAR(a[k].cy, b[k].cy, kPixels) << shape;
        EXPECT_NEAR(a[k].left, b[k].left, kPixels) << shape;
        EXPECT_NEAR(a[k].right, b[k].right, kPixels) << shape;
        EXPECT_NEAR(a[k].top, b[k].top, kPixels) << shape;
        EXPECT_NEAR(a[k].bottom, b[k].bottom, kPixels) << shape;
        // The same number of pixels, up to the outlines, and the same
        // colour, up to the shading.
        EXPECT_NEAR(a[k].count, b[k].count, 0.1 * a[k].count + 20) << shape;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[k].colour[c], b[k].colour[c], 16.0) << shape;
        if (k == kGreenCube) {
            // The outline of a cube is no ellipse: its corners give the box.
            double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
            for (int corner = 0; corner < 8; ++corner) {
                const GLVECTOR p{kCentres[k].x + (corner & 1 ? 0.4 : -0.4), kCentres[k].y + (corner & 2 ? 0.4 : -0.4),
                                 kCentres[k].z + (corner & 4 ? 0.4 : -0.4)};
                double px, py;
                Project(p, perspective, width, height, &px, &py);
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
            // Pixel x covers x to x + 1: the box's last pixel ends at right + 1.
            for (const Mask* m : {&a[k], &b[k]}) {
                EXPECT_NEAR(left, m->left, kPixels) << shape << "; pinhole left " << left;
                EXPECT_NEAR(right, m->right + 1, kPixels) << shape << "; pinhole right " << right;
                EXPECT_NEAR(top, m->top, kPixels) << shape << "; pinhole top " << top;
                EXPECT_NEAR(bottom, m->bottom + 1, kPixels) << shape << "; pinhole bottom " << bottom;
            }
        } else {
            // The outline of a small sphere or an upright cylinder centres
            // on its centre's image, less than a pixel aside.
            double px, py;
            Project(kCentres[k], perspective, width, height, &px, &py);
            for (const Mask* m : {&a[k], &b[k]}) {
                EXPECT_NEAR(px, m->cx, kPixels) << shape << "; pinhole (" << px << ", " << py << ")";
                EXPECT_NEAR(py, m->cy, kPixels) << shape << "; pinhole (" << px << ", " << py << ")";
            }
        }
    }
    // The traced mirror shows some of the other shapes.
    int reflected = 0;
    for (int y = std::max(mirror.top, 0); y <= mirror.bottom; ++y)
        for (int x = std::max(mirror.left, 0); x <= mirror.right; ++x) {
            const int k = Classify(traced.GetPixel(x, y));
            reflected += k >= 0 && k < kGreyMirror;
        }
    EXPECT_GT(reflected, 2) << what;
    // The background: the scene's colour in both, over the same pixels up
    // to the shapes' outlines.
    const int around = a[kShapes].count;
    EXPECT_GT(around, width * height / 2) << what;
    EXPECT_NEAR(around, b[kShapes].count, width * height / 100) << what;
}

struct FramingWindow {
    scene_test::HostWindow host;
    GLWindowAndDCWindows window;
    FramingWindow(GLCamera* camera, int width, int height) : host(width, height), window(nullptr, host.handle) {
        Resize(width, height);
        EXPECT_EQ(1, window.Initialize());
        window.GetViewPorts()[0]->SetCamera(camera);
    }
    void Resize(int width, int height) {
        MyRect r(0, 0, width, height);
        window.SetRect(&r);
    }
};

}  // namespace

// At the window's size, the window's two other sizes, and another size than
// the window's, in perspective and orthographic.
TEST_F(GLViewPortRayTraceFramingTest, ATracedPictureFramesTheSceneAsTheWindowDrawsIt) {
    for (int perspective : {1, 0}) {
        FramedScene framed(perspective);
        FramingWindow view(framed.camera, 320, 240);
        for (const auto& size : {std::pair{320, 240}, std::pair{200, 300}}) {
            const std::string what = std::string(perspective ? "perspective" : "orthographic") + " " +
                                     std::to_string(size.first) + "x" + std::to_string(size.second);
            view.Resize(size.first, size.second);
            platform::Image drawn, traced;
            ASSERT_EQ(1, view.window.Render(&framed.scene, &drawn)) << what;
            ASSERT_EQ(size.first, drawn.Width()) << what;
            ASSERT_EQ(size.second, drawn.Height()) << what;
            ASSERT_EQ(1, view.window.RayTrace(&framed.scene, 0, 4, &traced, 0, 0)) << what;
            ASSERT_EQ(size.first, traced.Width()) << what;
            ASSERT_EQ(size.second, traced.Height()) << what;
            ExpectSameFraming(drawn, 0, 0, traced, perspective, what + " at the window's size");

            // Traced at this size from a window of the other size.
            view.Resize(size.second == 240 ? 200 : 320, size.second == 240 ? 300 : 240);
            platform::Image other;
            ASSERT_EQ(1, view.window.RayTrace(&framed.scene, 0, 4, &other, size.first, size.second)) << what;
            ASSERT_EQ(size.first, other.Width()) << what;
            ExpectSameFraming(drawn, 0, 0, other, perspective, what + " from a window of another size");

            // With antialiasing.
            platform::Image smooth;
            ASSERT_EQ(1, view.window.RayTrace(&framed.scene, 1, 4, &smooth, size.first, size.second)) << what;
            ExpectSameFraming(drawn, 0, 0, smooth, perspective, what + " antialiased");
        }
    }
}

// A viewport that covers part of its window traces what it shows there.
TEST_F(GLViewPortRayTraceFramingTest, AViewportOfPartOfTheWindowTracesWhatItShows) {
    FramedScene framed(1);
    FramingWindow view(framed.camera, 640, 480);
    GLViewPort* port = view.window.GetViewPorts()[0];
    port->SetRelativeRect(MyRect(0.5, 0.5, 1, 1));
    platform::Image drawn, traced;
    ASSERT_EQ(1, view.window.Render(&framed.scene, &drawn));
    ASSERT_EQ(640, drawn.Width());
    ASSERT_EQ(1, view.window.RayTrace(&framed.scene, 0, 4, &traced, 0, 0));
    ASSERT_EQ(320, traced.Width());
    ASSERT_EQ(240, traced.Height());
    ExpectSameFraming(drawn, 320, 240, traced, 1, "the lower right quarter");
}

// A camera whose world matrix carries a scale (its own, or a scaled frame's
// above it) traces the view the window draws through it: the window looks
// along the camera's unit axes, so the trace does too, in perspective and
// orthographic, for an even and an uneven scale.
TEST_F(GLViewPortRayTraceFramingTest, AScaledCameraTracesTheViewItDraws) {
    const double scales[][3] = {{2, 2, 2}, {1.5, 0.5, 3}};
    for (int perspective : {1, 0}) {
        for (const auto& s : scales) {
            FramedScene framed(perspective);
            framed.camera->GetScale().Set(s[0], s[1], s[2]);
            FramingWindow view(framed.camera, 320, 240);
            const std::string what = std::string(perspective ? "perspective" : "orthographic") + ", camera scaled " +
                                     std::to_string(s[0]) + " " + std::to_string(s[1]) + " " + std::to_string(s[2]);
            platform::Image drawn, traced;
            ASSERT_EQ(1, view.window.Render(&framed.scene, &drawn)) << what;
            ASSERT_EQ(1, view.window.RayTrace(&framed.scene, 0, 4, &traced, 0, 0)) << what;
            ExpectSameFraming(drawn, 0, 0, traced, perspective, what);
        }
    }
}
