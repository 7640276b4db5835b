// Orientations: display text and the two XML forms.
#include <cwctype>
#include <string>

#include "foundation/LanguageToggle.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "scene/GLOrientation.h"
#include "scene/OrientationMaths.h"

namespace {

// A bound component counts as not zero even if it currently reads 0, and so does a NaN, because
// the comparison with 0 fails.
bool AllConstantZero(const GLVector& v) {
    const GLValue* values[3] = {v.GetXValue(), v.GetYValue(), v.GetZValue()};
    for (const GLValue* value : values) {
        if (value->IsVariable() || !(value->GetValue() == 0.0)) return false;
    }
    return true;
}

bool AnyComponentBound(const GLVector& v) {
    return v.GetXValue()->IsVariable() || v.GetYValue()->IsVariable() || v.GetZValue()->IsVariable();
}

}  // namespace

// The text starts with the name of the representation, followed by its numbers. Only the angle
// types use the unit; an unknown type leaves out unchanged.
void GLOrientation::GetDescription(MyString& out, int unit) {
    MyString part;
    switch (type) {
        case 4:
            out.AssignWide(L"Tranformation Matrix");
            out.AppendWide(L":\r\n");
            // Indices 0, 4, 8 step across the columns, so each printed line is a row of the
            // rotation.
            part.Format(L"%g, %g, %g;\r\n%g, %g, %g;\r\n%g, %g, %g", matrix[0], matrix[4], matrix[8], matrix[1],
                        matrix[5], matrix[9], matrix[2], matrix[6], matrix[10]);
            out.Append(part);
            break;
        case 3:
            out.AssignWide(L"Euler Parameters:");
            part.Format(L"[%g, %g, %g, %g]", eulerParameters.GetX(), eulerParameters.GetY(), eulerParameters.GetZ(),
                        rotationParameter->GetValue());
            out.Append(part);
            break;
        case 2:
        case 1:
            out.AssignWide(type == 2 ? L"Euler:" : L"Bryant:");
            angles.GetDescription(part, unit);
            out.Append(part);
            break;
        case 0:
            out.AssignWide(g_languageToggle.TranslatePhrase(L"Direction and Up Vector"));
            out.AppendWide(L":\r\n");
            out.AppendWide(g_languageToggle.TranslatePhrase(L"Up"));
            out.AppendWide(L" = ");
            // The components of a direction are not angles, so -1 is passed in place of the
            // caller's unit.
            up.GetDescription(part, -1);
            out.Append(part);
            out.AppendWide(L",\r\n");
            out.AppendWide(g_languageToggle.TranslatePhrase(L"Dir"));
            out.AppendWide(L" = ");
            direction.GetDescription(part, -1);
            out.Append(part);
            break;
        default:
            break;
    }
}

// The element name tells ReadXML which type to restore, so the names here and there must match.
// Each start tag needs its end tag, since both work on the shared depth.
void GLOrientation::WriteXML(MyString& out, int& depth) {
    switch (type) {
        case 4: {
            AppendXmlStartTag(out, L"OriMatrix", depth);
            AppendXmlStartTag(out, L"Matrx4x4", depth);
            for (int i = 0; i < 4; ++i) {
                // Four neighbouring stored numbers make one line, so a line holds a matrix column,
                // not a row as in GetDescription. ReadMatrixText fills the matrix in the same
                // running order.
                std::wstring line = platform::FormatW(L"%.15lg\t%.15lg\t%.15lg\t%.15lg", matrix[4 * i],
                                                      matrix[4 * i + 1], matrix[4 * i + 2], matrix[4 * i + 3]);
                AppendXmlText(out, line.c_str(), -1, 0);
                out.AppendWide(L"\n");
            }
            AppendXmlEndTag(out, L"Matrx4x4", depth);
            AppendXmlEndTag(out, L"OriMatrix", depth);
            break;
        }
        case 3:
            AppendXmlStartTag(out, L"OriEulerParameters", depth);
            eulerParameters.WriteXMLElement(out, L"Angles", depth);
            AppendXmlStartTag(out, L"ParRotation", depth);
            rotationParameter->WriteXML(out, depth);
            AppendXmlEndTag(out, L"ParRotation", depth);
            AppendXmlEndTag(out, L"OriEulerParameters", depth);
            break;
        case 2:
        case 1: {
            const wchar_t* name = type == 2 ? L"OriEuler" : L"OriBryant";
            AppendXmlStartTag(out, name, depth);
            // Angles that are all constant zero are left out, and ReadXML zeroes them before
            // reading, so the empty element still comes back right. A bound angle at 0 is written,
            // or its binding would be lost.
            if (!AllConstantZero(angles)) angles.WriteXMLElement(out, L"Angles", depth);
            AppendXmlEndTag(out, name, depth);
            break;
        }
        case 0:
            AppendXmlStartTag(out, L"DirectionDirUp", depth);
            direction.WriteXMLElement(out, L"DirectionVector", depth);
            up.WriteXMLElement(out, L"UpVector", depth);
            AppendXmlEndTag(out, L"DirectionDirUp", depth);
            break;
        default:
            break;
    }
}

