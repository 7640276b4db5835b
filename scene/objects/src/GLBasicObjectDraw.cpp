// Drawing an object in the passes of the scene's render: the transformation,
// the aids around the object (reference frame with its letters, links to
// the children, move and rotation handles, selection box, the root's grid
// plane and move marker), the children and the duplicates.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scene/GLObjectNesting.h"
#include "scene/GLCamera.h"
#include "scene/GLCylinderGeometry.h"
#include "scene/GLDrawingRoutines.h"
#include "scene/GLFont.h"
#include "scene/GLObjectScene.h"
#include "scene/GLShapeLimits.h"
#include "scene/OrientationMaths.h"

namespace {

constexpr double kDrawDegreesPerRadian = 57.29577951308232;

// The scene's settings that the aids use, with the scene's defaults when the
// object has no scene.
double DrawFrameSize(const GLObjectScene* scene) { return scene ? scene->GetRefFramesSize() : 1.0; }
double DrawFrameThickness(const GLObjectScene* scene) { return scene ? scene->GetRefFramesThickness() : 1.0; }
double DrawGridSize(const GLObjectScene* scene) { return scene ? scene->GetGridSize() : 1.0; }
// Aids that ask this stay out of a picking pass, so they cannot be hit in place of an object.
bool DrawIsPicking(const GLObjectScene* scene) { return scene && scene->IsSelecting(); }

// The code is added to the list base that DrawFrameLetters sets, so it must be called while that
// base is in force: X, code 88, calls list base + 88.
void DrawLetter(wchar_t letter) {
    const GLushort code = static_cast<GLushort>(letter);
    glCallLists(1, GL_UNSIGNED_SHORT, &code);
}

}  // namespace

// The low two bits of mode choose the pass: 0 draws everything, 1 the main part, 2 the overlay.
// Bit 4 marks the solo pass, whose result tells whether something solo was drawn below. The
// transformation stays in the current matrix on return, so the caller has to restore it.
bool GLBasicObject::Render(bool applyTransformation, int mode) {
    // The solo pass goes through objects that are not solo to find the ones
    // that are, drawing nothing of their own.
    if ((mode & 4) && !drawSolo) {
        if (applyTransformation) ApplyTransform();
        bool any = false;
        for (int i = 0; i < children.GetCount(); ++i) {
            double saved[16];
            // The matrix is kept in a local array rather than on OpenGL's matrix stack, whose
            // depth is limited, so that a deep tree does not overflow it.
            glGetDoublev(GL_MODELVIEW_MATRIX, saved);
            GLBasicObject* child = children[i];
            if (GLDescend([&] { return child->Render(true, mode); })) any = true;
            glLoadMatrixd(saved);
        }
        return any;
    }
    // Returns before the children, so hiding an object hides its subtree. The solo search above
    // comes first and still goes through hidden objects that are not solo.
    if (drawHidden) return true;
    // Below a solo object the whole subtree draws normally.
    const int childMode = drawSolo ? (mode & ~4) : mode;
    const int pass = mode & 3;
    const bool mainPass = pass == 0 || pass == 1;
    const bool overlayPass = pass == 0 || pass == 2;
    if (applyTransformation) ApplyTransform();

    if (mainPass && (showReferenceFrame || (scene && scene->GetShowAllFrames())))
        DrawReferenceFrame(DrawFrameSize(scene), DrawFrameThickness(scene));

    bool result = true;
    for (int i = 0; i < children.GetCount(); ++i) {
        double saved[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, saved);
        // Drawn before the child changes the matrix, because the child's position is given in this
        // object's frame.
        if (showChildLinks) DrawChildLink(children[i]);
        GLBasicObject* child = children[i];
        if (!GLDescend([&] { return child->Render(true, childMode); })) result = false;
        glLoadMatrixd(saved);
    }

    if (mainPass) {
        // The rotate handles win if both flags are set.
        if (showRotateHandles)
            PlaceHandles(true, nullptr, false);
        else if (showMoveHandles)
            PlaceHandles(false, nullptr, false);
        // Handles a child placed on this object are drawn here too, in this
        // object's frame.
        DrawRotateHandles();
        DrawMoveHandles();
    }
    // Only an object without a parent draws the grid, so it appears once for the tree.
    if (overlayPass && !parent && showGrid) DrawGrid();
    if (mainPass && (selectedInList0 || selectedInList1 || selectedInList2)) DrawBoundingBox();

    // The count includes the object itself: 3 duplicates mean two more drawings, for i = 1 and 2.
    const int copies = std::min(nrDuplicates, kMaxDuplicates);
    if (hasDuplicates && copies > 1) {
        // The copies draw the object and its subtree once more each, but no
        // copies of their own.
        hasDuplicates = 0;
        double factor[3] = {duplScaleOffset[0], duplScaleOffset[1], duplScaleOffset[2]};
        for (int i = 1; i < copies; ++i) {
            glPushMatrix();
            // Each copy starts from the object's own frame, as the matrix is popped after each
            // one, so the offsets are multiplied by i instead of adding up in the matrix.
            glTranslated(i * duplPosOffset[0], i * duplPosOffset[1], i * duplPosOffset[2]);
            glRotated(i * duplOriOffset[0] * kDrawDegreesPerRadian, 1.0, 0.0, 0.0);
            glRotated(i * duplOriOffset[1] * kDrawDegreesPerRadian, 0.0, 1.0, 0.0);
            glRotated(i * duplOriOffset[2] * kDrawDegreesPerRadian, 0.0, 0.0, 1.0);
            glScaled(factor[0], factor[1], factor[2]);
            for (int c = 0; c < 3; ++c)
                factor[c] += duplScaleOffset[c] - 1.0;
            // False, since the object's transformation is already in the matrix and the copy's
            // offset lies on top of it.
            GLDescend([&] { return Render(false, childMode); });
            glPopMatrix();
        }
        hasDuplicates = 1;
    }
    return result;
}

