// The scene of a 3D animation plot: a three-dimensional scene that knows the
// plot manager of its model, so that its animated values bind by name to the
// logged variables (GLVariable) and show their samples.
//
// Two threads meet here. The thread that drives the plot (the model's thread
// during a run or a replay, or the host's thread under the model's lock)
// writes the bound values from the logged data in writing passes; the render
// thread of the plot's window shows them before each frame (UpdateFromVariables).
// Between the two lies a ring of 100 slots in every bound value, with one
// write slot and one read slot shared by all values of the scene: a pass
// writes one slot of every value and then moves the write slot on (never onto
// the read slot); an update shows the slot before the write slot. So a frame
// always shows the values of one sample and the slot being shown is never
// written. The two slot numbers are atomics: the writer publishes a finished
// pass with a release store of the write slot, the render thread takes it with
// an acquire load (and the same for the read slot the other way), which makes
// the slots' contents visible across the threads without a lock.
//
// The binding lists are a cache of pointers into the object tree (not owned):
// renewed on the render thread (CollectVariableValues through the windows)
// and emptied under the render-thread locks (ClearVariableBindings), so the
// render thread never walks a list whose values are being deleted. Calls into
// the plot manager hold the render-thread locks of the scene's GL manager.
#pragma once

#include <atomic>

#include "scene/GLScene.h"

class GLManager;
class PlotManager;
class VariableData;

class GLSceneWithPlotManager : public GLScene {
public:
    static constexpr int kSlots = 100;

    // Neither the plot manager nor the GL manager is owned.
    GLSceneWithPlotManager(PlotManager* plotManager, GLManager* manager);
    ~GLSceneWithPlotManager() override;

    // The logged variable a value of that name binds to; null without a plot
    // manager, for an empty name, or when the render-thread locks cannot be
    // taken. A name the manager does not log yet gets an empty entry that
    // the manager keeps. The caller takes its own reference.
    VariableData* RegisterVariable(const MyString& name);
    // The manager drops its entry of that name when nobody else refers to it
    // and the model logs nothing into it (an entry with a value source keeps
    // its runs); 1 only when the manager answered 1.
    int RemoveVariableData(const MyString& name);

    // Writing passes (the driving thread): every bound value takes a sample
    // of a run (with a fraction towards the next one), or the newest sample
    // of the newest run; then the write slot moves on. Each answers 1.
    int SetSample(int run, int index);
    int SetSampleAndTime(int run, int index, double fraction);
    int TakeNewestValues();

    // Showing (the render thread): the bound values take the slot of the
    // last finished pass, then the bound objects recompute their
    // orientations. 0 when no value was taken over.
    int UpdateFromVariables(int mode) override;
    // Both binding lists become empty (their storage stays), under the
    // render-thread locks of the caller.
    void ClearVariableBindings() override;
    // Collects the bound values and their objects into the lists and keeps a
    // copy of both as the scene's bindings.
    void CollectVariableValues(GLValueList& values, GLObjectList& objects) override;

    // Reading the plot form binds every named value to the plot manager and
    // fills all 100 slots of each value read; the current form fills only
    // the current write slot. Both empty the binding lists first (the old
    // values may be deleted by the read) and advance the write slot after.
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadTreeXML(GLReadContext context, const XMLSection* section) override;
    // The read slot follows the newest pass first, so the values written are
    // those a frame would show.
    int WriteXML(MyString& out, int& depth) override;

    // The ring, for the bound values.
    // Stores v in the value's ring: in the write slot, or in every slot
    // while a plot-form read runs (write slot -1).
    void FillSlot(double* ring, double v) const;
    // The read slot; -1 while a plot-form read runs.
    int GetReadSlot() const { return readSlot.load(std::memory_order_acquire); }
    int GetWriteSlot() const { return writeSlot.load(std::memory_order_acquire); }
    // Sets both slots (for a test that starts the ring at a given place).
    void SetSlots(int read, int write);

    PlotManager* GetPlotManager() const { return plotManager; }
    const GLValueList& GetBoundValues() const { return boundValues; }
    const GLObjectList& GetBoundObjects() const { return boundObjects; }

private:
    // The write slot moves on unless it would land on the read slot.
    void AdvanceWriteSlot();
    // Empties the binding lists and frees their storage.
    void DropBindings();

    PlotManager* plotManager;
    GLValueList boundValues;
    GLObjectList boundObjects;
    // The slot the render thread shows; written by the render thread (and by
    // a writer of the scene before it writes), read by the driving thread.
    std::atomic<int> readSlot{kSlots - 1};
    // The slot the next pass writes; written by the driving thread only.
    std::atomic<int> writeSlot{0};
};
