// The elements' part of a model section: the element keys, a hinge point as
// a body, a pair and a port read it (with the holders' IDs the document
// names), and a body's mass data; then the same element read as a body
// (its mass data, older form included, hinge points and flags) and as a
// joint, a damper and a flexible beam (hinge points in the current and the
// older form), walked as a hierarchy from the body. Whatever reads is
// written again and must load and read once more. The model and its
// elements are then destroyed in the order of the first input byte, so that
// every holder order of a hinge point ends without a dangling reference.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/MyMatrix.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/Damper3D.h"
#include "multibody/EquationTree.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "platform/text.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace {

class FuzzPair : public KinematicPair3D {
public:
    explicit FuzzPair(BodyEditor* model)
        : KinematicPair3D(kJointElement, model, MyString(L"KP1"), MyString(L"Joint1"), nullptr, nullptr, nullptr) {}
    int GenerateEquations(EquationTree*) override { return 1; }
    Primitive3DObject* GetAttachedElement() override { return nullptr; }
    int PlaceJointObject() override { return 0; }
};

void Agree(bool same) {
    if (!same) std::abort();
}

template <class T> std::wstring Written(T& element, const wchar_t* tag) {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, tag, depth);
    element.WriteXML(out, depth);
    AppendXmlEndTag(out, tag, depth);
    return out.GetString() ? out.GetString() : L"";
}

// The text written loads and reads into a fresh object.
template <class Make> void ReadsAgain(const std::wstring& written, const wchar_t* tag, Make make) {
    XMLDocument again;
    Agree(again.LoadString(written.c_str()) == 1 && again.GetRoot());
    int position = 0;
    const XMLSection* element = again.GetRoot()->GetNextSection(position);
    Agree(element != nullptr);
    auto* fresh = make();
    Agree(fresh->ReadXML(nullptr, element) == 1);
    Written(*fresh, tag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int order = data[0] % 6;
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    XMLDocument document;
    if (!document.LoadString(text.c_str()) || !document.GetRoot()) return 0;
    int position = 0;
    const XMLSection* root = document.GetRoot()->GetNextSection(position);
    if (!root) return 0;

    GLScene scene;
    scene.SetRootFrame(new GLFrame(&scene, nullptr));
    BodyEditor* model = new BodyEditor();
    model->SetScene(&scene);
    model->SetRenameOnRead(0);
    Body3D* body = new Body3D(model, MyString(L"Body1"), MyString(L"Arm"), new GLFrame(&scene, nullptr));
    FuzzPair* pair = new FuzzPair(model);
    Port3D* port = new Port3D(model);
    port->SetID(MyString(L"Port1"), 0);
    model->AppendBody(body);
    model->AppendKinematicPair(pair);
    model->AppendPort(port);

    HingePoint3D* onBody = new HingePoint3D(model, body, nullptr);
    body->AddHingePoint(onBody);
    onBody->ReadXML(nullptr, root);
    HingePoint3D* onPair = new HingePoint3D(model, pair, nullptr);
    pair->AppendHingePoint(onPair);
    onPair->ReadXML(nullptr, root);
    HingePoint3D* onPort = new HingePoint3D(model, port, nullptr);
    port->SetHingePoint(onPort);
    onPort->ReadXML(nullptr, root);

    const std::wstring pairText = Written(*onPair, L"HingePoint");
    ReadsAgain(pairText, L"HingePoint", [&]() {
        HingePoint3D* fresh = new HingePoint3D(model, pair, nullptr);
        pair->AppendHingePoint(fresh);
        return fresh;
    });

    InertiaData inertia;
    inertia.ReadXML(nullptr, root->FindSection(L"Inertia") ? root->FindSection(L"Inertia") : root);
    MyMatrix matrix;
    inertia.GetInertiaMatrix(matrix, 0, 1);
    inertia.GetCOMHMatrix(matrix);
    const std::wstring inertiaText = Written(inertia, L"Inertia");
    InertiaData again;
    ReadsAgain(inertiaText, L"Inertia", [&]() { return &again; });

    // The whole element as a body and as each kind of pair.
    Body3D* readBody = new Body3D(model);
    model->AppendBody(readBody);
    readBody->ReadXML(nullptr, root);
    const std::wstring bodyText = Written(*readBody, L"Body");
    ReadsAgain(bodyText, L"Body", [&]() {
        Body3D* fresh = new Body3D(model);
        model->AppendBody(fresh);
        return fresh;
    });
    KinematicPair3D* pairs[3] = {new Joint3D(model), new Damper3D(model), new FlexibleBeam3D(model)};
    for (KinematicPair3D* read : pairs) {
        model->AppendKinematicPair(read);
        read->ReadXML(nullptr, root);
        read->SwapHingePoints();
        HingePoint3D* first = nullptr;
        HingePoint3D* second = nullptr;
        read->GetConnectedHingePoints(first, second);
    }
    const std::wstring jointText = Written(*pairs[0], L"Joint3D");
    ReadsAgain(jointText, L"Joint3D", [&]() {
        Joint3D* fresh = new Joint3D(model);
        model->AppendKinematicPair(fresh);
        return fresh;
    });
    int bodies = 0;
    int states = 0;
    MyArray<Body3D*> bodyPath;
    MyArray<Joint3D*> jointPath;
    readBody->BuildTree(bodies, states, nullptr, bodyPath, jointPath);

    EquationTree tree;
    onBody->GenerateEquations(&tree);
    onBody->GetInvAdjointNoOriHNode(&tree);
    onBody->GetInvAdjointHNode(&tree);
    MyString equations;
    tree.WriteModelText(equations);

    // The holders go in one of six orders; the model clears what is left.
    Primitive3DObject* holders[3] = {body, pair, port};
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int step = 0; step < 2; ++step) {
        Primitive3DObject* holder = holders[kOrders[order][step]];
        if (holder == body) {
            model->Bodies.RemoveAt(model->Bodies.Find(body));
            delete body;
        } else if (holder == pair) {
            model->KinematicPairs.RemoveAt(model->KinematicPairs.Find(pair));
            delete pair;
        } else {
            model->Ports.RemoveAll();
            delete port;
        }
    }
    delete model;
    return 0;
}