void GLOrientation::ReadRotationParameter(GLReadContext context, const XMLSection* section) {
    // Through the thread's reader when one is installed, else the number of
    // "Value"; the holder always owns a value of its own.
    ReadGLValue(context, section, &rotationParameter);
}

// Reads up to 16 numbers in storage order. If the text ends early or holds something that is not a
// number, the remaining entries keep their earlier values: "1 0 0" replaces only matrix[0] to
// matrix[2].
void GLOrientation::ReadMatrixText(const XMLSection* section) {
    std::wstring text;
    for (int i = 0;; ++i) {
        const XMLText* piece = section->GetTextEntity(i);
        if (!piece) break;
        // The pieces are joined before parsing, so a number split across two of them is still read
        // as one.
        text += piece->GetText();
    }
    const wchar_t* p = text.c_str();
    for (int i = 0; i < 16; ++i) {
        while (*p && std::iswspace(*p)) ++p;
        const wchar_t* end = p;
        double number = platform::StrToDouble(p, &end);
        // An unmoved end pointer means no number was found at this place, which also covers the
        // end of the text.
        if (end == p) break;  // the numbers from here on stay
        matrix[i] = number;
        p = end;
    }
    // Runs after a partial read too, since new and old numbers together need not form a rotation.
    OrthonormalizeRotation(matrix);
}

// The first form found wins, in the order direction and up, Bryant, Euler, Euler parameters,
// matrix. Returns 0 and changes nothing if none is present.
int GLOrientation::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (const XMLSection* e = section->FindSection(L"DirectionDirUp")) {
        type = 0;
        direction.ReadXMLElement(context, e, L"DirectionVector");
        up.ReadXMLElement(context, e, L"UpVector");
        // The type was set above, so ComputeMatrix picks the right conversion; every parameter
        // form ends this way to bring the matrix in line.
        ComputeMatrix();
        return 1;
    }
    const wchar_t* angleForms[2] = {L"OriBryant", L"OriEuler"};
    for (int k = 0; k < 2; ++k) {
        if (const XMLSection* e = section->FindSection(angleForms[k])) {
            // The position in angleForms gives the type: index 0 is Bryant, type 1, and index 1 is
            // Euler, type 2. Reordering the array would swap them.
            type = 1 + k;
            // The writer omits zero angles, so without this reset the previous angles would
            // survive a missing element.
            angles.Set(0.0, 0.0, 0.0);
            angles.ReadXMLElement(context, e, L"Angles");
            ComputeMatrix();
            return 1;
        }
    }
    if (const XMLSection* e = section->FindSection(L"OriEulerParameters")) {
        type = 3;
        eulerParameters.ReadXMLElement(context, e, L"Angles");
        if (const XMLSection* r = e->FindSection(L"ParRotation")) ReadRotationParameter(context, r);
        ComputeMatrix();
        return 1;
    }
    if (const XMLSection* e = section->FindSection(L"OriMatrix")) {
        // The numbers go straight into the matrix, so ComputeMatrix is not called; direction and
        // up keep their earlier numbers until they are refreshed from it.
        type = 4;
        if (const XMLSection* numbers = e->FindSection(L"Matrx4x4")) ReadMatrixText(numbers);
        return 1;
    }
    return 0;
}

