// The smallest element class (kind 6): joints keep a list of them.
#pragma once

#include "multibody/Primitive3DObject.h"

// A joint interaction: no scene object, nothing written or read, no
// equations. Its two fields keep their defaults.
class JointInteraction3D : public Primitive3DObject {
public:
    explicit JointInteraction3D(BodyEditor* model);
    ~JointInteraction3D() override;

    int IsConnected(int) override { return 0; }
    int HasElement(void*, void*) override { return 0; }
    int GenerateEquations(EquationTree*) override { return 0; }
    Primitive3DObject* GetAttachedElement() override { return nullptr; }
    int WriteXML(MyString&, int&) override { return 0; }
    int ReadXML(GLReadContext, const XMLSection*) override { return 0; }

    void* GetInteractionReference() const { return InteractionReference; }
    int GetInteractionValue() const { return InteractionValue; }

private:
    void* InteractionReference = nullptr;
    int InteractionValue = 2;
};
