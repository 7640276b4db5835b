// A primitive shape of the older scene kind: a line from the object's
// position to an end point, thick and round. Whenever its values are taken
// the line derives its scale (thickness, thickness, length) and its axes (z
// along the line, y across it) from its two points.
#pragma once

#include "legacy_scene/D3DShape.h"

class D3DLine : public D3DShape {
public:
    // Type code 13, name "Line", scale (0.1, 0.1, 1), orientation by axes.
    D3DLine(D3DObjectScene* scene, D3DBasicObject* parent);

    // A line is placed by its two points: 0.
    int IsMovable() const override { return 0; }
    int IsRotatable() const override { return 0; }
    int IsScalable() const override { return 0; }
    // The mesh's, or'ed with the end point's bound values.
    int CollectVariables(D3DValueList& values, D3DObjectList& objects) override;
    // The mesh's, then UpdateLine.
    void UpdateFromVariables(int mode) override;
    // The mesh's, then the end point's values.
    void RenameVariables(const MyString& from, const MyString& to) override;

    // Mode 1 always, mode 0 only when a point is bound to a variable: the
    // scale becomes (thickness, thickness, |end - start|) (a zero becomes
    // 1e-10), the z axis end - start and the y axis a vector across it:
    // (0, 1, -dy/dz), else (0, -dz/dy, 1), else (-dy/dx, 1, 0), else
    // (0, 0, 1) for coincident points. Nothing for a generated copy.
    void UpdateLine(int mode);

    D3DPosition EndPosition;
    float LineThickness = 0.1f;
    int CircleElements = 15;
    int ClosedCircle = 1;
};
