// The primitive for a cube of one rib length ("Block", kind 3). Its centre
// ("Center"), its bottom face's centre ("Bottom") or a corner ("Corner") lies
// in the object's origin; each face is a grid of Accuracy x Accuracy cells
// of two triangles; with ShowInnerSide the inward-facing faces are built too.
//
// A rib length of 0 or less becomes 1.0 when it is read or drawn. While the
// scene renders for picking the cube draws its six faces directly; with
// wireframe quality it draws its outline, built or not. The ray tracer sees
// the outer faces only (the collection builds them without the inner ones
// and the next draw builds the full surface again).
//
// The older XML form placed the texture origin of a cube that is not centred
// elsewhere: its reader and writer move the texture offsets by the placement
// turned into the texture's axes.
#pragma once

#include "scene/GLPrimitive.h"

class GLCube : public GLPrimitive {
public:
    enum { kBottom = 0, kCorner = 1, kCenter = 2 };

    GLCube(GLObjectScene* scene, GLBasicObject* parent);

    int DrawShape() override;
    int GetBoundingBox(double box[6]) override;
    long long GetShapeTriangleCount() const override;
    void CollectRayPrimitives(MyArray<GLMesh*>* meshes) override;

    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

    // Builds the surface when needed and draws it (DrawShape's work).
    void BuildCube();
    // The placement a stored text names: exactly "Bottom" or "Corner", else
    // "Center".
    static int PlacementFromText(const wchar_t* text);
    // The stored name of a placement; null for other values.
    static const wchar_t* PlacementText(int placement);
    // The texture-offset shift between the two XML forms (zero when not
    // textured or centred).
    void GetOlderTextureShift(double* dx, double* dy) const;

    int CubeCenter = kCenter;
    double RibLength = 1.0;
    int Accuracy = 4;
    int ShowInnerSide = 1;
    int BuildOnly = 0;

protected:
    int BuildShapeTriangles(GLSurface& surface) override;
    void GetTextureCentre(double centre[3]) const override;
    // BuildBox's placement code of CubeCenter (other values count as 0).
    int BoxPlacement() const;
};
