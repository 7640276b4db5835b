// A mesh of the older scene kind: an arrow whose length follows a value.
#include "legacy_scene/D3DVectorArrow.h"

namespace {

const D3DShape::Layout kLayout = {L"Vector:\r\n", "D3DVectorArrow", "VectorArrowEnd", nullptr, nullptr};

}  // namespace

D3DVectorArrow::D3DVectorArrow(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindVectorArrow, scene, parent, kLayout) {
    Name.AssignWide(L"Vector");
}
