// Scenery files and clipboard texts of the older scene kind: the bytes read
// as a file (UTF-8 XML with "Scenery3D", else a keyword/tab object block)
// and as a text under the root of a scene with its default scenery. A read
// that fails adds nothing; a subtree that reads (never
// deeper than the writer writes) is written as a scenery
// text and file, and both read again into a subtree no larger.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DScenery.h"
#include "platform/text.h"

namespace {

void Agree(bool same) {
    if (!same) std::abort();
}

int CountObjects(const D3DBasicObject& object) {
    int count = 1;
    for (int i = 0; i < object.GetChildCount(); ++i)
        if (const D3DBasicObject* child = object.GetChild(i)) count += CountObjects(*child);
    return count;
}

// The subtree written and read again under the same parent; removed after.
void ReadBack(D3DBasicObject& parent, D3DBasicObject& read, double version) {
    // A subtree that reads is never deeper than its writer writes.
    Agree(read.TreeLevels() <= D3DBasicObject::kMaxReadNesting);
    MyString text;
    if (!WriteSceneryText(read, text)) return;
    const int before = parent.GetChildCount();
    D3DBasicObject* again = ReadSceneryText(parent, text.GetString() ? text.GetString() : L"", version);
    Agree(again != nullptr);
    Agree(CountObjects(*again) <= CountObjects(read));
    parent.DeleteChild(again);
    const std::string file = SceneryFileBytes(text);
    D3DBasicObject* fromFile = ReadSceneryBytes(parent, file, version);
    Agree(fromFile != nullptr);
    Agree(CountObjects(*fromFile) <= CountObjects(read));
    parent.DeleteChild(fromFile);
    Agree(parent.GetChildCount() == before);
}

void ReadUnder(D3DScene& scene, const std::function<D3DBasicObject*(D3DBasicObject&)>& read) {
    D3DBasicObject* root = scene.GetRoot();
    const int before = root->GetChildCount();
    D3DBasicObject* child = read(*root);
    if (!child) {
        Agree(root->GetChildCount() == before);
        return;
    }
    Agree(root->GetChildCount() == before + 1);
    ReadBack(*root, *child, scene.GetVersion());
    root->DeleteChild(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    D3DScene scene;
    scene.CreateDefaultScenery();
    ReadUnder(scene, [&](D3DBasicObject& root) { return ReadSceneryBytes(root, bytes, scene.GetVersion()); });
    const std::wstring text = platform::Utf8ToWide(bytes);
    ReadUnder(scene, [&](D3DBasicObject& root) { return ReadSceneryText(root, text, scene.GetVersion()); });
    return 0;
}
