// The mesh as one of the ray tracer's meshes: its surfaces become ray
// triangles in world coordinates, its colours are prepared for the hits,
// and the queries of the tracing threads read them. Renaming of the mesh's
// bound variables lives here too, beside the tree walk of the base object.
#include <cstddef>

#include "scene/GLMesh.h"
#include "scene/GLObjectScene.h"
#include "scene/TextureData.h"

// Feeds the mesh to the ray tracer and answers its queries. CollectRayPrimitives must run first:
// it puts the surfaces into RayData, notes the texture image and prepares the colours, and
// BuildRayTree then works on what was collected. The intersection queries try IntersectOwnRay
// before the triangles in RayData, and GetRayHit fills in the details of a hit. FreeRayTriangles
// ends the cycle by dropping triangles and image together. RenameVariables stands apart from this
// and passes a changed path to the mesh's values.
MeshRayColorInput GLMesh::GetRayColorInput() const {
    MeshRayColorInput in;
    ColorValue.GetValues(in.rgba[0], in.rgba[1], in.rgba[2], in.rgba[3]);
    const GLVector* vectors[2] = {&ColorMultipliers, &ColorOffsets};
    double* targets[2] = {in.multipliers, in.offsets};
    for (int k = 0; k < 2; ++k) {
        targets[k][0] = vectors[k]->GetX();
        targets[k][1] = vectors[k]->GetY();
        targets[k][2] = vectors[k]->GetZ();
    }
    in.range01 = ColorRange01;
    // A null table tells the colour computation that no colour map is in use.
    in.colorMap = UseColorMap ? ColorMap.GetColorTable() : nullptr;
    in.specular[0] = SpecularColor.GetX();
    in.specular[1] = SpecularColor.GetY();
    in.specular[2] = SpecularColor.GetZ();
    return in;
}

void GLMesh::GetRayColors(GLCOLOR* ambient, GLCOLOR* diffuse, GLCOLOR* specular) const {
    MeshRayColors(GetRayColorInput(), ambient, diffuse, specular);
}

// Works the three colours out once and keeps them in RayData, so that SetRayHitColors only copies
// them for each hit. A colour changed afterwards does not show until this runs again.
void GLMesh::PrepareRayColors() {
    GetRayColors(&RayData.RayAmbient, &RayData.RayDiffuse, &RayData.RaySpecular);
}

void GLMesh::SetRayHitColors(RayHitRecord* hit) const {
    GLColor* targets[3] = {&hit->ambient, &hit->diffuse, &hit->specular};
    const GLColor* sources[3] = {&RayData.RayAmbient, &RayData.RayDiffuse, &RayData.RaySpecular};
    // The cast limits the assignment to the GLCOLOR part of the target; whatever else a GLColor
    // holds stays as it is.
    for (int k = 0; k < 3; ++k) *static_cast<GLCOLOR*>(targets[k]) = *sources[k];
    hit->shininess = ShininessPower->GetValue();
}

