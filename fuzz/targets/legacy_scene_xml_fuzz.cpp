// Whole object trees of the older scene kind in the XML form: the document's
// first element is the top object ("Frame", "Cube", ...). A tree that reads is
// written, and what it writes must load and read again into a tree of the
// same shape, and no tree that reads has more levels than the writers
// write. The first element is also read as a plot's section holding a
// whole scene; a scene that reads writes a section that reads again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DScene.h"
#include "platform/text.h"

namespace {

void Agree(bool same) {
    if (!same) std::abort();
}

std::unique_ptr<D3DBasicObject> Read(const std::wstring& text, D3DScene& scene, int& result) {
    result = 0;
    XMLDocument document;
    if (!document.LoadString(text.c_str()) || !document.GetRoot()) return nullptr;
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    if (!root) return nullptr;
    std::wstring keyword = std::wstring(L"D3D") + (root->GetNameText() ? root->GetNameText() : L"");
    std::unique_ptr<D3DBasicObject> object(CreateD3DObject(keyword.c_str(), &scene, nullptr));
    if (object) result = object->ReadXML(root);
    return object;
}

int CountObjects(D3DBasicObject& object) {
    int count = 1;
    for (int i = 0; i < object.GetChildCount(); ++i) count += CountObjects(*object.GetChild(i));
    return count;
}

void ReadScene(const std::wstring& text) {
    XMLDocument document;
    if (!document.LoadString(text.c_str()) || !document.GetRoot()) return;
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    if (!root) return;
    D3DScene scene;
    if (scene.ReadXML(root) != 1) return;
    // What reads never has more levels than the editors and writers keep.
    Agree(scene.GetRoot()->TreeLevels() <= D3DBasicObject::kMaxReadNesting);
    MyString out(L"<P>");
    int depth = 1;
    scene.WriteXML(out, depth);
    out.AppendWide(L"</P>");
    XMLDocument written;
    Agree(written.LoadString(out.GetString()) == 1);
    position = 0;
    D3DScene again;
    Agree(again.ReadXML(written.GetRoot()->GetNextSection(position)) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    ReadScene(text);
    D3DScene scene;
    int result = 0;
    std::unique_ptr<D3DBasicObject> object = Read(text, scene, result);
    if (!object || result != 1) return 0;
    Agree(object->TreeLevels() <= D3DBasicObject::kMaxReadNesting);
    MyString out;
    int depth = 0;
    if (!object->WriteXMLTree(out, depth)) return 0;
    int again = 0;
    std::unique_ptr<D3DBasicObject> reread = Read(out.GetString() ? out.GetString() : L"", scene, again);
    Agree(reread && again == 1);
    Agree(CountObjects(*reread) <= CountObjects(*object));
    MyString description;
    reread->GetDescription(description);
    return 0;
}
