// What the model gives its scripting and co-simulation clients: the
// variables they log and monitor (each registry with its own mutex), their
// values and the stored runs' values, the run report, the variables whose
// values stop a co-simulation run, and the requests the model sends the
// host through its XML-RPC callback (model/XMLRPCBlock.h). The model holds
// one (Model::Scripting).
#pragma once

#include <atomic>
#include <vector>

#include "foundation/MyString.h"
#include "model/LoggedVariables.h"
#include "platform/export.h"

class Model;
class Variable;
class xrlMethodResponse;

class VELTRA_EXPORT ModelScripting {
public:
    explicit ModelScripting(Model& model) : model(model) {}
    ModelScripting(const ModelScripting&) = delete;
    ModelScripting& operator=(const ModelScripting&) = delete;

    // ---- Logged and monitored variables (ModelLoggedVariables.cpp) ----
    LoggedVariables& GetLoggedVariables() { return loggedVariables; }
    MonitoredVariables& GetMonitoredVariables() { return monitoredVariables; }
    // Under the simulation lock (5000 ms): resolves every name to a
    // variable or element ("Variable name not found \"%s\"", "Empty name in
    // input list." and 0 on failure, nothing changed), then registers them
    // in order in place of the earlier entries, with the file and its
    // overwrite flag. 1 when done; 0 also when the lock was not had.
    int SetLogVariables(const MyString& fileName, const std::vector<MyString>& names, int overwriteAllowed,
                        MyString& errorText);
    int SetMonitorVariables(const std::vector<MyString>& names, MyString& errorText) {
        return SetMonitorVariables(names, 0, errorText);
    }
    // Empties the recordings of the logged variables.
    void ClearLogVariableRecords() { loggedVariables.ClearRecords(); }
    // The names a variable name stands for: itself for a scalar or an
    // element name, else its elements row by row; false when the model has
    // no such variable. Under the simulation lock (5000 ms).
    bool ExpandVariableName(const MyString& name, std::vector<MyString>& elements);
    // Copies of the newest run of the plot manager's stored data of exactly
    // that name (false when none) and the names of all its stored data, in
    // the plot manager's order; under the simulation lock (5000 ms).
    bool GetStoredValues(const MyString& name, std::vector<double>& values);
    void GetStoredVariableNames(std::vector<MyString>& names);

    // ---- Run report for scripting clients (ModelRunResponse.cpp) ----
    // Appends the methodResponse of the run to `text`: its result code, the
    // run's statistics and the kept warnings and errors (each in CDATA
    // sections; a text holding "]]>" is split over two sections). The
    // result code: 1 when idle or finished or stopped on request, 0 while
    // running or stopped otherwise (a breakpoint, a stop condition), -1 for
    // an unknown run state (the text is written all the same).
    int WriteRunResponse(MyString& text);
    // Fills the struct of a scripting response whose specification holds
    // "result", "warnings" and "errors": result true when no error was kept,
    // then the kept warnings and errors. Stops quietly at the first part the
    // response lacks (null response included).
    void FillRunResult(xrlMethodResponse* response);

    // ---- Requests to the host (ModelHostRequests.cpp) ----
    // Each sends its methodCall through the host's XML-RPC callback
    // (model/XMLRPCBlock.h) on the calling thread, without lock; 1 when the
    // host answered 1 with a terminated reply, else 0.
    // The host's script mode (and its user interface's); the model's own
    // flag follows a successful call only.
    int SetScriptMode(bool set, bool setUI);
    // The host's "inScriptMode"; 0 when anything fails. The model's flag is
    // not changed.
    int GetScriptMode();
    // The "inScriptMode" member of the struct that is the one parameter of a
    // host's methodResponse text; 0 when the text holds none.
    static int ReadScriptModeReply(const wchar_t* reply);
    unsigned char IsInScriptMode() const { return scriptMode.load(); }

    int AskHostToStartSimulation();
    // The callback's own result (0 without callback, or with a reply that
    // does not end within the capacity, which leaves the buffer empty); the
    // reply stays in the caller's buffer.
    int AskHostIsSimulating(wchar_t* reply, int capacity);
    int AskHostToStopSimulation();

    // ---- Variable exchange with scripting and co-simulation clients ----
    // (ModelLoggedVariables.cpp)
    int SetLogVariablesDefault(const std::vector<MyString>& names, MyString& errorText) {
        return SetLogVariables(MyString(), names, 1, errorText);
    }
    // Monitored names replace the earlier ones (keep 0) or join them.
    int SetMonitorVariables(const std::vector<MyString>& names, int keep, MyString& errorText);
    // The logged values as a CSV file (',' between the values).
    int WriteLogToCSV(const MyString& fileName, const std::vector<MyString>& names, int overwriteAllowed,
                      MyString& errorText);
    // Every logged value into the file and with the overwrite flag the
    // logged variables were set with; 1 without logged variables.
    int WriteLogForCoSimulationStop(MyString& errorText);
    // Copies of the logged values (all when no names are given).
    int GetLogValues(const std::vector<MyString>& names, std::vector<MyString>& outNames,
                     std::vector<std::vector<double>>& outValues, MyString& errorText);
    // One value per name: the newest of a monitored element; of a valid
    // name that is not monitored, its value at the newest output point (the
    // newest stored plot point, else the current value). All monitored
    // elements when no names are given; a matrix name stands for its
    // elements row by row. 0 with "Variable not found : \"%s\"" or "No
    // variables found".
    int GetMonitorValues(const std::vector<MyString>& names, std::vector<MyString>& outNames,
                         std::vector<std::vector<double>>& outValues, MyString& errorText);
    // Appends every variable of the lists clients see, in the clients'
    // order (the parameters left out when asked); 1. The caller holds the
    // simulation lock.
    int GetAllVariables(std::vector<Variable*>& out, int excludeParameters);
    // A variable whose first value other than 0.0 (NaN included) stops a run
    // with a co-simulation target; added once (simulation lock, 5000 ms).
    void AddCoSimulationStopCondition(Variable* variable);
    int GetCoSimulationStopConditionCount() const;
    // The stop conditions in the order they were added (simulation lock,
    // 5000 ms; empty without it).
    std::vector<Variable*> GetCoSimulationStopConditions() const;

    // The first value of a stop condition differs from 0.0.
    bool StopConditionMet() const;

    // The model is cleared: the stop conditions and the monitored names go;
    // the logged names stay for a reload (mode 1), which binds them again.
    void Clear(int mode);

private:
    // Declared first: the registries are made with the model.
    Model& model;
    // The scripting clients' registries, each with its own mutex.
    LoggedVariables loggedVariables{&model};
    MonitoredVariables monitoredVariables{&model};
    // Variables whose values stop a co-simulation run; changed and read
    // under the simulation lock, emptied with the variables.
    std::vector<Variable*> coSimulationStopConditions;
    // The host's script mode as the last successful call set it.
    std::atomic<unsigned char> scriptMode{0};
};
