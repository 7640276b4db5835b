// A mesh of the older scene kind: a square.
#include "legacy_scene/D3DSquare.h"

namespace {

const D3DShape::Layout kLayout = {L"Square:\r\n", "D3DSquare", "SquareEnd", nullptr, nullptr};

}  // namespace

D3DSquare::D3DSquare(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindSquare, scene, parent, kLayout) {
    Name.AssignWide(L"Square");
}

int D3DSquare::GetParameters(D3DShapeParameter* out) {
    out[0] = {"CornerInOrigin", L"CornerInOrigin", D3DShapeParameter::kBool, 3.2, &CornerInOrigin};
    return 1;
}
