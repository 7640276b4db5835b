// The vector arrow ("VectorArrow", kind 11): one scalar shown as an arrow
// along the object's z axis, a shaft as long as the scalar and a cone on its
// tip. The scalar is an animated value (offset, then scaled), so the arrow
// grows, shrinks and flips with it.
//
// The arrow draws nothing itself: its shaft and cone are two cylinders
// that it makes as its own children. They are not listed, not saved among
// its children (the arrow writes them inside its own element) and picking
// either picks the arrow. Each runs from z = 0 to its height in its own
// coordinates; UpdateOrientation stretches the shaft to |L| and puts the
// cone's base at L, both pointing along -z for a negative L. A part that
// is gone is made again when the arrow is read.
//
// Ray tracing: the arrow itself is never hit; its parts are traced as the
// objects they are.
#pragma once

#include "scene/GLMesh.h"

class GLCylinder;

class GLVectorArrow : public GLMesh {
public:
    GLVectorArrow(GLObjectScene* scene, GLBasicObject* parent);
    ~GLVectorArrow() override;

    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    // L = (value + offset) x scale: the shaft's z scale becomes |L|, the
    // cone's z position L, and both point along the sign of L; the parts'
    // matrices are recomputed when forced or when the value is bound.
    void UpdateOrientation(bool force) override;
    // The shaft's and then the cone's state; the cone's answer.
    int SetSelectionState(int value, int list, int handleKind, bool updateHandles) override;
    // The parameters to the parts, which then rebuild.
    void ReleaseGLResources() override;
    void RenameVariables(const MyString& oldPath, const MyString& newPath) override;
    void ForgetObject(GLBasicObject* object) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

    // Nothing: the parts draw as children. 1.
    int DrawShape() override { return 1; }
    // The union of the parts' own boxes (without their placement), so it
    // does not follow the value. 1.
    int GetBoundingBox(double box[6]) override;
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const override;

    GLCylinder* GetShaft() const { return ShaftCylinder; }
    GLCylinder* GetCone() const { return ConeCylinder; }
    GLValue* GetVectorValue() const { return VectorValue; }
    // Takes the value (the present one is deleted); null gives a constant 1.
    void SetVectorValue(GLValue* value);

    int Accuracy = 16;
    double CylinderRadius = 0.15;
    double ConeRadius = 0.25;
    double ConeHeight = 0.5;
    double VectorOffset = 0.0;
    double VectorScale = 1.0;

protected:
    // The arrow itself is not traced (its parts are): no hit.
    bool IntersectOwnRay(RayTraceRay* ray, RayHitCell* cell, double& distance) const override;

private:
    // Makes the parts that are missing and gives both their fixed settings.
    void PrepareParts();
    GLCylinder* MakePart();
    void PreparePart(GLCylinder* part);
    // Both parts' segments and radii (and the cone's height and, with
    // withUpperRadius, its upper radius 0).
    void CopyParameters(bool withUpperRadius);
    // Reads what both forms share after their keys: the value and the
    // parts; then the parameter copy (a segment count that would build too
    // many triangles is refused) and the orientation.
    void ReadValueAndParts(GLReadContext context, const XMLSection* section, int accuracyBefore, bool olderForm);
    bool IsPart(const GLCylinder* part) const;
    // The value and the two parts' elements of either form.
    void WriteValueAndParts(MyString& out, int& depth, bool olderForm);
    // The defaults both readers start from: parameters, a constant value 1,
    // both parts there with the parameter copy and matrix-axes orientations.
    void ResetBeforeArrowRead();

    GLCylinder* ShaftCylinder = nullptr;
    GLCylinder* ConeCylinder = nullptr;
    GLValue* VectorValue;
};
