/*
 * Builds camera matrices and draws simple helper shapes with immediate OpenGL calls. The matrix
 * functions fill column-major arrays, and their Set counterparts multiply the result onto the
 * current matrix, so the caller chooses the matrix mode, the starting matrix and the order. A pick
 * matrix has to be multiplied on before the perspective. The drawing functions work under the
 * current transform and leave changed colours or line widths behind; only the checkerboard changes
 * the matrix, and it restores it.
 */
#include "scene/GLDrawingRoutines.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

void Normalize(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays as it is, which avoids a division by zero.
    if (length == 0.0) return;
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
}

void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

void PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double out[16]) {
    // Half the angle counts, hence 360 and not 180: at fovy 90 the tangent is 1 and h equals
    // zNear.
    const double h = std::tan(fovy / 360.0 * M_PI) * zNear;
    // glFrustum(-aspect h, aspect h, -h, h, near, far).
    std::fill(out, out + 16, 0.0);
    out[0] = zNear / (aspect * h);
    out[5] = zNear / h;
    // With near 1 and far 3, entries 10 and 14 are -2 and -3. Dividing by -z, which entry 11
    // supplies, takes z = -1 to (2 - 3) / 1 = -1 and z = -3 to (6 - 3) / 3 = 1. Near and far must
    // differ.
    out[10] = -(zFar + zNear) / (zFar - zNear);
    out[11] = -1.0;
    out[14] = -2.0 * zFar * zNear / (zFar - zNear);
}

void LookAtMatrix(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ, double upX,
                  double upY, double upZ, double out[16]) {
    double f[3] = {centreX - eyeX, centreY - eyeY, centreZ - eyeZ};
    Normalize(f);
    const double up[3] = {upX, upY, upZ};
    double s[3], u[3];
    // The up vector need not have unit length or be at right angles to the view, so s is
    // normalised; u then has unit length by itself. It must not lie along the view direction,
    // where s would be zero.
    Cross(f, up, s);
    Normalize(s);
    Cross(s, f, u);
    const double eye[3] = {eyeX, eyeY, eyeZ};
    for (int c = 0; c < 3; ++c) {
        out[4 * c] = s[c];
        out[4 * c + 1] = u[c];
        out[4 * c + 2] = -f[c];
        out[4 * c + 3] = 0.0;
    }
    // Moves the eye to the origin: an eye at (0, 0, 5) looking at the origin with y up gives -5 in
    // entry 14.
    for (int r = 0; r < 3; ++r)
        out[12 + r] = -(out[r] * eye[0] + out[4 + r] * eye[1] + out[8 + r] * eye[2]);
    out[15] = 1.0;
}

bool PickMatrix(double x, double y, double width, double height, const int viewport[4], double out[16]) {
    // The array is left unfilled in this case, so callers have to test the result, as
    // SetPickMatrix does.
    if (width <= 0.0 || height <= 0.0) return false;
    std::fill(out, out + 16, 0.0);
    // The region around (x, y) is stretched over the whole view. With a viewport 800 wide starting
    // at 0, x = 0 and width 5, scale and shift are both 160, so the left edge at -1 goes to 0, the
    // middle.
    out[0] = viewport[2] / width;
    out[5] = viewport[3] / height;
    out[10] = 1.0;
    out[12] = (viewport[2] - 2.0 * (x - viewport[0])) / width;
    out[13] = (viewport[3] - 2.0 * (y - viewport[1])) / height;
    out[15] = 1.0;
    return true;
}

void SetPerspectiveProjection(double fovy, double aspect, double zNear, double zFar) {
    double m[16];
    PerspectiveMatrix(fovy, aspect, zNear, zFar, m);
    glMultMatrixd(m);
}

void SetLookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ, double upX,
               double upY, double upZ) {
    double m[16];
    LookAtMatrix(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ, m);
    glMultMatrixd(m);
}

void SetPickMatrix(double x, double y, double width, double height, const int viewport[4]) {
    double m[16];
    if (PickMatrix(x, y, width, height, viewport, m)) glMultMatrixd(m);
}

