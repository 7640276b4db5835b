// The generator's building blocks: the model-wide vectors, product
// equations and the image format code of the icon picture.
#include "multibody/GeneratorBlocks.h"

#include <cwchar>
#include <string_view>

#include "multibody/BodyEditor.h"
#include "multibody/EquationTree.h"
#include "multibody/OperatorNodes.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"
#include "platform/text.h"

// The variable comes back without dimensions; BuildGenerationRun sets them to m x 1 afterwards.
// With asPort set, the port goes into the model's port list, not the tree, so a failed run must
// also call ClearPortNodes.
BaseVariableNode* BodyEditor::CreateOutputVariable(const wchar_t* name, int asPort, EquationTree* tree) {
    if (!asPort) return new VariableNode(name, tree);
    PortNode* port = new PortNode(name, 0);
    port->SetIsInput(0);
    PortVariableNode* variable = new PortVariableNode(name, tree);
    port->AddVariable(variable);
    AddPortNode(port);
    return variable;
}

EquationNode* CreateProductEquation(ExpressionNode* lhs, ExpressionNode* a, ExpressionNode* b, EquationTree* tree) {
    // Constructing the node enters it in the tree's equation list, so callers such as
    // GenerateTwists may drop the returned pointer.
    return new EquationNode(lhs, new MultiplyNode(a, b, tree), tree, 1);
}

namespace {

struct ImageCode {
    const wchar_t* extension;
    int code;
};

// Spellings may share a code, as jpg and jpeg do, but no row may use 0, the result for no match.
constexpr ImageCode kImageCodes[] = {
    {L"jpg", 3},  {L"jpeg", 3}, {L"tif", 6},  {L"tiff", 6}, {L"bmp", 1},  {L"ico", 5},  {L"gif", 2},
    {L"tga", 7},  {L"png", 4},  {L"ras", 15}, {L"pcx", 8},  {L"wmf", 10}, {L"jp2", 11}, {L"jpc", 12},
    {L"pgx", 13}, {L"pnm", 14}, {L"dib", 9},  {L"wbmp", 9},
};

// Extensions are compared over at most this many characters.
constexpr size_t kMaxExtensionLength = 63;

} // namespace

int GetImageTypeFromExtension(const wchar_t* fileName) {
    if (!fileName) return 0;
    // Only the last dot counts: "a.b.PNG" leaves "PNG" and gives 4, while "a." leaves nothing and
    // gives 0.
    const wchar_t* dot = std::wcsrchr(fileName, L'.');
    if (!dot) return 0;
    std::wstring_view extension(dot + 1);
    // The cut cannot cause a false match, since every table entry is far shorter.
    extension = extension.substr(0, kMaxExtensionLength);
    for (const ImageCode& row : kImageCodes)
        if (platform::EqualsNoCase(extension, row.extension)) return row.code;
    return 0;
}
