// The mesh object: its state, copying, highlight, colour and the texture
// coordinates of its surfaces (no OpenGL here; drawing is in GLMeshDraw.cpp,
// persistence in GLMeshXml.cpp).
#include "scene/GLMesh.h"

#include <cmath>

#include "foundation/PathHelpers.h"
#include "scene/GLObjectScene.h"

// Holds a mesh's surfaces, colours and texture settings, and works out from them the material
// colour, the transparency and the texture coordinates. The mesh owns its surfaces and its four
// separately allocated values, and frees them in the destructor. Textures belong to the scene's
// list; the mesh keeps only indices into it and gives up its holds through ReleaseTextures.
// Highlighting works through the stored alpha, so IsTransparent and GetMaterialColor see it
// without further steps.
GLMesh::GLMesh(int kind, GLObjectScene* scene, GLBasicObject* parent)
    : GLBasicObject(kind, scene, parent), PickName(GetObjectId()), XOrigin(new GLValue(0.5)),
      YOrigin(new GLValue(0.5)), TextureScale(new GLValue(1.0)), ShininessPower(new GLValue(15.0)) {
    ColorValue.SetValues(1, 1, 1, 1);
    ColorMultipliers.Set(1, 1, 1);
    YWrap.Set(0, 1, 0);
    ZWrap.Set(0, 0, 1);
    SpecularColor.Set(0.5, 0.5, 0.5);
}

GLMesh::~GLMesh() {
    // This needs the scene pointer, so it runs here, before the base part of the object goes.
    ReleaseTextures();
    delete XOrigin;
    delete YOrigin;
    delete TextureScale;
    delete ShininessPower;
    DeleteSurfaces();
}

// Ownership passes to the mesh even on failure: a surface the array cannot take is deleted, so the
// caller must not use or delete it after a 0.
int GLMesh::AddSurface(GLSurface* surface) {
    if (!surface) return 0;
    if (Surfaces.Add(surface) < 0) {
        delete surface;
        return 0;
    }
    return 1;
}

void GLMesh::DeleteSurfaces() {
    for (int i = Surfaces.GetCount() - 1; i >= 0; --i)
        delete Surfaces[i];
    Surfaces.RemoveAll();
}

// The target keeps its own value objects and gets only the present numbers of the origins, the
// scale and the shininess. The texture indices stay behind: each stands for a hold that
// ReleaseTextures drops, and a copied one would be dropped twice. A null target, one that is no
// mesh, or the mesh itself is left alone.
void GLMesh::CopyPropertiesTo(GLBasicObject* target) {
    GLMesh* mesh = target ? target->AsMesh() : nullptr;
    if (!mesh || mesh == this) return;
    mesh->MeshScale.CopyValues(MeshScale);
    mesh->OverrideColor = OverrideColor;
    mesh->ColorValue.CopyValuesFrom(ColorValue);
    mesh->OverrideQuality = OverrideQuality;
    mesh->ColorMultipliers.CopyValues(ColorMultipliers);
    mesh->ColorOffsets.CopyValues(ColorOffsets);
    mesh->ColorRange01 = ColorRange01;
    mesh->Textured = Textured;
    mesh->UseColorMap = UseColorMap;
    mesh->ColorMap.CopyFrom(ColorMap);
    mesh->TextureFile.AssignWide(TextureFile.GetString());
    mesh->WrapStyle = WrapStyle;
    mesh->MeshEnvironmentMap = MeshEnvironmentMap;
    mesh->YWrap.CopyValues(YWrap);
    mesh->ZWrap.CopyValues(ZWrap);
    if (XOrigin && mesh->XOrigin) mesh->XOrigin->SetValue(XOrigin->GetValue());
    if (YOrigin && mesh->YOrigin) mesh->YOrigin->SetValue(YOrigin->GetValue());
    if (TextureScale && mesh->TextureScale) mesh->TextureScale->SetValue(TextureScale->GetValue());
    mesh->HasTransparency = HasTransparency;
    mesh->Transparency.CopyValues(Transparency);
    mesh->SpecularColor.CopyValues(SpecularColor);
    mesh->EmissiveColor.CopyValues(EmissiveColor);
    if (ShininessPower && mesh->ShininessPower) mesh->ShininessPower->SetValue(ShininessPower->GetValue());
}

// More than the transform comes over: a mesh as source also passes on its colours and texture
// settings. The cast is needed because CopyPropertiesTo is not const, though the mesh version
// writes only to its target.
void GLMesh::CopyTransformFrom(const GLBasicObject* source) {
    GLBasicObject::CopyTransformFrom(source);
    if (source) const_cast<GLBasicObject*>(source)->CopyPropertiesTo(this);
}

// Position and scale grow together, so a group of meshes keeps its proportions: factor 2 turns
// position (1, 0, 0) with scale 3 into (2, 0, 0) with scale 6. The vertices are not touched.
void GLMesh::ScaleBy(double factor) {
    for (GLValue* v : {position.GetXValue(), position.GetYValue(), position.GetZValue(),
                       MeshScale.GetXValue(), MeshScale.GetYValue(), MeshScale.GetZValue()})
        v->MultiplyValue(factor);
}

