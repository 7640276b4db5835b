// Orientations of the older scene kind: the matrix of each type and the
// carrying over of a matrix into a type's parameters.
#include "legacy_scene/D3DOrientation.h"

#include <cmath>

#include "legacy_scene/D3DVectorMath.h"
#include "scene/EulerAngles.h"

namespace {

// Rx(a) Ry(b) Rz(c) and Rx(a) Ry(b) Rx(c) about rotating axes.
constexpr int kBryantOrder = 21;
constexpr int kEulerOrder = 3;

// rows[r][c] = the element (c, r) of a matrix stored column by column, which
// is the element (r, c) of a matrix stored row by row.
void RowsFromArray(const double array[16], double rows[3][3]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rows[r][c] = array[r * 4 + c];
}

// Element i of the 4x4 array lies on the diagonal when i is 0, 5, 10 or 15, so the fill makes an
// identity and the copy then overwrites its upper 3x3 part. The fourth row and column stay those
// of a pure rotation.
void ArrayFromRows(const float rows[3][3], double array[16]) {
    for (int i = 0; i < 16; ++i) array[i] = (i % 5 == 0) ? 1.0 : 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) array[r * 4 + c] = rows[r][c];
}

// out must be neither a nor b: out[0] is written while a[0] and b[0] are still to be read.
void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void ValuesOf(const D3DVector& v, double out[3]) {
    out[0] = v.GetX()->GetValue();
    out[1] = v.GetY()->GetValue();
    out[2] = v.GetZ()->GetValue();
}

}  // namespace

// The matrix starts as the identity and is then rebuilt from the default parameters, so that
// matrix and axes agree from the start.
D3DOrientation::D3DOrientation() : EulParRotation(new D3DValue()) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) matrix[r][c] = r == c ? 1.0f : 0.0f;
    ComputeMatrix();
}

D3DOrientation::~D3DOrientation() { delete EulParRotation; }

// Takes ownership of the value. Null is refused, and so is the value already held, which would
// otherwise be deleted and then kept.
void D3DOrientation::SetEulParRotation(D3DValue* value) {
    if (!value || value == EulParRotation) return;
    delete EulParRotation;
    EulParRotation = value;
}

