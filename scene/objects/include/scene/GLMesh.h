// The scene object whose shape is a set of triangles: the base of every
// primitive and of the 3D-file objects. To the basic object it adds a colour
// that can follow simulation variables (directly or through a colour map
// with multipliers and offsets), a specular and emissive material, a
// texture with generated texture coordinates and a colour key, an own
// render quality, a scale of the mesh alone, and the surfaces that hold the
// triangles (owned, drawn through vertex arrays or immediately).
//
// Subclasses build their surfaces and draw them in DrawShape (called by
// Render inside the mesh's scale and material, with the object's 32-bit
// identifier as selection name) and give their box in GetBoundingBox.
//
// Transparency and passes: a mesh counts as transparent while highlighted
// or when its alpha is below 1; the scene's opaque pass (1) draws the
// opaque meshes, its transparent pass (2) the others, pass 0 all of them and
// pass 3 none. A mesh whose alpha is exactly 0 draws nothing.
//
// The texture members (file, wrap style and axes, origins, scale, colour
// key) are kept, copied and stored; loading the image is the scene's: the
// first drawing that needs the texture adds it to the scene's texture list
// and the mesh holds one count of it (and of its normal map) until
// ReleaseGLResources or its end. Picking draws untextured.
//
// Ray tracing: the mesh is one of the ray tracer's meshes. Collecting turns
// its surfaces into ray triangles in world coordinates and prepares its
// colours; the tree is built before tracing and everything is freed after
// it. Shapes that the tracer hits exactly (sphere, cylinder) keep records of
// their own and answer the queries from them, with the prepared colours.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLBasicObject.h"
#include "scene/GLColor.h"
#include "scene/GLColorMap.h"
#include "scene/GLColorValue.h"
#include "scene/GLSurface.h"
#include "scene/GLVector.h"
#include "scene/MeshRayTriangles.h"
#include "scene/RayTracer.h"

class GLMesh : public GLBasicObject, public RayTraceMesh {
public:
    GLMesh(int kind, GLObjectScene* scene, GLBasicObject* parent);
    ~GLMesh() override;

    // Basic-object operations.
    void DrawBoundingBox() override;
    void CopyPropertiesTo(GLBasicObject* target) override;
    void CopyTransformFrom(const GLBasicObject* source) override;
    // Position and mesh scale times the factor; the object's own scale stays.
    void ScaleBy(double factor) override;
    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    void CollectFileNames(MyArray<MyString*>& names) override;
    bool Render(bool applyTransformation, int mode) override;
    GLMesh* AsMesh() override { return this; }
    void ReleaseGLResources() override;
    // Non-null: highlight (alpha 0.2, the alpha saved); null: back.
    void SetHighlight(void* argument) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

    // Mesh operations.
    // Draws the surfaces: vertex arrays or immediately (UseVertexArrays),
    // both faces when twoSided; only outlines when the effective render
    // quality asks for wireframe. 1.
    virtual int DrawMesh(int twoSided);
    // Every triangle of the triangle lists as a line loop. 1.
    virtual int DrawWireframe();
    // Builds the surfaces when needed and draws them; Render's result.
    virtual int DrawShape() = 0;
    // The box in the object's coordinates before the mesh scale: min x, y,
    // z, max x, y, z. 0 (no box) here.
    virtual int GetBoundingBox(double box[6]) {
        (void)box;
        return 0;
    }
    // 1: a closed surface (rays that enter leave again); flat shapes say 0.
    int IsClosedSurface() const override { return 1; }
    int IsEnvironmentMap() const override { return MeshEnvironmentMap; }

