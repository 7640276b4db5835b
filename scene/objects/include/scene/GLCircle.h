// The primitive for a flat disc, ellipse or circular sector in the object's
// x-y plane, centred on the origin ("Circle", kind 7): Accuracy segments from
// StartAngle to EndAngle with the radii XRadius and YRadius, the front facing
// +z and, with BothSides, the back facing -z. The files store one radius:
// reading sets both.
#pragma once

#include "scene/GLPrimitive.h"

class GLCircle : public GLPrimitive {
public:
    GLCircle(GLObjectScene* scene, GLBasicObject* parent);

    // x and y over the radii, z 0, whatever the angles. 1.
    int GetBoundingBox(double box[6]) override;
    long long GetShapeTriangleCount() const override;
    // A sheet: rays that meet it do not travel inside.
    int IsClosedSurface() const override { return 0; }

    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

    int Accuracy = 16;
    double XRadius = 0.5;
    double YRadius = 0.5;
    double StartAngle = 0.0;
    double EndAngle = 6.283185307179586;
    int BothSides = 1;

protected:
    int BuildShapeTriangles(GLSurface& surface) override;
    // The defaults both readers set before reading.
    void ResetShapeBeforeRead();
    // The circle's keys of either form after the mesh's. 1.
    int ReadShapeKeys(const XMLSection* section, int older);
};
