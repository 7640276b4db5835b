// The object that lights a scene (kind 15): an OpenGL light placed and turned
// by the object's transformation chain.
//
// Three colour parts (ambient, diffuse, specular), each switchable, each an
// animated colour that passes through a per-part multiplier and offset; the
// effective colour of a part is colour x multiplier + offset per component
// (divided by 255 when the part's range flag is 0), with the colour's alpha
// unscaled; a part that is off gives (0, 0, 0). A parallel light shines along
// the object's +Z axis; otherwise it is a positional spot light at the
// object's origin pointing along +Z.
//
// The scene gives each light its GL light number (GL_LIGHT0 + i) and
// renumbers them when one goes; a light without a number is not set up.
//
// XML: the current form (keys named after the OpenGL parameters) and the
// older form (a light type code, "LightColor", "Attenuation", "Umbra",
// "Penumbra" and the three part elements).
#pragma once

#include "scene/GLBasicObject.h"
#include "scene/GLColor.h"
#include "scene/GLColorValue.h"
#include "scene/RayTracer.h"

template <class Owner> class SettingsTable;

class GLLight : public GLBasicObject {
public:
    // Named "Light"; numbered by the scene when one is given, else -1.
    GLLight(GLObjectScene* scene, GLBasicObject* parent);
    ~GLLight() override;

    // The outline of the unit box in yellow.
    void DrawBoundingBox() override;
    bool IsMovable(bool) override { return true; }
    bool IsRotatable(bool) override { return true; }
    bool IsScalable(bool) override { return false; }
    // The object's values, then the bound components of the colours of the
    // parts that are on; true when anything was added.
    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    // The object without the scene's all-frames setting.
    bool Render(bool applyTransformation, int mode) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;

    // 1 ambient, 2 point, 3 spot, 4 directional, 5 parallel point (2 and 5
    // are stored as 3): switches the parts, the cut-off, the parallel flag
    // and the name.
    void SetLightType(int type);
    // Sets the light up in the current context: place, colours, spot and
    // attenuation, enabled under its number. Nothing without a number.
    void ApplyLight();
    // The effective red, green and blue of the three parts; the alphas of
    // the outputs stay.
    void GetEffectiveColors(GLColor& ambient, GLColor& diffuse, GLColor& specular) const;
    // The light as the ray tracer sees it: place (or, parallel, its unit z
    // axis) in world coordinates, the parts that are on and their effective
    // colours, as the rendered scene uses them.
    void GetRayTraceLight(RayTraceLight* out);

    int GetLightNumber() const { return LightNumber; }
    // Set by the scene when it numbers its lights.
    void SetLightNumber(int number) { LightNumber = number; }
    int GetLightType() const { return LightType; }

    GLVector& GetAmbientMultipliers() { return AmbientMultipliers; }
    GLVector& GetAmbientOffset() { return AmbientOffset; }
    GLVector& GetDiffuseMultipliers() { return DiffuseMultipliers; }
    GLVector& GetDiffuseOffset() { return DiffuseOffset; }
    GLVector& GetSpecularMultipliers() { return SpecularMultipliers; }
    GLVector& GetSpecularOffset() { return SpecularOffset; }
    GLColorValue& GetAmbientColor() { return AmbientColor; }
    GLColorValue& GetDiffuseColor() { return DiffuseColor; }
    GLColorValue& GetSpecularColor() { return SpecularColor; }

    int AmbientColorRange = 1;
    int DiffuseColorRange = 1;
    int SpecularColorRange = 1;
    int AmbientOn = 1;
    int DiffuseOn = 1;
    int SpecularOn = 1;
    int Parallel = 0;
    double SpotExponent = 0.0;
    double SpotCutOff = 180.0;
    double SpotConstAttenuation = 1.0;
    double SpotLinearAttenuation = 0.0;
    double SpotQuadraticAttenuation = 0.0;

private:
    // Every member back to the constructor's values (name "Light", type 0).
    void ResetToDefaults();
    // The keys of the current XML form.
    static const SettingsTable<GLLight>& XmlSettings();

    int LightNumber = -1;
    int LightType = 0;
    GLVector AmbientMultipliers;
    GLVector AmbientOffset;
    GLVector DiffuseMultipliers;
    GLVector DiffuseOffset;
    GLVector SpecularMultipliers;
    GLVector SpecularOffset;
    GLColorValue AmbientColor;
    GLColorValue DiffuseColor;
    GLColorValue SpecularColor;
};