    // Ray tracing. Collecting (one thread, the scene unchanged until the
    // trace is over): the ray triangles of every surface in world
    // coordinates (mesh scale on the corners), the prepared colours, then the
    // children and duplicates.
    void CollectRayPrimitives(MyArray<GLMesh*>* meshes) override;
    // Deletes the ray triangles and the tree (and the texture's reference).
    virtual void FreeRayTriangles();
    // A new tree over the ray triangles; none without triangles.
    virtual void BuildRayTree();
    // The nearest hit: of the kind's own ray shape (IntersectOwnRay), else
    // the nearest triangle hit (through the tree); -1 without one. Called
    // from every tracing thread at once: writes only the ray and the cell.
    // Kinds answer through IntersectOwnRay, never here, so that the shadow
    // test below always sees the shape the rays see.
    double IntersectRay(RayTraceRay* ray, RayHitCell* cell) const final;
    // Whether IntersectRay would find a hit, the ray's limit kept: the same
    // test for a kind's own shape, the tree's first hit for the triangles.
    bool HitsRay(RayTraceRay* ray) const final;
    // The tree's padded box; false without a tree.
    bool GetRayBounds(double low[3], double high[3]) const override;
    // The hit of the triangle in the cell; a textured mesh's colours are the
    // texture's colour there times the prepared colours.
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const override;
    int IsRayTextured() const override { return Textured; }
    double GetRayColorAlpha() const override { return GetAlpha(); }
    double GetRayShininessPower() const override { return ShininessPower->GetValue(); }
    // The colours for hits on the shape from the current colour numbers:
    // ambient and diffuse red, green, blue (through the colour map when the
    // mesh uses it) limited to 0..1, the diffuse alpha the current alpha,
    // the specular colour as it is.
    void GetRayColors(GLCOLOR* ambient, GLCOLOR* diffuse, GLCOLOR* specular) const;
    // Renames the bound variables of the object and of every mesh value.
    void RenameVariables(const MyString& oldPath, const MyString& newPath) override;

    // The wireframe flag of the mesh when it overrides the scene's render
    // quality, else the scene's quality. Nonzero: wireframe.
    int GetEffectiveRenderQuality() const;
    // Stores the flag and frees every surface's vertex arrays.
    void SetUseVertexArrays(int on);
    // Texture coordinates of every triangle of the surfaces' lists from the
    // wrap style (0 planar, 1 cylindrical, 2 spherical; others nothing)
    // around the centre. 1.
    int GenerateTextureCoordinates(const double centre[3]);
    // The colour before drawing (r, g, b from the colour or the colour map,
    // a the current alpha) and the material calls.
    void ApplyMaterial();
    // The name of the texture's normal map: the texture file's folder, its
    // title, "_normal." and its extension ("C:\\tex\\wood.jpg" gives
    // "C:\\tex\\wood_normal.jpg", "wood" gives "wood_normal."). The folder
    // is joined with the separator the name already uses.
    void GetNormalMapName(MyString& out) const;
    // The colour ApplyMaterial sets, without OpenGL.
    void GetMaterialColor(double rgba[4]) const;
    // 1 while highlighted, when the alpha is below 1, or (textured) when the
    // texture has an alpha channel.
    bool IsTransparent() const;

    // The surfaces; the mesh owns them. AddSurface appends (0 when the list
    // cannot grow; the surface is then deleted).
    int GetSurfaceCount() const { return Surfaces.GetCount(); }
    GLSurface* GetSurface(int i) const { return Surfaces[i]; }
    int AddSurface(GLSurface* surface);
    // Deletes the surfaces, last first.
    void DeleteSurfaces();

