// Scenery files and object clipboard texts of the GL scene: the bytes read
// as a clipboard text (the first object of "Scenery3D", made a child of a
// fixture frame) and, written to a file, loaded as scenery under the frame.
// A read that fails leaves the frame's children as they were; an object that
// reads is written as its element and reads again into a subtree of the
// same size.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/XMLDocument.h"
#include "platform/files.h"
#include "platform/text.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace {

void Agree(bool same) {
    if (!same) std::abort();
}

int CountObjects(const GLBasicObject* object) {
    int count = 1;
    for (int i = 0; i < object->GetChildCount(); ++i) count += CountObjects(object->GetChildObject(i));
    return count;
}

// The object written as its element and read again beside itself.
void ReadBack(GLBasicObject* frame, GLBasicObject* read) {
    MyString text;
    int depth = 0;
    if (!read->WriteOldXMLElement(text, depth)) return;
    Agree(depth == 0);
    XMLDocument document;
    Agree(document.LoadString(text.GetString() ? text.GetString() : L"") != 0);
    int position = 0;
    const XMLSection* element = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    GLBasicObject* again = frame->CreateChildFromOldXML(element);
    Agree(again != nullptr);
    Agree(CountObjects(again) == CountObjects(read));
    delete again;
}

std::string ScratchFile() {
    return platform::TemporaryFolder() + "/scenery_fuzz_" + std::to_string(::getpid()) + ".scn";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GLScene scene;
    scene.Clear();
    // A camera of its own: a load then adds no camera under the frame.
    new GLCamera(&scene, scene.GetRootFrame());
    auto* frame = new GLFrame(&scene, scene.GetRootFrame());
    const int before = frame->GetChildCount();

    // As a clipboard text.
    XMLDocument document;
    const std::wstring text = platform::Utf8ToWide(bytes);
    if (document.LoadString(text.c_str())) {
        const XMLSection* scenery = document.FindSection(L"Scenery3D");
        int position = 0;
        const XMLSection* first = scenery ? scenery->GetNextSection(position) : nullptr;
        GLBasicObject* child = frame->CreateChildFromOldXML(first);
        Agree(frame->GetChildCount() == before + (child ? 1 : 0));
        if (child) {
            ReadBack(frame, child);
            delete child;
        }
    }
    Agree(frame->GetChildCount() == before);

    // As a scenery file.
    const std::string path = ScratchFile();
    if (!platform::WriteFileAtomic(path, bytes)) return 0;
    GLBasicObject* loaded = frame->LoadScenery(platform::Utf8ToWide(path).c_str(), 1);
    ::unlink(path.c_str());
    Agree(frame->GetChildCount() == before + (loaded ? 1 : 0));
    if (loaded) {
        for (int i = 0; i < loaded->GetChildCount(); ++i) ReadBack(loaded, loaded->GetChildObject(i));
    }
    return 0;
}