bool GLMesh::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    bool found = GLBasicObject::CollectVariableValues(values, objects);
    if (MeshScale.CollectVariableValues(values)) found = true;
    for (GLValue* v : {XOrigin, YOrigin, TextureScale})
        if (v && v->CollectIfVariable(values)) found = true;
    // Without the colour override only alpha is searched, so variables in red, green and blue go
    // unreported. The collecting calls stand before any test of found, so an earlier hit does not
    // skip a later one.
    if (OverrideColor == 1) {
        if (ColorValue.CollectVariableValues(values)) found = true;
    } else if (ColorValue.GetAlpha()->CollectIfVariable(values)) {
        found = true;
    }
    return found;
}

void GLMesh::CollectFileNames(MyArray<MyString*>& names) {
    if (Textured && TextureFile.GetLength() > 0) {
        // The list receives its own copy, which outlives changes to the mesh; whoever empties the
        // list must delete it. A copy that could not be added is deleted at once.
        MyString* copy = new MyString(TextureFile.GetString());
        if (names.Add(copy) < 0) delete copy;
    }
    GLBasicObject::CollectFileNames(names);
}

void GLMesh::ReleaseGLResources() { ReleaseTextures(); }

void GLMesh::ReleaseTextures() {
    // The counts this mesh holds, by the indices it got them under: a look-up
    // by name could meet another holder's record of the same file.
    if (scene) {
        scene->DropTextureHolder(TextureIndex);
        scene->DropTextureHolder(NormalTextureIndex);
    }
    // -1 means no texture, which IsTransparent checks before it looks into the list. Resetting
    // also keeps a second release from dropping the same hold again.
    TextureIndex = -1;
    NormalTextureIndex = -1;
}

// The argument serves only as on or off. The Highlighted test keeps a repeated switch-on from
// saving the 0.2 as the real alpha: 0.8 becomes 0.2, stays 0.2 on a second call, and returns to
// 0.8.
void GLMesh::SetHighlight(void* argument) {
    GLValue* alpha = ColorValue.GetAlpha();
    if (argument && !Highlighted) {
        Highlighted = 1;
        SavedAlpha = alpha->GetValue();
        alpha->SetValue(0.2);
    } else if (!argument && Highlighted) {
        Highlighted = 0;
        alpha->SetValue(SavedAlpha);
    }
}

bool GLMesh::IsTransparent() const {
    if (Highlighted || GetAlpha() < 1.0) return true;
    // The texture's alpha channel as far as it is known (no GL work here).
    if (!Textured || !scene || TextureIndex < 0) return false;
    const TextureData* texture = scene->GetTextureList().Get(TextureIndex);
    return texture && texture->HasAlpha();
}

int GLMesh::GetEffectiveRenderQuality() const {
    if (OverrideQuality) return Wireframe;
    return scene ? scene->GetRenderQuality() : 0;
}

// The surfaces' arrays are freed whichever way the switch goes, and also when it does not change.
void GLMesh::SetUseVertexArrays(int on) {
    UseVertexArrays = (unsigned char)(on ? 1 : 0);
    for (int i = 0; i < Surfaces.GetCount(); ++i)
        Surfaces[i]->FreeVertexArrays();
}

void GLMesh::GetMaterialColor(double rgba[4]) const {
    const double red = ColorValue.GetRed()->GetValue();
    // With a colour map red alone picks the entry; green and blue are ignored. Red 0.5 with
    // multiplier 1, offset 0 and ColorRange01 set gives 127.5, hence entry 127.
    if (UseColorMap) {
        double s = red * ColorMultipliers.GetX() + ColorOffsets.GetX();
        if (ColorRange01 == 1) s *= 255;
        // Clamped to the table (NaN counts as 0) and truncated.
        const int index = s >= 255 ? 255 : s > 0 ? (int)s : 0;
        const uint32_t entry = ColorMap.GetColorTable()[index];
        for (int c = 0; c < 3; ++c) {
            // The lowest byte is red, then green, then blue: 0x000080FF gives 1.0, about 0.5 and
            // 0.
            const uint32_t component = (entry >> (8 * c)) & 0xFF;
            rgba[c] = (component > 255 ? 255 : component) / 255.0;
        }
    } else {
        const double raw[3] = {
            red * ColorMultipliers.GetX() + ColorOffsets.GetX(),
            ColorValue.GetGreen()->GetValue() * ColorMultipliers.GetY() + ColorOffsets.GetY(),
            ColorValue.GetBlue()->GetValue() * ColorMultipliers.GetZ() + ColorOffsets.GetZ()};
        for (int c = 0; c < 3; ++c) {
            double v = raw[c] < 0 ? 0 : raw[c];
            // ColorRange01 tells whether the scaled colour runs to 1 or to 255; in the second case
            // 127.5 becomes 0.5. Both give 0 to 1.
            if (ColorRange01 == 1)
                v = v > 1 ? 1 : v;
            else
                v = (v > 255 ? 255 : v) / 255.0;
            rgba[c] = v;
        }
    }
    rgba[3] = GetAlpha();
}

