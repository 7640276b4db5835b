// Vectors, positions, scales and rotations of animation values.
#include "scene/GLVector.h"

#include <cmath>

#include "foundation/LanguageToggle.h"
#include "foundation/NumberHelpers.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"

namespace {

// A constant exactly 0 is left out of the XML form (a NaN is written).
void WriteComponent(MyString& out, int& depth, const wchar_t* name, GLValue* v) {
    // A variable is written even while its number is 0, because ReadXML turns a missing component
    // into a constant and the link to the variable would be lost.
    if (v->IsVariable() != 0 || !(v->GetValue() == 0.0)) v->WriteXMLElement(out, name, depth);
}

// The holder is passed by address so that the reader can exchange the object itself. Without a
// reader the present object reads its own data, provided the child has a Value section.
void ReadComponent(GLReadContext context, const XMLSection* section, const wchar_t* name, GLValue** holder) {
    const XMLSection* child = section ? section->FindSection(name) : nullptr;
    if (child) {
        if (GLValueReader* reader = GetGLValueReader()) {
            reader->ReadValue(context, child, holder);
        } else if (child->FindSection(L"Value")) {
            (*holder)->ReadXML(context, child);
        }
        return;
    }
    // ReadXML has already set the numbers to 0, so only a variable has to give way to a constant
    // here.
    if ((*holder)->IsVariable()) ReplaceGLValue(holder, new GLValue(0.0));
}

// Moves the objects of one holder to another; the source keeps a constant of
// the number.
void TransferValue(GLValue** from, GLValue** to) {
    // The two holders must differ: with the same one this delete would free the object that is
    // moved and read next. The new constant leaves each holder with its own object, so the
    // destructors free none twice.
    delete *to;
    *to = *from;
    *from = new GLValue((*to)->GetValue());
}

}  // namespace

GLVector::GLVector() : x(new GLValue(0.0)), y(new GLValue(0.0)), z(new GLValue(0.0)) {}

GLVector::~GLVector() {
    delete x;
    delete y;
    delete z;
}

int GLVector::CollectVariableValues(GLValueList& list) {
    // The |= keeps all three calls running; a short-circuiting || would stop at the first variable
    // and leave the others out of the list.
    int added = x->CollectIfVariable(list);
    added |= y->CollectIfVariable(list);
    added |= z->CollectIfVariable(list);
    return added ? 1 : 0;
}

void GLVector::FormatComponents(MyString& out, int unit) const {
    MyString tx, ty, tz, part;
    x->FormatValue(tx, unit);
    y->FormatValue(ty, unit);
    z->FormatValue(tz, unit);
    out.Format(L"[%s, ", tx.GetString());
    part.Format(L"%s, ", ty.GetString());
    out.Append(part);
    part.Format(L"%s]", tz.GetString());
    out.Append(part);
}

void GLVector::GetDescription(MyString& out, int unit) const {
    FormatComponents(out, unit);
    // A unit other than 0, 1 or 2 leaves word null, and the text ends after the bracket.
    const wchar_t* word = nullptr;
    if (unit == 0) word = L"Rad";
    if (unit == 1) word = L"Degrees";
    if (unit == 2) word = L"Grads";
    if (!word) return;
    out.AppendWide(L" {");
    out.AppendWide(g_languageToggle.TranslatePhrase(word));
    out.AppendWide(L"}");
}

void GLVector::WriteXML(MyString& out, int& depth) {
    WriteComponent(out, depth, L"X", x);
    WriteComponent(out, depth, L"Y", y);
    WriteComponent(out, depth, L"Z", z);
}

int GLVector::ReadXML(GLReadContext context, const XMLSection* section) {
    // The start is 0, even for a scale, because WriteComponent leaves out exactly the constants
    // that are 0.
    Set(0.0, 0.0, 0.0);
    ReadComponent(context, section, L"X", &x);
    ReadComponent(context, section, L"Y", &y);
    ReadComponent(context, section, L"Z", &z);
    return 1;
}

