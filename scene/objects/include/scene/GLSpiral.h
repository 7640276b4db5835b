// A helical tube (a coil of wire) around the object's z axis: NrTurns turns
// of radius SpiralRadius rising over Height, a wire of radius TubeRadius,
// Segments rings of PointsPerSegment points, centred in z on the origin or
// standing on it, its ends closed by caps or open. The triangles come from
// the helix tube generator (GLCreateSpiral.h), built at the first draw and
// kept until a rebuild request (GLPrimitive.h).
#pragma once


#include "scene/GLPrimitive.h"

class GLSpiral : public GLPrimitive {
public:
    GLSpiral(GLObjectScene* scene, GLBasicObject* parent);
    ~GLSpiral() override;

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
    double NrTurns = 5.0;
    double SpiralRadius = 0.5;
    double TubeRadius = 0.05;
    double Height = 1.0;
    int Segments = 50;
    int PointsPerSegment = 16;
    int CenterInOrigin = 1;
    int Closed = 1;
    int ShowInnerSide = 0;

protected:
    int BuildShapeTriangles(GLSurface& surface) override;
    void GetTextureCentre(double centre[3]) const override;
    int GetDrawTwoSided() const override { return ShowInnerSide; }

private:
    // Reads the keys of one form; a resolution that would make too many
    // triangles is refused and the settings before the read stay.
    void ReadSpiralKeys(const XMLSection* section, bool older);
    void WriteSpiralKeys(MyString& out, int depth, bool older);
    static const SettingsTable<GLSpiral>& SpiralKeys(bool older);
};
