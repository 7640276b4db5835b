// Colour values: four animation values and their two XML forms.
#include "scene/GLColorValue.h"

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"

namespace {

GLValue* OrConstant(GLValue* v) { return v ? v : new GLValue(0.0); }

void WriteComponent(MyString& out, int& depth, const wchar_t* name, GLValue* v) {
    AppendXmlStartTag(out, name, depth);
    v->WriteXML(out, depth);
    AppendXmlEndTag(out, name, depth);
}

}  // namespace

GLColorValue::GLColorValue()
    : red(new GLValue(0.0)), green(new GLValue(0.0)), blue(new GLValue(0.0)), alpha(new GLValue(1.0)) {}

GLColorValue::~GLColorValue() {
    delete red;
    delete green;
    delete blue;
    delete alpha;
}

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
    if (a >= 0.0) alpha->SetValue(a);
}

void GLColorValue::GetValues(double& r, double& g, double& b, double& a) const {
    r = red->GetValue();
    g = green->GetValue();
    b = blue->GetValue();
    a = alpha->GetValue();
}

void GLColorValue::CopyValuesFrom(const GLColorValue& other) {
    if (&other == this) return;
    red->SetValue(other.red->GetValue());
    green->SetValue(other.green->GetValue());
    blue->SetValue(other.blue->GetValue());
    alpha->SetValue(other.alpha->GetValue());
}

void GLColorValue::SetRed(GLValue* v) { ReplaceGLValue(&red, OrConstant(v)); }
void GLColorValue::SetGreen(GLValue* v) { ReplaceGLValue(&green, OrConstant(v)); }
void GLColorValue::SetBlue(GLValue* v) { ReplaceGLValue(&blue, OrConstant(v)); }
void GLColorValue::SetAlpha(GLValue* v) { ReplaceGLValue(&alpha, OrConstant(v)); }

int GLColorValue::WriteXML(MyString& out, int& depth) {
    WriteComponent(out, depth, L"Red", red);
    WriteComponent(out, depth, L"Green", green);
    WriteComponent(out, depth, L"Blue", blue);
    WriteComponent(out, depth, L"Alpha", alpha);
    return 1;
}

int GLColorValue::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    const wchar_t* names[4] = {L"Red", L"Green", L"Blue", L"Alpha"};
    GLValue** holders[4] = {&red, &green, &blue, &alpha};
    for (int i = 0; i < 4; ++i) {
        if (const XMLSection* child = section->FindSection(names[i])) ReadGLValue(context, child, holders[i]);
    }
    return 1;
}

int GLColorValue::WriteXMLAsXYZ(MyString& out, int& depth) {
    WriteComponent(out, depth, L"X", red);
    WriteComponent(out, depth, L"Y", green);
    WriteComponent(out, depth, L"Z", blue);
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
