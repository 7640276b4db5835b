// The model section of an editor document: the bytes read as the section
// of a whole document (the hierarchy built and the start configuration
// searched) and inserted into an open model. Whatever reads is written
// again, and the written text must load, read as a whole document and write
// the same text once more; the scenery of the read model is written too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/BodyEditor.h"
#include "platform/text.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace {

void Agree(bool same) {
    if (!same) std::abort();
}

std::wstring Written(BodyEditor& model) {
    model.RenumberElementIDs();
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"BodyEditor", depth);
    model.WriteXML(out, depth);
    AppendXmlEndTag(out, L"BodyEditor", depth);
    Agree(depth == 0);
    return out.GetString() ? out.GetString() : L"";
}

const XMLSection* FirstSection(const XMLDocument& document) {
    if (!document.GetRoot()) return nullptr;
    int position = 0;
    return document.GetRoot()->GetNextSection(position);
}

struct SceneModel {
    SceneModel() {
        scene.SetRootFrame(new GLFrame(&scene, nullptr));
        model.SetScene(&scene);
    }
    GLScene scene;
    BodyEditor model;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return 0;
    const XMLSection* section = FirstSection(document);
    if (!section) return 0;

    SceneModel whole;
    whole.model.SetRenameOnRead(0);
    Agree(whole.model.ReadXML(&document, section, true) == 1);
    whole.model.SetRenameOnRead(1);
    const std::wstring written = Written(whole.model);
    MyString scenery;
    Agree(whole.model.WriteScenery(scenery, L"Model\\") == 1);

    SceneModel open;
    open.model.ClearElementIDs();
    Agree(open.model.ReadXML(&document, section, false) == 1);
    Written(open.model);

    XMLDocument again;
    Agree(again.LoadString(written.c_str()) == 1);
    // Inserted into a fresh model with the whole read's flag, so that the
    // constraint values are read as they were written.
    SceneModel reread;
    reread.model.SetRenameOnRead(0);
    reread.model.SetGenerateSpringDampersForConstraintJoints(whole.model.GetGenerateSpringDampersForConstraintJoints());
    Agree(reread.model.ReadXML(&again, FirstSection(again), false) == 1);
    Agree(Written(reread.model) == written);
    return 0;
}
