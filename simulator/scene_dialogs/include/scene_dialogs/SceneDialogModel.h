// What the 3D plot dialogs and the playback dialog ask of the model they
// belong to: its simulation lock, drawing a plot, the remembered selected
// object, its plot manager, the ray trace and the movie of a plot, its
// experiment folder and its log, its replay clock and replays and the next
// camera. Each entry calls the model's own member; a test may replace an
// entry to watch or script a call and put the table back afterwards. Calls
// on a null model do nothing and answer null or -1.
#pragma once

#include "platform/export.h"

class GLBasicObject;
class Model;
class MyString;
class PlaybackClock;
class Plot;
class SimulationLock;

// The caller's source file and line, handed to the lock calls.
#define SIMULATION_DIALOG_SOURCE __FILE__, __LINE__

struct SceneDialogModelCalls {
    // A held lock (5000 ms, also during a run), or null.
    SimulationLock* (*lockSimulation)(Model* model, const char* sourceFile, int sourceLine) = nullptr;
    // A held lock (1000 ms) only while no run is busy, or null.
    SimulationLock* (*lockSimulationWhenIdle)(Model* model, const char* sourceFile, int sourceLine) = nullptr;
    // Releases and deletes a lock of the two above.
    void (*unlockSimulation)(SimulationLock* lock) = nullptr;
    // Draws the plot (takes the lock itself).
    void (*drawPlotObject)(Model* model, Plot* plot) = nullptr;
    void (*setSelectedGLObject)(Model* model, GLBasicObject* object) = nullptr;
    GLBasicObject* (*getSelectedGLObject)(Model* model) = nullptr;
    // The model's plot manager handle.
    int (*plotManagerHandle)(Model* model) = nullptr;
    // Ray traces the plot of the id on the model's thread.
    void (*raytracePlot)(Model* model, int plotId) = nullptr;
    // The model's variable chooser (modal, on the caller's thread): non-zero
    // only when one variable was chosen, with its name, its values and its
    // size (0 x 0 for a single number).
    int (*popupVariablesDialog)(Model* model, const MyString& start, MyString& chosen, double** values, int* rows,
                                int* columns) = nullptr;
    // The folder of the model's experiment file: non-zero with the folder,
    // else 0 (folder emptied).
    int (*experimentDirectory)(Model* model, MyString& folder) = nullptr;
    // Records a movie of the plot of the id on the model's thread.
    int (*createMovieFrom3DPlot)(Model* model, int plotId) = nullptr;
    // An error line in the model's log.
    void (*logError)(Model* model, const wchar_t* text) = nullptr;
    // The model's replay clock (the model's; read and changed under the
    // simulation lock), null when it has none yet.
    PlaybackClock* (*replayClock)(Model* model) = nullptr;
    // Asks a run or a real-time replay to stop (the replay loop then ends).
    void (*stopSimulation)(Model* model) = nullptr;
    // Posts the real-time replay to the model thread (one try and up to five
    // more, 100 ms apart).
    void (*playReplay)(Model* model) = nullptr;
    // Switches the model's 3D plot of the id (-1: the first) to its next
    // camera; a playing clock is paused meanwhile.
    void (*nextCamera)(Model* model, int plotId) = nullptr;
    // The size of the variable a name selects (an element suffix is
    // ignored), looked up only while no run is busy: non-zero when found.
    int (*findVariableSizeWhenIdle)(Model* model, const MyString& name, int* rows, int* columns) = nullptr;
};

VELTRA_EXPORT void SetSceneDialogModelCalls(const SceneDialogModelCalls& calls);
VELTRA_EXPORT const SceneDialogModelCalls& GetSceneDialogModelCalls();

// The model's simulation lock for a dialog's handler: taken at construction
// (`idle`: only while no run is busy), released at the end of the scope or
// by Unlock. Null model, no table or a refused lock leave it not held.
class VELTRA_EXPORT SceneDialogLock {
public:
    SceneDialogLock(Model* model, bool idle, const char* sourceFile, int sourceLine);
    ~SceneDialogLock() { Unlock(); }
    SceneDialogLock(const SceneDialogLock&) = delete;
    SceneDialogLock& operator=(const SceneDialogLock&) = delete;

    bool Held() const { return lock != nullptr; }
    void Unlock();

private:
    SimulationLock* lock = nullptr;
};
