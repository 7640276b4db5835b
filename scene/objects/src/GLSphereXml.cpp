// The sphere primitive in the current and the older XML form, and its block
// of the keyword/tab text.
#include "foundation/XMLFunctions.h"
#include "scene/GLSphere.h"

int GLSphere::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    WriteSideModeKeys(out, depth, SideMode);
    WritePrimitiveKeys(out, depth,
                       {{L"Accuracy", &Accuracy}, {L"SphereAdvanced", &SphereAdvanced, PrimitiveKeyForm::Flag}});
    if (SphereAdvanced)
        WritePrimitiveKeys(out, depth,
                           {{L"Theta1", &Theta1}, {L"Theta2", &Theta2}, {L"Phi1", &Phi1}, {L"Phi2", &Phi2}});
    return 1;
}

int GLSphere::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    SideMode = ReadSideModeKeys(section);
    ReadPrimitiveKeys(section, {{L"Accuracy", &Accuracy}});
    Theta1 = 0.0;
    Theta2 = 6.283185307179586;
    Phi1 = -1.5707963267948966;
    Phi2 = 1.5707963267948966;
    SphereAdvanced = 1;
    ReadPrimitiveKeys(section, {{L"SphereAdvanced", &SphereAdvanced, PrimitiveKeyForm::Flag}});
    if (SphereAdvanced)
        ReadPrimitiveKeys(section, {{L"Theta1", &Theta1}, {L"Theta2", &Theta2}, {L"Phi1", &Phi1}, {L"Phi2", &Phi2}});
    guard.Check();
    return 1;
}

int GLSphere::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    ReadPrimitiveKeys(section, {{L"InsideOutside", &SideMode},
                                {L"Accuracy", &Accuracy},
                                {L"SphereAdvanced", &SphereAdvanced, PrimitiveKeyForm::Flag}});
    if (SphereAdvanced)
        ReadPrimitiveKeys(section, {{L"Theta1", &Theta1}, {L"Theta2", &Theta2}, {L"Phi1", &Phi1}, {L"Phi2", &Phi2}});
    guard.Check();
    return 1;
}

int GLSphere::WriteXMLOld(MyString& out, int& depth) {
    WritePrimitiveKeys(out, depth,
                       {{L"InsideOutside", &SideMode},
                        {L"Accuracy", &Accuracy},
                        {L"SphereAdvanced", &SphereAdvanced, PrimitiveKeyForm::Flag}});
    if (SphereAdvanced)
        WritePrimitiveKeys(out, depth,
                           {{L"Theta1", &Theta1}, {L"Theta2", &Theta2}, {L"Phi1", &Phi1}, {L"Phi2", &Phi2}});
    return GLMesh::WriteXMLOld(out, depth);
}

int GLSphere::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                           GLBasicObject* reference) {
    out.AppendWide(L"D3DSphere\n");
    AppendPrimitiveLine(out, L"ShowSides\t%d\n", SideMode);
    out.AppendWide(L"SphereEnd\n");
    return GLMesh::WriteD3DText(out, prefix, relative, list, reference);
}
