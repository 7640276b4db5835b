// Scenery files: objects of the older XML form loaded as a frame of their
// own, and loaded again when the file changed.
//
// A stored file name may come from another machine: it is found by the
// scene's rule for stored file names, beside the scene's file. The tree is
// changed under the scene's render-thread locks, and the scene's value reader
// (when it has one) reads the values.
#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "scene/GLObjectNesting.h"
#include "foundation/FileHelpers.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "foundation/XMLValueProblems.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLObjectScene.h"
#include "scene/SceneFilePaths.h"

namespace {

// The file a stored scenery name stands for, found by the scene's one rule
// for stored file names (no installation folder: scenery lies beside the
// scene); the name itself when none of the candidates exists.
std::wstring ResolveSceneryFile(const wchar_t* fileName, const GLObjectScene* scene) {
    MyString name(fileName);
    const MyString scenePath = scene ? scene->GetFilePath() : MyString();
    ResolveFilePath(name, scenePath, SceneFileKind::ThreeDFiles, MyString());
    return std::wstring(name.GetString());
}

void ReportSceneryError(GLObjectScene* scene, const wchar_t* fileName, const wchar_t* reason) {
    if (!scene) return;
    // A translated reason lives only until the next translation: it is
    // copied first.
    const std::wstring why = reason ? reason : L"";
    MyString text;
    text.Format(L"%s \"%s\"", g_languageToggle.TranslatePhrase(L"Could not load the scenery file"), fileName);
    if (!why.empty()) {
        text.AppendWide(L": ");
        text.AppendWide(why.c_str());
    }
    // The code stays: a scenery file that does not load never hides the
    // scene. The render threads read the text as they draw.
    const int locked = scene->LockRenderThreads();
    scene->SetError(scene->GetError(), text.GetString());
    if (locked) scene->UnlockRenderThreads();
}

// What a scenery file that loaded left out: each in the platform log and for
// the reader of an enclosing document; the window says it in one line
// (the render-thread locks are held).
void ReportSceneryProblems(GLObjectScene* scene, const wchar_t* fileName, const std::vector<std::wstring>& problems) {
    if (problems.empty()) return;
    std::wstring all;
    for (const std::wstring& problem : problems) {
        platform::Log(platform::LogLevel::Warning,
                      L"scene: the scenery file \"" + std::wstring(fileName) + L"\": " + problem);
        XmlValueProblems::NoteText(problem);
        all += (all.empty() ? L"" : L"; ") + problem;
    }
    if (scene) scene->ShowMessage(MyString((L"The scenery file \"" + std::wstring(fileName) + L"\": " + all).c_str()));
}

}  // namespace

int GLBasicObject::WriteOldXMLElement(MyString& out, int& depth) {
    const wchar_t* element = OldKindName(kind);
    if (!*element) return 0;
    AppendXmlStartTag(out, element, depth);
    WriteXMLOld(out, depth);
    AppendXmlEndTag(out, element, depth);
    return 1;
}

GLBasicObject* GLBasicObject::CreateChildFromOldXML(const XMLSection* element) {
    if (!element) return nullptr;
    GLBasicObject* child = CreateChildByOldKindName(element->GetNameText());
    if (!child) {
        TellPassedOver(element);
        return nullptr;
    }
    std::vector<GLCamera*> camerasBefore;
    if (scene) {
        const MyArray<GLCamera*>& cameras = scene->GetCameras();
        for (int i = 0; i < cameras.GetCount(); ++i) camerasBefore.push_back(cameras[i]);
    }
    XMLDocument context;
    if (!child->ReadXMLOld(&context, element)) {
        delete child;
        return nullptr;
    }
    if (scene) {
        const MyArray<GLCamera*>& cameras = scene->GetCameras();
        for (int i = 0; i < cameras.GetCount(); ++i) {
            if (std::find(camerasBefore.begin(), camerasBefore.end(), cameras[i]) != camerasBefore.end()) continue;
            scene->SetActiveCamera(cameras[i]);
            break;
        }
    }
    return child;
}

