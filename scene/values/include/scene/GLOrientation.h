// The orientation of a scene object, a camera or a line relative to its parent
// frame, held twice: as a 4x4 matrix in OpenGL order (element of row r,
// column c at index 4c + r; columns 0, 1, 2 the X, Y and Z axes of the
// oriented frame) and as the parameters of one of five representations:
//
//   type 0  direction (Z axis) and up vector (Y axis); X = up x direction
//   type 1  Bryant angles a, b, c: Rx(a) * Ry(b) * Rz(c)
//   type 2  Euler angles a, b, c: Rx(a) * Ry(b) * Rx(c)
//   type 3  Euler parameters x, y, z (a vector) and w (the rotation
//           parameter). The matrix is the transpose of the usual rotation
//           matrix of the quaternion (w; x, y, z), that is the rotation by
//           -theta about the axis when (x, y, z) = sin(theta/2) axis and
//           w = cos(theta/2). Stored scenes hold parameters in this
//           convention.
//   type 4  the matrix itself
//
// Parameters are animation values (constants or bound to variables); the
// matrix is recomputed from them when they move, and switching the type
// derives the new parameters from the matrix. Apart from the rotation part,
// the matrix's numbers change only through the operations that set all 16.
// Degenerate parameters (a zero or non-finite vector, parallel direction and
// up) never put a number into the matrix that is not finite.
//
// XML: the current form ("DirectionDirUp", "OriBryant", "OriEuler",
// "OriEulerParameters", "OriMatrix") and the older form keyed by
// "OrientationType" ("Direct3D", "Bryant", "Euler", "EulerParameters",
// "Matrix").
#pragma once

#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene/GLVectorMath.h"

class MyMatrix;

class GLOrientation {
public:
    // Type 1, angles 0, the identity; direction (0, 0, 1) and up (0, 1, 0).
    GLOrientation();
    virtual ~GLOrientation();
    GLOrientation(const GLOrientation&) = delete;
    GLOrientation& operator=(const GLOrientation&) = delete;

    // Direction, up and angles always, the Euler parameters and the rotation
    // parameter for type 3: 1 when any bound value was added.
    virtual int CollectVariableValues(GLValueList& list);
    // Multiplies the current OpenGL matrix by the orientation.
    virtual void Apply();
    // Display text; the unit (0 radians, 1 degrees, 2 grads) is used for the
    // angle types.
    virtual void GetDescription(MyString& out, int unit);
    virtual void WriteXML(MyString& out, int& depth);
    // The first of the five current-form elements decides the type; 0 when
    // there is none (nothing changes) or the section is missing.
    virtual int ReadXML(GLReadContext context, const XMLSection* section);
    virtual int ReadXMLD3D(GLReadContext context, const XMLSection* section);
    virtual int WriteXMLD3D(MyString& out, int& depth);

    // Type, matrix and the numbers of every parameter; objects and bindings
    // stay.
    void Copy(const GLOrientation& other);
    // The target takes the matrix, the type and this orientation's parameter
    // objects (with their bindings); this one keeps constants of their
    // numbers.
    void TransferValuesTo(GLOrientation& target);

    int GetOrientationType() const { return type; }
    // Changes the representation, carrying the rotation over.
    void SetOrientationType(int newType);
    // Takes the object as the rotation parameter (the present one is
    // deleted); null gives a constant 0.
    void SetRotationAngleValue(GLValue* v);

    // The rotation part from the parameters of the current type.
    void ComputeMatrix();
    // Recomputes when forced (1) or when a parameter of the type is bound
    // (0), orthonormalizes and refreshes direction and up. 0 when nothing was
    // done (or a type outside 0..4); any other force is returned unchanged.
    int UpdateMatrix(int force);
    // The parameters of the current type from the matrix (bound values keep
    // their bindings and take the numbers).
    void ComputeParameters();

    void GetMatrix(double out[16]) const;
    // All 16 numbers, then the parameters.
    void SetMatrix(const double in[16]);
    // The rotation part as its three columns (X, Y, Z axes).
    void GetMatrix3x3(double out[9]) const;
    void SetMatrix3x3(const double in[9]);
    // A 4x4 matrix in mathematical row order; anything else changes nothing.
    void SetMatrixFromMyMatrix(const MyMatrix& m);
    // Makes out the inverse rotation, in this orientation's type.
    void GetInverse(GLOrientation& out);

    // The rotation part from the normalised direction and up (X and Y keep
    // the length of the sine between them when they are not perpendicular);
    // the parameters stay.
    void SetAxesFromDirectionUp();
    // Unless the type is 4, ComputeMatrix; then up and direction from the
    // Y and Z columns.
    void SyncAxes();
    // X axis (Y x Z), Z axis and Y axis, in this argument order, after
    // SyncAxes.
    void GetAxes(GLVECTOR* xAxis, GLVECTOR* zAxis, GLVECTOR* yAxis);
    // Moves the Bryant angles of the rotation onto the nearest multiples of
    // the step and keeps the type; 0 changes nothing.
    void SnapBryantAngles(double step);
    // Every number of the current type's parameters (for type 4 the rotation
    // part of the matrix) whose magnitude is not above the threshold becomes
    // 0; NaN stays. The matrix is not recomputed.
    void ZeroSmallValues(double threshold);
    // GLVector::LimitPrecision on the current type's parameters: direction
    // and up (type 0), the angles (1, 2), the Euler parameters and the
    // rotation parameter to six digits (3); a matrix (4) stays. The matrix is
    // not recomputed. (GLValuePrecision.cpp)
    void LimitPrecision();

    GLVector& GetDirection() { return direction; }
    GLVector& GetUp() { return up; }
    GLVector& GetAngles() { return angles; }
    GLVector& GetEulerParameters() { return eulerParameters; }
    GLValue* GetRotationParameter() const { return rotationParameter; }
    // The holder, for a value reader or a binding that replaces the value.
    GLValue** RotationParameterHolder() { return &rotationParameter; }

private:
    void RefreshAxesFromMatrix();
    int AnyParameterBound() const;
    void ReadRotationParameter(GLReadContext context, const XMLSection* section);
    void ReadMatrixText(const XMLSection* section);
    const wchar_t* OlderTypeText() const;

    double matrix[16];
    int type;
    GLVector direction;
    GLVector up;
    GLVector angles;
    GLVector eulerParameters;
    // Owned, never null: an orientation starts with a constant 0 of its own.
    GLValue* rotationParameter;
};
