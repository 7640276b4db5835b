// Scene values bound by name to a logged variable of the plot manager of a
// plot's scene (GLSceneWithPlotManager). A GLVariable takes its number from
// the logged samples through the scene's ring of 100 slots: the driving
// thread fills the slot the scene writes, the render thread shows the slot
// the scene reads. A GLValuesArray also hands out the whole logged series
// (a line that draws a variable's history uses it).
//
// The value holds one reference to the VariableData it is bound to from its
// creation to its destruction; Rebind moves the binding to the entry that
// carries its name now (the new one is taken before the old one is
// released, so rebinding to the same name keeps the manager's entry). A name
// the manager does not log yet binds to an empty entry the manager makes; the
// value follows the variable as soon as the model logs it. An empty name
// leaves the value unbound.
#pragma once

#include "scene/GLValue.h"

class GLSceneWithPlotManager;
class VariableData;

class GLVariable : public GLValue {
public:
    static constexpr int kSlots = 100;

    // Value 0, ring all 0; bound to the name through the scene (unbound
    // without a scene).
    GLVariable(GLSceneWithPlotManager* scene, const MyString& name);
    // Unbinds: the reference goes and the manager drops an entry nobody else
    // uses.
    ~GLVariable() override;

    int IsVariable() const override { return 1; }
    int IsLiveVariable() const override { return 1; }
    // The bound entry's name, else the value's own name.
    void GetVariableName(MyString& out) const override;
    const wchar_t* GetVariableNameText() const override;
    int GetValueKind() const override { return 1; }
    // Fills the newest sample of the newest run and answers it; 0 (nothing
    // filled) when unbound or without samples.
    double GetCurrentValue() override;
    // Fills a sample (interpolated towards the next one by the fraction,
    // which is not clamped): 1; the failure answer and nothing filled for an
    // unbound value, a missing run, an index outside the samples, and for a
    // positive fraction at the last sample.
    int SetFromSample(int run, int index, double fraction) override;
    int SetFromSampleIndex(int run, int index) override;
    // The value takes the scene's read slot: 1; 0 without a scene or slot.
    int SelectBufferedValue() override;
    // A name that begins with the old path at a separator gets the new path;
    // the binding follows at the next rebinding.
    void RenameVariable(const MyString& oldPath, const MyString& newPath) override;
    // "Value", then the number is filled into the ring.
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    // WriteXMLValue; 1.
    int WriteXML(MyString& out, int& depth) override;
    // "VariableName" (when bound to a named entry), then "Value".
    void WriteXMLValue(MyString& out, int& depth) override;
    // The name from "VariableName" (empty when missing), bound through the
    // scene; the number from "Value" (unchanged when missing) is filled.
    int ReadXMLValue(const XMLSection* section) override;

    // Binds anew by the value's name through the scene (unbound without one).
    virtual void Rebind(GLSceneWithPlotManager* newScene);
    // A new value of the same kind bound anew by the name: value 0, ring 0.
    virtual GLVariable* Clone() const;

    VariableData* GetData() const { return data; }
    GLSceneWithPlotManager* GetScene() const { return scene; }
    const MyString& GetOwnName() const { return variableName; }
    double GetSlot(int slot) const { return slot >= 0 && slot < kSlots ? ring[slot] : 0.0; }

protected:
    // What the sample operations answer when they fill nothing.
    virtual int FailureAnswer() const { return 0; }
    // Stores the number in the ring (the value itself is unchanged).
    void Fill(double v);
    // A pass without a sample for this value: the write slot takes the last
    // number filled again, so that the next update shows the value as it
    // was and not what the slot held passes ago. FailureAnswer().
    int KeepLastFilled();
    // The samples of a run of the bound variable; null when unbound, without
    // the run or without samples.
    const double* Samples(int run, int& count) const;
    // Takes the binding of the value's name through the scene.
    void Bind();

    double ring[kSlots] = {};
    double lastFilled = 0.0;
    VariableData* data = nullptr;
    GLSceneWithPlotManager* scene;
    MyString variableName;
};

class GLValuesArray : public GLVariable {
public:
    GLValuesArray(GLSceneWithPlotManager* scene, const MyString& name) : GLVariable(scene, name) {}
    int GetValueKind() const override { return 2; }
    // The bound variable when it has a run; null otherwise.
    VariableData* GetValuesData() const override;
    int ReadXMLValue(const XMLSection* section) override;
    GLVariable* Clone() const override;

protected:
    int FailureAnswer() const override { return 1; }
};

// The value reader of a plot's scene: a value section that names a variable
// becomes a GLVariable bound through the scene; a section with a number only
// replaces a bound value by a constant holding its current number.
class GLValueVeltraReader : public GLValueReader {
public:
    explicit GLValueVeltraReader(GLSceneWithPlotManager* scene) : scene(scene) {}

    int ReadValue(GLReadContext context, const XMLSection* section, GLValue** holder) override;
    // Puts a GLVariable of the name in the holder's place (the old value is
    // deleted); 1.
    int BindValue(GLValue** holder, const MyString& name) override;

    GLSceneWithPlotManager* GetScene() const { return scene; }

private:
    GLSceneWithPlotManager* scene;
};
