// A primitive shape of the older scene kind: a circle.
#include "legacy_scene/D3DCircle.h"

namespace {

const D3DShape::Layout kLayout = {L"Circle:\r\n", "D3DCircle", "CircleEnd", nullptr, nullptr};

}  // namespace

D3DCircle::D3DCircle(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindCircle, scene, parent, kLayout) {
    Name.AssignWide(L"Circle");
}

int D3DCircle::GetParameters(D3DShapeParameter* out) {
    const D3DShapeParameter parameters[] = {
        {"CircleElements", L"CircleElements", D3DShapeParameter::kInt, 0, &CircleElements}};
    int count = 0;
    for (const D3DShapeParameter& parameter : parameters) out[count++] = parameter;
    return count;
}
