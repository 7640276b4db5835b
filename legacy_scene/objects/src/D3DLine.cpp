// A primitive shape of the older scene kind: a line between two points.
#include "legacy_scene/D3DLine.h"

#include "legacy_scene/LegacyText.h"

#include <cmath>

namespace {

// Describes the line's settings and second point to the shared shape code, and derives the line's
// scale and orientation from its two points. UpdateFromVariables lets the base take its new values
// first and then calls UpdateLine, which must see the current points. Scale and axes are therefore
// results, overwritten at each recalculation.
const SettingRow kLineRows[] = {
    LegacySetting<&D3DLine::CircleElements, D3DShape>("CircleElements", L"CircleElements"),
    LegacySetting<&D3DLine::ClosedCircle, D3DShape>("ClosedCircle", L"Closed", 0.0, SettingKind::Flag),
    LegacySetting<&D3DLine::LineThickness, D3DShape>("LineThickness", L"Thickness"),
};
const SettingsTable<D3DShape> kLineParameters(kLineRows);

const D3DShape::Layout kLineLayout = {
    L"Line:\r\n",
    "D3DLine",
    "LineEnd",
    nullptr,
    nullptr,
    &kLineParameters,
    "EndPosition",
    L"EndPosition",
    [](D3DShape& s) -> D3DVector& { return static_cast<D3DLine&>(s).EndPosition; }};

}  // namespace

D3DLine::D3DLine(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DShape(kD3DKindLine, scene, parent, kLineLayout) {
    Name.AssignWide(L"Line");
    EndPosition.SetValues(0.0f, 0.0f, 1.0f);
    ScaleValue.SetValues(0.1f, 0.1f, 1.0f);
    Orientation.SetOrientationType(kOrientationAxes);
}

int D3DLine::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    int result = D3DShape::CollectVariables(values, objects);
    result |= EndPosition.CollectVariables(values);
    return result ? 1 : 0;
}

void D3DLine::UpdateFromVariables(int mode) {
    D3DShape::UpdateFromVariables(mode);
    UpdateLine(mode);
}

void D3DLine::RenameVariables(const MyString& from, const MyString& to) {
    D3DShape::RenameVariables(from, to);
    EndPosition.RenameVariables(from, to);
}

void D3DLine::UpdateLine(int mode) {
    if (IsGeneratedCopy) return;
    // Mode 1 always recalculates, mode 0 only while one of the points depends on a variable, and
    // other modes leave the line alone.
    if (mode != 1 && !(mode == 0 && (Position.IsVariable() || EndPosition.IsVariable()))) return;
    float start[3], end[3];
    Position.GetValues(start);
    EndPosition.GetValues(end);
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        double difference = (double)start[i] - (double)end[i];
        sum += difference * difference;
    }
    // From (0, 0, 0) to (0, 3, 4) the sum is 25 and the length 5, which becomes the Z scale.
    float length = std::sqrt((float)sum);
    ScaleValue.SetValues(LineThickness, LineThickness, length);
    UpdateScale();

    float d[3] = {end[0] - start[0], end[1] - start[1], end[2] - start[2]};
    Orientation.ZAxis.SetValues(d[0], d[1], d[2]);
    // Finds a Y axis at right angles to the direction, dividing only by a component that is not
    // zero. For d = (0, 3, 4) it is (0, 1, -0.75), and 3 * 1 + 4 * -0.75 is 0. Points that
    // coincide reach the last branch, with a Z axis of zero length.
    if (d[2] != 0.0f)
        Orientation.YAxis.SetValues(0.0f, 1.0f, -d[1] / d[2]);
    else if (d[1] != 0.0f)
        Orientation.YAxis.SetValues(0.0f, -d[2] / d[1], 1.0f);
    else if (d[0] != 0.0f)
        Orientation.YAxis.SetValues(-d[1] / d[0], 1.0f, 0.0f);
    else
        Orientation.YAxis.SetValues(0.0f, 0.0f, 1.0f);
    Orientation.UpdateMatrixFromAxes();
}