void GLBasicObject::DrawChildLink(GLBasicObject* child) {
    const double gridSize = DrawGridSize(scene);
    const double p[3] = {child->position.GetX(), child->position.GetY(), child->position.GetZ()};
    glColor4d(0.7, 0.0, 0.7, 1.0);
    glLineWidth(static_cast<GLfloat>(DrawFrameThickness(scene)));
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x5555);
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(p[0], p[1], p[2]);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // A child at this object's origin gives no direction, and the division below would fail.
    // Written this way the test also stops a length that is not a number.
    if (!(length > 0.0)) return;
    // An arrow head half way, pointing at the child.
    const double d[3] = {p[0] / length, p[1] / length, p[2] / length};
    // The helper axis is z, or y for a link that runs along z, because up would vanish if helper
    // and direction were parallel. For d = (0, 0, 1) the helper is (0, 1, 0), the dot product is 0
    // and up is (0, 1, 0).
    const double e[3] = {0.0, (d[0] == 0.0 && d[1] == 0.0) ? 1.0 : 0.0,
                         (d[0] == 0.0 && d[1] == 0.0) ? 0.0 : 1.0};
    // up = d x (e x d) = e - (e . d) d
    const double dot = e[0] * d[0] + e[1] * d[1] + e[2] * d[2];
    const double up[3] = {e[0] - dot * d[0], e[1] - dot * d[1], e[2] - dot * d[2]};
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    RotationFromNormalizedDirectionUp(d, up, m);
    glPushMatrix();
    glTranslated(p[0] / 2.0, p[1] / 2.0, p[2] / 2.0);
    glMultMatrixd(m);
    DrawCylinderDirectly(0.05 * gridSize, 0.0, 16, 1, 0.1 * gridSize, 1, 1, 0, 0);
    glPopMatrix();
}

