// A light of the older scene kind: ambient, point, spot, directional or
// parallel point, with a colour (its components, multipliers and offsets
// constants or bound to variables), three attenuation factors and, for a spot
// light, a range and the umbra and penumbra of its cone.
//
// Text block: "D3DLight", "LightType", the colour vectors, "LightColorRange",
// the attenuation values (not for an ambient light), the cone values (spot
// light only), "LightEnd", then the object part. XML: "LightType",
// "LightColor" (Color, Offsets, Multipliers, D3DColorRange), "Attenuation",
// "Range", "Umbra", "Penumbra", then the object part. A value read from
// either form is of the kind stored: a stored variable name makes a bound
// value, a stored number a constant.
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include "legacy_scene/D3DBasicObject.h"

template <class Owner> class SettingsTable;

class D3DLight : public D3DBasicObject {
public:
    enum LightTypes { kAmbient = 0, kPoint = 1, kSpot = 2, kDirectional = 3, kParallelPoint = 4 };

    // Type code 15, an ambient light named "Ambient Light", colour
    // (0.6, 0.6, 0.6).
    D3DLight(D3DObjectScene* scene, D3DBasicObject* parent);
    ~D3DLight() override;

    // Stores the type; 0 to 4 also name the light ("Ambient Light", "Point
    // Light", "Spot Light", "Directional Light", "Parallel Point Light").
    void SetLightType(int type);
    int GetLightType() const { return LightType; }
    // A type of 0 to 4.
    static bool IsKnownType(int type) { return type >= kAmbient && type <= kParallelPoint; }

    // By the type alone: point, spot and parallel point lights move; spot and
    // directional lights turn; a type outside 0..4 does both. No light
    // scales.
    int IsMovable() const override;
    int IsRotatable() const override;
    int IsScalable() const override { return 0; }
    // Replaces the text by "Light", the type, the colour and the values the
    // type uses.
    void GetDescription(MyString& text) override;
    // The object's part, the colour, the attenuation and, for a spot light,
    // the cone values.
    int CollectVariables(D3DValueList& values, D3DObjectList& objects) override;
    int WriteText(LegacyTextWriter& out, double version) override;
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(const XMLSection* section) override;
    // The object's values, then the colour vectors and the six values: a
    // binding left on a renamed variable would stop following it.
    void RenameVariables(const MyString& from, const MyString& to) override;

    // Deletes the old value and owns the new one (null keeps the old).
    void SetConstantAttenuation(D3DValue* value) { Replace(LightConstantAttenuation, value); }
    void SetLinearAttenuation(D3DValue* value) { Replace(LightLinearAttenuation, value); }
    void SetQuadraticAttenuation(D3DValue* value) { Replace(LightQuadraticAttenuation, value); }
    void SetRange(D3DValue* value) { Replace(LightRange, value); }
    void SetUmbra(D3DValue* value) { Replace(LightUmbra, value); }
    void SetPenumbra(D3DValue* value) { Replace(LightPenumbra, value); }
    D3DValue* GetConstantAttenuation() const { return LightConstantAttenuation; }
    D3DValue* GetLinearAttenuation() const { return LightLinearAttenuation; }
    D3DValue* GetQuadraticAttenuation() const { return LightQuadraticAttenuation; }
    D3DValue* GetRange() const { return LightRange; }
    D3DValue* GetUmbra() const { return LightUmbra; }
    D3DValue* GetPenumbra() const { return LightPenumbra; }

    D3DVector LightColor;
    D3DVector LightColorMultipliers;
    D3DVector LightColorOffsets;
    int LightColorRange = 1;

private:
    static void Replace(D3DValue*& slot, D3DValue* value);
    // The six values with their text keys, in writing order.
    struct ValueSlot {
        const char* key;
        const wchar_t* element;
        D3DValue** slot;
    };
    void GetValueSlots(ValueSlot out[6]);
    // The light's keys of both forms.
    static const SettingsTable<D3DLight>& Settings();

    int LightType = kAmbient;
    D3DValue* LightConstantAttenuation;   // owned
    D3DValue* LightLinearAttenuation;     // owned
    D3DValue* LightQuadraticAttenuation;  // owned
    D3DValue* LightRange;                 // owned
    D3DValue* LightUmbra;                 // owned
    D3DValue* LightPenumbra;              // owned
};
