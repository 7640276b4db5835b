// One frequency response of a model: the input and output probes it
// linearises between, the linearisation's tolerances and how the result is
// shown (linear system editor or Bode response, with its frequency range).
//
// A host reads the record in place (GetLinearizationInfo), so its first
// twenty-one fields keep their order and widths: natural 64-bit alignment,
// the offsets checked where the record is defined. numberOfInputs,
// numberOfOutputs, inputNames and outputNames always mirror the two name
// lists, which hold no name twice.
//
// The records of all models live in one library-wide table (a slot per
// record, empty slots reused); each model also lists its own. One mutex
// guards the table's slots, because host exports, experiment readers and
// dialogs on several model threads reach it.
#pragma once

#include <iosfwd>
#include <vector>

#include "foundation/MyArray.h"
#include "platform/export.h"

class Model;
class MyString;
class XMLSection;

class VELTRA_EXPORT LinearizationInfoObject {
public:
    // Unregistered (tableIndex -1), with the defaults below; the model at
    // the index and its plot manager when there is one.
    explicit LinearizationInfoObject(int modelIndex);
    // An unregistered copy of the settings and names, of the same model.
    LinearizationInfoObject(const LinearizationInfoObject& other);
    LinearizationInfoObject& operator=(const LinearizationInfoObject&) = delete;
    ~LinearizationInfoObject();

    // Copies fields numeric to closedLoop, and unless settingsOnly the two
    // name lists.
    void Assign(const LinearizationInfoObject& other, bool settingsOnly);
    // Appends a copy of the name unless the list holds it already.
    void AddInput(const wchar_t* name);
    void AddOutput(const wchar_t* name);
    // Replaces the name lists (no duplicates kept).
    void SetInputs(const std::vector<MyString>& names);
    void SetOutputs(const std::vector<MyString>& names);
    const wchar_t* GetInput(int n) const;
    const wchar_t* GetOutput(int n) const;

    // The block of the experiment text form ("Input" ... "EndFrequencyResponseInfo");
    // the frequency range only for versions above 3.3. 1.
    int WriteText(std::ostream& out, double versionNumber);
    // Reads one block; 1 when it ended at "EndFrequencyResponseInfo", 0 at a
    // line without a token (blank, or the end of the stream) before it.
    int ReadText(std::istream& in);
    // The children of its "FrequencyResponse" element at the depth, and
    // read back from that element; 1.
    int WriteXML(MyString& out, int& depth);
    int ReadXML(const XMLSection* section);
    // The lines of the experiment description.
    void AppendReport(MyArray<MyString*>& lines) const;
    // The names below a submodel that got a new name follow it (whole path
    // segments only).
    void RenameVariables(const MyString& oldPath, const MyString& newPath);
    int GetModelIndex() const { return modelIndex; }

    // The host's view, in this order.
    int tableIndex = -1;
    int modelIndex = -1;
    int reservedA = -1;
    int plotManagerIndex = -1;
    int reservedB = -1;
    int numberOfInputs = 0;
    int numberOfOutputs = 0;
    wchar_t** inputNames = nullptr;
    wchar_t** outputNames = nullptr;
    int numeric = 0;
    double absoluteTolerance = 1e-6;
    double relativeTolerance = 0.001;
    double linearSystemTolerance = 0.0;  // 0: automatic
    int atStartOfSimulation = 1;
    int useAbsTolIfNecessary = 1;
    int outputAsLinearSystem = 1;  // 0: a Bode response
    int autoFrequencyRange = 1;
    int frequencyInHz = 1;  // 0: rad/s
    double freqRangeMin = 0.1;
    double freqRangeMax = 100000.0;
    int closedLoop = 0;

    // The name lists behind inputNames and outputNames: owned copies,
    // changed only through the operations above.
    std::vector<wchar_t*> inputList;
    std::vector<wchar_t*> outputList;
    Model* model = nullptr;
    int reservedC = 0;
    int reservedD = 0;

private:
    void Refresh();
};

// The library-wide table. Creates a record for the model and puts it into
// the lowest empty slot (else appends); unregistered (tableIndex -1) when
// the table cannot grow. Null only when no record can be made.
VELTRA_EXPORT LinearizationInfoObject* CreateLinearizationInfo(int modelIndex);
// Deletes the record of a slot and empties the slot (the table keeps its
// count); other indexes are ignored.
VELTRA_EXPORT void DeleteLinearizationInfo(int tableIndex);
// The record of a slot; null outside the table or for an empty slot.
VELTRA_EXPORT LinearizationInfoObject* FindLinearizationInfo(int tableIndex);
// The n-th registered record of a model, in slot order; null when the
// model has fewer.
VELTRA_EXPORT LinearizationInfoObject* FindNthLinearizationInfoOfModel(int n, int modelIndex);
