// The default contents of a new scene: its lights, its cameras, the frames
// that hold them, and a small demonstration scene.
#include <cmath>

#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLMesh.h"
#include "scene/GLScene.h"

namespace {

// Fills a scene from two constant tables, one of lights and one of cameras, and can also build a
// small nest of example shapes. Each table row becomes one object, constructed with the scene and
// a parent and then set value by value; a null parent stands for the root frame, and without a
// root nothing is made. The scenery and contents methods do nothing for a scene that is not
// three-dimensional. They call Clear when there is no root frame and test the root again before
// building on it.
struct SceneDefaultLight {
    const wchar_t* name;
    double position[3];
    double ambient[4];
    int ambientOn;
    double diffuse[4];
    double specular[4];
    double cutOff;
    bool attenuated;  // linear and quadratic attenuation 0.05
    int parallel;
    double direction[3];
    double up[3];
};

// Row order matters: CreateDefaultLights recognises the first row by its address and skips a step
// for it, so new rows belong after it. In the other three rows the direction is the negated
// position, as (-3, 5, 3) with (3, -5, -3), so those lights point at their parent's origin.
const SceneDefaultLight kSceneDefaultLights[] = {
    {L"Ambient", {0, 0, 0}, {0.3, 0.3, 0.3, 1}, 1, {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}, 180, true, 1, {0, 0, 1},
     {0, 1, 0}},
    {L"Parallel", {-3, 5, 3}, {0, 0, 0, 1}, 0, {0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 1}, 180, false, 1, {3, -5, -3},
     {0, 0, 1}},
    {L"Spot Light 1", {-3, -5, 1}, {0, 0, 0, 1}, 0, {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}, 60, true, 0, {3, 5, -1},
     {0, 0, 1}},
    {L"Spot Light 2", {2, -3, -1}, {0, 0, 0, 1}, 0, {1, 1, 1, 1}, {0.5, 0.5, 0.5, 1}, 90, true, 0, {-2, 3, 1},
     {0, 0, 1}},
};

struct SceneDefaultCamera {
    const wchar_t* name;
    double position[3];
    double up[3];
    double direction[3];
    double alwaysUp[3];
    int perspective;
};

// Directions are the negated positions and are not unit vectors; CreateDefaultCameras normalises
// them. In each row up and alwaysUp agree and are not parallel to the direction, which a view
// needs to have a defined roll.
const SceneDefaultCamera kSceneDefaultCameras[] = {
    {L"Camera Looking at Origin", {8, 4, 4}, {0, 0, 1}, {-8, -4, -4}, {0, 0, 1}, 1},
    {L"Front(XY)-Camera", {0, 0, 10}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}, 0},
    {L"Side(YZ)-Camera", {10, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 1}, 0},
    {L"Top(XZ)-Camera", {0, 10, 0}, {1, 0, 0}, {0, -1, 0}, {1, 0, 0}, 0},
};

// Orientation type 0 with the two vectors.
void SceneDefaultsAim(GLOrientation& orientation, const double* direction, const double* up) {
    // Only the type and the two vectors are written here. Whatever is derived from them is left to
    // the caller, as CreateDefaultLights does for the later rows.
    orientation.SetOrientationType(0);
    orientation.GetDirection().Set(direction[0], direction[1], direction[2]);
    orientation.GetUp().Set(up[0], up[1], up[2]);
}

}  // namespace

void GLScene::CreateDefaultLights(GLBasicObject* parent) {
    if (!parent) parent = rootFrame;
    if (!parent) return;
    for (const SceneDefaultLight& entry : kSceneDefaultLights) {
        auto* light = new GLLight(this, parent);
        light->SetName(MyString(entry.name));
        light->GetPosition().Set(entry.position[0], entry.position[1], entry.position[2]);
        light->GetAmbientColor().SetValues(entry.ambient[0], entry.ambient[1], entry.ambient[2], entry.ambient[3]);
        light->AmbientOn = entry.ambientOn;
        light->GetDiffuseColor().SetValues(entry.diffuse[0], entry.diffuse[1], entry.diffuse[2], entry.diffuse[3]);
        light->GetSpecularColor().SetValues(entry.specular[0], entry.specular[1], entry.specular[2],
                                            entry.specular[3]);
        // The ambient light has no diffuse or specular part.
        if (entry.ambientOn) {
            // Rows without ambientOn do not touch these two switches, so such lights keep the
            // values their constructor gave them.
            light->DiffuseOn = 0;
            light->SpecularOn = 0;
        }
        light->SpotCutOff = entry.cutOff;
        // A row that is not attenuated likewise leaves both factors as constructed instead of
        // writing zero.
        if (entry.attenuated) {
            light->SpotLinearAttenuation = 0.05;
            light->SpotQuadraticAttenuation = 0.05;
        }
        light->Parallel = entry.parallel;
        GLOrientation& orientation = light->GetOrientation();
        SceneDefaultsAim(orientation, entry.direction, entry.up);
        // This compares addresses, which works because entry is a reference into the table; a
        // copied loop variable would differ from the first row each time. The first light keeps
        // just its type and vectors, the others also get axes and parameters computed from them,
        // so this has to follow SceneDefaultsAim.
        if (&entry != &kSceneDefaultLights[0]) {
            orientation.SetAxesFromDirectionUp();
            orientation.ComputeParameters();
        }
    }
}