GLBasicObject* GLBasicObject::LoadScenery(const wchar_t* fileName, int keep) {
    if (!fileName) return nullptr;
    XMLDocument document;
    const std::wstring path = ResolveSceneryFile(fileName, scene);
    if (!document.LoadFile(path.c_str(), 0)) {
        ReportSceneryError(scene, fileName, document.GetErrorText());
        return nullptr;
    }
    const int present = children.GetCount();
    // "Scenery3D" is the top element or a direct child of it.
    const XMLSection* scenery = document.FindSection(L"Scenery3D");
    if (!scenery && document.GetRoot()) {
        int top = 0;
        if (const XMLSection* element = document.GetRoot()->GetNextSection(top))
            scenery = element->FindSection(L"Scenery3D");
    }
    if (!scenery) {
        ReportSceneryError(scene, fileName, g_languageToggle.TranslatePhrase(L"no \"Scenery3D\" element"));
        return nullptr;
    }

    GLRenderLocks locks(scene);
    if (!locks.Taken()) return nullptr;
    std::unique_ptr<GLValueReaderScope> readerScope;
    if (GLValueReader* reader = scene ? scene->GetValueReader() : nullptr)
        readerScope = std::make_unique<GLValueReaderScope>(reader);
    GLBasicObject* frame = nullptr;
    // An element of a kind the reader does not know is passed over, and so
    // is a value that does not read; each is said once the file has loaded.
    // A file of such elements only is no scenery file.
    int known = 0;
    std::vector<std::wstring> problems;
    {
        XmlValueProblems unread(&document);
        int position = 0;
        while (const XMLSection* element = scenery->GetNextSection(position)) {
            ++position;
            // Values are read with an empty document of their own as context.
            XMLDocument context;
            if (!frame) {
                frame = CreateChildByOldKindName(L"Frame");
                if (!frame) return nullptr;
            }
            if (GLBasicObject* object = frame->CreateChildByOldKindName(element->GetNameText())) {
                ++known;
                if (!object->ReadXMLOld(&context, element)) {
                    // A half-read frame would stay in the scene unseen by the
                    // dialogs' trees: the scene goes back to what it was.
                    delete frame;
                    return nullptr;
                }
            } else {
                TellPassedOver(element);
            }
        }
        problems = unread.Texts();
    }
    if (!frame) {
        ReportSceneryError(scene, fileName, g_languageToggle.TranslatePhrase(L"the file holds no object"));
        return nullptr;
    }
    if (known == 0) {
        delete frame;
        ReportSceneryError(scene, fileName,
                           g_languageToggle.TranslatePhrase(L"the file holds no object of a kind the reader knows"));
        return nullptr;
    }

    ReportSceneryProblems(scene, fileName, problems);

    frame->sceneryFileName.AssignWide(fileName);
    MyString title;
    GetPathFileTitle(fileName, title);
    frame->SetName(title);

    if (!keep) {
        // The children that were there before the load; each takes itself
        // out of the list as it goes.
        for (int i = 0; i < present && children.GetCount() > 0 && children[0] != frame; ++i)
            delete children[0];
    }
    if (scene) {
        if (scene->GetCameras().GetCount() == 0) {
            if (GLCamera* camera = scene->NewCamera(this)) scene->SetActiveCamera(camera);
        }
        if (!scene->GetActiveCamera() && scene->GetCameras().GetCount() > 0)
            scene->SetActiveCamera(scene->GetCameras()[0]);
    }
    return frame;
}

int GLBasicObject::ReloadScenery(const wchar_t* fileName, int add) {
    if (!fileName || !*fileName) return 0;
    // Frames appended while reloading are not visited.
    std::vector<GLBasicObject*> present;
    for (int i = 0; i < children.GetCount(); ++i)
        present.push_back(children[i]);
    int result = 0;
    for (GLBasicObject* child : present) {
        if (!platform::EqualsNoCase(child->sceneryFileName.GetString(), fileName)) {
            result |= GLDescend([&] { return child->ReloadScenery(fileName, 0); });
            continue;
        }
        if (!LoadScenery(fileName, 1)) continue;
        result = 1;
        // The old frame goes under the render-thread locks; when they cannot
        // be taken it stays beside the new one.
        DeleteChildObject(child);
    }
    if (!result && add) result = LoadScenery(fileName, 1) ? 1 : 0;
    return result;
}
