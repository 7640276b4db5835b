// Lights: construction, the light types and the effective colours.
#include "scene/GLLight.h"

#include <initializer_list>

#include "scene/GLObjectScene.h"

namespace {

// colour x multiplier + offset per component, divided by 255 for the 0..255
// range; (0, 0, 0) for a part that is off.
void EffectiveColor(const GLColorValue& color, const GLVector& multipliers, const GLVector& offset, int range,
                    int on, double out[3]) {
    if (!on) {
        out[0] = out[1] = out[2] = 0.0;
        return;
    }
    const double c[3] = {color.GetRed()->GetValue(), color.GetGreen()->GetValue(), color.GetBlue()->GetValue()};
    const double m[3] = {multipliers.GetX(), multipliers.GetY(), multipliers.GetZ()};
    const double o[3] = {offset.GetX(), offset.GetY(), offset.GetZ()};
    for (int i = 0; i < 3; ++i) {
        out[i] = c[i] * m[i] + o[i];
        // The offset is added before the division and so counts in the colour's own range: at
        // range 0, a red of 200 with multiplier 1 and offset 55 gives 255 / 255 = 1. The result is
        // not clamped.
        if (range == 0) out[i] /= 255.0;
    }
}

// The alpha of the target stays as it was.
void SetRgb(GLColor& target, const double rgb[3]) {
    target.red = rgb[0];
    target.green = rgb[1];
    target.blue = rgb[2];
}

}  // namespace

GLLight::GLLight(GLObjectScene* scene, GLBasicObject* parent) : GLBasicObject(kLight, scene, parent) {
    // The defaults are in place before the scene is handed the light. A light without a scene has
    // the number -1.
    ResetToDefaults();
    LightNumber = scene ? scene->AddLight(this) : -1;
}

GLLight::~GLLight() {
    // The scene was given this pointer in the constructor, so it has to be told before the light
    // goes.
    if (scene) scene->RemoveLight(this);
}

void GLLight::ResetToDefaults() {
    for (GLVector* v : {&AmbientMultipliers, &DiffuseMultipliers, &SpecularMultipliers})
        v->Set(1.0, 1.0, 1.0);
    for (GLVector* v : {&AmbientOffset, &DiffuseOffset, &SpecularOffset})
        v->Set(0.0, 0.0, 0.0);
    // Range 1 uses the colours undivided, which fits the 0 to 1 values set below.
    AmbientColorRange = DiffuseColorRange = SpecularColorRange = 1;
    AmbientOn = DiffuseOn = SpecularOn = 1;
    Parallel = 0;
    SpotExponent = 0.0;
    // In OpenGL a cut-off of 180 means no cone: the light goes out in all directions.
    SpotCutOff = 180.0;
    SpotConstAttenuation = 1.0;
    SpotLinearAttenuation = 0.0;
    SpotQuadraticAttenuation = 0.0;
    AmbientColor.SetValues(0.0, 0.0, 0.0, 1.0);
    DiffuseColor.SetValues(0.5, 0.5, 0.5, 1.0);
    SpecularColor.SetValues(0.5, 0.5, 0.5, 1.0);
    name.AssignWide(L"Light");
    LightType = 0;
}

bool GLLight::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool result = GLBasicObject::CollectVariableValues(values, objects);
    // A part that is off is not asked, so the variables in its colour are not collected here.
    if (AmbientOn && AmbientColor.CollectVariableValues(values)) result = true;
    if (DiffuseOn && DiffuseColor.CollectVariableValues(values)) result = true;
    if (SpecularOn && SpecularColor.CollectVariableValues(values)) result = true;
    return result;
}

void GLLight::SetLightType(int type) {
    AmbientOn = 0;
    SpecularOn = 1;
    DiffuseOn = 1;
    // Types 2 and 5 become 3 before the value is stored, so LightType does not hold them after
    // this call.
    if (type == 2 || type == 5) type = 3;
    LightType = type;
    switch (type) {
        case 1:
            AmbientOn = 1;
            SpecularOn = 0;
            DiffuseOn = 0;
            AmbientColor.SetValues(0.3, 0.3, 0.3, 1.0);
            SetName(MyString(L"Ambient Light"));
            break;
        case 3:
            SpotCutOff = 90.0;
            Parallel = 0;
            SetName(MyString(L"Spot Light"));
            break;
        case 4:
            SpotCutOff = 180.0;
            Parallel = 1;
            SetName(MyString(L"Directional Light"));
            break;
        // Other types, 0 among them, change just the three switches and LightType; name, cut-off
        // and Parallel stay as they were.
        default:
            break;
    }
}

void GLLight::GetRayTraceLight(RayTraceLight* out) {
    GLMATRIX world;
    GetMatrixRelativeTo(nullptr, &world, false);
    out->parallel = Parallel ? 1 : 0;
    // Elements 12 to 14 are the translation and 8 to 10 the image of the local z axis. A scale in
    // the transforms changes the length of that axis, hence the normalising.
    out->position = {world.m[12], world.m[13], world.m[14]};
    out->zAxis = {world.m[8], world.m[9], world.m[10]};
    NormalizeGLVector(&out->zAxis);
    out->diffuseOn = DiffuseOn ? 1 : 0;
    out->specularOn = SpecularOn ? 1 : 0;
    GLColor ambient, diffuse, specular;
    // The colours arrive with multipliers and offsets applied, and a part that is off comes out
    // black.
    GetEffectiveColors(ambient, diffuse, specular);
    out->ambient = ambient;
    out->diffuse = diffuse;
    out->specular = specular;
}

void GLLight::GetEffectiveColors(GLColor& ambient, GLColor& diffuse, GLColor& specular) const {
    double rgb[3];
    EffectiveColor(AmbientColor, AmbientMultipliers, AmbientOffset, AmbientColorRange, AmbientOn, rgb);
    SetRgb(ambient, rgb);
    EffectiveColor(DiffuseColor, DiffuseMultipliers, DiffuseOffset, DiffuseColorRange, DiffuseOn, rgb);
    SetRgb(diffuse, rgb);
    EffectiveColor(SpecularColor, SpecularMultipliers, SpecularOffset, SpecularColorRange, SpecularOn, rgb);
    SetRgb(specular, rgb);
}
