#include "scene/GLSceneWithPlotManager.h"

#include "plot/PlotManager.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLVariable.h"

namespace {

// The slot before the given one in the ring (0 gives the last).
int PlotScenePreviousSlot(int slot) { return slot <= 0 ? GLSceneWithPlotManager::kSlots - 1 : slot - 1; }

}  // namespace

GLSceneWithPlotManager::GLSceneWithPlotManager(PlotManager* plotManager, GLManager* manager)
    : GLScene(manager, 1), plotManager(plotManager) {
    boundValues.SetGrowBy(1);
    boundObjects.SetGrowBy(1);
}

GLSceneWithPlotManager::~GLSceneWithPlotManager() {
    // The lists only point at the values. The tree goes while this scene is
    // whole: its bound values give their entries back to the plot manager
    // through it.
    DropBindings();
    DeleteTree();
}

VariableData* GLSceneWithPlotManager::RegisterVariable(const MyString& name) {
    if (!plotManager || !LockRenderThreads()) return nullptr;
    VariableData* data = plotManager->RegisterVariable(name.GetString() ? name.GetString() : L"", nullptr, 1.0);
    UnlockRenderThreads();
    return data;
}

int GLSceneWithPlotManager::RemoveVariableData(const MyString& name) {
    if (!plotManager || !LockRenderThreads()) return 0;
    const wchar_t* text = name.GetString() ? name.GetString() : L"";
    // An entry the model logs into keeps its runs: only an entry without a
    // value source (a placeholder the scene asked for) goes with its last
    // user.
    VariableData* data = plotManager->FindVariableData(text);
    const int result = data && data->GetValuePointer() ? 0 : plotManager->RemoveVariableData(text);
    UnlockRenderThreads();
    return result == 1 ? 1 : 0;
}

// ---- The ring -----------------------------------------------------------------

void GLSceneWithPlotManager::FillSlot(double* ring, double v) const {
    const int slot = writeSlot.load(std::memory_order_relaxed);
    if (slot >= 0 && slot < kSlots) {
        ring[slot] = v;
        return;
    }
    for (int i = 0; i < kSlots; ++i)
        ring[i] = v;
}

void GLSceneWithPlotManager::AdvanceWriteSlot() {
    const int slot = writeSlot.load(std::memory_order_relaxed);
    const int next = slot + 1 >= kSlots ? 0 : slot + 1;
    // The acquire pairs with the render thread's release of the read slot:
    // what it read from the slot we are about to write is done.
    if (next != readSlot.load(std::memory_order_acquire)) writeSlot.store(next, std::memory_order_release);
}

void GLSceneWithPlotManager::SetSlots(int read, int write) {
    readSlot.store(read, std::memory_order_release);
    writeSlot.store(write, std::memory_order_release);
}

int GLSceneWithPlotManager::SetSample(int run, int index) {
    for (int i = 0; i < boundValues.GetCount(); ++i)
        if (GLValue* value = boundValues[i]) value->SetFromSample(run, index, 0.0);
    AdvanceWriteSlot();
    return 1;
}

int GLSceneWithPlotManager::SetSampleAndTime(int run, int index, double fraction) {
    for (int i = 0; i < boundValues.GetCount(); ++i)
        if (GLValue* value = boundValues[i]) value->SetFromSample(run, index, fraction);
    AdvanceWriteSlot();
    return 1;
}

int GLSceneWithPlotManager::TakeNewestValues() {
    for (int i = 0; i < boundValues.GetCount(); ++i)
        if (GLValue* value = boundValues[i]) value->GetCurrentValue();
    AdvanceWriteSlot();
    return 1;
}

int GLSceneWithPlotManager::UpdateFromVariables(int mode) {
    // The acquire pairs with the writer's release after a whole pass: the
    // slot before the write slot holds finished values.
    const int slot = PlotScenePreviousSlot(writeSlot.load(std::memory_order_acquire));
    readSlot.store(slot, std::memory_order_release);
    int taken = 0;
    for (int i = 0; i < boundValues.GetCount(); ++i)
        if (GLValue* value = boundValues[i]; value && value->SelectBufferedValue() == 1) taken = 1;
    if (!taken) return 0;
    for (int i = 0; i < boundObjects.GetCount(); ++i)
        if (GLBasicObject* object = boundObjects[i]) object->UpdateOrientation(mode != 0);
    return 1;
}

// ---- Bindings -------------------------------------------------------------------

void GLSceneWithPlotManager::ClearVariableBindings() {
    boundValues.SetSize(0, 1);
    boundObjects.SetSize(0, 1);
}

void GLSceneWithPlotManager::DropBindings() {
    boundValues.RemoveAll();
    boundObjects.RemoveAll();
}

void GLSceneWithPlotManager::CollectVariableValues(GLValueList& values, GLObjectList& objects) {
    ClearVariableBindings();
    GLScene::CollectVariableValues(values, objects);
    for (int i = 0; i < values.GetCount(); ++i)
        boundValues.Add(values[i]);
    for (int i = 0; i < objects.GetCount(); ++i)
        boundObjects.Add(objects[i]);
}

// ---- Persistence ----------------------------------------------------------------

int GLSceneWithPlotManager::ReadXML(GLReadContext context, const XMLSection* section) {
    // No frame is drawn while the tree is replaced: the render thread would
    // walk values that the read deletes.
    const int locked = LockRenderThreads();
    DropBindings();
    GLValueVeltraReader reader(this);
    int result;
    {
        GLValueReaderScope scope(&reader);
        const int kept = writeSlot.load(std::memory_order_relaxed);
        writeSlot.store(-1, std::memory_order_relaxed);
        result = GLScene::ReadXML(context, section);
        writeSlot.store(kept, std::memory_order_release);
    }
    AdvanceWriteSlot();
    if (locked) UnlockRenderThreads();
    return result;
}

int GLSceneWithPlotManager::ReadTreeXML(GLReadContext context, const XMLSection* section) {
    const int locked = LockRenderThreads();
    DropBindings();
    GLValueVeltraReader reader(this);
    int result;
    {
        GLValueReaderScope scope(&reader);
        result = GLScene::ReadTreeXML(context, section);
    }
    AdvanceWriteSlot();
    if (locked) UnlockRenderThreads();
    return result;
}

int GLSceneWithPlotManager::WriteXML(MyString& out, int& depth) {
    // The values' numbers are set by the render thread; none is shown while
    // they are written.
    const int locked = LockRenderThreads();
    readSlot.store(PlotScenePreviousSlot(writeSlot.load(std::memory_order_acquire)), std::memory_order_release);
    const int result = GLScene::WriteXML(out, depth);
    if (locked) UnlockRenderThreads();
    return result;
}
