// A ring-shaped tube lying in the object's x-y plane around its z axis: one
// flat turn of the helix tube generator (GLCreateSpiral.h) of radius
// TorusRadius, wire radius TubeRadius, Segments rings of PointsPerSegment
// points, without caps, so that the tube closes on itself. Built at the
// first draw and kept until a rebuild request (GLPrimitive.h); ray traced
// through its triangles.
#pragma once


#include "scene/GLPrimitive.h"

class GLTorus : public GLPrimitive {
public:
    GLTorus(GLObjectScene* scene, GLBasicObject* parent);
    ~GLTorus() override;

    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;
    int GetBoundingBox(double box[6]) override;
    long long GetShapeTriangleCount() const override;
    // The tube's triangles and ring points.
    GLShapeWork GetShapeWork() const override;

    // The display-list id is never filled; the destructor deletes it (-1
    // deletes nothing).
    int DisplayList = -1;
    double TorusRadius = 0.5;
    double TubeRadius = 0.15;
    int Segments = 50;
    int PointsPerSegment = 16;
    // Passed to the generator (which moves nothing for a flat turn) and
    // used for the texture centre.
    int CenterInOrigin = 1;

protected:
    int BuildShapeTriangles(GLSurface& surface) override;
    void GetTextureCentre(double centre[3]) const override;

private:
    // Reads the keys of one form; a resolution that would make too many
    // triangles is refused and the settings before the read stay.
    void ReadTorusKeys(const XMLSection* section, bool older);
    void WriteTorusKeys(MyString& out, int depth, bool older);
    static const SettingsTable<GLTorus>& TorusKeys(bool older);
};