void GLBasicObject::DrawFrameLetters(double a, const GLFont& font) {
    // Saves the list base, which other text drawing may depend on; the pop at the end brings it
    // back.
    glPushAttrib(GL_LIST_BIT);
    glListBase(font.listBase);
    const double height = font.lineHeight;
    GLCamera* camera = scene ? scene->GetActiveCamera() : nullptr;
    if (camera) {
        glPushMatrix();
        // The letters turn back by the object's orientation relative to the
        // camera, so that they face it.
        GLMATRIX m, inverse;
        GetMatrixRelativeTo(camera, &m, false);
        InvertGLTransformation(&m, &inverse);
        double angles[3];
        RotationToBryantAngles(inverse.m, angles);
        struct Letter {
            wchar_t code;
            double at[3];
            double rgb[3];
        };
        // At 1.1 times the size the letters stand just beyond the arrow tips, which end at a.
        const Letter letters[3] = {{L'X', {1.1 * a, 0, 0}, {1, 0, 0}},
                                   {L'Y', {0, 1.1 * a, 0}, {0, 1, 0}},
                                   {L'Z', {0, 0, 1.1 * a}, {0, 0, 1}}};
        for (const Letter& letter : letters) {
            glPushMatrix();
            // OpenGL applies these calls to the glyph from the last to the first: it is centred,
            // scaled, turned towards the camera and only then moved to its axis. Another order
            // would swing the letter away from its place.
            glTranslated(letter.at[0], letter.at[1], letter.at[2]);
            glRotated(angles[0] * kDrawDegreesPerRadian, 1.0, 0.0, 0.0);
            glRotated(angles[1] * kDrawDegreesPerRadian, 0.0, 1.0, 0.0);
            glRotated(angles[2] * kDrawDegreesPerRadian, 0.0, 0.0, 1.0);
            glRotated(180.0, 0.0, 1.0, 0.0);
            glColor3d(letter.rgb[0], letter.rgb[1], letter.rgb[2]);
            glScaled(0.2 * a, 0.2 * a, 0.2 * a);
            const double width = font.advances[letter.code];
            if (letter.code == L'X')
                glTranslated(-0.5 * (width / height), -0.3, 0.0);
            else
                glTranslated(-0.5 * width / 100.0, -0.3 * height / 100.0, 0.0);
            DrawLetter(letter.code);
            glPopMatrix();
        }
        glPopMatrix();
    } else {
        // Only X and Y, each twice so that one copy reads from either side.
        glColor3d(1.0, 0.0, 0.0);
        glPushMatrix();
        glRotated(90.0, 1.0, 0.0, 0.0);
        glTranslated(0.0, 0.1, 0.0);
        glTranslated(0.9 * a, 0.1, 0.0);
        // In this branch the letters keep a fixed size, and only their distance from the origin
        // follows a.
        glScaled(0.2, 0.2, 0.2);
        DrawLetter(L'X');
        glPopMatrix();
        glPushMatrix();
        glTranslated(0.9 * a, 0.0, 0.0);
        glRotated(90.0, 1.0, 0.0, 0.0);
        glRotated(180.0, 0.0, 1.0, 0.0);
        glTranslated(0.0, 0.1, 0.0);
        glScaled(0.2, 0.2, 0.2);
        DrawLetter(L'X');
        glPopMatrix();
        glColor3d(0.0, 1.0, 0.0);
        glPushMatrix();
        glRotated(90.0, 1.0, 0.0, 0.0);
        glRotated(90.0, 0.0, 1.0, 0.0);
        glTranslated(0.9 * a, 0.1, 0.0);
        glScaled(0.2, 0.2, 0.2);
        DrawLetter(L'Y');
        glPopMatrix();
        glPushMatrix();
        glTranslated(0.0, 0.9 * a, 0.1);
        glRotated(90.0, 1.0, 0.0, 0.0);
        glRotated(90.0, 0.0, 1.0, 0.0);
        glRotated(180.0, 0.0, 1.0, 0.0);
        glScaled(0.2, 0.2, 0.2);
        DrawLetter(L'Y');
        glPopMatrix();
    }
    glPopAttrib();
}