void DrawWireCube(double h, double lineWidth) {
    glLineWidth(static_cast<GLfloat>(lineWidth));
    // The corners are multiplied by h, so h is half the edge length. Each edge belongs to two
    // faces and is drawn twice.
    static const int faces[6][4][3] = {
        {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
        {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
        {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}};
    for (const auto& face : faces) {
        glBegin(GL_LINE_LOOP);
        for (const auto& corner : face)
            glVertex3d(corner[0] * h, corner[1] * h, corner[2] * h);
        glEnd();
    }
}

void DrawBoxOutline(const double lo[3], const double hi[3], const GLColor& color, double lineWidth) {
    glLineWidth(static_cast<GLfloat>(lineWidth));
    glColor3d(color.red, color.green, color.blue);
    // The closed rectangle at z = min.
    glBegin(GL_LINE_STRIP);
    // The three groups add 4, 6 and 2 edges, so each of the 12 edges is drawn once.
    glVertex3d(lo[0], lo[1], lo[2]);
    glVertex3d(hi[0], lo[1], lo[2]);
    glVertex3d(hi[0], hi[1], lo[2]);
    glVertex3d(lo[0], hi[1], lo[2]);
    glVertex3d(lo[0], lo[1], lo[2]);
    glEnd();
    // The further edges of the x = min and x = max sides.
    for (double x : {lo[0], hi[0]}) {
        glBegin(GL_LINE_STRIP);
        glVertex3d(x, lo[1], lo[2]);
        glVertex3d(x, lo[1], hi[2]);
        glVertex3d(x, hi[1], hi[2]);
        glVertex3d(x, hi[1], lo[2]);
        glEnd();
    }
    // The two remaining edges at z = max.
    for (double y : {lo[1], hi[1]}) {
        glBegin(GL_LINE_STRIP);
        glVertex3d(lo[0], y, hi[2]);
        glVertex3d(hi[0], y, hi[2]);
        glEnd();
    }
}

void DrawAxesArrows(double L, double lineWidth) {
    glLineWidth(static_cast<GLfloat>(lineWidth));
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        glColor4d(axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0, 1.0);
        // The two axes across the current one. With L = 10 the head lines end at 9 along the axis
        // and 0.5 to either side.
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        double tip[3] = {0, 0, 0};
        tip[axis] = L;
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3dv(tip);
        // Arrow heads: back by L/10 along the axis, out by L/20 across it.
        for (int across : {j, k}) {
            for (double sign : {1.0, -1.0}) {
                double p[3] = {0, 0, 0};
                p[axis] = L - L / 10.0;
                p[across] = sign * L / 20.0;
                glVertex3dv(tip);
                glVertex3dv(p);
            }
        }
    }
    glEnd();
}

int DrawCheckerboard(double a, double b, double c, int planeType, double y, const GLColor& first,
                     const GLColor& second) {
    const bool turned = planeType == 0 || planeType == 2;
    if (turned) {
        glPushMatrix();
        // Type 0 turns the board from the xz plane into xy, with y going to -z; type 2 turns it
        // into yz, with y going to +x. Other types stay in xz.
        if (planeType == 0)
            glRotated(-90.0, 1.0, 0.0, 0.0);
        else
            glRotated(-90.0, 0.0, 0.0, 1.0);
    }
    // A size of zero would never bring b + i * a up to c, so the loops need a positive one.
    if (a > 0.0) {
        for (int parity = 0; parity < 2; ++parity) {
            const GLColor& color = parity == 0 ? first : second;
            glColor4d(color.red, color.green, color.blue, color.alpha);
            // Only the start of a square is tested, so the last one may reach past c: b = 0, c =
            // 10 and a = 4 give starts at 0, 4 and 8 and an edge at 12.
            for (int i = 0; b + i * a < c; ++i) {
                for (int j = 0; b + j * a < c; ++j) {
                    if ((i + j) % 2 != parity) continue;
                    const double x = b + i * a, z = b + j * a;
                    glBegin(GL_QUADS);
                    glNormal3d(0.0, 1.0, 0.0);
                    glVertex3d(x, y, z);
                    glVertex3d(x, y, z + a);
                    glVertex3d(x + a, y, z + a);
                    glVertex3d(x + a, y, z);
                    // The same square wound the other way, so the board has a front face towards
                    // both sides.
                    glNormal3d(0.0, -1.0, 0.0);
                    glVertex3d(x, y, z);
                    glVertex3d(x + a, y, z);
                    glVertex3d(x + a, y, z + a);
                    glVertex3d(x, y, z + a);
                    glEnd();
                }
            }
        }
    }
    if (turned) glPopMatrix();
    return 0;
}

int DrawLineGrid(double step, double xStart, double xEnd, double yStart, double yEnd, const GLColor& color) {
    glColor4d(color.red, color.green, color.blue, color.alpha);
    glBegin(GL_LINES);
    if (step > 0.0) {
        // Each position comes from the index, so rounding does not add up. The end is exclusive: 0
        // to 100 in steps of 20 gives lines at 0 to 80.
        for (int i = 0; xStart + i * step < xEnd; ++i) {
            const double x = xStart + i * step;
            glVertex3d(x, yStart, -90.0);
            glVertex3d(x, yEnd, -90.0);
        }
        for (int i = 0; yStart + i * step < yEnd; ++i) {
            const double y = yStart + i * step;
            glVertex3d(xStart, y, -90.0);
            glVertex3d(xEnd, y, -90.0);
        }
    }
    glEnd();
    return 0;
}

void DrawSquareMarker(int filled, double x, double y, double z, double d, int axis) {
    if (axis < 0 || axis > 2) return;
    const double h = d / 2.0;
    double corners[4][3];
    const double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        double p[3] = {x, y, z};
        // The square spans y and z for axis 0, x and z for axis 1, and x and y for axis 2.
        const int first = axis == 0 ? 1 : 0, second = axis == 2 ? 1 : 2;
        p[first] += signs[i][0] * h;
        p[second] += signs[i][1] * h;
        for (int c = 0; c < 3; ++c)
            corners[i][c] = p[c];
    }
    if (filled) {
        glBegin(GL_QUADS);
        glNormal3d(axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0);
    } else {
        glBegin(GL_LINE_LOOP);
    }
    for (const auto& corner : corners)
        glVertex3dv(corner);
    glEnd();
}
