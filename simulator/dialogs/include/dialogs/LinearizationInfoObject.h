// One frequency-response (linearisation) setting of a model: the inputs
// and outputs, tolerances and the frequency range of its responses.
//
// So far the setting holds its defaults and the model's index only; its
// experiment block and element are neither written nor read.
#pragma once

#include <iosfwd>

class MyString;
class XMLSection;

class LinearizationInfoObject {
public:
    explicit LinearizationInfoObject(int modelIndex) : modelIndex(modelIndex) {}
    // The block of the experiment text form; 1. Nothing is written.
    int WriteText(std::ostream& out, double versionNumber);
    // Reads one block; 1. Nothing is read.
    int ReadText(std::istream& in);
    // The children of its "FrequencyResponse" element at the depth, and
    // read back; 1. Nothing is written or read.
    int WriteXML(MyString& out, int& depth);
    int ReadXML(const XMLSection* section);
    int GetModelIndex() const { return modelIndex; }

    double absoluteTolerance = 1e-6;
    double relativeTolerance = 0.001;
    double frequencyRangeMin = 0.1;
    double frequencyRangeMax = 100000.0;

private:
    int modelIndex = -1;
};
