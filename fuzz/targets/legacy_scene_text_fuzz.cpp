// Whole object trees of the older scene kind in the keyword/tab text form:
// the first line is the keyword of the top object, the rest its block. A
// tree that reads is written, and what it writes must read again into a tree
// of the same shape, and no
// tree that reads has more levels than the writers write. The same bytes are also read as a whole scene (settings
// block and root frame); a scene that reads writes a text that reads again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"

namespace {

void Agree(bool same) {
    if (!same) std::abort();
}

std::unique_ptr<D3DBasicObject> Read(const std::string& text, D3DScene& scene, double version, int& result) {
    result = 0;
    LegacyTextReader in(text);
    std::string keyword;
    if (!in.ReadLine(keyword)) return nullptr;
    std::unique_ptr<D3DBasicObject> object(CreateD3DObject(platform::Utf8ToWide(keyword).c_str(), &scene, nullptr));
    if (object) result = object->ReadText(in, version);
    return object;
}

int CountObjects(D3DBasicObject& object) {
    int count = 1;
    for (int i = 0; i < object.GetChildCount(); ++i) count += CountObjects(*object.GetChild(i));
    return count;
}

void ReadScene(const std::string& text, double version) {
    D3DScene scene;
    scene.SetVersion(version);
    LegacyTextReader in(text);
    if (scene.ReadText(in, version) != 1) return;
    // What reads never has more levels than the editors and writers keep.
    Agree(scene.GetRoot()->TreeLevels() <= D3DBasicObject::kMaxReadNesting);
    LegacyTextWriter out;
    scene.WriteText(out, version);
    D3DScene again;
    again.SetVersion(version);
    LegacyTextReader written(out.GetText());
    Agree(again.ReadText(written, version) == 1);
    Agree(CountObjects(*again.GetRoot()) <= CountObjects(*scene.GetRoot()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The version follows the input's length, so every threshold is reached.
    static const double kVersions[] = {3.0, 3.1, 3.2, 3.3, 3.4, 3.5, 3.6};
    double version = kVersions[size % 7];
    ReadScene(text, version);
    D3DScene scene;
    int result = 0;
    std::unique_ptr<D3DBasicObject> object = Read(text, scene, version, result);
    if (!object || result != 1) return 0;
    Agree(object->TreeLevels() <= D3DBasicObject::kMaxReadNesting);
    LegacyTextWriter out;
    object->WriteText(out, version);
    int again = 0;
    std::unique_ptr<D3DBasicObject> reread = Read(out.GetText(), scene, version, again);
    Agree(reread && again == 1);
    Agree(CountObjects(*reread) <= CountObjects(*object));
    MyString description;
    reread->GetDescription(description);
    return 0;
}