void GLVector::WriteXMLElement(MyString& out, const wchar_t* name, int& depth) {
    AppendXmlStartTag(out, name, depth);
    WriteXML(out, depth);
    AppendXmlEndTag(out, name, depth);
}

int GLVector::ReadXMLElement(GLReadContext context, const XMLSection* section, const wchar_t* name) {
    // section must not be null here, unlike in ReadComponent. When the named child is missing, the
    // result is 0 and the components stay as they were.
    const XMLSection* child = section->FindSection(name);
    return child ? ReadXML(context, child) : 0;
}

// A variable counts as different even when its number equals the standard at the moment; a NaN
// differs from every standard.
bool GLVector::DiffersFrom(double standard) const {
    for (const GLValue* value : {x, y, z}) {
        if (value->IsVariable() || value->IsLiveVariable()) return true;
        if (!(value->GetValue() == standard)) return true;
    }
    return false;
}

void GLVector::SetValues(GLValue* newX, GLValue* newY, GLValue* newZ) {
    SetX(newX);
    SetY(newY);
    SetZ(newZ);
}

void GLVector::SetX(GLValue* v) { ReplaceGLValueOrZero(&x, v); }
void GLVector::SetY(GLValue* v) { ReplaceGLValueOrZero(&y, v); }
void GLVector::SetZ(GLValue* v) { ReplaceGLValueOrZero(&z, v); }

void GLVector::Set(double vx, double vy, double vz) {
    x->SetValue(vx);
    y->SetValue(vy);
    z->SetValue(vz);
}

void GLVector::Get(double out[3]) const {
    out[0] = GetX();
    out[1] = GetY();
    out[2] = GetZ();
}

// Only the current numbers are copied, so a variable in other arrives as a plain number.
// TransferValuesTo moves the objects themselves.
void GLVector::CopyValues(const GLVector& other) {
    if (&other == this) return;
    Set(other.GetX(), other.GetY(), other.GetZ());
}

void GLVector::TransferValuesTo(GLVector& target) {
    if (&target == this) return;
    TransferValue(&x, &target.x);
    TransferValue(&y, &target.y);
    TransferValue(&z, &target.z);
}

void GLVector::Normalize() {
    double vx = GetX(), vy = GetY(), vz = GetZ();
    double s = vx * vx + vy * vy + vz * vz;
    // A zero vector has no direction and stays zero. For (0, 3, 4) s is 25 and each component is
    // divided by 5, which gives (0, 0.6, 0.8).
    if (s == 1.0 || s == 0.0) return;
    double length = std::sqrt(s);
    x->DivideValue(length);
    y->DivideValue(length);
    z->DivideValue(length);
}

void GLVector::SnapToStep(double step) {
    if (step == 0.0) return;
    GLValue* components[3] = {x, y, z};
    for (GLValue* v : components) {
        double number = v->GetValue();
        SnapToGridStep(number, step);
        v->SetValue(number);
    }
}

GLPosition* GLPosition::GLPositionFromValues(GLValue* vx, GLValue* vy, GLValue* vz) {
    auto* position = new GLPosition();
    position->SetValues(vx, vy, vz);
    return position;
}

void GLPosition::GetDescription(MyString& out, int) const {
    FormatComponents(out, -1);
    out.AppendWide(L" {m}");
}

// The base constructor leaves zeros, which would flatten whatever is drawn; factors of 1 change
// nothing.
GLScale::GLScale() { Set(1.0, 1.0, 1.0); }

GLRotation::GLRotation() : fourthValue(new GLValue(0.0)) {}

GLRotation::~GLRotation() { delete fourthValue; }

int GLRotation::CollectVariableValues(GLValueList& list) {
    int added = GLVector::CollectVariableValues(list);
    added |= fourthValue->CollectIfVariable(list);
    return added ? 1 : 0;
}

void GLRotation::TransferValuesTo(GLRotation& target) {
    if (&target == this) return;
    GLVector::TransferValuesTo(target);
    TransferValue(&fourthValue, &target.fourthValue);
}

void GLRotation::SetFourthValue(GLValue* v) { ReplaceGLValueOrZero(&fourthValue, v); }
