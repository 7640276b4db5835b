// The document text: one XML text holding the version, the scene with the
// scene objects of all elements, the model and the viewports of the
// editor's window; its writer and its reader in the two modes (replace the
// document, insert into it), and the operations that load, save and insert
// documents.
#include <cwchar>
#include <string>
#include <vector>

#include "BodyEditorInterfaceParts.h"
#include "foundation/DLLVersion.h"
#include "foundation/LanguageToggle.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "foundation/XMLValueProblems.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Primitive3DObject.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDC.h"

namespace {

// The first element of a parsed document (the top element of its text).
const XMLSection* TopElementOf(XMLDocument* document) {
    if (!document || !document->GetRoot()) return nullptr;
    int position = 0;
    return document->GetRoot()->GetNextSection(position);
}

// The section of that name: the top element itself or a direct child of it.
const XMLSection* RootSectionOf(const XMLSection* top, const wchar_t* name) {
    if (!top) return nullptr;
    if (top->GetName().CompareWide(name) == 0) return top;
    return top->FindSection(name);
}

// Four numbers "a.b.c.d" exactly; false for anything else.
bool ParseFourNumbers(const wchar_t* text, int numbers[4]) {
    wchar_t rest = 0;
    return std::swscanf(text, L"%d.%d.%d.%d%lc", &numbers[0], &numbers[1], &numbers[2], &numbers[3], &rest) == 4;
}

// The coordinate (0 x, 1 y, 2 z) of an object's position; 0.0 for other
// axes.
double PositionComponent(GLBasicObject* object, int axis) {
    GLPosition& position = object->GetPosition();
    switch (axis) {
    case 0:
        return position.GetX();
    case 1:
        return position.GetY();
    case 2:
        return position.GetZ();
    default:
        return 0.0;
    }
}

}  // namespace

