// A model's power-spectral-density analysis (dynamic error budgeting): the
// input noises, each a model quantity with a noise spectrum (from a data
// file or a distribution), the outputs, and one transfer for every pair of
// an input and an output. The host linearises each transfer and binds a
// linear-system model to it; the spectral-density dialog turns the input
// spectra and the transfers' frequency responses into output spectra.
//
// The analysis belongs to its model (Model::GetPSDObject), which deletes it
// with itself. Its operations run on the thread of the dialog or of the
// host's call and take no lock.
#pragma once

#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class LinearSystemModel;
class Model;
class Variable;
class XMLSection;

// A model quantity of the analysis, found by name: the variable (null after
// the model's variables were cleared), its element (-1, -1 for a whole
// variable) and the name shown.
class VELTRA_EXPORT PSDQuantity {
public:
    // The name, taken afresh from the variable when one is bound (with the
    // element's 1-based index).
    const MyString& GetName();
    const MyString& GetStoredName() const { return name; }

    Variable* variable = nullptr;
    int row = 0;
    int column = 0;
    MyString name;
};

class VELTRA_EXPORT PSDInput : public PSDQuantity {
public:
    enum Source { kFromFile = 0, kFromDistribution = 1 };
    enum Distribution { kNormal = 0, kFlat = 1 };

    void SetSource(int value) { source = value; }
    // Only 0 and 1 are taken.
    void SetDistributionKind(int value) {
        if (value == kNormal || value == kFlat) distributionKind = value;
    }
    void SetFileKind(int value) { fileKind = value; }
    void SetFlatAmplitude(double value) { flatAmplitude = value; }
    void SetFromFrequency(double value) { fromFrequency = value; }
    void SetToFrequency(double value) { toFrequency = value; }
    // A new file: its range is read again when next asked for.
    void SetFileName(const MyString& value) {
        fileName.Assign(value);
        rangeKnown = 0;
    }

    // The data file's frequency range as decade exponents; 1 when the file
    // is usable (it then also becomes the input's known range), else 0.
    int GetFileFrequencyRange(double& lo, double& hi);
    // The file's spectrum at count frequencies from 10^lo to 10^hi (both
    // ends), log-log interpolated and 0 outside the file's range; 0 with the
    // arrays unchanged when the file is not usable.
    int SampleFileSpectrum(MyArray<double>& frequencies, MyArray<double>& values, int count, double lo, double hi);

    int source = kFromDistribution;
    MyString fileName;
    int fileKind = 1;  // 0 time data, 1 frequency data
    int distributionKind = kFlat;
    double flatAmplitude = 1.0;
    int rangeKnown = 0;
    double fromFrequency = 0.1;
    double toFrequency = 10000.0;
    double normalAmplitude = 1.0;
    double normalMean = 10.0;
    double normalVariance = 3.0;
};

class VELTRA_EXPORT PSDOutput : public PSDQuantity {};

// One transfer from an input to an output. The host reads it in place
// (GetNthPSDStruct), so the fields keep this order with natural 64-bit
// alignment; the offsets are checked where the record is defined.
struct VELTRA_EXPORT PSDObject {
    PSDObject() = default;
    PSDObject(const PSDObject&) = delete;
    PSDObject& operator=(const PSDObject&) = delete;
    // Frees the names; a bound linear-system model first lets go of its
    // Bode plot.
    ~PSDObject();

    void SetInputName(const wchar_t* text);
    void SetOutputName(const wchar_t* text);
    // The input's range as decade exponents: 1 with a range, 2 for a flat
    // range that is no range, 0 when none can be given.
    int GetInputFrequencyRange(double& lo, double& hi) const;
    // The input's spectrum at count points over [lo, hi]: a file's with both
    // ends, a distribution's from lo up to one step short of hi. 1 when the
    // arrays were filled.
    int SampleInputSpectrum(MyArray<double>& frequencies, MyArray<double>& values, int count, double lo,
                            double hi) const;
    // The bound linear-system model drops its Bode plot.
    void ReleaseBodePlot();

