// Orientations: the matrix, the five representations and the conversions
// between them.
#include "scene/GLOrientation.h"

#include <cmath>
#include <cstring>

#include "foundation/MyMatrix.h"
#include "foundation/NumberHelpers.h"
#include "scene/OrientationMaths.h"

namespace {

void VectorNumbers(const GLVector& v, double out[3]) { v.Get(out); }

}  // namespace

GLOrientation::GLOrientation() : type(1), rotationParameter(new GLValue(0.0)) {
    // Indices 0, 5, 10 and 15 are the diagonal of the 4x4 matrix, so this is the identity.
    for (int i = 0; i < 16; ++i) matrix[i] = (i % 5 == 0) ? 1.0 : 0.0;
    // Forced, because with nothing bound a plain update would return early and leave direction and
    // up out of step with the matrix.
    UpdateMatrix(1);
}

GLOrientation::~GLOrientation() { delete rotationParameter; }

int GLOrientation::CollectVariableValues(GLValueList& list) {
    int added = direction.CollectVariableValues(list);
    added |= up.CollectVariableValues(list);
    added |= angles.CollectVariableValues(list);
    if (type == 3) {
        added |= eulerParameters.CollectVariableValues(list);
        added |= rotationParameter->CollectIfVariable(list);
    }
    return added ? 1 : 0;
}

// The rotation parameter receives a number through SetValue; the target keeps its own value
// object, so the two orientations never share a pointer.
void GLOrientation::Copy(const GLOrientation& other) {
    if (&other == this) return;
    type = other.type;
    std::memcpy(matrix, other.matrix, sizeof(matrix));
    angles.CopyValues(other.angles);
    direction.CopyValues(other.direction);
    up.CopyValues(other.up);
    eulerParameters.CopyValues(other.eulerParameters);
    rotationParameter->SetValue(other.rotationParameter->GetValue());
}

// Moves the value objects instead of copying numbers. The self check matters: without it the
// rotation parameter would be deleted and then used again.
void GLOrientation::TransferValuesTo(GLOrientation& target) {
    if (&target == this) return;
    std::memcpy(target.matrix, matrix, sizeof(matrix));
    target.type = type;
    direction.TransferValuesTo(target.direction);
    up.TransferValuesTo(target.up);
    angles.TransferValuesTo(target.angles);
    eulerParameters.TransferValuesTo(target.eulerParameters);
    delete target.rotationParameter;
    target.rotationParameter = rotationParameter;
    // The target now owns the old object with any binding it has. This side gets a fresh constant
    // with the same number, since rotationParameter must never be null.
    rotationParameter = new GLValue(target.rotationParameter->GetValue());
}

// The matrix is the common ground between representations: the old parameters are turned into it,
// then the new ones are taken from it. The type has to change between the two calls, because both
// switch on it.
void GLOrientation::SetOrientationType(int newType) {
    if (newType == type) return;
    ComputeMatrix();
    type = newType;
    ComputeParameters();
}

// The value passed in becomes owned by this object; null is replaced by a constant 0.
void GLOrientation::SetRotationAngleValue(GLValue* v) { ReplaceGLValue(&rotationParameter, v ? v : new GLValue(0.0)); }

// Rebuilds the matrix from the parameters of the current type. ComputeParameters goes the opposite
// way.
void GLOrientation::ComputeMatrix() {
    double d[3], u[3];
    switch (type) {
        case 4:
            // In type 4 the stored matrix is itself the data, so it is left untouched here when
            // the x of direction is not a variable.
            if (!direction.GetXValue()->IsVariable()) return;
            [[fallthrough]];
        case 0:
            VectorNumbers(direction, d);
            VectorNumbers(up, u);
            RotationFromDirectionUp(d, u, matrix);
            break;
        case 1:
            BryantAnglesToRotation(angles.GetX(), angles.GetY(), angles.GetZ(), matrix);
            break;
        case 2:
            EulerAnglesToRotation(angles.GetX(), angles.GetY(), angles.GetZ(), matrix);
            break;
        case 3:
            EulerParametersToRotation(eulerParameters.GetX(), eulerParameters.GetY(), eulerParameters.GetZ(),
                                      rotationParameter->GetValue(), matrix);
            break;
        default:
            return;
    }
    ReplaceNonFiniteRotation(matrix);
}

