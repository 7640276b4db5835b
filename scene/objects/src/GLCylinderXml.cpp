// The cylinder primitive in the current and the older XML form, and its
// block of the keyword/tab text.
#include "foundation/XMLFunctions.h"
#include "scene/GLCylinder.h"

int GLCylinder::WriteXML(MyString& out, int& depth) {
    if (!GLMesh::WriteXML(out, depth)) return 0;
    WritePrimitiveKeys(out, depth,
                       {{L"Accuracy", &Accuracy},
                        {L"LowerRadius", &LowerRadius, PrimitiveKeyForm::ShortReal},
                        {L"UpperRadius", &UpperRadius, PrimitiveKeyForm::ShortReal},
                        {L"Height", &Height, PrimitiveKeyForm::ShortReal}});
    // The flags are written only when they differ from their default.
    for (const PrimitiveKey& key : {PrimitiveKey(L"LowerClosed", &LowerClosed, PrimitiveKeyForm::Flag),
                                    PrimitiveKey(L"UpperClosed", &UpperClosed, PrimitiveKeyForm::Flag),
                                    PrimitiveKey(L"CenterInOrigin", &CenterInOrigin, PrimitiveKeyForm::Flag)})
        if (*key.intMember == 0) WritePrimitiveKeys(out, depth, {key});
    WriteSideModeKeys(out, depth, SideMode);
    return 1;
}

int GLCylinder::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXML(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    LowerRadius = UpperRadius = 0.5;
    Height = 1.0;
    Accuracy = 16;
    SideMode = 0;
    LowerClosed = UpperClosed = CenterInOrigin = 1;
    ReadPrimitiveKeys(section, {{L"Accuracy", &Accuracy},
                                {L"LowerRadius", &LowerRadius},
                                {L"UpperRadius", &UpperRadius},
                                {L"Height", &Height},
                                {L"LowerClosed", &LowerClosed, PrimitiveKeyForm::Flag},
                                {L"UpperClosed", &UpperClosed, PrimitiveKeyForm::Flag},
                                {L"CenterInOrigin", &CenterInOrigin, PrimitiveKeyForm::Flag}});
    SideMode = ReadSideModeKeys(section);
    guard.Check();
    RequestRebuild();
    return 1;
}

int GLCylinder::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    if (!GLMesh::ReadXMLOld(context, section)) return 0;
    CountGuard guard(*this, {&Accuracy});
    int closed = 0;
    if (GetXmlChildBoolInt(section, L"Closed", closed)) LowerClosed = UpperClosed = closed;
    ReadPrimitiveKeys(section, {{L"CircleElements", &Accuracy},
                                {L"LowerRadius", &LowerRadius},
                                {L"UpperRadius", &UpperRadius},
                                {L"Height", &Height},
                                {L"LowerClosed", &LowerClosed, PrimitiveKeyForm::Flag},
                                {L"UpperClosed", &UpperClosed, PrimitiveKeyForm::Flag},
                                {L"CenterInOrigin", &CenterInOrigin, PrimitiveKeyForm::Flag}});
    int inner = 1;
    GetXmlChildBoolInt(section, L"ShowInnerSide", inner);
    SideMode = inner ? 2 : 0;
    // The writer also stores the outer flag; reading it keeps an inner side
    // alone from coming back as both sides.
    int outer = 1;
    if (inner && GetXmlChildBoolInt(section, L"ShowOuterSide", outer) && !outer) SideMode = 1;
    guard.Check();
    RequestRebuild();
    return 1;
}

int GLCylinder::WriteXMLOld(MyString& out, int& depth) {
    int closed = LowerClosed && UpperClosed ? 1 : 0;
    WritePrimitiveKeys(out, depth,
                       {{L"CircleElements", &Accuracy},
                        {L"LowerRadius", &LowerRadius},
                        {L"UpperRadius", &UpperRadius},
                        {L"Height", &Height},
                        {L"Closed", &closed, PrimitiveKeyForm::Flag},
                        {L"LowerClosed", &LowerClosed, PrimitiveKeyForm::Flag},
                        {L"UpperClosed", &UpperClosed, PrimitiveKeyForm::Flag},
                        {L"CenterInOrigin", &CenterInOrigin, PrimitiveKeyForm::Flag}});
    WriteSideModeKeys(out, depth, SideMode);
    return GLMesh::WriteXMLOld(out, depth);
}

int GLCylinder::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                             GLBasicObject* reference) {
    out.AppendWide(L"D3DCylinder\n");
    AppendPrimitiveLine(out, L"CircleElements\t%d\n", Accuracy);
    AppendPrimitiveLine(out, L"ClosedCircle\t%d\n", LowerClosed || UpperClosed ? 1 : 0);
    AppendPrimitiveLine(out, L"ShowInnerSide\t%d\n", SideMode > 0 ? 1 : 0);
    AppendPrimitiveLine(out, L"CenterInOrigin\t%d\n", CenterInOrigin);
    if (LowerRadius != 0.5) AppendPrimitiveLine(out, L"LowerRadius\t%f\n", LowerRadius);
    if (UpperRadius != 0.5) AppendPrimitiveLine(out, L"UpperRadius\t%f\n", UpperRadius);
    out.AppendWide(L"CylinderEnd\n");
    // The mesh lines carry the height in the z scale.
    GLValue* z = MeshScale.GetZValue();
    const double saved = z->GetValue();
    z->MultiplyValue(Height);
    const int result = GLMesh::WriteD3DText(out, prefix, relative, list, reference);
    z->SetValue(saved);
    return result;
}
