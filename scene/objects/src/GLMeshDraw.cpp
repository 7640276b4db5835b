// The OpenGL side of meshes: the render entry with its passes, the colour
// and material, the surfaces through vertex arrays or immediately, the
// wireframe and the box outline.
#include <GL/gl.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/text.h"
#include "scene/GLDrawingRoutines.h"
#include "scene/GLMesh.h"
#include "scene/GLObjectScene.h"
#include "scene/TextureData.h"

// Draws a mesh through fixed-function OpenGL in the current context. Render decides whether the
// pass concerns the mesh, finds its texture in the scene, applies the scale and material and calls
// DrawShape. DrawMesh sends the triangles, or hands over to DrawWireframe when a render quality is
// in effect, and both take surface colours from ApplySurfaceColor. GL state outlives each call, so
// the matrix, the pick name and the shine and glow of the material are reset after drawing. The
// bounding box is drawn on its own, under the same MeshScale but unlit.
void GLMesh::DrawBoundingBox() {
    double box[6];
    // Leaves before anything is pushed, so a mesh without a box keeps the matrix stack balanced.
    if (!GetBoundingBox(box)) return;
    glPushMatrix();
    MeshScale.Apply();
    glDisable(GL_LIGHTING);
    GLColor colour;
    GetSelectionColour(colour);
    // The six doubles are two corners of three coordinates each, passed as pointers to the first
    // and the fourth.
    DrawBoxOutline(box, box + 3, colour, 2.0);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

// The low two bits of mode choose the pass: 0 draws every mesh, 1 only opaque ones, 2 only
// transparent ones and 3 none. Bit 4 is the solo pass, so mode 5 is an opaque solo pass. A mesh
// that is skipped still returns true; false comes only from the base object or from a DrawShape
// that returns 0.
bool GLMesh::Render(bool applyTransformation, int mode) {
    if (!GLBasicObject::Render(applyTransformation, mode)) return false;
    // The solo pass only looks for solo objects below a mesh that is not one.
    if ((mode & 4) && !drawSolo) return true;
    if (drawHidden) return true;
    if (GetAlpha() == 0.0) return true;
    const int pass = mode & 3;
    const bool transparent = IsTransparent();
    if (pass == 3 || (pass == 1 && transparent) || (pass == 2 && !transparent)) return true;

    TextureData* texture = nullptr;
    // A nonzero render quality means wireframe, which needs no texture, so nothing is added to the
    // scene for it.
    if (Textured && scene && !TextureFile.IsEmpty() && !GetEffectiveRenderQuality()) {
        // Added to the scene at the first drawing that needs them; the
        // normal map is only held (nothing draws with it).
        if (TextureIndex < 0)
            TextureIndex = scene->AddTexture(TextureFile, HasTransparency, &Transparency, TextureData::kRepeat,
                                             TextureData::kRepeat);
        if (NormalTextureIndex < 0) {
            MyString normalMap;
            GetNormalMapName(normalMap);
            NormalTextureIndex =
                scene->AddTexture(normalMap, 0, nullptr, TextureData::kRepeat, TextureData::kRepeat);
        }
        texture = scene->GetTexture(TextureIndex);
        // A picture that cannot be read is told once, whichever mesh holds
        // it (never by a message box: this is a render thread).
        std::string why;
        if (texture && texture->TakeUntoldLoadError(why)) {
            MyString text;
            text.Format(L"The texture %s cannot be read: %s", texture->GetFileName().GetString(),
                        platform::Utf8ToWide(why).c_str());
            platform::Log(platform::LogLevel::Error, std::wstring_view(text.GetString()));
            scene->ShowMessage(text);
        }
        // Without a loaded picture and a GL name the pointer is dropped, and the mesh takes the
        // untextured branch below.
        if (texture && (!texture->IsLoaded() || texture->GetGLNameHere() == TextureData::kNoGLName)) texture = nullptr;
    }

    glPushMatrix();
    MeshScale.Apply();
    ApplyMaterial();
    // The name is what a selection hit reports. glLoadName replaces the top of the name stack, so
    // a name must already have been pushed, and it may not be called between glBegin and glEnd.
    if (!Highlighted) glLoadName(PickName);
    int result;
    // Picking draws the shape without its texture; a texture whose picture
    // could not be read leaves the mesh untextured.
    if (texture && !(scene && scene->IsSelecting())) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture->GetGLNameHere());
        result = DrawShape();
        glDisable(GL_TEXTURE_2D);
    } else {
        result = DrawShape();
    }
    // Back to 0, so that geometry drawn later is not picked as this mesh.
    if (!Highlighted) glLoadName(0);
    glPopMatrix();

    // glPopMatrix does not restore material state. Without this reset, the next object that sets
    // no material of its own would shine and glow like this mesh.
    static const GLfloat black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT, GL_EMISSION, black);
    glMaterialf(GL_FRONT, GL_SHININESS, 1.0f);
    return result != 0;
}

