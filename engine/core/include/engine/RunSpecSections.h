// The run specification inside an experiment: the simulator's settings,
// the settings of each of its integration methods and the selected method,
// as a text section and as the XML section "RunSpecs", and the report lines.
//
// A simulator is addressed by its index in the engine's simulator table;
// its methods are those of the method table that belong to it, in table
// order. An invalid index makes every operation do nothing (answering 0).
// A stored method name also matches the key name with "Method" appended.
#pragma once

#include <iosfwd>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class IntegrationMethod;
class Simulator;
class XMLSection;

// Where the readers log their errors (the model); may be absent.
class RunSpecErrorLog {
public:
    virtual ~RunSpecErrorLog() = default;
    virtual void LogError(const wchar_t* text) = 0;
};

// Appends the simulator's methods whose minimum version is at most
// `version`, in table order.
void GetSimulatorMethods(int simulatorIndex, MyArray<IntegrationMethod*>& methods, double version);
void GetSimulatorMethods(Simulator& simulator, MyArray<IntegrationMethod*>& methods, double version);
// A new method of a key name that belongs to no simulator (the caller owns
// it); null for a name that is not stored in run specifications.
IntegrationMethod* CreateMethodByKeyName(const char* keyName);

// Text form (after the frame's header line): the simulator's lines, the
// method count, the method blocks and the selected position.
int WriteRunSpecSection(int simulatorIndex, std::ostream& out, double version);
int ReadRunSpecSection(RunSpecErrorLog* log, int simulatorIndex, std::istream& in);

// XML form inside the "RunSpecs" section.
int WriteRunSpecXML(int simulatorIndex, MyString& buffer, int depth, double version);
int ReadRunSpecXML(int simulatorIndex, const XMLSection* runSpecs);

// The simulator's report lines, "Integration Method:" and the current
// method's lines (new strings that the caller deletes).
void GetRunSpecReport(int simulatorIndex, MyArray<MyString*>& lines);