std::string DocumentFileBytes(const MyString& text) {
    const std::string utf8 = platform::WideToUtf8(text.Text());
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

bool IsReadOnlyFile(const std::string& path) {
    if (platform::StatusOfPath(path).kind != platform::FileStatus::kFile) return false;
    // The mode of a file that stands there is its own.
    return (platform::ReplacementFileMode(path) & 0222) == 0 || !platform::FileAccessible(path, platform::kFileWritable);
}

bool WriteEditorFile(const std::string& path, const std::string& bytes, std::wstring& reason) {
    reason.clear();
    if (IsReadOnlyFile(path)) {
        reason = g_languageToggle.GetMessageOr(L"IDS_FILE_IS_READ_ONLY", L"The file is read-only") + L": " +
                 platform::Utf8ToWide(path);
        return false;
    }
    std::string error;
    if (platform::WriteFileAtomic(path, bytes, &error)) return true;
    reason = g_languageToggle.GetMessageOr(L"IDS_FILE_NOT_WRITTEN", L"The file could not be written") + L": " +
             platform::Utf8ToWide(error);
    return false;
}

int BodyEditorInterface::WriteDocumentText(MyString& text) {
    // The render thread draws the scene (and sets up its lights) meanwhile.
    SceneTreeLock lock(GetScene());
    if (model) model->RenumberElementIDs();
    int depth = 0;
    AppendXmlStartTag(text, L"Scene", depth);
    wchar_t version[64];
    GetProgramVersionText(version, sizeof version / sizeof version[0]);
    AppendXmlElement(text, L"Version", version, depth, 0, 1);
    AppendXmlStartTag(text, L"Scene", depth);
    if (GLScene* scene = GetScene()) scene->WriteXML(text, depth);
    AppendXmlEndTag(text, L"Scene", depth);
    if (model) {
        AppendXmlStartTag(text, L"BodyEditor", depth);
        model->WriteXML(text, depth);
        AppendXmlEndTag(text, L"BodyEditor", depth);
    }
    AppendXmlStartTag(text, L"WindowDefinition", depth);
    if (GLWindowAndDC* window = GetWindow()) window->WriteViewPorts(text, depth);
    AppendXmlEndTag(text, L"WindowDefinition", depth);
    AppendXmlEndTag(text, L"Scene", depth);
    return 1;
}

int BodyEditorInterface::WriteDocumentFile(const wchar_t* path) {
    if (!path || !*path) return 0;
    // Relative file names are written against the document's own path, so
    // the paths are the new ones while the text is made.
    const MyString previous(documentPath);
    const MyString newPath(path);
    GLScene* scene = GetScene();
    const MyString previousScenePath(scene ? scene->GetFilePath() : MyString());
    MyString previousModelPath;
    if (model) model->GetDocumentPathName(previousModelPath);
    documentPath.Assign(newPath);
    if (model) model->SetDocumentPathName(newPath);
    if (scene) scene->SetFilePath(newPath);
    MyString text;
    text.SetGrowBy(128000);
    WriteDocumentText(text);
    std::wstring reason;
    if (!WriteEditorFile(platform::WideToFileName(path), DocumentFileBytes(text), reason)) {
        lastError = wxString(reason);
        documentPath.Assign(previous);
        if (model) model->SetDocumentPathName(previousModelPath);
        if (scene) scene->SetFilePath(previousScenePath);
        return 0;
    }
    modified = 0;
    return 1;
}

bool BodyEditorInterface::FindRoots(XMLDocument* document, DocumentRoots& roots) const {
    const XMLSection* top = TopElementOf(document);
    roots.scene = RootSectionOf(top, L"Scene");
    if (!roots.scene) roots.scenery = RootSectionOf(top, L"Scenery3D");
    // A scenery file as the editor generates it holds "Version" before
    // "Scenery3D", both at the top.
    if (!roots.scene && !roots.scenery && document) roots.scenery = document->FindSection(L"Scenery3D");
    return roots.scene || roots.scenery;
}

int BodyEditorInterface::ReadDocument(XMLDocument* document, int replace, const MyPoint* dropPoint) {
    GLScene* scene = GetScene();
    if (!scene) return 0;
    // The roots are tested before anything changes: a text without them
    // leaves model and scene as they are.
    DocumentRoots roots;
    readProblems.clear();
    if (!FindRoots(document, roots)) {
        SetLastErrorKey(L"IDS_NO_SCENE_IN_DOCUMENT_STRING", L"The document holds no scene");
        return 0;
    }
    // A scenery whose objects are all of kinds the reader does not know
    // would open as an empty scene: it is refused, as the scene's own
    // scenery reader refuses such a file.
    if (roots.scenery) {
        bool objects = false, known = false;
        int position = 0;
        while (const XMLSection* child = roots.scenery->GetNextSection(position)) {
            ++position;
            objects = true;
            known = known || GLBasicObject::CanCreateOldKind(child->GetNameText());
        }
        if (objects && !known) {
            SetLastErrorKey(L"IDS_NO_KNOWN_OBJECT_IN_DOCUMENT_STRING",
                            L"The document holds no object of a kind the reader knows");
            return 0;
        }
    }
    // A value that does not read keeps what it had and the reading goes on;
    // each is named for the caller to show.
    XmlValueProblems problems(document);
    GLCamera* savedCamera = nullptr;
    Body3D* savedReference = nullptr;
    MyString versionText;
    const XMLSection* windowSection = roots.scene ? roots.scene->FindSection(L"WindowDefinition") : nullptr;
    // An inserted text without viewports (a library template) leaves the
    // window's viewports as they are.
    const XMLSection* viewPorts = windowSection ? windowSection->FindSection(L"ViewPorts") : nullptr;
    int firstViewPort = 0;
    const bool listsViewPorts = viewPorts && viewPorts->GetNextSection(firstViewPort);
    // A window definition without viewports (a document written by an
    // editor without a window, as the demo model is) would leave the
    // window none, and the scene could never be seen: a whole document
    // then gets the default viewports, as one without a definition does.
    GLWindowAndDC* window = GetWindow();
    const bool defaultViewPorts = replace != 0 && !listsViewPorts;
    {
        // The active camera is the render threads' too while they draw.
        SceneTreeLock lock(scene);
        // The replaced model's and scene's objects leave the selection in
        // one pass.
        GLScene::DeferredSelectionForgetting forgetting(scene);
        savedCamera = scene->GetActiveCamera();
        if (replace) {
            savedCamera = nullptr;
            if (model) {
                model->Clear(0);
                model->SetScene(scene);
            }
        } else if (model) {
            model->ClearElementIDs();
            savedReference = model->GetReferenceBody();
        }
        GLBasicObject* root = nullptr;
        if (roots.scene) {
            GetXmlChildString(roots.scene, L"Version", versionText);
            scene->SetVersionText(versionText.Text());
            const XMLSection* inner = roots.scene->FindSection(L"Scene");
            if (replace) {
                if (inner)
                    scene->ReadXML(document, inner);
                else
                    scene->Clear();
            } else if (inner && (root = scene->GetRootFrame()) != nullptr) {
                // The objects join the root frame; the root keeps its own
                // settings. A document holds the older form under "Frame",
                // a selection text the present form in "ChildObjects3D".
                if (const XMLSection* mainFrame = inner->FindSection(L"MainFrame")) {
                    const XMLSection* frame = mainFrame->FindSection(L"Frame");
                    const XMLSection* older = frame ? frame->FindSection(L"Childs") : nullptr;
                    const XMLSection* present = mainFrame->FindSection(L"ChildObjects3D");
                    int position = 0;
                    if (older) {
                        while (const XMLSection* child = older->GetNextSection(position)) {
                            ++position;
                            root->CreateChildFromOldXML(child);
                        }
                    } else if (present) {
                        while (const XMLSection* child = present->GetNextSection(position)) {
                            ++position;
                            root->CreateChildFromElement(document, child);
                        }
                    }
                }
            }
        } else {
            // A scenery document: its objects in the older form.
            if (replace) scene->Clear();
            if ((root = scene->GetRootFrame()) != nullptr) {
                int position = 0;
                while (const XMLSection* child = roots.scenery->GetNextSection(position)) {
                    ++position;
                    root->CreateChildFromOldXML(child);
                }
            }
        }
        // A replaced scene without lights of its own (a scene section that
        // did not read, or none) gets the default ones, as a new scene has.
        if (replace && scene->GetLights().GetCount() == 0) scene->CreateDefaultLights(nullptr);
        // The default cameras are made before the model builds its body
        // tree, which makes the world's frame anew behind them: so they
        // stand where the next opening of the saved document puts them.
        if (defaultViewPorts) {
            std::vector<GLCamera*> cameras;
            const MyArray<GLCamera*>& list = scene->GetCameras();
            for (int i = 0; i < list.GetCount(); ++i)
                cameras.push_back(list[i]);
            for (GLCamera* camera : cameras)
                delete camera;
            if (window) MakeDefaultViewports(window, scene);
        }
        const XMLSection* modelSection = roots.scene ? roots.scene->FindSection(L"BodyEditor") : nullptr;
        if (model && modelSection) {
            // A whole document keeps the names it stores; inserted elements
            // take names of their own.
            if (replace) model->SetRenameOnRead(0);
            model->ReadXML(document, modelSection, replace == 1);
            model->SetRenameOnRead(1);
        }
        if (windowSection && window && listsViewPorts) window->ReadViewPorts(document, windowSection, scene, replace);
    }
    readProblems = problems.Texts();
    if (defaultViewPorts && window) {
        window->ApplySplitLayout();
        window->RequestRedraw(scene);
    }
    if (!replace) PlaceInsertedObjects(dropPoint, savedCamera, savedReference);
    if (roots.scene) CheckDocumentVersion(versionText);
    return 1;
}

void BodyEditorInterface::PlaceInsertedObjects(const MyPoint* dropPoint, GLBasicObject* savedCamera,
                                               Primitive3DObject* savedReference) {
    GLScene* scene = GetScene();
    {
        SceneTreeLock lock(scene);
        scene->DeselectAll();
        scene->SelectObjectsWithID(editMode, false);
    }
    double dropPosition[3] = {0, 0, 0};
    int hasPosition = 0;
    GLBasicObject* target = nullptr;
    const double gridSize = scene->GetGridSize();
    if (dropPoint && glManager) {
        hasPosition = glManager->PointOnGridPlane(windowIndex, *dropPoint, dropPosition,
                                                  scene->GetGridTypeForCamera(nullptr), 0.0);
        target = glManager->PickObject(windowIndex, *dropPoint);
        if (model) {
            MyArray<Primitive3DObject*> selected;
            model->CollectSelectedElements(selected);
            SceneTreeLock lock(scene);
            for (int i = 0; i < selected.GetCount(); ++i)
                selected[i]->ApplyToGLObjects(gridSize);
        }
    }
    GLBasicObject* placed = nullptr;
    {
        SceneTreeLock lock(scene);
        GLBasicObject* root = scene->GetRootFrame();
        const GLObjectList& selection = scene->GetSelection(0);
        std::vector<GLBasicObject*> objects;
        for (int i = 0; i < selection.GetCount(); ++i)
            objects.push_back(selection[i]);
        for (GLBasicObject* object : objects) {
            if (!object || object->GetParent() != root) continue;
            if (object->GetKind() == GLBasicObject::kCamera || object->GetKind() == GLBasicObject::kLight) continue;
            GLPosition& position = object->GetPosition();
            if (hasPosition) {
                position.Set(dropPosition[0], dropPosition[1], dropPosition[2]);
            } else {
                pasteOffset += gridSize;
                position.Set(position.GetX() + pasteOffset, position.GetY() + pasteOffset, position.GetZ());
            }
            object->UpdateOrientation(true);
            if (!placed) placed = object;
        }
        if (savedCamera) scene->SetActiveCamera(static_cast<GLCamera*>(savedCamera));
        scene->UpdateWorldMatrices();
        if (model) {
            model->RenumberElementIDs();
            if (savedReference) model->SetReferenceBody(static_cast<Body3D*>(savedReference));
        }
    }
    // A dropped element that lands on a body is offered a connection to it.
    Primitive3DObject* targetElement = ElementOf(target);
    Primitive3DObject* placedElement = ElementOf(placed);
    if (!model || !dropPoint || !targetElement || !placedElement) return;
    MyArray<Primitive3DObject*> targetParts;
    MyArray<Primitive3DObject*> placedParts;
    model->CollectElementParts(targetElement, targetParts);
    model->CollectElementParts(placedElement, placedParts);
    if (targetParts.GetCount() == 0 || placedParts.GetCount() == 0) return;
    Primitive3DObject* a = targetParts[0];
    Primitive3DObject* b = placedParts[0];
    if (a->GetKind() != kBodyElement) return;
    const int gridType = scene->GetGridTypeForCamera(nullptr);
    GLBasicObject* bodyObject = a->GetMainGLObject();
    GLBasicObject* droppedObject = b->GetMainGLObject();
    double onPlane[3];
    if (bodyObject && droppedObject &&
        glManager->PointOnGridPlane(windowIndex, *dropPoint, onPlane, gridType, PositionComponent(bodyObject, gridType))) {
        SceneTreeLock lock(scene);
        droppedObject->GetPosition().Set(onPlane[0], onPlane[1], onPlane[2]);
        droppedObject->UpdateOrientation(true);
        scene->UpdateWorldMatrices();
    }
    if (b->GetKind() == kJointElement) {
        EditConnectionFromPrimitive(a, b, nullptr);
    } else if (b->GetKind() == kHingePointElement) {
        if (KinematicPair3D* pair = static_cast<HingePoint3D*>(b)->GetKinematicPair())
            EditConnectionFromPrimitive(a, pair, b);
    }
}

void BodyEditorInterface::CheckDocumentVersion(const MyString& versionText) {
    MyString trimmed(versionText);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return;
    int file[4] = {0, 0, 0, 0};
    if (!ParseFourNumbers(trimmed.Text(), file)) return;
    wchar_t programText[64];
    GetProgramVersionText(programText, sizeof programText / sizeof programText[0]);
    int program[4] = {0, 0, 0, 0};
    ParseFourNumbers(programText, program);
    if (file[0] < program[0] || (file[0] == program[0] && file[1] <= program[1])) return;
    const std::wstring text = platform::FormatW(
        L"Warning: The model is created with a newer version of this tool.\n\nVersion in file = %d.%d\n"
        L"Our Version = %d.%d\n\nNot all data may have been read properly.",
        file[0], file[1], program[0], program[1]);
    MessageBox(nullptr, text.c_str(), L"Veltra Gyrant", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

int BodyEditorInterface::LoadDocument(const wchar_t* path) {
    XMLDocument document;
    if (!path || !document.LoadFile(path)) {
        lastError = wxString(document.GetErrorText() ? document.GetErrorText() : L"Unable to read XML File");
        return 0;
    }
    GLScene* scene = GetScene();
    const MyString previous(documentPath);
    const MyString previousScenePath(scene ? scene->GetFilePath() : MyString());
    MyString previousModelPath;
    if (model) model->GetDocumentPathName(previousModelPath);
    const MyString newPath(path);
    documentPath.Assign(newPath);
    if (model) model->SetDocumentPathName(newPath);
    if (scene) scene->SetFilePath(newPath);
    const int result = ReadDocument(&document, 1, nullptr);
    if (result) {
        undo.Clear();
        undo.position = -1;
        RecordUndo(L"IDS_INITIAL_LOAD_STRING");
        modified = 0;
    } else {
        // Nothing was read: the document keeps its own file.
        documentPath.Assign(previous);
        if (model) model->SetDocumentPathName(previousModelPath);
        if (scene) scene->SetFilePath(previousScenePath);
    }
    Redraw();
    return result;
}

int BodyEditorInterface::InsertFile(const wchar_t* path, const MyPoint* dropPoint) {
    XMLDocument document;
    if (!path || !document.LoadFile(path)) {
        lastError = wxString(document.GetErrorText() ? document.GetErrorText() : L"Unable to read XML File");
        return 0;
    }
    const int result = ReadDocument(&document, 0, dropPoint);
    if (result) {
        RecordUndo(L"IDS_INSERT_FILE_STRING");
        modified = 1;
    }
    Redraw();
    return result;
}

int BodyEditorInterface::InsertText(const wchar_t* text, const MyPoint* dropPoint) {
    XMLDocument document;
    if (!text || !document.LoadString(text)) {
        lastError = wxString(document.GetErrorText() ? document.GetErrorText() : L"Unable to read XML String");
        return 0;
    }
    const int result = ReadDocument(&document, 0, dropPoint);
    if (result) {
        RecordUndo(L"IDS_INSERT_STRING");
        modified = 1;
    }
    Redraw();
    return result;
}

int BodyEditorInterface::WriteSelectionFile(const wchar_t* path) {
    if (!path || !*path) return 0;
    const MyString saved(selectionText);
    Copy();
    const std::string bytes = selectionText.IsEmpty() ? std::string() : DocumentFileBytes(selectionText);
    selectionText.Assign(saved);
    std::wstring reason;
    if (WriteEditorFile(platform::WideToFileName(path), bytes, reason)) return 1;
    lastError = wxString(reason);
    return 0;
}