// The value a is the length of an axis including its arrow head, b the line thickness. A size of 0
// draws nothing.
void GLBasicObject::DrawReferenceFrame(double a, double b) {
    if (DrawIsPicking(scene) || a == 0.0) return;
    glDisable(GL_LIGHTING);
    const GLFont* font = scene ? scene->GetTextFont() : nullptr;
    if (font && font->lineHeight > 0) DrawFrameLetters(a, *font);

    // The shaft takes 85 per cent and the head the rest, so the tip ends exactly at a: for a = 2
    // the shaft is 1.7 and the head 0.3 long.
    const double length = 0.85 * a;
    // The arrow head is kept between calls and built again only when the size or thickness differs
    // from the last one. FrameArrowSize and FrameArrowThickness must be set along with the mesh,
    // or an old head would be drawn.
    if (FrameArrowSize != a || FrameArrowThickness != b) FrameArrowMesh.RemoveAll();
    if (FrameArrowMesh.GetCount() == 0) {
        AddCylinderTriangles(a * 0.05 * (0.05 * b + 1.0), 0.0, 30, 1, a - length, 1, 0, 0, 0, &FrameArrowMesh);
        FrameArrowSize = a;
        FrameArrowThickness = b;
    }
    struct Head {
        double angle, axis[3], rgb[3];
    };
    // The one mesh points along z. A turn of 90 degrees about y takes it to x, and one of -90
    // degrees about x takes it to y.
    const Head heads[3] = {{90.0, {0, 1, 0}, {1, 0, 0}}, {-90.0, {1, 0, 0}, {0, 1, 0}}, {0.0, {0, 0, 1}, {0, 0, 1}}};
    for (const Head& head : heads) {
        glPushMatrix();
        if (head.angle != 0.0) glRotated(head.angle, head.axis[0], head.axis[1], head.axis[2]);
        // This moves along the axis already turned, so the same step serves all three heads.
        glTranslated(0.0, 0.0, length);
        glColor3d(head.rgb[0], head.rgb[1], head.rgb[2]);
        DrawTriangles(FrameArrowMesh, false, false);
        glPopMatrix();
    }

    glLineWidth(static_cast<GLfloat>(b));
    glBegin(GL_LINES);
    glColor4d(1.0, 0.0, 0.0, 1.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(length, 0.0, 0.0);
    glColor4d(0.0, 1.0, 0.0, 1.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, length, 0.0);
    glColor4d(0.0, 0.0, 1.0, 1.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, length);
    glEnd();
    // Lighting is on after this whatever it was before, except when the function returned early
    // and left it alone.
    glEnable(GL_LIGHTING);
}

// With outline set, only the edges are drawn, without normals, and bothSides has no effect.
bool GLBasicObject::DrawTriangles(const MyArray<GLTriangle>& triangles, bool outline, bool bothSides) {
    const int count = triangles.GetCount();
    if (outline) {
        glLineWidth(1.0f);
        for (int i = 0; i < count; ++i) {
            const GLTriangle& t = triangles.GetData()[i];
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < 3; ++k)
                glVertex3dv(t.Vertices[k]);
            glEnd();
        }
        return true;
    }
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < count; ++i) {
        const GLTriangle& t = triangles.GetData()[i];
        for (int k = 0; k < 3; ++k) {
            glNormal3dv(t.Normals[k]);
            glVertex3dv(t.Vertices[k]);
        }
        if (bothSides) {
            // The order 0, 2, 1 reverses the winding, so that the back also shows when back faces
            // are culled. The normals are the same as for the front.
            for (int k : {0, 2, 1}) {
                glNormal3dv(t.Normals[k]);
                glVertex3dv(t.Vertices[k]);
            }
        }
    }
    glEnd();
    return true;
}

// Draws what PlaceHandles has set up; an axis of -1 means all three.
void GLBasicObject::DrawMoveHandles() {
    if (!moveHandlesPlaced) return;
    glLineWidth(static_cast<GLfloat>(DrawFrameThickness(scene)));
    const double* c = moveHandlesCentre;
    for (int axis = 0; axis < 3; ++axis) {
        if (moveHandlesAxis != -1 && moveHandlesAxis != axis) continue;
        // Points are built in (along, spread, other) and mapped onto the
        // axes: the x handle spreads along y, the y and z handles along x.
        const int spread = axis == 0 ? 1 : 0;
        // The three axis indices add up to 3, so this is the one left over: axis 1 with spread 0
        // gives 2.
        const int other = 3 - axis - spread;
        auto vertex = [&](double along, double across) {
            double p[3];
            p[axis] = along;
            p[spread] = c[spread] + across;
            p[other] = c[other];
            glVertex3dv(p);
        };
        const double h = moveHandlesSize[axis];
        glColor4d(axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0, 1.0);
        // The arrow sits beyond the end of the line. For a centre of 0 and h = 8 the line runs
        // from -8 to 8 and the arrow from 8.8 to 9.8. Its barbs start at 9.55, or at 9.05 when
        // reversed, with the tip then at 8.8.
        const double start = c[axis] + 1.1 * h, s = 0.125 * h;
        glBegin(GL_LINES);
        vertex(c[axis] - h, 0.0);
        vertex(c[axis] + h, 0.0);
        vertex(start, 0.0);
        vertex(start + s, 0.0);
        glEnd();
        glBegin(GL_LINE_STRIP);
        if (!reversed) {
            vertex(start + 0.75 * s, -0.25 * s);
            vertex(start + s, 0.0);
            vertex(start + 0.75 * s, 0.25 * s);
        } else {
            vertex(start + 0.25 * s, -0.25 * s);
            vertex(start, 0.0);
            vertex(start + 0.25 * s, 0.25 * s);
        }
        glEnd();
    }
    // One placing is good for one drawing; the handles vanish unless they are placed again before
    // the next.
    moveHandlesPlaced = 0;
}

