// Vectors, positions and rotations of the older scene kind: components,
// collection, normalising and their text and XML pieces.
#include "legacy_scene/D3DVector.h"

#include <cmath>
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/LegacyText.h"

// Groups three owned values, each a constant or a variable, and passes collecting, renaming and
// updating of numbers on to them. The slots are never null: whatever replaces a value deletes the
// old one and puts another in its place. In text the components are told apart by their order, in
// XML by their names. The rotation class adds a fourth owned value, which joins in collecting and
// renaming.
D3DVector::D3DVector() : x(new D3DValue()), y(new D3DValue()), z(new D3DValue()) {}

D3DVector::~D3DVector() {
    delete x;
    delete y;
    delete z;
}

// Takes ownership of the value when it goes in. Null or the value already there changes nothing,
// and the slot's content is returned in each case.
D3DValue* D3DVector::Replace(D3DValue*& slot, D3DValue* value) {
    if (value && value != slot) {
        delete slot;
        slot = value;
    }
    return slot;
}

int D3DVector::CollectVariables(D3DValueList& list) {
    int any = x->CollectIfVariable(list);
    any |= y->CollectIfVariable(list);
    any |= z->CollectIfVariable(list);
    return any ? 1 : 0;
}

int D3DVector::IsVariable() const { return x->IsVariable() == 1 || y->IsVariable() == 1 || z->IsVariable() == 1; }

// Changes the numbers within the existing values; the value objects stay, so a variable is not
// turned into a constant.
void D3DVector::SetValues(float vx, float vy, float vz) {
    x->SetValue(vx);
    y->SetValue(vy);
    z->SetValue(vz);
}

void D3DVector::GetValues(float out[3]) const {
    out[0] = x->GetValue();
    out[1] = y->GetValue();
    out[2] = z->GetValue();
}

void D3DVector::Normalize() {
    double vx = x->GetValue(), vy = y->GetValue(), vz = z->GetValue();
    float s = static_cast<float>(vx * vx + vy * vy + vz * vz);
    // A zero vector has no direction and would divide by zero; a unit vector is left alone so that
    // it picks up no rounding. Otherwise (3, 0, 4) has the sum 25 and the root 5 and becomes (0.6,
    // 0, 0.8).
    if (s == 1.0f || s == 0.0f) return;
    double root = std::sqrt(s);  // single precision, as the sum is
    root = static_cast<float>(root);
    SetValues(static_cast<float>(vx / root), static_cast<float>(vy / root), static_cast<float>(vz / root));
}

void D3DVector::CopyFrom(const D3DVector& other) {
    if (&other == this) return;
    // Cloning keeps the kind of each component, so a variable is copied as a variable and the two
    // vectors share no value object.
    D3DValue* cx = other.x->Clone();
    D3DValue* cy = other.y->Clone();
    D3DValue* cz = other.z->Clone();
    Replace(x, cx);
    Replace(y, cy);
    Replace(z, cz);
}

void D3DVector::RenameVariables(const MyString& from, const MyString& to) {
    x->RenameVariable(from, to);
    y->RenameVariable(from, to);
    z->RenameVariable(from, to);
}

void D3DVector::WriteText(LegacyTextWriter& out, double version) {
    x->WriteText(out, version);
    y->WriteText(out, version);
    z->WriteText(out, version);
}

// Returns 0 when the input ends, and 1 otherwise, even if a foreign line stopped it early; callers
// learn of that from HasHandedBack.
int D3DVector::ReadText(LegacyTextReader& in, double) {
    D3DValue** slots[3] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i) {
        int ended = 0;
        D3DValue* value = ReadD3DValueLine(in, *slots[i], ended);
        // A line that is no value line is left for what follows: this and
        // the later components keep their values.
        if (!value) return 1;
        // The old value may go only now, as ReadD3DValueLine takes its number when the line has
        // none that can be read.
        delete *slots[i];
        *slots[i] = value;
        if (ended) {
            // The component at which the input ended already has a default value; the later ones
            // get one too.
            for (int j = i + 1; j < 3; ++j) {
                delete *slots[j];
                *slots[j] = new D3DValue();
            }
            return 0;
        }
    }
    return 1;
}

namespace {

const wchar_t* const kComponentNames[3] = {L"X", L"Y", L"Z"};

}  // namespace

void D3DVector::WriteXML(MyString& out, int& depth) {
    D3DValue* components[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        // A constant 0 is left out, and ReadXML takes a missing component as 0: (0, 2, 0) writes Y
        // alone. A variable is written even at 0, or its name would be lost.
        if (components[i]->IsVariable() != 1 && components[i]->GetValue() == 0.0f) continue;
        AppendXmlStartTag(out, kComponentNames[i], depth);
        components[i]->WriteXML(out, depth);
        AppendXmlEndTag(out, kComponentNames[i], depth);
    }
}

void D3DVector::WriteXMLElement(MyString& out, const wchar_t* name, int& depth) {
    AppendXmlStartTag(out, name, depth);
    WriteXML(out, depth);
    AppendXmlEndTag(out, name, depth);
}

int D3DVector::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    D3DValue** slots[3] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i) {
        D3DValue*& slot = *slots[i];
        if (const XMLSection* child = section->FindSection(kComponentNames[i])) {
            delete slot;
            slot = CreateD3DValueFromXML(child);
        } else if (slot->IsVariable() == 1) {
            // Setting the number would leave the variable bound, so a constant takes its place.
            delete slot;
            slot = new D3DValue();
        } else {
            slot->SetValue(0.0f);
        }
    }
    return 1;
}

D3DRotation::D3DRotation() : w(new D3DValue()) {}

D3DRotation::~D3DRotation() { delete w; }

int D3DRotation::CollectVariables(D3DValueList& list) {
    int any = D3DVector::CollectVariables(list);
    any |= w->CollectIfVariable(list);
    return any ? 1 : 0;
}

// The text form has no lines for a rotation. Writer and reader must agree on this, or the reader
// would take lines that belong to what follows.
void D3DRotation::WriteText(LegacyTextWriter&, double) {}

int D3DRotation::ReadText(LegacyTextReader&, double) { return 1; }

void D3DRotation::RenameVariables(const MyString& from, const MyString& to) {
    D3DVector::RenameVariables(from, to);
    w->RenameVariable(from, to);
}