// Has to agree with what WriteXMLD3D writes for the type. An unknown type falls back to "Bryant".
const wchar_t* GLOrientation::OlderTypeText() const {
    switch (type) {
        case 3:
            return L"EulerParameters";
        case 2:
            return L"Euler";
        case 0:
            return L"Direct3D";
        case 4:
            // A matrix with constant axes is labelled "Direct3D" and so comes back as type 0; only
            // one with a bound axis component keeps the name "Matrix" and returns as type 4.
            return AnyComponentBound(direction) || AnyComponentBound(up) ? L"Matrix" : L"Direct3D";
        default:
            return L"Bryant";
    }
}

// Reads every parameter group present, whatever the type, and only then picks the type by name.
// The matrix is built last, from the group that type uses.
int GLOrientation::ReadXMLD3D(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    direction.ReadXMLElement(context, section, L"ZAxis");
    up.ReadXMLElement(context, section, L"YAxis");
    angles.ReadXMLElement(context, section, L"Angles");
    eulerParameters.ReadXMLElement(context, section, L"EulerParameter");
    if (const XMLSection* r = section->FindSection(L"EulParRotation")) ReadRotationParameter(context, r);

    MyString text;
    GetXmlChildString(section, L"OrientationType", text);
    struct Name {
        const wchar_t* text;
        int type;
    } const names[] = {{L"Direct3D", 0}, {L"Bryant", 1}, {L"Euler", 2}, {L"EulerParameters", 3}, {L"Matrix", 4}};
    bool matrixText = false;
    for (const Name& n : names) {
        // An unrecognised or missing name matches nothing, so the type held before the call stays.
        if (MyStringEqualsWide(text, n.text)) {
            type = n.type;
            matrixText = n.type == 4;
        }
    }
    if (matrixText || type == 0 || type == 4) {
        // The axes are scaled to unit length before the matrix is built from them, for both types
        // that rely on them.
        up.Normalize();
        direction.Normalize();
        if (type == 4) {
            // Built from the axes as type 0 does; the type stays 4.
            type = 0;
            // While the type is 4, ComputeMatrix would return early for an x of direction that is
            // not variable and keep the old matrix; type 0 makes it use the axes.
            ComputeMatrix();
            type = 4;
        } else {
            ComputeMatrix();
        }
    } else {
        ComputeMatrix();
    }
    return 1;
}

// Writes only the parameters of the current type, followed by the type name that ReadXMLD3D uses
// to choose between them.
int GLOrientation::WriteXMLD3D(MyString& out, int& depth) {
    switch (type) {
        case 3:
            eulerParameters.WriteXMLElement(out, L"EulerParameter", depth);
            AppendXmlStartTag(out, L"EulParRotation", depth);
            rotationParameter->WriteXML(out, depth);
            AppendXmlEndTag(out, L"EulParRotation", depth);
            break;
        case 1:
        case 2:
            angles.WriteXMLElement(out, L"Angles", depth);
            break;
        case 4:
            // This form keeps a matrix as its axes: constant axes are brought
            // up to the matrix first, else the rotation would be written from
            // axes that were never synchronised with it.
            if (!AnyComponentBound(direction) && !AnyComponentBound(up)) RefreshAxesFromMatrix();
            // From here a matrix is written exactly like type 0, as its z and y axes.
            [[fallthrough]];
        case 0:
            direction.WriteXMLElement(out, L"ZAxis", depth);
            up.WriteXMLElement(out, L"YAxis", depth);
            break;
        default:
            break;
    }
    AppendXmlElement(out, L"OrientationType", OlderTypeText(), depth, 0, 1);
    return 1;
}
