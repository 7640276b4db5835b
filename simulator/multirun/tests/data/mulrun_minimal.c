/* A multiple-run library with only the two entry points a run needs: it
   asks for three runs with the values the model holds. */

#define EXPORT __attribute__((visibility("default")))

static int (*doSimulationRun)(void);

EXPORT void SetDoSimulationRunCallback(int (*callback)(void)) { doSimulationRun = callback; }

EXPORT void StartMultipleRun(void) {
    for (int run = 0; run < 3; ++run)
        if (doSimulationRun) doSimulationRun();
}
