// A light of the older scene kind: its type, variable collection, renaming
// and description.
#include "legacy_scene/D3DLight.h"

namespace {

// Holds the parts of a light that depend on its type and the ownership of its six single values,
// which the constructor creates and the destructor deletes. GetValueSlots lists those values in
// one fixed order, and variable collection and renaming loop over that list. The type indexes the
// two name tables and decides whether the light can be moved or turned and which values are
// collected and described.
const wchar_t* const kTypeWords[5] = {L"Ambient", L"Point", L"Spot", L"Directional", L"Parallel Point"};
const wchar_t* const kLightTypeNames[5] = {L"Ambient Light", L"Point Light", L"Spot Light", L"Directional Light",
                                           L"Parallel Point Light"};

void AppendValue(MyString& text, const wchar_t* format, const D3DValue* value) {
    MyString name;
    value->GetVariableName(name);
    MyString line;
    line.Format(format, name.GetString() ? name.GetString() : L"", (double)value->GetValue());
    text.Append(line);
}

}  // namespace

D3DLight::D3DLight(D3DObjectScene* scene, D3DBasicObject* parent)
    : D3DBasicObject(kD3DKindLight, scene, parent),
      LightConstantAttenuation(new D3DValue(1.0f)),
      LightLinearAttenuation(new D3DValue(0.0f)),
      LightQuadraticAttenuation(new D3DValue(0.0f)),
      LightRange(new D3DValue(256.0f)),
      LightUmbra(new D3DValue(0.4f)),
      LightPenumbra(new D3DValue(0.5f)) {
    LightColor.SetValues(0.6f, 0.6f, 0.6f);
    LightColorMultipliers.SetValues(1.0f, 1.0f, 1.0f);
    Name.AssignWide(kLightTypeNames[kAmbient]);
}

D3DLight::~D3DLight() {
    delete LightConstantAttenuation;
    delete LightLinearAttenuation;
    delete LightQuadraticAttenuation;
    delete LightRange;
    delete LightUmbra;
    delete LightPenumbra;
}

// Takes ownership of the new value and deletes the old one. Null keeps the current value, so a
// filled slot never becomes empty, and passing the slot's own value changes nothing; without that
// test the slot would end up pointing at a deleted object.
void D3DLight::Replace(D3DValue*& slot, D3DValue* value) {
    if (!value || value == slot) return;
    delete slot;
    slot = value;
}

// The order matters: CollectVariables treats entries 0 to 2 as attenuation and takes entries 3 to
// 5 only for a spot light. Each entry points at the member itself, not at the value, so it stays
// valid after Replace.
void D3DLight::GetValueSlots(ValueSlot out[6]) {
    out[0] = {"LightConstantAttenuation", L"Constant", &LightConstantAttenuation};
    out[1] = {"LightLinearAttenuation", L"Linear", &LightLinearAttenuation};
    out[2] = {"LightQuadraticAttenuation", L"Quadratic", &LightQuadraticAttenuation};
    out[3] = {"LightRange", L"Range", &LightRange};
    out[4] = {"LightUmbra", L"Umbra", &LightUmbra};
    out[5] = {"LightPenumbra", L"Penumbra", &LightPenumbra};
}

void D3DLight::SetLightType(int type) {
    LightType = type;
    // An unknown number is stored but must not index the five names, so the name stays. A known
    // type overwrites whatever name the light had.
    if (IsKnownType(type)) Name.AssignWide(kLightTypeNames[type]);
}

// An unknown type counts as both movable and rotatable. Of the known ones only a spot light is
// both, and an ambient light is neither.
int D3DLight::IsMovable() const {
    return LightType == kPoint || LightType == kSpot || LightType == kParallelPoint || !IsKnownType(LightType);
}

int D3DLight::IsRotatable() const {
    return LightType == kSpot || LightType == kDirectional || !IsKnownType(LightType);
}

int D3DLight::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    int result = D3DBasicObject::CollectVariables(values, objects);
    result |= LightColor.CollectVariables(values);
    ValueSlot slots[6];
    GetValueSlots(slots);
    for (int i = 0; i < 6; ++i)
        if (i < 3 || LightType == kSpot) result |= (*slots[i].slot)->CollectIfVariable(values);
    return result ? 1 : 0;
}

void D3DLight::RenameVariables(const MyString& from, const MyString& to) {
    D3DBasicObject::RenameVariables(from, to);
    LightColor.RenameVariables(from, to);
    LightColorMultipliers.RenameVariables(from, to);
    LightColorOffsets.RenameVariables(from, to);
    ValueSlot slots[6];
    GetValueSlots(slots);
    // All six are renamed whatever the type is, so a binding that is unused now is still right
    // after a change to a spot light.
    for (const ValueSlot& slot : slots) (*slot.slot)->RenameVariable(from, to);
}

void D3DLight::GetDescription(MyString& text) {
    text.AssignWide(L"Light\r\nLight Type :");
    if (IsKnownType(LightType)) text.AppendWide(kTypeWords[LightType]);
    text.AppendWide(L"\r\nColor :");
    AppendValue(text, L"\r\n\tRed : %s\t%g", LightColor.GetX());
    AppendValue(text, L"\r\n\tGreen : %s\t%g", LightColor.GetY());
    AppendValue(text, L"\r\n\tBlue : %s\t%g", LightColor.GetZ());
    if (LightType != kAmbient) {
        text.AppendWide(L"\r\n\r\nAttenuation :");
        AppendValue(text, L"\r\n\tConstant : %s\t%g", LightConstantAttenuation);
        AppendValue(text, L"\r\n\tLinear : %s\t\t%g", LightLinearAttenuation);
        AppendValue(text, L"\r\n\tQuadratic : %s\t%g", LightQuadraticAttenuation);
    }
    text.AppendWide(L"\r\n\r\n");
    if (LightType == kSpot) {
        AppendValue(text, L"\r\nRange : %s\t\t%g", LightRange);
        AppendValue(text, L"\r\nUmbra : %s\t\t%g", LightUmbra);
        AppendValue(text, L"\r\nPenumbra : %s\t%g", LightPenumbra);
    }
}
