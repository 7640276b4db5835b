// The OpenGL side of cameras: loading the matrices the camera computed and
// drawing the camera with its look-at marker.
#include <GL/gl.h>

#include "scene/GLCamera.h"
#include "scene/GLCameraViewport.h"
#include "scene/GLObjectScene.h"

// Hands the camera's matrices to OpenGL and draws the camera. SetupProjection multiplies onto the
// current projection matrix, so the caller must have loaded a starting matrix, whereas
// SetupModelView replaces the model view matrix. SetupProjection also refreshes the automatic
// planes and should therefore run before SetupModelView, which builds the culling planes from
// them. Without a viewport both use an aspect ratio of 1.
int GLCamera::SetupProjection(GLCameraViewport* viewport) {
    glMatrixMode(GL_PROJECTION);
    double m[16];
    ProjectionMatrix(viewport ? viewport->GetAspectRatio() : 1.0, m);
    glMultMatrixd(m);
    glMatrixMode(GL_MODELVIEW);
    return glGetError() == GL_NO_ERROR ? 1 : 0;
}

int GLCamera::SetupModelView(GLCameraViewport* viewport) {
    glMatrixMode(GL_MODELVIEW);
    // Must precede the matrix and the culling planes, which both read the orientation it sets.
    AimAtLookAt();
    double m[16];
    ModelViewMatrix(m);
    glLoadMatrixd(m);
    UpdateCullingPlanes(viewport ? viewport->GetAspectRatio() : 1.0);
    return 1;
}

bool GLCamera::Render(bool applyTransformation, int mode) {
    // The camera one looks through does not draw its own axes.
    const int showAllFrames = scene ? scene->GetShowAllFrames() : 0;
    const int ownFrame = showReferenceFrame;
    const bool active = scene && scene->GetActiveCamera() == this;
    if (active) {
        scene->SetShowAllFrames(0);
        showReferenceFrame = 0;
    }
    const bool drawn = GLBasicObject::Render(applyTransformation, mode);
    // Restored before either return below, so a failed drawing leaves no switch turned off.
    if (active) {
        scene->SetShowAllFrames(showAllFrames);
        showReferenceFrame = ownFrame;
    }
    if (!drawn) return false;
    if (drawHidden) return true;
    if (lookAtMarkerFrames > 0) {
        if (UseLookAt) {
            GLVECTOR p = {position.GetX(), position.GetY(), position.GetZ()};
            GLVECTOR target = {lookAtPosition.GetX(), lookAtPosition.GetY(), lookAtPosition.GetZ()};
            const double d = GLPointDistance(&p, &target);
            glColor4d(0.0, 1.0, 0.0, 1.0);
            glBegin(GL_LINES);
            glVertex3d(0.0, 0.0, 0.0);
            // AimAtLookAt points the Z axis at the target, so in camera coordinates it lies at (0,
            // 0, d).
            glVertex3d(0.0, 0.0, d);
            glEnd();
            GLfloat previousSize = 1.0f;
            glGetFloatv(GL_POINT_SIZE, &previousSize);
            glPointSize(static_cast<GLfloat>(8.0 * (scene ? scene->GetRefFramesThickness() : 1.0)));
            glColor4d(1.0, 0.0, 0.0, 1.0);
            glBegin(GL_POINTS);
            glVertex3d(0.0, 0.0, d);
            glEnd();
            glPointSize(previousSize);
        }
        // Counts down without a look-at point too, but not while the camera is hidden.
        --lookAtMarkerFrames;
    }
    return true;
}