    int plotManagerHandle = -1;
    int reserved = -1;
    wchar_t* inputName = nullptr;   // owned, never null once made
    wchar_t* outputName = nullptr;  // owned, never null once made
    int numeric = 0;
    double absTolerance = 1e-6;
    double relTolerance = 0.001;
    double linSysTolerance = 0.0;
    int atStartOfSimulation = 1;
    int useAbsTolIfNecessary = 1;
    int freqInHz = 1;
    int closedLoop = 1;
    PSDInput* input = nullptr;    // not owned
    PSDOutput* output = nullptr;  // not owned
    Model* model = nullptr;
    int linearSystemModelIndex = -1;
    LinearSystemModel* linearSystemModel = nullptr;  // not owned
};

class VELTRA_EXPORT PSDAnalysis {
public:
    explicit PSDAnalysis(Model* model);
    ~PSDAnalysis();
    PSDAnalysis(const PSDAnalysis&) = delete;
    PSDAnalysis& operator=(const PSDAnalysis&) = delete;

    // Adds the model quantity of the name (an element suffix selects the
    // element), then rebuilds the transfers: 1, also when an input of that
    // name exists already (nothing changes then); 0 when no quantity has the
    // name.
    int AddInput(const MyString& name);
    int AddOutput(const MyString& name);
    // Removes the first of that name and its transfers: 1, or 0 when none
    // has it. No rebuild, no host request.
    int DeleteInput(const MyString& name);
    int DeleteOutput(const MyString& name);

    int GetInputCount() const { return static_cast<int>(inputs.size()); }
    int GetOutputCount() const { return static_cast<int>(outputs.size()); }
    int GetTransferCount() const { return static_cast<int>(transfers.size()); }
    // Null outside the lists.
    PSDInput* GetInput(int i) const;
    PSDOutput* GetOutput(int i) const;
    PSDObject* GetTransfer(int n) const;
    // The first transfer between the quantities of those names; null when
    // none.
    PSDObject* FindTransfer(const MyString& inputName, const MyString& outputName) const;

    // One transfer per pair of the lists, input-major, the old ones kept;
    // transfers without an input or output in the lists go. Ends with the
    // host request.
    void RebuildTransfers();
    // Asks the host ("qorm.PSDRun") to linearise the transfers and bind
    // their linear systems; 1 when the host handled it.
    int RequestRun();

    // The "PSDInputs", "PSDOutputs" and "PSDTransfers" groups at the depth
    // (each only when not empty), and read back from their section (which
    // replaces everything and ends with a rebuild).
    void WriteXML(MyString& out, int& depth);
    void ReadXML(const XMLSection* section);
    // 1 when WriteXML writes anything.
    int HasContents() const { return !inputs.empty() || !outputs.empty() || !transfers.empty(); }

    // The model's variables are gone: the names stay as stored.
    void ForgetVariables();
    // Copies of the file names in use: each transfer's input's, then each
    // input's (empty names left out).
    void CollectFileNames(MyArray<MyString*>& list) const;

    Model* GetModel() const { return model; }

private:
    PSDObject* MakeTransfer(PSDInput* input, PSDOutput* output) const;
    void DeleteAll();

    std::vector<PSDObject*> transfers;  // owned
    std::vector<PSDInput*> inputs;      // owned
    std::vector<PSDOutput*> outputs;    // owned
    Model* model;
};

// The services table's entries for the analysis of a model.
VELTRA_EXPORT PSDAnalysis* CreatePSDAnalysis(Model* model);
VELTRA_EXPORT void DeletePSDAnalysis(PSDAnalysis* analysis);
VELTRA_EXPORT void ForgetPSDVariables(PSDAnalysis* analysis);
// The "PowerSpectralDensities" section of the model's experiment (only when
// its analysis has something), read back from that section.
VELTRA_EXPORT void WritePowerSpectralDensitiesXML(Model* model, MyString& out, int& depth);
VELTRA_EXPORT void ReadPowerSpectralDensitiesXML(Model* model, const XMLSection* section);
VELTRA_EXPORT void CollectPowerSpectralDensityFiles(Model* model, MyArray<MyString*>& list);