// Looks only at the parameters the current type uses. A bound angle, for example, does not count
// while the type is 3.
int GLOrientation::AnyParameterBound() const {
    auto bound = [](const GLVector& v) {
        return v.GetXValue()->IsVariable() == 1 || v.GetYValue()->IsVariable() == 1 ||
               v.GetZValue()->IsVariable() == 1;
    };
    switch (type) {
        case 0:
        case 4:
            return bound(direction) || bound(up);
        case 1:
        case 2:
            return bound(angles);
        case 3:
            return bound(eulerParameters) || rotationParameter->IsVariable() == 1;
        default:
            return 0;
    }
}

// The matrix is stored by columns: entries 4 to 6 are the second column, the y axis (up), and 8 to
// 10 the third, the z axis (direction). The identity gives up (0, 1, 0) and direction (0, 0, 1).
void GLOrientation::RefreshAxesFromMatrix() {
    direction.Set(matrix[8], matrix[9], matrix[10]);
    up.Set(matrix[4], matrix[5], matrix[6]);
}

// With force 0 the matrix is rebuilt only if a parameter in use is bound; with 1 it is always
// rebuilt. Another force value is handed back unchanged with no work done, and a type outside 0 to
// 4 gives 0.
int GLOrientation::UpdateMatrix(int force) {
    if (type < 0 || type > 4) return 0;
    if (force != 0 && force != 1) return force;
    if (force == 0 && !AnyParameterBound()) return 0;
    // Type 4 is rebuilt from its axes here, whereas ComputeMatrix may keep the stored matrix.
    if (type == 0 || type == 4) {
        double d[3], u[3];
        VectorNumbers(direction, d);
        VectorNumbers(up, u);
        RotationFromNormalizedDirectionUp(d, u, matrix);
    } else {
        ComputeMatrix();
    }
    // This must come before the refresh, so that direction and up receive the corrected columns.
    OrthonormalizeRotation(matrix);
    RefreshAxesFromMatrix();
    return 1;
}

// Writes only the parameters of the current type and leaves the others as they were. Type 4 needs
// nothing, since the matrix is its own parameter set.
void GLOrientation::ComputeParameters() {
    double p[4];
    switch (type) {
        case 0:
            RefreshAxesFromMatrix();
            direction.Normalize();
            up.Normalize();
            break;
        case 1:
            RotationToBryantAngles(matrix, p);
            angles.Set(p[0], p[1], p[2]);
            break;
        case 2:
            RotationToEulerAngles(matrix, p);
            angles.Set(p[0], p[1], p[2]);
            break;
        case 3:
            RotationToEulerParameters(matrix, p);
            eulerParameters.Set(p[0], p[1], p[2]);
            // The conversion yields four numbers: three go to the vector, the fourth to the
            // separate rotation parameter.
            rotationParameter->SetValue(p[3]);
            break;
        default:
            break;
    }
}

void GLOrientation::GetMatrix(double out[16]) const { std::memcpy(out, matrix, sizeof(matrix)); }

// The type stays as it is; the new rotation is expressed in that type's parameters.
void GLOrientation::SetMatrix(const double in[16]) {
    std::memcpy(matrix, in, sizeof(matrix));
    ReplaceNonFiniteRotation(matrix);
    ComputeParameters();
}

void GLOrientation::GetMatrix3x3(double out[9]) const {
    for (int c = 0; c < 3; ++c) {
        // Drops the fourth row and column while keeping column order: c = 1, r = 2 copies
        // matrix[6] to out[5].
        for (int r = 0; r < 3; ++r) out[3 * c + r] = matrix[4 * c + r];
    }
}

