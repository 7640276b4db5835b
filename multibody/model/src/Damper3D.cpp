/*
 * Supplies the damper and flexible beam elements, which are kinematic pairs that yield no
 * equations: each GenerateEquations passes the element's name and a message to one shared helper,
 * which leaves the text on the owner model and returns 0.
 */
#include "multibody/Damper3D.h"

#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"

namespace {

// Leaves "<kind> "<name>": <kinds> cannot be generated." in the model's
// error text, which the generation reports after its own message.
int RefuseGeneration(BodyEditor* model, const MyString& name, const wchar_t* key, const wchar_t* english) {
    // Without an owner model there is nowhere to leave the text, so the 0 result alone reports the
    // refusal.
    if (model) {
        MyString text;
        text.Format(g_languageToggle.GetMessageOr(key, english).c_str(), name.Text());
        model->SetErrorText(text.Text());
    }
    return 0;
}

} // namespace

Damper3D::Damper3D(BodyEditor* model) : KinematicPair3D(kDamperElement, model) {}

Damper3D::~Damper3D() = default;

int Damper3D::GenerateEquations(EquationTree*) {
    return RefuseGeneration(OwnerModel, Name, L"IDS_DAMPER_NOT_GENERATED", L"Damper \"%s\": dampers cannot be generated.");
}

FlexibleBeam3D::FlexibleBeam3D(BodyEditor* model) : KinematicPair3D(kFlexibleBeamElement, model) {}

FlexibleBeam3D::~FlexibleBeam3D() = default;

int FlexibleBeam3D::GenerateEquations(EquationTree*) {
    return RefuseGeneration(OwnerModel, Name, L"IDS_FLEXIBLE_BEAM_NOT_GENERATED",
                            L"Flexible beam \"%s\": flexible beams cannot be generated.");
}
