// The line ("Line", kind 12): a straight segment from the object's position
// to an end position, both animation values in the same frame. It is drawn
// as a GL line of lineThickness pixels or, with useCylinder, as a unit
// cylinder that UpdateCylinderTransform stretches along the segment (the
// mesh scale takes the thickness and the length, the orientation the
// direction). A line whose ends coincide draws nothing.
//
// Ray tracing: the line itself is never hit. Each collection makes a
// cylinder child that stands in for it (unlisted, unsaved, placed along the
// segment in either drawing form) and lists it for the trace;
// FreeRayTriangles, which the tracer runs after every trace, deletes them.
// A line whose ends coincide gives no cylinder.
//
// The cylinder's segment count is bounded by the work bound of a shape
// (GLShapeLimits.h): a count read that passes it is refused, the line keeps
// the count it had and the refusal is logged.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLMesh.h"
#include "scene/GLVector.h"

class GLCylinder;

class GLLine : public GLMesh {
public:
    GLLine(GLObjectScene* scene, GLBasicObject* parent);
    ~GLLine() override;

    bool IsMovable(bool) override { return false; }
    bool IsRotatable(bool) override { return false; }
    bool IsScalable(bool) override { return false; }
    // With the cylinder its thickness, then both ends, times the factor.
    void ScaleBy(double factor) override;
    // The object's own values and the end position's bound ones.
    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    // The cylinder transformation, then the mesh's render.
    bool Render(bool applyTransformation, int mode) override;
    void CollectRayPrimitives(MyArray<GLMesh*>* meshes) override;
    void FreeRayTriangles() override;
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;
    void RenameVariables(const MyString& oldPath, const MyString& newPath) override;
    // The GL line, or the unit cylinder (wire frame when the render quality
    // asks for it); nothing when the ends coincide. 1.
    int DrawShape() override;
    // The unit cylinder's box, or (0, 0, 0) to end - position (unsorted). 1.
    int GetBoundingBox(double box[6]) override;

    // Off also resets the transformation of the cylinder form: mesh scale
    // (1, 1, 1), Bryant angles (0, 0, 0).
    void SetUseCylinder(int on);
    // With the cylinder: mesh scale (thickness, thickness, length) and the
    // orientation along end - position; without: the reset of
    // SetUseCylinder(0).
    void UpdateCylinderTransform();
    void SetStartMatrixName(const wchar_t* text) { startMatrixName.AssignWide(text ? text : L""); }
    void SetEndMatrixName(const wchar_t* text) { endMatrixName.AssignWide(text ? text : L""); }
    GLPosition& GetEndPosition() { return endPosition; }
    // 1 when end and position hold the same numbers.
    int EndsCoincide() const;
    // The triangles of the cylinder form with the current settings.
    long long CylinderFormTriangleCount() const;

    int useCylinder = 0;
    MyString startMatrixName;
    MyString endMatrixName;
    double lineThickness = 1.0;
    double cylinderThickness = 0.1;
    int circleElements = 15;
    int closed = 1;
    int lowerClosed = 1;
    // The cylinder of the latest collection and every one made since the
    // last FreeRayTriangles (children of the line).
    GLCylinder* rayCylinder = nullptr;
    MyArray<GLCylinder*> rayCylinders;

protected:
    // Lines are not traced: no ray ever hits one.
    bool IntersectOwnRay(RayTraceRay* ray, RayHitCell* cell, double& distance) const override;

private:
    // end - position, current numbers.
    void GetSegment(double d[3]) const;
    // Reads what both forms share after their first keys.
    void ReadLineKeys(GLReadContext context, const XMLSection* section);
    // The keys both forms write after their first one.
    void WriteLineKeys(MyString& out, int& depth);

    GLPosition endPosition;
};
