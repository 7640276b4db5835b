// A mesh of the older scene kind: an arrow along z made of a cylinder (the
// shaft) and a cone (the head) whose length follows a value:
// x = (value + VectorOffset) * VectorScale; the shaft is |x| long and the
// head sits at z = x, both pointing along the sign of x.
//
// The cylinder and the cone are children of the arrow (deleted with it) but
// not stored children: the arrow writes them itself.
// Text block (3.2 and later; older versions have no arrow, which then
// neither counts nor writes): "D3DVectorArrow", "CircleElements",
// "CylinderDiameter", "ConeDiameter", "ConeHeight", "VectorOffset",
// "VectorScale", "VectorValue" and the value line, the cylinder's block, the
// cone's block, "VectorArrowEnd", the mesh section, the object part.
// XML: the six numbers, "VectorValue", "Cylinder", "Cone", then the mesh's
// elements.
#pragma once

#include "legacy_scene/D3DMesh.h"

class D3DCilinder;
class D3DCone;

class D3DVectorArrow : public D3DMesh {
public:
    // Type code 12, name "Vector"; the value a constant 1.
    D3DVectorArrow(D3DObjectScene* scene, D3DBasicObject* parent);
    ~D3DVectorArrow() override;

    void GetDescription(MyString& text) override;
    // The mesh's result or'ed with the value's.
    int CollectVariables(D3DValueList& values, D3DObjectList& objects) override;
    void UpdateFromVariables(int force) override;
    // An arrow cannot be scaled.
    int IsScalable() const override { return 0; }
    void RenameVariables(const MyString& from, const MyString& to) override;
    int WriteText(LegacyTextWriter& out, double version) override;
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(const XMLSection* section) override;
    int WritesAtVersion(double version) const override { return version > 3.1 ? IsStored : 0; }

    D3DCilinder* GetCylinder() const { return Cylinder; }
    D3DCone* GetCone() const { return Cone; }
    D3DValue* GetVectorValue() const { return VectorValue; }
    // Deletes the old value and owns the new one (null keeps the old).
    void SetVectorValue(D3DValue* value);

    int CircleElements = 16;
    float CylinderDiameter = 0.3f;
    float ConeDiameter = 0.5f;
    float ConeHeight = 0.5f;
    float VectorOffset = 0.0f;  // added to the value
    float VectorScale = 1.0f;   // multiplies value plus offset

private:
    int ReadArrowKey(const std::string& line, LegacyTextReader& in, double version);

    D3DCilinder* Cylinder;  // a child of the arrow
    D3DCone* Cone;          // a child of the arrow
    D3DValue* VectorValue;  // owned
};
