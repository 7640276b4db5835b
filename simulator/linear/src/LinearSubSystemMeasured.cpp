// Measured frequency data of a linear subsystem: text files of three
// numbers a line (frequency and gain and phase, or frequency and real and
// imaginary part), each number followed by one separator character, with an
// optional header line.
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include "linear/LinearSubSystem.h"
#include "linear/LinearSystemModel.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr double kMeasuredPi = std::numbers::pi;

// One record of a line: a number, one separator character, a number, one
// separator character, a number (leading blanks before each number).
bool ReadMeasuredRecord(const std::string& line, double values[3]) {
    const char* p = line.c_str();
    for (int k = 0; k < 3; ++k) {
        const char* end = p;
        values[k] = platform::StrToDouble(p, &end);
        if (end == p) return false;
        p = end;
        if (k < 2) {
            if (*p == '\0') return false;
            ++p;
        }
    }
    return true;
}

bool IsBlankLine(const std::string& line) { return line.find_first_not_of(" \t\r\f\v") == std::string::npos; }

}  // namespace

int LinearSubSystem::ReadMeasuredData(const char* text, size_t size, int realImaginary, int decibels, int degrees,
                                      MeasuredData& out) {
    out = MeasuredData();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && text[end] != '\n') ++end;
        std::string line(text + start, end - start);
        // A NUL ends what a line holds, as it ends a text.
        if (const size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty()) return 0;
    double values[3];
    // A first line that is no record is a header.
    size_t first = ReadMeasuredRecord(lines[0], values) ? 0 : 1;
    int turns = 0;
    double previousRaw = 0.0, previousMagnitude = 0.0;
    for (size_t i = first; i < lines.size(); ++i) {
        if (IsBlankLine(lines[i])) continue;
        if (!ReadMeasuredRecord(lines[i], values)) break;
        if (values[0] == 0.0) continue;
        const double f = values[0];
        double re, im, magnitude, phase;
        if (realImaginary) {
            re = values[1];
            im = values[2];
            const double raw = std::atan2(im, re);
            if (!out.frequencies.empty() && std::fabs(raw - previousRaw) > kMeasuredPi) turns += raw > previousRaw ? -1 : 1;
            previousRaw = raw;
            phase = raw + 2 * kMeasuredPi * turns;
            magnitude = std::sqrt(re * re + im * im);
            if (decibels == 1) magnitude = magnitude != 0.0 ? 20.0 * std::log10(magnitude) : previousMagnitude;
        } else {
            // An absolute gain and a phase in radians, stored in the model's
            // units as computed data are.
            const double gain = values[1], radians = values[2];
            re = gain * std::cos(radians);
            im = gain * std::sin(radians);
            phase = radians;
            magnitude = gain;
            if (decibels == 1) magnitude = gain != 0.0 ? 20.0 * std::log10(std::fabs(gain)) : previousMagnitude;
        }
        if (degrees == 1) phase = phase * 180.0 / kMeasuredPi;
        previousMagnitude = magnitude;
        out.frequencies.push_back(f);
        out.realParts.push_back(re);
        out.imagParts.push_back(im);
        out.magnitudes.push_back(magnitude);
        out.phases.push_back(phase);
    }
    return out.frequencies.empty() ? 0 : 1;
}

int LinearSubSystem::LoadMeasuredData(const MyString& fileName, int realImaginary) {
    std::ifstream in(platform::WideToFileName(fileName.GetString()), std::ios::binary);
    if (!in) return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return 0;
    MeasuredData data;
    const int decibels = model ? model->GetUseDecibels() : 1;
    const int degrees = model ? model->GetUseDegrees() : 1;
    if (!ReadMeasuredData(bytes.data(), bytes.size(), realImaginary, decibels, degrees, data)) return 0;
    // Only a file with points replaces the frequency data.
    const std::vector<double>* from[] = {&data.frequencies, &data.realParts, &data.imagParts, &data.magnitudes,
                                         &data.phases};
    MyArray<double>* to[] = {&frequencies, &realParts, &imagParts, &magnitudes, &phases};
    for (int k = 0; k < 5; ++k) {
        to[k]->RemoveAll();
        to[k]->SetGrowBy(static_cast<int>(from[k]->size()) + 1);
        for (double value : *from[k]) to[k]->Add(value);
        to[k]->SetGrowBy(1);
    }
    return 1;
}

int LinearSubSystem::LoadFreqGainPhase(const MyString& fileName) { return LoadMeasuredData(fileName, 0); }

int LinearSubSystem::LoadFreqRealImag(const MyString& fileName) { return LoadMeasuredData(fileName, 1); }
