// The mass data of a body: its mass, the three principal moments of inertia
// and the frame they are given in (the centre-of-mass frame), either the
// body's own frame or one placed relative to it.
//
// 6 x 6 matrices here are row by row with rotations first (rows 1-3 the
// rotations, 4-6 the translations), as everywhere in the generated model.
#pragma once

#include "foundation/MyString.h"
#include "scene/GLOrientation.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"

class MyMatrix;
class XMLSection;
template <class Owner> class SettingsTable;

class InertiaData {
public:
    // Mass 1, moments 0.1, the centre of mass at the body's frame.
    InertiaData();

    void Copy(const InertiaData& other);
    // 1 when the centre-of-mass frame is the body's frame: the flag is set,
    // or the position is exactly 0 and the orientation exactly the identity.
    int IsCOMAtReference() const;
    int GetGenerateGlobalParam() const { return GenerateGlobalParam; }
    // The 4 x 4 transformation of the centre-of-mass frame in body
    // coordinates, row by row.
    void GetCOMHMatrix(MyMatrix& out) const;
    // The 6 x 6 spatial inertia: diag(Ixx, Iyy, Izz, m, m, m), or per unit
    // mass (diag(Ixx/m, Iyy/m, Izz/m, 1, 1, 1), unless m is 0); carried into
    // the body's frame as A M A^T, A the adjoint of the inverse of the
    // centre-of-mass frame, unless inCOMFrame is set or the frame is the
    // body's.
    void GetInertiaMatrix(MyMatrix& out, int inCOMFrame, int perMass) const;

    // "Ixx", "Iyy", "Izz", "Mass", then, for a frame of its own,
    // "COMInReference", "Position" and "Orientation", then
    // "GenerateGlobalParam"; 1. The body writes the enclosing element.
    virtual int WriteXML(MyString& out, int& depth);
    // Resets all but GenerateGlobalParam to the defaults, then reads what is
    // there (the pose only for a frame of its own); 1.
    virtual int ReadXML(GLReadContext context, const XMLSection* section);
    virtual ~InertiaData() = default;

    double Ixx = 0.1;
    double Iyy = 0.1;
    double Izz = 0.1;
    double Mass = 1.0;
    GLPosition position;
    GLOrientation orientation;
    int COMInReference = 1;
    int GenerateGlobalParam = 0;

private:
    static const SettingsTable<InertiaData>& XmlSettings();
};
