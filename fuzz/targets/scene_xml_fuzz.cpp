// The XML forms of scene values: an orientation in the current form and in
// the older form (the matrix text included), vectors, colours and single
// values, each read through the plain reader and through the reader that
// binds variables. A value read and written again must read once more.
//
// The same element is read as a whole scene in the plot form and in the tree
// form, and as the root object in the objects' current and older forms, with
// the variable-binding reader installed. Whatever reads is written again; the
// text written must load and read again into a tree of the same size. The
// tree read is also exported with matrix variables and written as
// keyword/tab text. No generated shape of a tree read asks for more work
// than one shape may take, and the grid-square count stays within what the
// grid plane draws.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"
#include "scene/GLBasicObject.h"
#include "scene/GLColorValue.h"
#include "scene/GLLine.h"
#include "scene/GLOrientation.h"
#include "scene/GLPrimitive.h"
#include "scene/GLScene.h"
#include "scene/GLShapeLimits.h"
#include "scene/GLSpring.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"

namespace {

// Every number a read orientation holds in its matrix must be finite: the
// arithmetic never lets a degenerate parameter through.
void CheckOrientation(GLOrientation& orientation) {
    double m[16];
    orientation.GetMatrix(m);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        if (!std::isfinite(m[i])) __builtin_trap();
    }
    MyString written(L"<O>");
    int depth = 1;
    orientation.WriteXML(written, depth);
    orientation.WriteXMLD3D(written, depth);
    written.AppendWide(L"</O>");
    XMLDocument again;
    if (!again.LoadString(written.GetString())) __builtin_trap();
    MyString description;
    orientation.GetDescription(description, 1);
}

void ReadAll(const XMLSection* root) {
    GLOrientation current;
    current.ReadXML(nullptr, root);
    current.UpdateMatrix(1);
    CheckOrientation(current);

    GLOrientation older;
    older.ReadXMLD3D(nullptr, root);
    older.UpdateMatrix(1);
    CheckOrientation(older);

    GLVector vector;
    vector.ReadXML(nullptr, root->FindSection(L"Position"));
    MyString written;
    int depth = 0;
    vector.WriteXML(written, depth);
    vector.GetDescription(written, 1);

    GLColorValue color;
    color.ReadXML(nullptr, root->FindSection(L"Color"));
    color.ReadXMLFromXYZ(nullptr, root->FindSection(L"ColorXYZ"));
    color.WriteXML(written, depth);

    GLValue* value = new GLValue(0.0);
    ReadGLValue(nullptr, root->FindSection(L"Value"), &value);
    ReadGLValue(nullptr, root, &value);
    value->WriteXML(written, depth);
    value->FormatValue(written, 2);
    delete value;
}

void Agree(bool same) {
    if (!same) std::abort();
}

int CountObjects(const GLBasicObject* object) {
    if (!object) return 0;
    int count = 1;
    for (int i = 0; i < object->GetChildCount(); ++i)
        count += CountObjects(object->GetChildObject(i));
    return count;
}

// Every generated shape of the tree within the work bound of a shape.
void CheckShapeWorkBound(GLBasicObject* object) {
    if (!object) return;
    GLShapeWork work;
    if (auto* primitive = dynamic_cast<GLPrimitive*>(object)) work = primitive->GetShapeWork();
    if (auto* spring = dynamic_cast<GLSpring*>(object))
        work = GLSpring::SpringShapeWork(spring->GetSpringAccuracy(), spring->GetCircleElements());
    if (auto* line = dynamic_cast<GLLine*>(object)) work = {line->CylinderFormTriangleCount(), 0};
    MyString error;
    if (!CheckShapeWork(work, error)) __builtin_trap();
    for (int i = 0; i < object->GetChildCount(); ++i)
        CheckShapeWorkBound(object->GetChildObject(i));
}

// The first element of a loaded text, null when there is none.
const XMLSection* FirstElement(XMLDocument& document, const std::wstring& text) {
    if (document.LoadString(text.c_str()) != 1 || !document.GetRoot()) return nullptr;
    int position = 0;
    return document.GetRoot()->GetNextSection(position);
}

enum class Form { Plot, Tree, Current, Older };

int Read(GLScene& scene, Form form, const XMLSection* section) {
    switch (form) {
        case Form::Plot:
            return scene.ReadXML(nullptr, section);
        case Form::Tree:
            scene.Clear();
            return scene.ReadTreeXML(nullptr, section);
        case Form::Current:
            scene.Clear();
            return scene.GetRootFrame()->ReadXML(nullptr, section);
        case Form::Older:
            scene.Clear();
            return scene.GetRootFrame()->ReadXMLOld(nullptr, section);
    }
    return 0;
}

std::wstring Write(GLScene& scene, Form form) {
    MyString out(L"<E>\n");
    int depth = 1;
    switch (form) {
        case Form::Plot:
            scene.WriteXML(out, depth);
            break;
        case Form::Tree:
            scene.WriteTreeXML(out, depth);
            break;
        case Form::Current:
            scene.GetRootFrame()->WriteXML(out, depth);
            break;
        case Form::Older:
            scene.GetRootFrame()->WriteXMLOld(out, depth);
            break;
    }
    out.AppendWide(L"</E>\n");
    return out.GetString() ? out.GetString() : L"";
}

void RoundTrip(const std::wstring& text, Form form) {
    XMLDocument document;
    const XMLSection* section = FirstElement(document, text);
    if (!section) return;
    GLScene scene;
    const int read = Read(scene, form, section);
    // Whatever a read left in the tree, taken whole or not.
    CheckShapeWorkBound(scene.GetRootFrame());
    if (scene.GetGridNrSquares() > kMaxGridSquares) __builtin_trap();
    if (read != 1 || !scene.GetRootFrame()) return;
    const std::wstring written = Write(scene, form);
    XMLDocument again;
    const XMLSection* writtenSection = FirstElement(again, written);
    Agree(writtenSection != nullptr);
    GLScene copy;
    Agree(Read(copy, form, writtenSection) == 1);
    Agree(CountObjects(copy.GetRootFrame()) == CountObjects(scene.GetRootFrame()));

    GLBasicObject* root = scene.GetRootFrame();
    MyString exported;
    GLObjectList list;
    if (GLBasicObject* child = root->GetChildObject(0)) {
        child->SetMatrixVariable(MyString(L"H"), 2);
        list.Add(child);
    }
    root->ExportXML(exported, MyString(L"P."), 0, &list, nullptr);
    XMLDocument exportedDocument;
    Agree(FirstElement(exportedDocument, exported.GetString() ? exported.GetString() : L"") != nullptr);
    MyString keywords;
    GLObjectList none;
    root->WriteD3DText(keywords, MyString(L"P."), 1, &list, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return 0;
    XMLSection* top = document.GetRoot();
    if (!top) return 0;
    int position = 0;
    const XMLSection* root = top->GetNextSection(position);
    if (!root) return 0;

    ReadAll(root);
    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    ReadAll(root);
    for (Form form : {Form::Plot, Form::Tree, Form::Current, Form::Older})
        RoundTrip(text, form);
    return 0;
}
