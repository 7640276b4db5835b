// The camera settings copy.
#include "scene/GLCameraSettingsHandler.h"

#include "scene/GLObjectScene.h"

// Holds a working copy of a camera's settings that ApplyToCamera writes back. The copy is itself a
// camera, built without a scene so that the base constructor registers it nowhere, and GetScene
// answers for the edited camera instead. That camera must outlive the copy; a null one makes
// ApplyToCamera do nothing.
GLCameraSettingsHandler::GLCameraSettingsHandler(GLCamera* camera) : GLCamera(nullptr, nullptr), camera(camera) {
    if (!camera) return;
    CopySettings(*camera, *this, true);
    GLObjectScene* scene = camera->GetScene();
    InvertMouseMovement = scene ? scene->GetInvertMouseMovement() : 0;
}

void GLCameraSettingsHandler::CopySettings(GLCamera& from, GLCamera& to, bool withProjection) {
    to.Front = from.Front;
    to.Back = from.Back;
    to.AutoFrontBack = from.AutoFrontBack;
    to.Fieldy = from.Fieldy;
    to.LeftPlane = from.LeftPlane;
    to.RightPlane = from.RightPlane;
    to.TopPlane = from.TopPlane;
    to.BottomPlane = from.BottomPlane;
    to.UseLookAt = from.UseLookAt;
    to.AlwaysUseUp = from.AlwaysUseUp;
    to.RightHand = from.RightHand;
    if (withProjection) to.Perspective = from.Perspective;
    to.GetPosition().CopyValues(from.GetPosition());
    to.GetLookAtPosition().CopyValues(from.GetLookAtPosition());
    to.GetAlwaysUpVector().CopyValues(from.GetAlwaysUpVector());
}

void GLCameraSettingsHandler::ApplyToCamera() {
    if (!camera) return;
    // Perspective is left out because SetPerspective returns at once when the value already
    // matches, and the planes or angle would not be converted.
    CopySettings(*this, *camera, false);
    if (Perspective != camera->Perspective) {
        camera->SetPerspective(Perspective);
        // Takes the converted values back, so a second apply does not overwrite them with the old
        // ones.
        Fieldy = camera->Fieldy;
        LeftPlane = camera->LeftPlane;
        RightPlane = camera->RightPlane;
        TopPlane = camera->TopPlane;
        BottomPlane = camera->BottomPlane;
    }
    if (GLObjectScene* scene = camera->GetScene()) {
        scene->SetInvertMouseMovement(InvertMouseMovement == 1 ? 1 : 0);
        scene->SaveSettings();
    }
}

GLObjectScene* GLCameraSettingsHandler::GetScene() const { return camera ? camera->GetScene() : nullptr; }
