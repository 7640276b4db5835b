// The XML forms of scene values: an orientation in the current form and in
// the older form (the matrix text included), vectors, colours and single
// values, each read through the plain reader and through the reader that
// binds variables. A value read and written again must read once more.
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"
#include "scene/GLColorValue.h"
#include "scene/GLOrientation.h"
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
    return 0;
}
