// The OpenGL side of lights: setting the light up, drawing it and its box.
#include <GL/gl.h>

#include "scene/GLDrawingRoutines.h"
#include "scene/GLLight.h"
#include "scene/GLObjectScene.h"

namespace {

// Hands a light's pose, colours and falloff to OpenGL, and draws the light and its box. ApplyLight
// asks the scene for a light number on first use, places the light by its world transform, sends
// the effective colours through SetColor and then enables the light. Red, green and blue come from
// the effective colour, alpha from the light's stored one. Matrix changes are kept between a push
// and a pop.
void SetColor(GLenum light, GLenum parameter, const GLColor& rgb, const GLColorValue& source) {
    const GLfloat values[4] = {static_cast<GLfloat>(rgb.red), static_cast<GLfloat>(rgb.green),
                               static_cast<GLfloat>(rgb.blue), static_cast<GLfloat>(source.GetAlpha()->GetValue())};
    glLightfv(light, parameter, values);
}

}  // namespace

void GLLight::DrawBoundingBox() {
    static const double lo[3] = {-0.5, -0.5, -0.5}, hi[3] = {0.5, 0.5, 0.5};
    glPushMatrix();
    DrawBoxOutline(lo, hi, GLColor(1.0, 1.0, 0.0), 2.0);
    glPopMatrix();
}

bool GLLight::Render(bool applyTransformation, int mode) {
    const int showAllFrames = scene ? scene->GetShowAllFrames() : 0;
    // The base drawing runs with this scene-wide setting at 0; the value saved above goes back
    // afterwards, so later objects see it unchanged.
    if (scene) scene->SetShowAllFrames(0);
    const bool drawn = GLBasicObject::Render(applyTransformation, mode);
    if (scene) scene->SetShowAllFrames(showAllFrames);
    return drawn;
}

void GLLight::ApplyLight() {
    // -1 stands for no number yet. If the scene returns -1 too, nothing is set and the next call
    // asks again.
    if (LightNumber == -1 && scene) LightNumber = scene->AddLight(this);
    if (LightNumber == -1) return;
    const GLenum light = static_cast<GLenum>(LightNumber);
    glPushMatrix();
    // OpenGL transforms a light's position and spot direction by the modelview matrix current at
    // the call, so this must come first.
    ApplyWorldTransform();
    if (Parallel) {
        // Rays along the light's +Z axis.
        const GLfloat direction[4] = {0.0f, 0.0f, -1.0f, 0.0f};
        glLightfv(light, GL_POSITION, direction);
    } else {
        const GLfloat origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const GLfloat axis[3] = {0.0f, 0.0f, 1.0f};
        glLightfv(light, GL_POSITION, origin);
        glLightfv(light, GL_SPOT_DIRECTION, axis);
    }
    GLColor ambient, diffuse, specular;
    GetEffectiveColors(ambient, diffuse, specular);
    SetColor(light, GL_AMBIENT, ambient, AmbientColor);
    SetColor(light, GL_DIFFUSE, diffuse, DiffuseColor);
    SetColor(light, GL_SPECULAR, specular, SpecularColor);
    if (Parallel) {
        // 180 switches the cone off, and 1, 0, 0 makes the attenuation factor 1 / 1 at every
        // distance.
        glLightf(light, GL_SPOT_CUTOFF, 180.0f);
        glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
        glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
    } else {
        glLightf(light, GL_SPOT_CUTOFF, static_cast<GLfloat>(SpotCutOff));
        glLightf(light, GL_CONSTANT_ATTENUATION, static_cast<GLfloat>(SpotConstAttenuation));
        glLightf(light, GL_LINEAR_ATTENUATION, static_cast<GLfloat>(SpotLinearAttenuation));
        glLightf(light, GL_QUADRATIC_ATTENUATION, static_cast<GLfloat>(SpotQuadraticAttenuation));
    }
    glLightf(light, GL_SPOT_EXPONENT, static_cast<GLfloat>(SpotExponent));
    glEnable(light);
    glPopMatrix();
}