void GLMesh::GetNormalMapName(MyString& out) const {
    const wchar_t* file = TextureFile.GetString();
    MyString folder, title, extension;
    out.AssignWide(L"");
    // A folder only when the name has a separator; the name itself is never
    // taken for a folder, even when one of that name exists.
    const int separator = FindLastPathSeparator(file);
    if (separator >= 0) {
        GetPathDirectory(file, folder, 1);
        out.Append(folder);
        const int length = out.GetLength();
        // The separator is taken from the name itself, so a path keeps its own style, and it is
        // added only where the folder does not end in one.
        if (length > 0 && !IsPathSeparator(out.GetString()[length - 1])) out.AppendChar(file[separator]);
    }
    GetPathFileTitle(file, title);
    GetPathExtension(file, extension);
    out.Append(title);
    out.AppendWide(L"_normal.");
    out.Append(extension);
}

// Overwrites the coordinates of every triangle by projecting its corners about centre: style 0 is
// planar, 1 cylindrical, 2 spherical. Any other style leaves them as they are and still returns 1.
int GLMesh::GenerateTextureCoordinates(const double centre[3]) {
    if (WrapStyle < 0 || WrapStyle > 2) return 1;
    // The projection's axes: Z along ZWrap, Y along -YWrap (planar) or YWrap,
    // X = Y x Z; not normalised. A vector d maps to (X.d, Y.d, Z.d).
    const double sign = WrapStyle == 0 ? -1.0 : 1.0;
    const double z[3] = {ZWrap.GetX(), ZWrap.GetY(), ZWrap.GetZ()};
    const double y[3] = {sign * YWrap.GetX(), sign * YWrap.GetY(), sign * YWrap.GetZ()};
    // With the default wrap vectors the planar axes are X = (-1, 0, 0) and Y = (0, -1, 0), so an
    // offset of (0.25, 0.25, 0) at scale 1 and origins 0.5 gives u = 0.25 and v = 0.25.
    const double x[3] = {y[1] * z[2] - y[2] * z[1], y[2] * z[0] - y[0] * z[2], y[0] * z[1] - y[1] * z[0]};
    const double scale = TextureScale->GetValue();
    const double xOrigin = XOrigin->GetValue();
    const double yOrigin = YOrigin->GetValue();
    for (int s = 0; s < Surfaces.GetCount(); ++s) {
        GLSurface& surface = *Surfaces[s];
        for (int t = 0; t < surface.GetCount(); ++t) {
            GLTriangle& triangle = surface[t];
            for (int k = 0; k < 3; ++k) {
                double d[3];
                for (int c = 0; c < 3; ++c) {
                    d[c] = triangle.Vertices[k][c] - centre[c];
                    if (scale != 1) d[c] *= scale;
                }
                const double p[3] = {x[0] * d[0] + x[1] * d[1] + x[2] * d[2],
                                     y[0] * d[0] + y[1] * d[1] + y[2] * d[2],
                                     z[0] * d[0] + z[1] * d[1] + z[2] * d[2]};
                double u, v;
                if (WrapStyle == 0) {
                    u = p[0] + xOrigin;
                    v = p[1] + yOrigin;
                } else {
                    const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                    const double q[3] = {length > 0 ? p[0] / length : p[0], length > 0 ? p[1] / length : p[1],
                                         length > 0 ? p[2] / length : p[2]};
                    const double r2 = q[0] * q[0] + q[1] * q[1];
                    // Close to the Z axis the angle has no meaning and the division below would
                    // approach 0 / 0, so u is fixed.
                    if (r2 < 1e-8) {
                        u = 0;
                    } else {
                        double a = std::acos(q[0] / std::sqrt(r2));
                        // acos covers only half a turn; a negative Y takes the other half. With
                        // origin 0.5, direction (0, 1, 0) gives u = 0.5 and (0, -1, 0) gives 1.
                        if (q[1] < 0) a = 2 * M_PI - a;
                        u = a / (2 * M_PI) - 0.25 + xOrigin;
                    }
                    if (WrapStyle == 1) {
                        // The cylinder uses the unnormalised height, so TextureScale stretches v
                        // here, while the sphere's v depends on direction alone.
                        v = yOrigin - p[2];
                    } else {
                        // Rounding can push the component just past 1, where acos returns NaN.
                        // With origin 0.5, v runs from 0 at +Z through 0.5 to 1 at -Z.
                        const double cz = q[2] > 1 ? 1 : q[2] < -1 ? -1 : q[2];
                        v = yOrigin + 0.5 - (M_PI - std::acos(cz)) / M_PI;
                    }
                }
                triangle.TexCoords[k][0] = u;
                triangle.TexCoords[k][1] = v;
            }
            if (WrapStyle != 0) {
                // No triangle spans the wrap line of the texture.
                const double u0 = triangle.TexCoords[0][0];
                for (int k = 1; k < 3; ++k) {
                    double& u = triangle.TexCoords[k][0];
                    if (u0 - u > 0.5)
                        u += 1;
                    else if (u0 - u < -0.5)
                        u -= 1;
                }
            }
        }
    }
    return 1;
}
