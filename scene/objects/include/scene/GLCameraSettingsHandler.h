// The settings of a scene camera as the camera settings dialog edits them: a
// camera of no scene that copies the camera it is made from (clipping
// planes, field and view volume, look-at point, up vector, handedness,
// projection and position) and the invert-mouse flag of that camera's
// scene, and writes them back on ApplyToCamera.
//
// Threads: the copy itself is nobody else's. Making it reads the scene
// camera and ApplyToCamera writes the camera and the scene, which windows
// draw (and update) on their render threads: the caller holds those render
// threads meanwhile.
#pragma once

#include "scene/GLCamera.h"

class GLCameraSettingsHandler : public GLCamera {
public:
    // A copy of the camera; with a null camera the defaults of a camera
    // without scene, applied nowhere.
    explicit GLCameraSettingsHandler(GLCamera* camera);

    // Copies the settings into the camera it was made from (nothing without
    // one); a changed projection switches the camera through SetPerspective,
    // which keeps the picture's size, and the copy takes the converted view
    // volume. The scene's invert-mouse flag becomes 1 only for a flag of 1,
    // and the scene stores its settings.
    void ApplyToCamera();
    // The scene of the camera the copy was made from (the copy itself
    // belongs to none); null without a camera or scene.
    GLObjectScene* GetScene() const;
    GLCamera* GetCamera() const { return camera; }

    // The scene's invert-mouse-movement flag as the copy carries it.
    int InvertMouseMovement = 0;

private:
    // Front to Perspective and the position, from one camera into another.
    static void CopySettings(GLCamera& from, GLCamera& to, bool withProjection);

    GLCamera* camera;
};