    uint32_t GetPickName() const { return PickName; }
    // Picking the mesh picks the object of that identifier (parts of a
    // compound object name their owner).
    void SetPickName(uint32_t name) { PickName = name; }
    double GetAlpha() const { return ColorValue.GetAlpha()->GetValue(); }
    GLScale& GetMeshScale() { return MeshScale; }
    GLColorValue& GetColorValue() { return ColorValue; }
    GLColorMap& GetColorMap() { return ColorMap; }
    GLVector& GetColorMultipliers() { return ColorMultipliers; }
    GLVector& GetColorOffsets() { return ColorOffsets; }
    GLVector& GetYWrap() { return YWrap; }
    GLVector& GetZWrap() { return ZWrap; }
    GLVector& GetTransparency() { return Transparency; }
    GLVector& GetSpecularColor() { return SpecularColor; }
    GLVector& GetEmissiveColor() { return EmissiveColor; }
    GLValue* GetXOrigin() const { return XOrigin; }
    GLValue* GetYOrigin() const { return YOrigin; }
    GLValue* GetTextureScale() const { return TextureScale; }
    GLValue* GetShininessPower() const { return ShininessPower; }

    int Tesselate = 0;
    unsigned char UseVertexArrays = 1;
    int TextureIndex = -1;
    int NormalTextureIndex = -1;
    int OverrideColor = 1;
    int UseColorMap = 0;
    int OverrideQuality = 0;
    int Wireframe = 0;
    int ColorRange01 = 1;
    int Textured = 0;
    MyString TextureFile;
    int WrapStyle = 0;
    int HasTransparency = 0;
    int MeshEnvironmentMap = 0;
    // The ray triangles, their tree and the prepared colours (RayAmbient,
    // RayDiffuse, RaySpecular), from collection to FreeRayTriangles.
    MeshRayTriangles RayData;

    int IsHighlighted() const { return Highlighted; }
    double GetSavedAlpha() const { return SavedAlpha; }

protected:
    // A kind that traces a shape of its own instead of its triangles (exact
    // spheres and cylinders, or nothing at all) answers true with the
    // nearest hit of that shape (-1 for none) in distance; false leaves the
    // ray to the triangles.
    virtual bool IntersectOwnRay(RayTraceRay* ray, RayHitCell* cell, double& distance) const {
        (void)ray;
        (void)cell;
        (void)distance;
        return false;
    }

    // The mesh's colour numbers as the ray colours are made from them.
    MeshRayColorInput GetRayColorInput() const;
    // Prepares RayData's three colours (GetRayColors); exact shapes call it
    // when they collect.
    void PrepareRayColors();
    // An exact shape's hit colours: the prepared ones; the shininess is the
    // current power.
    void SetRayHitColors(RayHitRecord* hit) const;

    // The surface colour before a surface's triangles (its own diffuse
    // colour when the mesh does not override it).
    void ApplySurfaceColor(const GLSurface& surface) const;
    // The keys both XML readers read after their own first keys: the colour
    // map, render quality and the texture element (steps shared by both).
    void ReadColorMapAndQuality(const XMLSection* section);
    // The keys both forms read alike: "Direct3DColorRange", "OverrideQuality",
    // "MeshEnvironmentMap" (off when absent) and "RenderQuality" (64:
    // wireframe).
    void ReadRangeAndQuality(const XMLSection* section);
    void ReadTextureElement(GLReadContext context, const XMLSection* section);
    void WriteColorMap(MyString& out, int& depth);
    void WriteTextureElement(MyString& out, int& depth);
    void ResetBeforeRead();
    // Gives back the texture counts the mesh holds; both indices become -1.
    void ReleaseTextures();

    uint32_t PickName;
    MyArray<GLSurface*> Surfaces;
    int Highlighted = 0;
    double SavedAlpha = 1.0;
    GLScale MeshScale;
    GLColorValue ColorValue;
    GLColorMap ColorMap;
    GLVector ColorMultipliers;
    GLVector ColorOffsets;
    GLVector YWrap;
    GLVector ZWrap;
    GLValue* XOrigin;
    GLValue* YOrigin;
    GLValue* TextureScale;
    GLVector Transparency;
    GLVector SpecularColor;
    GLVector EmissiveColor;
    GLValue* ShininessPower;
    // The texture's texels for the trace, set by collection when the mesh is
    // textured and its texture has an image; empty otherwise.
    RayTexture RayTextureImage;
};