// Builds the three axes as rows in double precision from the parameters of the current type,
// brings them to unit length and stores them as floats. An unknown type, or a quaternion of zeros,
// leaves the identity.
int D3DOrientation::ComputeMatrix() {
    double rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double m[16];
    switch (type) {
    // Both types are held as the Y and Z axes, and X is their cross product. The axes need no unit
    // length here, as the loop below divides it out: Y (0,2,0) and Z (0,0,3) give X (6,0,0), which
    // becomes (1,0,0).
    case kOrientationAxes:
    case kOrientationMatrix:
        ValuesOf(YAxis, rows[1]);
        ValuesOf(ZAxis, rows[2]);
        Cross(rows[1], rows[2], rows[0]);
        break;
    case kOrientationBryant:
    case kOrientationEuler: {
        Eskarot angles{Angles.GetX()->GetValue(), Angles.GetY()->GetValue(), Angles.GetZ()->GetValue(),
                       type == kOrientationBryant ? kBryantOrder : kEulerOrder};
        // Column by column: reading it row by row gives the transpose.
        EulerToMatrix(angles, m);
        RowsFromArray(m, rows);
        break;
    }
    case kOrientationEulerParameters: {
        Quaternion q{EulerParameter.GetX()->GetValue(), EulerParameter.GetY()->GetValue(),
                     EulerParameter.GetZ()->GetValue(), EulParRotation ? EulParRotation->GetValue() : 0.0};
        double n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (n != 0.0) {
            // Row by row: R(q) itself.
            QuaternionToMatrix(q, m);
            RowsFromArray(m, rows);
        }
        break;
    }
    default:
        break;
    }

    static const double kReplacement[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    for (int r = 0; r < 3; ++r) {
        bool finite = std::isfinite(rows[r][0]) && std::isfinite(rows[r][1]) && std::isfinite(rows[r][2]);
        if (!finite || !Vec3NormalizeDouble(rows[r])) {
            for (int c = 0; c < 3; ++c) rows[r][c] = kReplacement[r][c];
        }
        for (int c = 0; c < 3; ++c) matrix[r][c] = static_cast<float>(rows[r][c]);
    }
    // The axes are written back for every type, so they follow the matrix even when angles or a
    // quaternion define it. This has to come after the rows were read from them.
    ZAxis.SetValues(matrix[2][0], matrix[2][1], matrix[2][2]);
    YAxis.SetValues(matrix[1][0], matrix[1][1], matrix[1][2]);
    return 1;
}

// Keeps the matrix and expresses it in the parameters of the new type, so a change of type does
// not turn the object. A number outside the range changes nothing.
void D3DOrientation::SetOrientationType(int newType) {
    if (newType < kOrientationAxes || newType > kOrientationMatrix) return;
    type = newType;
    // The quaternion case below writes through this pointer without testing it.
    if (type == kOrientationEulerParameters && !EulParRotation) EulParRotation = new D3DValue();

    double m[16];
    ArrayFromRows(matrix, m);
    switch (type) {
    case kOrientationAxes:
        YAxis.SetValues(matrix[1][0], matrix[1][1], matrix[1][2]);
        ZAxis.SetValues(matrix[2][0], matrix[2][1], matrix[2][2]);
        break;
    case kOrientationBryant:
    case kOrientationEuler: {
        // Read column by column, the rows are the transpose, whose angles
        // the type stores.
        Eskarot angles = EulerFromMatrix(m, type == kOrientationBryant ? kBryantOrder : kEulerOrder);
        Angles.SetValues(static_cast<float>(angles.x), static_cast<float>(angles.y), static_cast<float>(angles.z));
        break;
    }
    case kOrientationEulerParameters: {
        // Read row by row: the quaternion whose R(q) is the matrix itself, so
        // that ComputeMatrix gives the matrix back.
        Quaternion q = MatrixToQuaternion(m);
        // q and -q are the same rotation, and the one with w >= 0 is stored: (0, 0, -0.6, -0.8)
        // becomes (0, 0, 0.6, 0.8).
        if (q.w < 0.0) q = Quaternion{-q.x, -q.y, -q.z, -q.w};
        EulerParameter.SetValues(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
        EulParRotation->SetValue(static_cast<float>(q.w));
        break;
    }
    default:
        break;
    }
}

// Goes from the axes to the matrix whatever the type is, and leaves the axis values themselves as
// they are. X is not normalised: its length is the sine of the angle between Y and Z, so it is a
// unit vector when those two are perpendicular.
void D3DOrientation::UpdateMatrixFromAxes() {
    double y[3], z[3];
    ValuesOf(YAxis, y);
    ValuesOf(ZAxis, z);
    Vec3NormalizeDouble(y);
    Vec3NormalizeDouble(z);
    double x[3];
    Cross(y, z, x);
    for (int c = 0; c < 3; ++c) {
        matrix[0][c] = static_cast<float>(x[c]);
        matrix[1][c] = static_cast<float>(y[c]);
        matrix[2][c] = static_cast<float>(z[c]);
    }
}

void D3DOrientation::GetAxes(float xAxis[3], float yAxis[3], float zAxis[3]) const {
    for (int c = 0; c < 3; ++c) {
        xAxis[c] = matrix[0][c];
        yAxis[c] = matrix[1][c];
        zAxis[c] = matrix[2][c];
    }
}

// The bitwise or makes every call run; a short-circuit would stop collecting after the first hit.
// The quaternion is collected just for its own type, the axes and angles for any.
int D3DOrientation::CollectVariables(D3DValueList& list) {
    int any = ZAxis.CollectVariables(list);
    any |= YAxis.CollectVariables(list);
    any |= Angles.CollectVariables(list);
    if (type == kOrientationEulerParameters) {
        any |= EulerParameter.CollectVariables(list);
        if (EulParRotation) any |= EulParRotation->CollectIfVariable(list);
    }
    return any ? 1 : 0;
}

// Unlike collecting, renaming reaches the parameters of all types, so names kept by a type not in
// use stay current for a later switch.
void D3DOrientation::RenameVariables(const MyString& from, const MyString& to) {
    ZAxis.RenameVariables(from, to);
    YAxis.RenameVariables(from, to);
    Angles.RenameVariables(from, to);
    EulerParameter.RenameVariables(from, to);
    if (EulParRotation) EulParRotation->RenameVariable(from, to);
}