void GLMesh::ApplyMaterial() {
    double rgba[4];
    GetMaterialColor(rgba);
    glColor4d(rgba[0], rgba[1], rgba[2], rgba[3]);
    const GLfloat specular[4] = {(GLfloat)SpecularColor.GetX(), (GLfloat)SpecularColor.GetY(),
                                 (GLfloat)SpecularColor.GetZ(), 1.0f};
    const GLfloat emission[4] = {(GLfloat)EmissiveColor.GetX(), (GLfloat)EmissiveColor.GetY(),
                                 (GLfloat)EmissiveColor.GetZ(), 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glMaterialf(GL_FRONT, GL_SHININESS, (GLfloat)ShininessPower->GetValue());
}

// A nonzero OverrideColor wins over the colours of the surfaces. While the mesh is highlighted the
// colour gets alpha 0.2; otherwise glColor3d sets alpha 1. Setting a colour is allowed between
// glBegin and glEnd, which DrawMesh relies on.
void GLMesh::ApplySurfaceColor(const GLSurface& surface) const {
    if (!surface.HasOwnColor || OverrideColor != 0) return;
    const GLColor& c = surface.SurfaceColors[1];
    if (Highlighted)
        glColor4d(c.red, c.green, c.blue, 0.2);
    else
        glColor3d(c.red, c.green, c.blue);
}

int GLMesh::DrawMesh(int twoSided) {
    if (GetAlpha() == 0.0) return 1;
    // Tested before the vertex arrays, so a wireframe looks the same whichever way the surfaces
    // are stored, and twoSided has no effect on it.
    if (GetEffectiveRenderQuality()) return DrawWireframe();
    const bool textured = Textured != 0;
    if (UseVertexArrays) {
        if (twoSided) glDisable(GL_CULL_FACE);
        for (int s = 0; s < Surfaces.GetCount(); ++s) {
            GLSurface& surface = *Surfaces[s];
            // The arrays are built at the first drawing and kept in the surface; a surface whose
            // arrays cannot be built is left out and the others are still drawn.
            if (!surface.VertexArray && !surface.BuildVertexArrays()) continue;
            ApplySurfaceColor(surface);
            if (textured) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            glEnableClientState(GL_VERTEX_ARRAY);
            if (textured) glTexCoordPointer(2, GL_DOUBLE, 0, surface.TexCoordArray);
            glNormalPointer(GL_DOUBLE, 0, surface.NormalArray);
            glVertexPointer(3, GL_DOUBLE, 0, surface.VertexArray);
            // The count is in vertices, not triangles: 12 triangles give 36.
            glDrawArrays(GL_TRIANGLES, 0, 3 * surface.ArrayTriangleCount);
            glDisableClientState(GL_VERTEX_ARRAY);
            glDisableClientState(GL_NORMAL_ARRAY);
            if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        // Culling is switched on whatever it was before, so two-sided drawing counts on it being
        // on at entry.
        if (twoSided) glEnable(GL_CULL_FACE);
        return 1;
    }
    glBegin(GL_TRIANGLES);
    // The second round sends every triangle again with reversed winding, so culling keeps the copy
    // that faces the viewer. A normal (0, 0, 1) goes out as (0, 0, -1) there, which lights the
    // back from its own side.
    for (int side = 0; side < (twoSided ? 2 : 1); ++side) {
        // The back faces: corners 0, 2, 1 with the normals negated.
        static const int front[3] = {0, 1, 2}, back[3] = {0, 2, 1};
        const int* order = side == 0 ? front : back;
        const double sign = side == 0 ? 1.0 : -1.0;
        for (int s = 0; s < Surfaces.GetCount(); ++s) {
            const GLSurface& surface = *Surfaces[s];
            ApplySurfaceColor(surface);
            for (int t = 0; t < surface.GetCount(); ++t) {
                const GLTriangle& triangle = surface[t];
                for (int k : {order[0], order[1], order[2]}) {
                    if (textured) glTexCoord2d(triangle.TexCoords[k][0], triangle.TexCoords[k][1]);
                    glNormal3d(sign * triangle.Normals[k][0], sign * triangle.Normals[k][1],
                               sign * triangle.Normals[k][2]);
                    glVertex3d(triangle.Vertices[k][0], triangle.Vertices[k][1], triangle.Vertices[k][2]);
                }
            }
        }
    }
    glEnd();
    return 1;
}

int GLMesh::DrawWireframe() {
    for (int s = 0; s < Surfaces.GetCount(); ++s) {
        const GLSurface& surface = *Surfaces[s];
        ApplySurfaceColor(surface);
        for (int t = 0; t < surface.GetCount(); ++t) {
            const GLTriangle& triangle = surface[t];
            // The line width cannot be changed between glBegin and glEnd, so it is set before each
            // loop. An edge shared by two triangles is drawn twice.
            glLineWidth(1.0f);
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < 3; ++k)
                glVertex3d(triangle.Vertices[k][0], triangle.Vertices[k][1], triangle.Vertices[k][2]);
            glEnd();
        }
    }
    return 1;
}
