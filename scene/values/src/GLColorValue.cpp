// Colour values: four animation values and their two XML forms.
#include "scene/GLColorValue.h"

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"

// Each component starts as a constant owned by this object, giving opaque black. The other methods
// dereference the four pointers without a null check, so none of them may ever be null.
GLColorValue::GLColorValue()
    : red(new GLValue(0.0)), green(new GLValue(0.0)), blue(new GLValue(0.0)), alpha(new GLValue(1.0)) {}

GLColorValue::~GLColorValue() {
    delete red;
    delete green;
    delete blue;
    delete alpha;
}

// The |= form still calls every component after one has reported 1, so several bound components
// all reach the list. A plain || chain would stop at the first.
int GLColorValue::CollectVariableValues(GLValueList& list) {
    int added = red->CollectIfVariable(list);
    added |= green->CollectIfVariable(list);
    added |= blue->CollectIfVariable(list);
    added |= alpha->CollectIfVariable(list);
    return added ? 1 : 0;
}

void GLColorValue::SetValues(double r, double g, double b, double a) {
    red->SetValue(r);
    green->SetValue(g);
    blue->SetValue(b);
    // A negative alpha means "leave alpha alone": SetValues(1, 0, 0, -1) makes the colour red and
    // keeps its current opacity.
    if (a >= 0.0) alpha->SetValue(a);
}

void GLColorValue::GetValues(double& r, double& g, double& b, double& a) const {
    r = red->GetValue();
    g = green->GetValue();
    b = blue->GetValue();
    a = alpha->GetValue();
}

// Only the current numbers are passed to SetValue. The value objects on both sides stay where they
// are, so no binding moves from the other colour.
void GLColorValue::CopyValuesFrom(const GLColorValue& other) {
    if (&other == this) return;
    red->SetValue(other.red->GetValue());
    green->SetValue(other.green->GetValue());
    blue->SetValue(other.blue->GetValue());
    alpha->SetValue(other.alpha->GetValue());
}

// The setters take ownership of v and delete the previous value. A null becomes a constant 0,
// which for alpha means fully transparent, not the opaque default.
void GLColorValue::SetRed(GLValue* v) { ReplaceGLValueOrZero(&red, v); }
void GLColorValue::SetGreen(GLValue* v) { ReplaceGLValueOrZero(&green, v); }
void GLColorValue::SetBlue(GLValue* v) { ReplaceGLValueOrZero(&blue, v); }
void GLColorValue::SetAlpha(GLValue* v) { ReplaceGLValueOrZero(&alpha, v); }

int GLColorValue::WriteXML(MyString& out, int& depth) {
    red->WriteXMLElement(out, L"Red", depth);
    green->WriteXMLElement(out, L"Green", depth);
    blue->WriteXMLElement(out, L"Blue", depth);
    alpha->WriteXMLElement(out, L"Alpha", depth);
    return 1;
}

int GLColorValue::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const wchar_t* names[4] = {L"Red", L"Green", L"Blue", L"Alpha"};
    // Addresses of the members are passed because a reader may replace the whole value object, not
    // just its number.
    GLValue** holders[4] = {&red, &green, &blue, &alpha};
    for (int i = 0; i < 4; ++i) {
        // A missing element leaves its component as it was.
        if (const XMLSection* child = section->FindSection(names[i])) ReadGLValue(context, child, holders[i]);
    }
    return 1;
}

// Alpha has no place in this form, so it is neither written here nor touched by ReadXMLFromXYZ.
int GLColorValue::WriteXMLAsXYZ(MyString& out, int& depth) {
    red->WriteXMLElement(out, L"X", depth);
    green->WriteXMLElement(out, L"Y", depth);
    blue->WriteXMLElement(out, L"Z", depth);
    return 1;
}

int GLColorValue::ReadXMLFromXYZ(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const wchar_t* names[3] = {L"X", L"Y", L"Z"};
    GLValue** holders[3] = {&red, &green, &blue};
    for (int i = 0; i < 3; ++i) {
        if (const XMLSection* child = section->FindSection(names[i])) {
            ReadGLValue(context, child, holders[i]);
        } else {
            (*holders[i])->SetValue(0.0);
        }
    }
    return 1;
}