void GLBasicObject::DrawRotateHandles() {
    if (!rotateHandlesPlaced) return;
    glLineWidth(static_cast<GLfloat>(DrawFrameThickness(scene)));
    const double cx = rotateHandlesCentre[0], cy = rotateHandlesCentre[1], cz = rotateHandlesCentre[2];
    constexpr double kDegree = 0.017453292519943295;
    for (int axis = 0; axis < 3; ++axis) {
        if (rotateHandlesAxis != -1 && rotateHandlesAxis != axis) continue;
        const double h = rotateHandlesSize[axis], b = 0.125 * h;
        // A half turn about another axis puts the handle at the opposite end, so the arc turns the
        // other way as seen along the positive axis. The z handle turns about y, because a turn
        // about z would leave it where it is. The turn is about the object's origin, not the
        // handle's centre.
        if (reversed) {
            glPushMatrix();
            if (axis == 2)
                glRotated(180.0, 0.0, 1.0, 0.0);
            else
                glRotated(180.0, 0.0, 0.0, 1.0);
        }
        glColor4d(axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0, 1.0);
        glBegin(GL_LINES);
        glVertex3d(axis == 0 ? cx - h : cx, axis == 1 ? cy - h : cy, axis == 2 ? cz - h : cz);
        glVertex3d(axis == 0 ? cx + h : cx, axis == 1 ? cy + h : cy, axis == 2 ? cz + h : cz);
        glEnd();
        glBegin(GL_LINE_STRIP);
        // Three quarters of a circle in steps of one degree, at the end of the axis line. The
        // arrow head below sits where the arc would reach 270 degrees: the cosine is 0 and the
        // sine -1, hence the tip at minus b. The minus sign for the y axis gives its arc the same
        // right-handed sense as the other two.
        for (int i = 0; i < 270; ++i) {
            const double ct = std::cos(i * kDegree), st = std::sin(i * kDegree);
            if (axis == 0)
                glVertex3d(cx + h, cy + b * ct, cz + b * st);
            else if (axis == 1)
                glVertex3d(cx - b * ct, cy + h, cz + b * st);
            else
                glVertex3d(cx + b * ct, cy + b * st, cz + h);
        }
        glEnd();
        glBegin(GL_LINE_STRIP);
        if (axis == 0) {
            glVertex3d(cx + h, cy - 0.25 * b, cz - 0.75 * b);
            glVertex3d(cx + h, cy, cz - b);
            glVertex3d(cx + h, cy - 0.25 * b, cz - 1.25 * b);
        } else if (axis == 1) {
            glVertex3d(cx + 0.25 * b, cy + h, cz - 0.75 * b);
            glVertex3d(cx, cy + h, cz - b);
            glVertex3d(cx + 0.25 * b, cy + h, cz - 1.25 * b);
        } else {
            glVertex3d(cx - 0.25 * b, cy - 0.75 * b, cz + h);
            glVertex3d(cx, cy - b, cz + h);
            glVertex3d(cx - 0.25 * b, cy - 1.25 * b, cz + h);
        }
        glEnd();
        if (reversed) glPopMatrix();
    }
    rotateHandlesPlaced = 0;
}

