// A generation run: the names checked, the body tree rebuilt for
// generation, the elements' own equations, the tables the phases share,
// the phases in their order and the submodel text. A failed run leaves the
// output as it was, its message in the model's error text and nothing of
// its tree behind.
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "GeneratorRun.h"
#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/ExternalPort.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"
#include "platform/format.h"

namespace {

std::wstring GenerationErrorText() {
    return g_languageToggle.GetMessageOr(L"IDS_ERROR_GEN_CODE", L"Error Generating Code.");
}

// "Error Generating Code." with the reason on a line of its own.
void SetGenerationError(BodyEditor& model, const MyString& reason) {
    std::wstring text = GenerationErrorText();
    if (!reason.IsEmpty()) text += L"\n" + std::wstring(reason.Text());
    model.SetErrorText(text.c_str());
}

int IsTreePair(const Primitive3DObject* element) {
    return element && (element->GetKind() == kJointElement || element->GetKind() == kSpringElement);
}

// The values the text writes as numbers (parameters, constants, literals)
// must be finite: "nan" or "inf" would be names in the model language. The
// first one that is not is named.
int CheckFiniteValues(generator::GeneratorRun& run) {
    std::vector<Node*> nodes;
    run.tree->GetNodes(nodes);
    for (Node* node : nodes) {
        const BaseVariableNode* variable = dynamic_cast<const BaseVariableNode*>(node);
        if (!variable) continue;
        const int kind = variable->GetKind();
        if (kind != kLiteralNode && kind != kConstantNode && kind != kParameterNode) continue;
        const MyMatrix& value = variable->Value();
        const int count = value.GetElementCount();
        for (int i = 0; i < count; ++i) {
            if (std::isfinite(value.values[i])) continue;
            MyString reason;
            if (kind == kLiteralNode)
                reason.Format(L"The equations hold a number that is not finite (%s).", FormatLiteral(value.values[i]).c_str());
            else
                reason.Format(L"The value of %s is not a finite number.", variable->GetName());
            return generator::ReportRunFault(run, reason.Text());
        }
    }
    return 1;
}

} // namespace

int generator::ReportRunFault(GeneratorRun& run, const wchar_t* reason) {
    SetGenerationError(*run.model, MyString(reason));
    return 0;
}

std::wstring generator::SubmodelTooLargeText() {
    return platform::FormatW(L"The submodel would be larger than 1 GiB (%lld bytes), the largest file the system reads whole",
                             kMaxSubmodelCharacters);
}

ExpressionNode* generator::SharedIndex(GeneratorRun& run, int k) {
    ExpressionNode*& node = run.sharedLiterals[k];
    if (!node) node = new LiteralNode(k, run.tree.get());
    return node;
}

ExpressionNode* generator::SharedSpan(GeneratorRun& run, int first, int last) {
    ExpressionNode*& node = run.sharedSpans[{first, last}];
    if (!node) node = new RangeNode(SharedIndex(run, first), SharedIndex(run, last), run.tree.get());
    return node;
}

int generator::CheckTreeTables(GeneratorRun& run) {
    const int moving = run.bodyCount - 1;
    if (run.treeBodies.GetCount() != moving || run.parentJoints.GetCount() != moving ||
        run.parentHinges.GetCount() != moving || !run.ancestryMatrix ||
        run.ancestryMatrix->rows != run.bodyCount || moving > kMaxMovingBodies ||
        run.coordinateCount > kMaxJointCoordinates)
        return ReportRunFault(run, L"The body tree's tables do not match the bodies.");
    for (int i = 0; i < moving; ++i)
        if (!run.treeBodies[i] || !run.parentJoints[i] || !run.parentHinges[i] ||
            run.parentJoints[i]->IsSolvedAsConstraint())
            return ReportRunFault(run, L"A body of the tree does not hang from a tree joint.");
    return 1;
}