// Only the rotation part is replaced; the fourth row and column keep their numbers.
void GLOrientation::SetMatrix3x3(const double in[9]) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) matrix[4 * c + r] = in[3 * c + r];
    }
    ReplaceNonFiniteRotation(matrix);
    ComputeParameters();
}

void GLOrientation::SetMatrixFromMyMatrix(const MyMatrix& m) {
    if (m.rows != 4 || m.columns != 4) return;
    double in[16];
    for (int r = 0; r < 4; ++r) {
        // Turns row and column access into column storage, so the element at row 0, column 3 lands
        // in in[12]. A matrix that is not 4x4 is ignored.
        for (int c = 0; c < 4; ++c) in[4 * c + r] = m.GetAt(r, c);
    }
    SetMatrix(in);
}

void GLOrientation::GetInverse(GLOrientation& out) {
    if (&out == this) return;
    // The result is given in this object's type, so out is converted first; ComputeParameters then
    // fills the matching parameters.
    if (out.type != type) {
        out.ComputeMatrix();
        out.type = type;
        out.ComputeParameters();
    }
    ComputeMatrix();
    // For a pure rotation the transpose is the inverse, so no general inversion is needed. The
    // matrix has to be brought up to date just before.
    TransposeGLRotation(matrix, out.matrix);
    out.ComputeParameters();
}

// The result goes into the matrix alone. The vectors are worked on as local copies, so direction
// and up keep their numbers.
void GLOrientation::SetAxesFromDirectionUp() {
    double d[3], u[3];
    VectorNumbers(direction, d);
    VectorNumbers(up, u);
    RotationFromNormalizedDirectionUp(d, u, matrix);
    ReplaceNonFiniteRotation(matrix);
}

void GLOrientation::SyncAxes() {
    if (type != 4) ComputeMatrix();
    RefreshAxesFromMatrix();
}

// Note the parameter order: x, then z, then y. Any pointer may be null. SyncAxes runs first, so
// the call also overwrites direction and up with the matrix columns.
void GLOrientation::GetAxes(GLVECTOR* xAxis, GLVECTOR* zAxis, GLVECTOR* yAxis) {
    SyncAxes();
    GLVECTOR z{direction.GetX(), direction.GetY(), direction.GetZ()};
    GLVECTOR y{up.GetX(), up.GetY(), up.GetZ()};
    if (zAxis) *zAxis = z;
    if (yAxis) *yAxis = y;
    if (xAxis) GLCrossProduct(xAxis, &y, &z);
}

// Snapping is done on Bryant angles whatever the type: other types are converted, snapped and
// converted back. In type 1 only the angles change, and the matrix follows at the next
// ComputeMatrix. A step of 0 does nothing.
void GLOrientation::SnapBryantAngles(double step) {
    if (step == 0.0) return;
    int remembered = type;
    if (remembered != 1) {
        ComputeMatrix();
        type = 1;
        ComputeParameters();
    }
    angles.SnapToStep(step);
    if (remembered != 1) {
        ComputeMatrix();
        type = remembered;
        ComputeParameters();
    }
}

// The limit is inclusive: with 0.001, a component of -0.001 becomes 0 and 0.002 stays. For types 0
// to 3 only the parameters change and the matrix is not rebuilt.
void GLOrientation::ZeroSmallValues(double threshold) {
    auto zero = [threshold](GLValue* value) {
        if (value && std::fabs(value->GetValue()) <= threshold) value->SetValue(0.0);
    };
    auto zeroVector = [&zero](GLVector& v) {
        zero(v.GetXValue());
        zero(v.GetYValue());
        zero(v.GetZValue());
    };
    switch (type) {
        case 0:
            zeroVector(direction);
            zeroVector(up);
            break;
        case 1:
        case 2:
            zeroVector(angles);
            break;
        case 3:
            zeroVector(eulerParameters);
            zero(rotationParameter);
            break;
        case 4:
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    if (std::fabs(matrix[4 * c + r]) <= threshold) matrix[4 * c + r] = 0.0;
            break;
        default:
            break;
    }
}
