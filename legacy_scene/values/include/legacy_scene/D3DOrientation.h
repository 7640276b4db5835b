// Orientations of the older scene kind: a 3x3 rotation matrix kept together
// with the parameters of five ways to state it, every parameter an animated
// number (D3DValue.h) that may follow a simulation variable.
//
// Matrix: single-precision floats row by row; rows 0, 1 and 2 are the
// object's X, Y and Z axes in the parent frame. It is a cache of the current
// type's parameters, recomputed by ComputeMatrix (and at the end of the
// readers), never by a change of a parameter's number.
//
// Types (angles in radians; Rx, Ry, Rz the rotations about the axes acting on
// column vectors; R(q) the rotation of the quaternion q = (x, y, z, w), not
// necessarily of unit length):
//   0 axes:             rows YAxis x ZAxis, YAxis, ZAxis
//   1 Bryant angles:    the transpose of Rx(a) Ry(b) Rz(c)
//   2 Euler angles:     the transpose of Rx(a) Ry(b) Rx(c)
//   3 Euler parameters: R(EulerParameter x, y, z; EulParRotation); a zero
//                       quaternion gives the identity
//   4 matrix:           as the axes
// ComputeMatrix scales every row to unit length; a row of zero length, or
// one that is not finite, is replaced (row 0 by (0, 0, -1), row 1 by
// (0, 1, 0), row 2 by (1, 0, 0)), so the matrix never holds a number that is
// not finite. Rows 2 and 1 then become the numbers of ZAxis and YAxis.
// SetOrientationType carries the current matrix over into the new type's
// parameters such that ComputeMatrix gives the same matrix back, for every
// type.
//
// Text piece: fourteen value lines (ZAxis, YAxis, Angles, EulerParameter,
// EulParRotation) and "OrientationType\t<type>". XML piece: "ZAxis", "YAxis",
// "Angles", "EulerParameter" (vector pieces), "EulParRotation" (a value
// piece) and "OrientationType" with the type's name.
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include "foundation/MyString.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"

class LegacyTextReader;
class LegacyTextWriter;
class XMLSection;

enum OrientationType {
    kOrientationAxes = 0,
    kOrientationBryant = 1,
    kOrientationEuler = 2,
    kOrientationEulerParameters = 3,
    kOrientationMatrix = 4,
};

// "Direct3D", "Bryant", "Euler", "EulerParameters", "Matrix"; null outside
// 0..4.
const wchar_t* OrientationTypeName(int type);
// The type of a name (compared exactly); -1 for none.
int OrientationTypeOfName(const wchar_t* name);

class D3DOrientation {
public:
    // Constants 0, Bryant angles, then ComputeMatrix: the identity, ZAxis
    // (0, 0, 1), YAxis (0, 1, 0).
    D3DOrientation();
    D3DOrientation(const D3DOrientation&) = delete;
    D3DOrientation& operator=(const D3DOrientation&) = delete;
    virtual ~D3DOrientation();

    // ZAxis, YAxis and Angles always, EulerParameter and EulParRotation for
    // type 3; 1 when any value was collected.
    virtual int CollectVariables(D3DValueList& list);
    virtual void WriteXML(MyString& out, int& depth);
    // Reads the elements present (missing ones leave their parameters), the
    // type by its name (an unknown name keeps the type), then ComputeMatrix.
    // 1, or 0 for a null section.
    virtual int ReadXML(const XMLSection* section);

    // Switches to the type (0..4; other numbers change nothing) and writes
    // the current matrix into its parameters; the matrix stays.
    void SetOrientationType(int type);
    int GetOrientationType() const { return type; }
    // The matrix from the current type's parameters; 1.
    int ComputeMatrix();
    // Rows 1 and 2 from unit copies of YAxis and ZAxis (a zero axis gives a
    // zero row), row 0 their cross product; the axes are not changed.
    void UpdateMatrixFromAxes();
    // Rows 0, 1 and 2.
    void GetAxes(float xAxis[3], float yAxis[3], float zAxis[3]) const;
    float GetMatrixElement(int row, int column) const { return matrix[row][column]; }
    // Deletes the old value and owns the new one (null keeps the old).
    void SetEulParRotation(D3DValue* value);
    D3DValue* GetEulParRotation() const { return EulParRotation; }
    // RenameVariable on every parameter.
    void RenameVariables(const MyString& from, const MyString& to);

    // Fourteen value lines and the type line.
    void WriteText(LegacyTextWriter& out, double version);
    // Replaces the parameters from the value lines, then reads the type
    // line: a number outside 0..4 is ignored; else the type is set and the
    // matrix recomputed. A line that is no value line or no type line where
    // one is due is named and left for what follows, a type that does not
    // read is named; the type and matrix are then unchanged. 0 only when
    // the lines end first, else 1.
    int ReadText(LegacyTextReader& in, double version);

    D3DVector ZAxis;
    D3DVector YAxis;
    D3DVector Angles;
    D3DVector EulerParameter;

private:
    float matrix[3][3];
    int type = kOrientationBryant;
    D3DValue* EulParRotation;  // owned
};