namespace {

// A name whose last part, or a part between two backslashes, is empty.
bool HasEmptyNamePart(const MyString& name) {
    const std::wstring text = name.Text() ? name.Text() : L"";
    return !text.empty() && (text.back() == L'\\' || text.find(L"\\\\") != std::wstring::npos);
}

// The first character of a quantity or unit that its port's declaration
// "{Quantity,Unit}" cannot hold: a brace, the comma between the two, the
// semicolon that ends the declaration or a control character (a line break
// would end the line). 0 when there is none.
wchar_t ForbiddenUnitCharacter(const MyString& text) {
    for (const wchar_t* p = text.Text(); p && *p; ++p)
        if (*p == L'{' || *p == L'}' || *p == L',' || *p == L';' || *p < 0x20 || *p == 0x7F) return *p;
    return 0;
}

// Each additional port is declared once, as the additional-ports dialogs
// keep it: a name no other of them has, a size of 1 to kMaxExternalPortSize
// rows and columns, and a quantity and unit the declaration can hold. A
// model file can say otherwise; its port would be declared twice, with a
// size such as "[-3,-1]" or with text past its end, so the first such port
// is refused with the reason.
int CheckAdditionalPorts(BodyEditor& model) {
    const MyArray<ExternalPort*>& ports = model.GetAdditionalPorts();
    std::unordered_set<std::wstring> seen;
    for (int i = 0; i < ports.GetCount(); ++i) {
        const ExternalPort* port = ports[i];
        if (!port) continue;
        const wchar_t* name = port->GetName().Text() ? port->GetName().Text() : L"";
        MyString message;
        if (!seen.insert(name).second) {
            message.Format(
                g_languageToggle.GetMessageOr(L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", 0)
                    .c_str(),
                name);
        } else if (port->GetNrRows() < 1 || port->GetNrRows() > kMaxExternalPortSize || port->GetNrColumns() < 1 ||
                   port->GetNrColumns() > kMaxExternalPortSize) {
            message.Format(g_languageToggle
                               .GetMessageOr(L"IDS_ADDITIONAL_PORT_SIZE",
                                             L"The additional port \"%s\" has %d x %d elements: its rows and its "
                                             L"columns must each number 1 to %d.")
                               .c_str(),
                           name, port->GetNrRows(), port->GetNrColumns(), kMaxExternalPortSize);
        } else {
            wchar_t bad = ForbiddenUnitCharacter(port->GetQuantity());
            if (!bad) bad = ForbiddenUnitCharacter(port->GetUnit());
            if (!bad) continue;
            const std::wstring shown = bad < 0x20 || bad == 0x7F ? platform::FormatW(L"U+%04X", (unsigned)bad)
                                                                 : std::wstring(L"'") + bad + L"'";
            message.Format(g_languageToggle
                               .GetMessageOr(L"IDS_ADDITIONAL_PORT_UNIT",
                                             L"The quantity or unit of the additional port \"%s\" holds the "
                                             L"character %s, which its declaration cannot hold.")
                               .c_str(),
                           name, shown.c_str());
        }
        model.SetErrorText(message.Text());
        return 0;
    }
    return 1;
}

}  // namespace

// Names are written into the model text as they stand, so each must pass
// the naming check unchanged (no blanks around it either). The element
// names (a connection point's with its holder's in front) head the names
// of the variables, so two alike would declare one variable twice: the
// first name met twice is refused, as the dialogs refuse a taken name.
int BodyEditor::CheckGeneratedNames() {
    MyArray<MyString*> names;
    CollectNameSpace(names);
    const int elementNames = names.GetCount();
    for (int i = 0; i < AdditionalPorts.GetCount(); ++i)
        if (AdditionalPorts[i]) names.Add(new MyString(AdditionalPorts[i]->GetName()));
    int result = 1;
    for (int i = 0; i < names.GetCount() && result; ++i) {
        MyString name(*names[i]);
        if (!CheckName(name, L"")) {
            result = 0;
        } else if (HasEmptyNamePart(name)) {
            // "Upper\" (a connection point without a name of its own) would
            // head variables "Upper\\AbsH", whose empty level the
            // simulator's hierarchical names cannot tell from "Upper\AbsH".
            MyString message;
            message.Format(g_languageToggle
                               .GetMessageOr(L"IDS_NAME_WITH_EMPTY_PART",
                                             L"Illegal name: %s\nA part of the name between backslashes is empty.")
                               .c_str(),
                           names[i]->Text());
            SetErrorText(message.Text());
            result = 0;
        } else if (name.Compare(*names[i]) != 0) {
            MyString message;
            message.Format(g_languageToggle
                               .GetMessageOr(L"IDS_NAME_CONTAINS_WHITE_SPACE",
                                             L"Illegal name: %s\nWhite space characters are not allowed.")
                               .c_str(),
                           names[i]->Text());
            SetErrorText(message.Text());
            result = 0;
        }
    }
    std::unordered_set<std::wstring> seen;
    for (int i = 0; i < elementNames && result; ++i) {
        if (seen.insert(names[i]->Text()).second) continue;
        MyString message;
        message.Format(g_languageToggle.GetMessageOr(L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", 0)
                           .c_str(),
                       names[i]->Text());
        SetErrorText(message.Text());
        result = 0;
    }
    for (int i = 0; i < names.GetCount(); ++i)
        delete names[i];
    return result && CheckAdditionalPorts(*this);
}

int BodyEditor::GenerateSubmodelText(const MyString& name, const MyString& description,
                                     const MyString& implementationHeader, MyString& output, double version) {
    generator::GeneratorRun run;
    if (!BuildGenerationRun(run, version)) return 0;
    const int written = generator::WriteSubmodelText(run, name, description, implementationHeader, output);
    ClearGenerationData();
    if (!written) ClearPortNodes();
    run.tree.reset();
    return written;
}

int BodyEditor::BuildGenerationRun(generator::GeneratorRun& run, double version) {
    if (!CheckGeneratedNames()) return 0;
    auto tooLarge = [this]() {
        const int moving = Bodies.GetCount() - 1;
        if (moving <= generator::kMaxMovingBodies && CoordinateCount <= generator::kMaxJointCoordinates) return false;
        MyString message;
        message.Format(g_languageToggle
                           .GetMessageOr(L"IDS_MODEL_TOO_LARGE",
                                         L"The model is too large to generate: %d moving bodies and %d joint "
                                         L"coordinates (at most %d of each).")
                           .c_str(),
                       moving, CoordinateCount, generator::kMaxMovingBodies);
        SetErrorText(message.Text());
        return true;
    };
    if (!CreateHierarchy(0)) return 0;
    // Too many bodies are refused before the hierarchy for generation, whose
    // walk stops at a chain of more of them than the generation takes.
    if (ReferenceBody && Bodies.GetCount() - 1 > generator::kMaxMovingBodies) {
        tooLarge();
        return 0;
    }
    if (!CreateHierarchy(1)) return 0;
    if (!ReferenceBody) {
        SetErrorText(g_languageToggle
                         .GetMessageOr(L"IDS_NO_REF_BODY_SET", L"No reference Body set. Unable to create Code.")
                         .c_str());
        return 0;
    }
    if (tooLarge()) return 0;
    const int n = Bodies.GetCount();

    run.model = this;
    run.bodyCount = n;
    run.coordinateCount = CoordinateCount;
    run.version = version;
    // The lists hold nodes of the tree: they are emptied before it goes.
    auto fail = [this, &run]() {
        ClearGenerationData();
        ClearPortNodes();
        run.tree.reset();
        return 0;
    };

    ClearPortNodes();
    run.tree = std::make_unique<EquationTree>();
    EquationTree* tree = run.tree.get();
    SetErrorText(L"");
    if (!ReferenceBody->GenerateEquations(tree)) {
        // An element that refused to generate left its reason.
        const MyString reason(ErrorText);
        SetGenerationError(*this, reason);
        return fail();
    }
    run.ancestryMatrix = std::make_unique<MyMatrix>(n, n);
    FillAncestorMatrix(*run.ancestryMatrix);
    ClearGenerationData();

    if (n - 1 > 0) {
        const int m = CoordinateCount;
        BaseVariableNode* vectors[4] = {
            CreateOutputVariable(L"v", OutputThetaDotVector, tree),
            CreateOutputVariable(L"P", OutputPVector, tree),
            CreateOutputVariable(L"PDot", OutputPDotVector, tree),
            CreateOutputVariable(L"PDotBodies", 0, tree),
        };
        for (BaseVariableNode* vector : vectors)
            vector->SetDimensions(m, 1);
        VelocityNode = vectors[0];
        PNode = vectors[1];
        PDotNode = vectors[2];
        PDotBodiesNode = vectors[3];
    }

    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = KinematicPairs[i];
        if (IsTreePair(pair) && static_cast<Joint3D*>(pair)->IsSolvedAsConstraint())
            run.constraintJoints.Add(static_cast<Joint3D*>(pair));
    }

    // Every moving body hangs from its parent by a tree joint: a body at
    // its hinge point, the hinge point at the pair, the pair at its hinge
    // point on the parent.
    for (int i = 0; i < n - 1; ++i) {
        Body3D* body = GetBodyByIndex(i + 1);
        MyString reason;
        if (!body) {
            reason.Format(L"No body has the hierarchy index %d.", i + 1);
            SetGenerationError(*this, reason);
            return fail();
        }
        Primitive3DObject* attachment = body->GetAttachedElement();
        Primitive3DObject* pair = attachment ? attachment->GetAttachedElement() : nullptr;
        Primitive3DObject* hinge = IsTreePair(pair) ? pair->GetAttachedElement() : nullptr;
        if (!hinge || hinge->GetKind() != kHingePointElement) {
            reason.Format(L"The body %s does not hang from its parent by a joint or spring.", body->GetName().Text());
            SetGenerationError(*this, reason);
            return fail();
        }
        // Its coordinates would be missing from the tree, and the lists of
        // the phases keep one entry per moving body.
        if (static_cast<Joint3D*>(pair)->IsSolvedAsConstraint()) {
            reason.Format(L"The body %s hangs from %s, which is solved as a constraint.",
                          body->GetName().Text(), pair->GetName().Text());
            SetGenerationError(*this, reason);
            return fail();
        }
        run.treeBodies.Add(body);
        run.parentJoints.Add(static_cast<Joint3D*>(pair));
        run.parentHinges.Add(static_cast<HingePoint3D*>(hinge));
    }

    int (*const phases[])(generator::GeneratorRun&) = {
        generator::GenerateJointMotionMatrices, generator::GenerateBodyJacobians,
        generator::GenerateBodyInertias,        generator::GenerateMassMatrix,
        generator::GenerateWrenchTerms,         generator::GenerateHingePorts,
        generator::GenerateMomentumSums,        generator::GenerateMomentumIntegration,
        generator::GenerateJointRates,
    };
    for (auto phase : phases)
        if (!phase(run)) return fail();
    if (!CheckFiniteValues(run)) return fail();
    return 1;
}
