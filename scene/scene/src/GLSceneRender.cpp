// Drawing the scene: the lights, the fog and the passes of the object tree
// (3D), or the drawing area and the tree (2D).
#include <GL/gl.h>

#include "platform/wgl.h"
#include "scene/GLBasicObject.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"

int GLScene::Render() { return threeDimensional ? Render3D() : Render2D(); }

void GLScene::QueryMaxLights() {
    void* context = wglGetCurrentContext();
    if (!context || context == maxLightsContext) return;
    GLint count = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &count);
    maxLightsContext = context;
    SetMaxLights(count);
}

void GLScene::SetUpLights() {
    // Every GL light goes dark first, not only the numbers in use: a light
    // deleted on a thread without this context (a scene read anew, the
    // scenery's objects replaced) could not switch its number off, and it
    // would go on lighting the scene with its last settings.
    for (int i = 0; i < maxLights; ++i)
        glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
    // The ambient parts of all lights act on the whole scene through the
    // light model; each light is then set up without its own.
    double ambient[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < lights.GetCount() && i < maxLights; ++i) {
        if (!lights[i]->AmbientOn) continue;
        GLColor a, d, s;
        lights[i]->GetEffectiveColors(a, d, s);
        ambient[0] += a.red;
        ambient[1] += a.green;
        ambient[2] += a.blue;
    }
    GLfloat model[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int c = 0; c < 3; ++c)
        model[c] = static_cast<GLfloat>(ambient[c] > 1.0 ? 1.0 : ambient[c]);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model);
    for (int i = 0; i < lights.GetCount() && i < maxLights; ++i) {
        GLLight* light = lights[i];
        const int ambientOn = light->AmbientOn;
        light->AmbientOn = 0;
        light->ApplyLight();
        light->AmbientOn = ambientOn;
    }
}

bool GLScene::RenderPass(int mode) {
    glPushMatrix();
    const bool drawn = rootFrame->Render(true, mode);
    glPopMatrix();
    return drawn;
}

int GLScene::Render3D() {
    if (!rootFrame) return 0;
    QueryMaxLights();
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    SetUpLights();
    if (fogging) {
        const GLColor& c = fogFollowsBackground ? backgroundColor : fogColor;
        const GLfloat colour[4] = {static_cast<GLfloat>(c.red), static_cast<GLfloat>(c.green),
                                   static_cast<GLfloat>(c.blue), static_cast<GLfloat>(c.alpha)};
        glEnable(GL_FOG);
        glFogf(GL_FOG_MODE, static_cast<GLfloat>(GL_LINEAR));
        glFogfv(GL_FOG_COLOR, colour);
        glFogf(GL_FOG_START, static_cast<GLfloat>(fogStart));
        glFogf(GL_FOG_END, static_cast<GLfloat>(fogEnd));
        glHint(GL_FOG_HINT, GL_NICEST);
    }
    // Solo passes first; when a solo object drew, the frame is done.
    bool solo = false;
    if (!GetError()) solo = RenderPass(5);
    if (!GetError()) solo = RenderPass(6) || solo;
    int result = 1;
    if (!solo) {
        result = GetError() ? 1 : (RenderPass(1) ? 1 : 0);
        if (!GetError() && !RenderPass(2)) result = 0;
    }
    glFinish();
    if (fogging) glDisable(GL_FOG);
    fontsChanged = 0;
    return result;
}

int GLScene::Render2D() {
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    int result = 0;
    if (rootFrame) {
        if (auto* frame = dynamic_cast<GLFrame*>(rootFrame)) frame->Draw2DGrid();
        result = rootFrame->Render(true, 0) ? 1 : 0;
    }
    glPopMatrix();
    glFlush();
    return result;
}
