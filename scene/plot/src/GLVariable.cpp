/*
 * Ties scene values to logged variables and carries their samples to the drawing side through a
 * ring of slots. A pass of the scene looks up a sample for each bound value and stores it with
 * Fill, in the slot the scene is writing; the scene then advances that slot, and
 * SelectBufferedValue later copies the read slot into value. Each binding holds one reference on
 * its plot manager entry. When a scene is read, the reader at the end chooses between a bound
 * value and a constant.
 */
#include "scene/GLVariable.h"

#include "foundation/PathLists.h"
#include "foundation/XMLFunctions.h"
#include "plot/VariableData.h"
#include "scene/GLSceneWithPlotManager.h"

GLVariable::GLVariable(GLSceneWithPlotManager* scene, const MyString& name) : GLValue(0.0), scene(scene) {
    variableName.AssignWide(name.GetString() ? name.GetString() : L"");
    Bind();
}

GLVariable::~GLVariable() {
    if (!data) return;
    // The name first: the entry may end with the reference.
    MyString name(data->GetName());
    data->Release();
    data = nullptr;
    if (scene) scene->RemoveVariableData(name);
}

// Overwrites data without releasing it, so a caller must first release or save the old entry.
// Without a scene or an entry, data is null and lookups find no samples.
void GLVariable::Bind() {
    data = scene ? scene->RegisterVariable(variableName) : nullptr;
    if (data) data->AddRef();
}

void GLVariable::Rebind(GLSceneWithPlotManager* newScene) {
    VariableData* old = data;
    MyString oldName;
    if (old) oldName.AssignWide(old->GetName());
    scene = newScene;
    // The new reference is taken before the old one is released, so an entry that serves both
    // bindings keeps a reference throughout.
    Bind();
    if (old) {
        old->Release();
        if (scene) scene->RemoveVariableData(oldName);
    }
}

// The copy registers under variableName and takes its own reference; ring contents and lastFilled
// are not carried over.
GLVariable* GLVariable::Clone() const { return new GLVariable(scene, variableName); }

void GLVariable::GetVariableName(MyString& out) const { out.AssignWide(GetVariableNameText()); }

const wchar_t* GLVariable::GetVariableNameText() const {
    if (data) return data->GetName();
    return variableName.GetString() ? variableName.GetString() : L"";
}

void GLVariable::Fill(double v) {
    lastFilled = v;
    if (scene) {
        // Writes one slot, or the whole ring while the scene's write slot is out of range, as
        // during its ReadXML.
        scene->FillSlot(ring, v);
        return;
    }
    for (double& slot : ring)
        slot = v;
}

// The scene advances its write slot after a pass even if a value found no sample. Refilling keeps
// a number from an earlier round of the ring from reappearing.
int GLVariable::KeepLastFilled() {
    Fill(lastFilled);
    return FailureAnswer();
}

const double* GLVariable::Samples(int run, int& count) const {
    count = 0;
    if (!data) return nullptr;
    const Run* samples = data->GetRun(run);
    if (!samples || samples->GetCount() <= 0) return nullptr;
    count = samples->GetCount();
    // Points into the run itself, not a copy, so use it before the run can change.
    return &(*samples)[0];
}

double GLVariable::GetCurrentValue() {
    int count = 0;
    const double* samples = Samples(0, count);
    if (!samples) {
        KeepLastFilled();
        // The caller gets 0.0 here, while the ring keeps the last filled number.
        return 0.0;
    }
    const double v = samples[count - 1];
    Fill(v);
    return v;
}

int GLVariable::SetFromSampleIndex(int run, int index) {
    int count = 0;
    const double* samples = Samples(run, count);
    if (!samples || index < 0 || index >= count) return KeepLastFilled();
    Fill(samples[index]);
    return 1;
}

int GLVariable::SetFromSample(int run, int index, double fraction) {
    int count = 0;
    const double* samples = Samples(run, count);
    if (!samples || index < 0 || index >= count) return KeepLastFilled();
    if (index + 1 < count) {
        // Linear between neighbours: samples 2 and 4 with fraction 0.25 give 2.5. The fraction is
        // not clamped.
        Fill(samples[index] + (samples[index + 1] - samples[index]) * fraction);
        return 1;
    }
    // The last sample: nothing to move towards.
    if (fraction > 0.0) return KeepLastFilled();
    Fill(samples[index]);
    return 1;
}

int GLVariable::SelectBufferedValue() {
    if (!scene) return 0;
    const int slot = scene->GetReadSlot();
    // On 0, value keeps its former number and the scene does not count this value as taken.
    if (slot < 0 || slot >= kSlots) return 0;
    value = ring[slot];
    return 1;
}

// Changes the stored name only. A held entry stays bound, and GetVariableNameText keeps giving its
// name, until the value is bound again.
void GLVariable::RenameVariable(const MyString& oldPath, const MyString& newPath) {
    ReplacePathPrefix(oldPath, newPath, variableName);
}

int GLVariable::ReadXML(GLReadContext context, const XMLSection* section) {
    const int result = GLValue::ReadXML(context, section);
    Fill(value);
    return result;
}

int GLVariable::WriteXML(MyString& out, int& depth) {
    WriteXMLValue(out, depth);
    return 1;
}

void GLVariable::WriteXMLValue(MyString& out, int& depth) {
    // A value whose binding is missing or empty is written as a constant.
    if (data && data->GetName() && *data->GetName())
        AppendXmlElement(out, L"VariableName", data->GetName(), depth, 0, 1);
    GLValue::WriteXMLValue(out, depth);
}

int GLVariable::ReadXMLValue(const XMLSection* section) {
    variableName.AssignWide(L"");
    GetXmlChildString(section, L"VariableName", variableName);
    // Only values just made with an empty name come here; a binding they
    // hold is given back first.
    if (data) {
        data->Release();
        data = nullptr;
    }
    Bind();
    const int result = GLValue::ReadXMLValue(section);
    // Puts the stored number in the ring and in lastFilled, to be shown until a sample arrives.
    Fill(value);
    return result;
}

// ---- GLValuesArray --------------------------------------------------------------

VariableData* GLValuesArray::GetValuesData() const { return data && data->GetRun(0) ? data : nullptr; }

int GLValuesArray::ReadXMLValue(const XMLSection* section) {
    GLVariable::ReadXMLValue(section);
    return 1;
}

GLVariable* GLValuesArray::Clone() const { return new GLValuesArray(scene, variableName); }

// ---- GLValueVeltraReader ----------------------------------------------------------

int GLValueVeltraReader::ReadValue(GLReadContext context, const XMLSection* section, GLValue** holder) {
    if (!holder) return 0;
    if (section && section->FindSection(L"VariableName")) {
        auto* bound = new GLVariable(scene, MyString(L""));
        bound->ReadXMLValue(section);
        ReplaceGLValue(holder, bound);
        return 1;
    }
    // Without a variable name the holder must end up constant, so a bound value is swapped for a
    // plain one with the same number before the base reader runs.
    if (*holder && (*holder)->IsVariable()) ReplaceGLValue(holder, new GLValue((*holder)->GetValue()));
    return GLValueReader::ReadValue(context, section, holder);
}

int GLValueVeltraReader::BindValue(GLValue** holder, const MyString& name) {
    if (!holder) return 0;
    ReplaceGLValue(holder, new GLVariable(scene, name));
    return 1;
}