// A scene that is not 3D gets a fixed line grid and needs no camera.
void GLBasicObject::DrawGrid() {
    if (DrawIsPicking(scene)) return;
    if (scene && !scene->Is3D()) {
        DrawLineGrid(20, 0, 2000, 0, 1500, GLColor(0.75, 0.75, 1.0, 1.0));
        return;
    }
    GLCamera* camera = scene ? scene->GetActiveCamera() : nullptr;
    // The camera comes from the scene, so past this line scene is not null and is used without a
    // test.
    if (!camera) return;
    // The plane by the index of its normal's axis: 2 xy, 1 xz, 0 yz.
    int normalAxis = 2;
    const int type = camera->GetCameraType();
    if (type == 2)
        normalAxis = 1;
    else if (type == 3)
        normalAxis = 0;
    else if (type == 0)
        normalAxis = std::clamp(scene->GetGridTypeForCamera(camera), 0, 2);
    glNormal3d(normalAxis == 0 ? 1.0 : 0.0, normalAxis == 1 ? 1.0 : 0.0, normalAxis == 2 ? 1.0 : 0.0);
    if (!showGrid) return;
    // The marker shows for as many drawings as the countdown holds and then disappears. It is
    // drawn before the scene's grid setting is tested, so it also shows with the grid switched off
    // there.
    if (markerCountdown > 0) {
        --markerCountdown;
        glColor4d(0.0, 0.0, 1.0, 1.0);
        double at[3] = {markerPosition[0], markerPosition[1], markerPosition[2]};
        // Flattens the marker's position onto the plane through the origin.
        at[normalAxis] = 0.0;
        DrawSquareMarker(0, at[0], at[1], at[2], markerSize, normalAxis);
    }
    if (!scene->GetShowGrid()) return;
    // A stored count of squares is cut to what one frame can draw (the
    // checkerboard draws the square of it).
    const double size = scene->GetGridSize();
    // Half the side of the grid, which is centred on the origin: 10 squares of size 2 reach from
    // -10 to 10.
    const double l = std::min(scene->GetGridNrSquares(), kMaxGridSquares) * size / 2.0;
    glLineWidth(static_cast<GLfloat>(scene->GetRefFramesThickness()));
    static const double kAxisColours[3][4] = {{1.0, 0.7, 0.7, 1.0}, {0.7, 1.0, 0.7, 1.0}, {0.7, 0.7, 1.0, 1.0}};
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        // The axis that stands on the plane is left out; the two that lie in it are drawn.
        if (axis == normalAxis) continue;
        glColor4dv(kAxisColours[axis]);
        double from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
        from[axis] = -l;
        to[axis] = l;
        glVertex3dv(from);
        glVertex3dv(to);
    }
    glEnd();
    // Checkerboard plane types: 0 xy, 1 xz, 2 yz; colours per plane.
    static const GLColor kCheckers[3][2] = {
        {GLColor(0.2, 0.0, 0.0, 0.25), GLColor(1.0, 0.8, 0.8, 0.25)},   // yz
        {GLColor(0.0, 0.2, 0.0, 0.25), GLColor(0.8, 1.0, 0.8, 0.25)},   // xz
        {GLColor(0.0, 0.0, 0.2, 0.25), GLColor(0.8, 0.8, 1.0, 0.25)}};  // xy
    // The checkerboard numbers its planes the other way round: normal axis 2 is plane 0, 1 stays 1
    // and 0 becomes 2. The colour table goes by the normal axis.
    const int planeType = 2 - normalAxis;
    DrawCheckerboard(size, -l, l, planeType, 0.0, kCheckers[normalAxis][0], kCheckers[normalAxis][1]);
}

// List 2 changes the colour of the others: alone it gives cyan, with list 0 a darker yellow, with
// list 1 a darker green. List 0 goes before list 1 when both are set, and an object in no list
// gets magenta.
void GLBasicObject::GetSelectionColour(GLColor& out) const {
    if (selectedInList2) {
        if (selectedInList0)
            out.Set(0.85, 0.85, 0.0, 1.0);
        else if (selectedInList1)
            out.Set(0.0, 0.85, 0.0, 1.0);
        else
            out.Set(0.0, 1.0, 1.0, 1.0);
    } else if (selectedInList0) {
        out.Set(1.0, 1.0, 0.0, 1.0);
    } else if (selectedInList1) {
        out.Set(0.0, 1.0, 0.0, 1.0);
    } else {
        out.Set(1.0, 0.0, 1.0, 1.0);
    }
}
