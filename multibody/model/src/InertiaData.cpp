/*
 * Holds a body's mass, its three principal moments and the pose of its centre-of-mass frame, and
 * turns them into a 4 by 4 frame matrix and a 6 by 6 inertia matrix. Both results build on one
 * helper that lays out the pose in the scene's column order. COMInReference steers the rest: while
 * it is set, the inertia stays diagonal and the pose is neither written nor read. Reading first
 * puts the moments, mass, flag and pose back to defaults, so a section that omits them does not
 * keep older values.
 */
#include "multibody/InertiaData.h"

#include "foundation/MyMatrix.h"
#include "foundation/SettingsTable.h"
#include "scene/GLVectorMath.h"

namespace {

// The centre-of-mass frame in the scene's column order.
void COMFrameOf(const InertiaData& data, GLMATRIX& frame) {
    data.orientation.GetMatrix(frame.m);
    // Elements 12 to 14 hold the translation, and 3, 7, 11 and 15 form the bottom row. They are
    // set after GetMatrix so that whatever it leaves there is replaced.
    frame.m[12] = data.position.GetX();
    frame.m[13] = data.position.GetY();
    frame.m[14] = data.position.GetZ();
    frame.m[3] = frame.m[7] = frame.m[11] = 0.0;
    frame.m[15] = 1.0;
}

} // namespace

InertiaData::InertiaData() = default;

void InertiaData::Copy(const InertiaData& other) {
    Ixx = other.Ixx;
    Iyy = other.Iyy;
    Izz = other.Izz;
    Mass = other.Mass;
    COMInReference = other.COMInReference;
    GenerateGlobalParam = other.GenerateGlobalParam;
    position.CopyValues(other.position);
    orientation.Copy(other.orientation);
}

// The comparisons are exact, without a tolerance: a shift of 1e-12 already counts as a frame of
// its own, and so does a NaN.
int InertiaData::IsCOMAtReference() const {
    if (COMInReference) return 1;
    if (!(position.GetX() == 0.0 && position.GetY() == 0.0 && position.GetZ() == 0.0)) return 0;
    double m[16];
    orientation.GetMatrix(m);
    for (int i = 0; i < 16; ++i) {
        // Of the sixteen values, the diagonal ones stand at 0, 5, 10 and 15, the multiples of 5.
        const double identity = i % 5 == 0 ? 1.0 : 0.0;
        if (!(m[i] == identity)) return 0;
    }
    return 1;
}

void InertiaData::GetCOMHMatrix(MyMatrix& out) const {
    if (out.rows != 4 || out.columns != 4) out.Resize(4, 4);
    GLMATRIX frame;
    COMFrameOf(*this, frame);
    // The frame is stored by columns: row 0, column 3 is read from element 3 * 4 + 0 = 12, the x
    // of the position.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.SetAt(frame.m[c * 4 + r], r, c);
}

void InertiaData::GetInertiaMatrix(MyMatrix& out, int inCOMFrame, int perMass) const {
    if (out.rows != 6 || out.columns != 6) out.Resize(6, 6);
    double diagonal[36] = {};
    // A massless body cannot be divided by its mass, so perMass has no effect for it.
    const bool divide = perMass && Mass != 0.0;
    const double moments[3] = {Ixx, Iyy, Izz};
    for (int i = 0; i < 3; ++i) {
        // In a 6 by 6 matrix the diagonal stands at multiples of 7: moments at 0, 7 and 14, mass
        // at 21, 28 and 35. With Ixx 2 and Mass 4, the per-mass form holds 0.5 and 1.
        diagonal[i * 7] = divide ? moments[i] / Mass : moments[i];
        diagonal[(i + 3) * 7] = divide ? 1.0 : Mass;
    }
    if (COMInReference || inCOMFrame) {
        out.SetValues(diagonal);
        return;
    }
    // A twist of the body frame seen from the centre-of-mass frame is A
    // times it, A the adjoint of the inverse of that frame; the kinetic
    // energy 1/2 t^T (A^T D A) t then gives the body-frame inertia A^T D A
    // (its upper-right block the mass times skew(p), p the centre of mass).
    GLMATRIX frame, inverse;
    COMFrameOf(*this, frame);
    InvertGLTransformation(&frame, &inverse);
    double a[36];
    AdjointGLTransformation(&inverse, a);
    double carried[36];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            double sum = 0.0;
            // D is diagonal, so the triple product needs one sum over k. Indexing both factors by
            // row k makes the first one the transpose of A.
            for (int k = 0; k < 6; ++k)
                sum += a[k * 6 + r] * diagonal[k * 7] * a[k * 6 + c];
            carried[r * 6 + c] = sum;
        }
    out.SetValues(carried);
}

const SettingsTable<InertiaData>& InertiaData::XmlSettings() {
    // The flag itself is written only when it is 0; the default of 1 set by ReadXML stands for its
    // absence.
    static const auto ownFrame = SettingIf([](const InertiaData& d) { return d.COMInReference == 0; });
    static const SettingRow rows[] = {
        {.value = SettingField<&InertiaData::Ixx>, .xmlName = L"Ixx"},
        {.value = SettingField<&InertiaData::Iyy>, .xmlName = L"Iyy"},
        {.value = SettingField<&InertiaData::Izz>, .xmlName = L"Izz"},
        {.value = SettingField<&InertiaData::Mass>, .xmlName = L"Mass"},
        {.value = SettingField<&InertiaData::COMInReference>,
         .kind = SettingKind::Flag,
         .writeWhen = ownFrame,
         .xmlName = L"COMInReference"},
        // The pose is read only for a frame of its own.
        {.writeWhen = ownFrame,
         .xmlName = L"Position",
         .object = SettingNested([](InertiaData& d, MyString& out, int& depth) { d.position.WriteXML(out, depth); },
                                 [](InertiaData& d, const XMLSection* element, void* context) {
                                     // A pose found under a set flag is passed over with the
                                     // result 1, and the zero pose from ReadXML stays.
                                     if (d.COMInReference) return 1;
                                     return d.position.ReadXML(context, element) ? 1 : 0;
                                 })},
        {.writeWhen = ownFrame,
         .xmlName = L"Orientation",
         .object = SettingNested(
             [](InertiaData& d, MyString& out, int& depth) { d.orientation.WriteXML(out, depth); },
             [](InertiaData& d, const XMLSection* element, void* context) {
                 if (d.COMInReference) return 1;
                 return d.orientation.ReadXML(context, element) ? 1 : 0;
             })},
        {.value = SettingField<&InertiaData::GenerateGlobalParam>,
         .kind = SettingKind::Flag,
         .xmlName = L"GenerateGlobalParam"},
    };
    static const SettingsTable<InertiaData> table(rows);
    return table;
}

int InertiaData::WriteXML(MyString& out, int& depth) {
    XmlSettings().WriteXml(*this, out, depth);
    return 1;
}

int InertiaData::ReadXML(GLReadContext context, const XMLSection* section) {
    Ixx = Iyy = Izz = 0.1;
    Mass = 1.0;
    COMInReference = 1;
    position.Set(0.0, 0.0, 0.0);
    orientation.SetOrientationType(1);
    orientation.GetAngles().Set(0.0, 0.0, 0.0);
    // Brings the matrix in line with the angles just set to zero, so the orientation is consistent
    // even if the section holds none.
    orientation.ComputeMatrix();
    XmlSettings().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    return 1;
}
