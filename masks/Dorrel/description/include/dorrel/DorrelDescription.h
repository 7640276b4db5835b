// The mask's description of a multilayer perceptron element: the network's
// settings and the names of its input and output signals. It travels with
// the element as a comment block at the start of the implementation text:
//
//   /*
//   NetworkName	"DorrelNetwork"
//   NrHiddenNeurons	5
//   ... one line per setting (13 significant digits, C locale) ...
//   InputNumber	1
//   "Input0"
//   OutputNumber	1
//   "Output0"
//   NetworkEnd
//   */
//
// The reader takes keyword lines in any order and any number of times until
// a line of another keyword; a value that does not read leaves its field,
// and the names of repeated "InputNumber" and "OutputNumber" lines
// accumulate.
#pragma once

#include <iosfwd>
#include <string_view>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

namespace dorrel {

class DorrelDescription {
public:
    // "DorrelNetwork", one input Input0, 5 hidden neurons, one output Output0.
    DorrelDescription();
    // Inputs "Input%d" and outputs "Output%d", numbered from 0.
    DorrelDescription(const wchar_t* name, int inputCount, int hiddenCount, int outputCount);
    ~DorrelDescription();
    DorrelDescription(const DorrelDescription& other);
    DorrelDescription& operator=(const DorrelDescription& other);

    void WriteDescription(std::ostream& out);
    // Replaces the settings and both name lists from a UTF-8 text that
    // starts with a description block.
    void ReadDescription(std::string_view text);
    // Stores the text and reads the description from it.
    void SetImplementationText(const wchar_t* text);

    int GetNrOfInputs() const { return inputNames.GetCount(); }
    int GetNrOfOutputs() const { return outputNames.GetCount(); }
    const MyString& InputName(int i) const { return *inputNames[i]; }
    const MyString& OutputName(int i) const { return *outputNames[i]; }
    void AddInputName(const wchar_t* name);
    void AddOutputName(const wchar_t* name);
    void ClearNames();

    MyString typeText;
    MyString implementationText;
    MyString iconText;
    MyString networkName;
    int hiddenCount = 5;
    double momentum = 0.0;
    double learningRate = 0.1;
    int activationType = 0;
    int outputType = 0;
    double fillScale = 1.0;
    double constant1 = 1.0;
    double constant2 = 1.0;
    int readWeights = 0;
    int writeWeights = 1;
    int discrete = 0;

private:
    class LineSource;
    // Handles one keyword line, taking the names of "InputNumber" and
    // "OutputNumber" from the lines after it; false for a line of another
    // keyword.
    bool ReadDescriptionLine(const std::string& line, LineSource& lines);
    void CopyFrom(const DorrelDescription& other);
    MyArray<MyString*> inputNames;   // owned
    MyArray<MyString*> outputNames;  // owned
};

}  // namespace dorrel
