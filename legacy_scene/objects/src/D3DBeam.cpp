// A mesh of the older scene kind: a flexible beam.
#include "legacy_scene/D3DBeam.h"

namespace {

const D3DShape::Layout kLayout = {L"Beam:\r\n", "D3DBeam", "BeamEnd", nullptr, nullptr};

}  // namespace

D3DBeam::D3DBeam(D3DScene* scene, D3DBasicObject* parent) : D3DShape(kD3DKindBeam, scene, parent, kLayout) {
    Name.AssignWide(L"Beam");
}