void GLMesh::CollectRayPrimitives(MyArray<GLMesh*>* meshes) {
    GLMATRIX world;
    GetMatrixRelativeTo(nullptr, &world, false);
    // The scale travels beside the world matrix to AddSurface, just as Render applies MeshScale as
    // a step of its own.
    const GLVECTOR meshScale{MeshScale.GetX(), MeshScale.GetY(), MeshScale.GetZ()};
    const MeshRayColorInput in = GetRayColorInput();
    GLCOLOR colour, second, third;
    MeshRayTriangleColors(in, &colour, &second, &third);

    // The texture's texels, when the mesh is textured and the scene holds
    // the image (read on this thread; the scene is not changed while the
    // rays are traced).
    RayTextureImage = RayTexture();
    const TextureData* texture = nullptr;
    // Only looks the texture up. The index is given out by Render, so a mesh that has none yet is
    // collected without a texture.
    if (Textured && scene && TextureIndex >= 0) texture = scene->GetTextureList().Get(TextureIndex);
    if (texture && texture->IsLoaded()) {
        const int bytes = texture->HasAlpha() ? 4 : 3;
        const int w = texture->GetWidth(), h = texture->GetHeight();
        const std::vector<unsigned char>& texels = texture->GetPixels();
        // The buffer must cover the whole picture before its pointer is handed out: 4 by 2 texels
        // need 32 bytes with alpha and 24 without. Widening to size_t before multiplying keeps
        // large pictures from overflowing int. RayTextureImage only borrows the texels, so the
        // texture has to outlive the tracing.
        if (w > 0 && h > 0 && texels.size() >= static_cast<size_t>(w) * static_cast<size_t>(h) * bytes)
            RayTextureImage = RayTexture{texels.data(), w, h, bytes == 4 ? 1 : 0};
    }
    const int textured = texture ? 1 : 0;

    const double shininess = ShininessPower->GetValue();
    for (int i = 0; i < Surfaces.GetCount(); ++i) {
        const GLSurface& surface = *Surfaces[i];
        const int useSurfaceColors = surface.HasOwnColor && !OverrideColor;
        if (!RayData.AddSurface(surface, world, meshScale, useSurfaceColors, colour, second, third, shininess,
                                textured))
            break;  // no room for more triangles: the mesh is traced with those it has
    }
    PrepareRayColors();
    // Reached even when the loop above stopped early, so the base object's part of the walk is not
    // cut short by a full mesh.
    GLBasicObject::CollectRayPrimitives(meshes);
}

void GLMesh::FreeRayTriangles() {
    RayData.FreeRayTriangles();
    RayTextureImage = RayTexture();
}

void GLMesh::BuildRayTree() { RayData.BuildRayTree(); }

// When IntersectOwnRay returns true its distance is final, even a negative one for a miss, and the
// triangles are not tested.
double GLMesh::IntersectRay(RayTraceRay* ray, RayHitCell* cell) const {
    double distance = -1.0;
    if (IntersectOwnRay(ray, cell, distance)) return distance;
    return RayData.IntersectRay(ray, cell);
}

bool GLMesh::HitsRay(RayTraceRay* ray) const {
    RayHitCell cell;
    // Kept because the own test may shorten the ray, while this query only asks whether something
    // is hit. With a limit of 10 and a hit at 4 it returns true and the ray leaves with 10 again.
    const double limit = ray->nearestDistance;
    double distance = -1.0;
    if (IntersectOwnRay(ray, &cell, distance)) {
        ray->nearestDistance = limit;
        return distance >= 0.0;
    }
    return RayData.HitsRay(ray);
}

bool GLMesh::GetRayBounds(double low[3], double high[3]) const { return RayData.GetRayBounds(low, high); }

void GLMesh::GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const {
    // A null texture makes the hit untextured, both for a mesh with texturing off and for one
    // whose image could not be used.
    const RayTexture* texture = Textured && RayTextureImage.texels ? &RayTextureImage : nullptr;
    RayData.GetRayHit(ray, hit, cell, texture, ShininessPower->GetValue());
}

// The base object renames its own values first, then each value holder of the mesh is visited. A
// new GLValue or GLVector member has to be added here, or its binding keeps the old path after a
// rename.
void GLMesh::RenameVariables(const MyString& oldPath, const MyString& newPath) {
    GLBasicObject::RenameVariables(oldPath, newPath);
    auto renameVector = [&](const GLVector& v) {
        for (GLValue* value : {v.GetXValue(), v.GetYValue(), v.GetZValue()}) value->RenameVariable(oldPath, newPath);
    };
    renameVector(MeshScale);
    for (GLValue* value : {ColorValue.GetRed(), ColorValue.GetGreen(), ColorValue.GetBlue(), ColorValue.GetAlpha()})
        value->RenameVariable(oldPath, newPath);
    for (const GLVector* v : {&ColorMultipliers, &ColorOffsets, &YWrap, &ZWrap}) renameVector(*v);
    for (GLValue* value : {XOrigin, YOrigin, TextureScale}) value->RenameVariable(oldPath, newPath);
    renameVector(Transparency);
    renameVector(SpecularColor);
    ShininessPower->RenameVariable(oldPath, newPath);
    renameVector(EmissiveColor);
}