void GLScene::CreateDefaultCameras(GLBasicObject* parent) {
    if (!parent) parent = rootFrame;
    if (!parent) return;
    for (const SceneDefaultCamera& entry : kSceneDefaultCameras) {
        auto* camera = new GLCamera(this, parent);
        // A local copy, since the table is constant and the vector is scaled in place. For (-8,
        // -4, -4) the length is the root of 96, about 9.80, giving roughly (-0.82, -0.41, -0.41).
        double direction[3] = {entry.direction[0], entry.direction[1], entry.direction[2]};
        const double length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                        direction[2] * direction[2]);
        // There is no test for zero length: a new camera row must have a nonzero direction.
        for (double& component : direction)
            component /= length;
        GLOrientation& orientation = camera->GetOrientation();
        orientation.SetOrientationType(0);
        camera->GetPosition().Set(entry.position[0], entry.position[1], entry.position[2]);
        orientation.GetUp().Set(entry.up[0], entry.up[1], entry.up[2]);
        orientation.GetDirection().Set(direction[0], direction[1], direction[2]);
        camera->GetLookAtPosition().Set(0, 0, 0);
        // The look-at point is set to the origin for each camera, but only a perspective row
        // switches its use on; the others leave UseLookAt as constructed.
        if (entry.perspective) camera->UseLookAt = 1;
        camera->GetAlwaysUpVector().Set(entry.alwaysUp[0], entry.alwaysUp[1], entry.alwaysUp[2]);
        camera->AlwaysUseUp = 1;
        camera->SetPerspective(entry.perspective);
        camera->SetName(MyString(entry.name));
    }
}

// Adds two frames under the root: one receives the default lights and cameras, the other stays
// empty. Existing frames are not looked for, so a second call adds a second pair.
void GLScene::CreateDefaultScenery() {
    if (!threeDimensional) return;
    if (!rootFrame) Clear();
    if (!rootFrame) return;
    auto* defaults = new GLFrame(this, rootFrame);
    defaults->SetName(MyString(L"Default Lights and Cameras"));
    CreateDefaultLights(defaults);
    CreateDefaultCameras(defaults);
    auto* scenery = new GLFrame(this, rootFrame);
    scenery->SetName(MyString(L"Scenery"));
}

// The default lights are made only if the root frame was missing on entry. A scene that already
// has a root gets just the camera and the shapes.
void GLScene::CreateDefaultContents() {
    if (!threeDimensional) return;
    if (!rootFrame) {
        Clear();
        CreateDefaultLights(nullptr);
    }
    if (!rootFrame) return;
    auto* camera = new GLCamera(this, rootFrame);
    camera->GetOrientation().SetOrientationType(0);
    camera->GetPosition().Set(8, 4, 4);
    camera->GetOrientation().GetUp().Set(0, 0, 1);
    // 8² + 4² + 4² = 96, so dividing by this root gives a unit direction from (8, 4, 4) towards
    // the origin.
    const double length = std::sqrt(96.0);
    camera->GetOrientation().GetDirection().Set(-8 / length, -4 / length, -4 / length);

    // The shapes are made by kind: a kind this library does not build is
    // left out (the factory logs it).
    GLBasicObject* spiral = rootFrame->CreateChildByOldKindName(L"Spiral");
    if (spiral) {
        spiral->GetPosition().Set(2, 2, 2);
        spiral->GetOrientation().SetOrientationType(1);
        // atan(1) is a quarter of pi, that is 45 degrees in radians. The angles must be in place
        // before ComputeMatrix uses them.
        spiral->GetOrientation().GetAngles().Set(std::atan(1.0), 0, 0);
        spiral->GetOrientation().ComputeMatrix();
        if (GLMesh* mesh = spiral->AsMesh()) {
            GLColorValue& color = mesh->GetColorValue();
            // The present alpha is read back and passed on, so only the colour changes.
            color.SetValues(0, 1, 0, color.GetAlpha()->GetValue());
        }
    }
    rootFrame->SetShowReferenceFrame(1, false);
    // The shapes are nested, cube in spiral and sphere in cube, so a kind that cannot be made ends
    // the chain here or below. What was made before it stays in the scene.
    if (!spiral) return;
    spiral->SetShowReferenceFrame(1, false);
    GLBasicObject* cube = spiral->CreateChildByOldKindName(L"Cube");
    if (!cube) return;
    cube->GetPosition().Set(0, 1, 1);
    if (GLMesh* mesh = cube->AsMesh()) mesh->GetMeshScale().Set(1, 0.5, 1.0 / 3.0);
    GLBasicObject* sphere = cube->CreateChildByOldKindName(L"Sphere");
    if (!sphere) return;
    sphere->GetPosition().Set(1, 1, 0);
    if (GLMesh* mesh = sphere->AsMesh()) {
        GLColorValue& color = mesh->GetColorValue();
        color.SetValues(1, 0, 0, color.GetAlpha()->GetValue());
    }
}
