// The older stand-alone run-specification file.

#include "RunSpecFiles.h"

#include <cwchar>
#include <fstream>
#include <string>

#include "CoreTexts.h"
#include "engine/IntegrationMethod.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "platform/text.h"

namespace {

// Display names of the method numbers 0 to 5.
const wchar_t* const kMethodNames[] = {
    L"Euler",
    L"Adams-Bashforth 2",
    L"Runge-Kutta 4",
    L"Backward Differentiation Formula (BDF)",
    L"Runge-Kutta-Fehlberg",
    L"Vode Adams",
};

constexpr size_t kMaxWord = 255;
constexpr size_t kMaxLine = 1023;

const wchar_t* UnknownMethodText() {
    return KeyedText(L"UnknownIntMethodInRunSpecs", L"Unknown integration method in run specs file");
}

// The next white-space separated word, cut to kMaxWord characters.
bool NextWord(std::istream& in, std::string& word) {
    if (!(in >> word)) return false;
    if (word.size() > kMaxWord) word.resize(kMaxWord);
    return true;
}

// A word read as a number; the value is left alone when it is not one.
void NextNumber(std::istream& in, double& value) {
    std::string word;
    if (!NextWord(in, word)) return;
    RunSpecScanner scan(word.c_str());
    scan.Double(value);
}

} // namespace

int ReadRunSpecFile(const wchar_t* fileName, Simulator* simulator, MyArray<IntegrationMethod*>& methods) {
    if (!fileName || !simulator) return -1;
    std::ifstream in(platform::WideToUtf8(fileName), std::ios::binary);
    if (!in) return -1;

    std::string word;
    for (int i = 0; i < 5; ++i)
        if (!NextWord(in, word)) break;
    int number = -1;
    if (!NextWord(in, word) || !RunSpecScanner(word.c_str()).Int(number) || number < 0 || number > 5) {
        simulator->ReportWarning(UnknownMethodText(), -1);
        return -1;
    }

    int selected = -1;
    IntegrationMethod* method = nullptr;
    for (int i = 0; i < methods.GetCount(); ++i) {
        const wchar_t* name = methods[i] ? methods[i]->GetDisplayName() : nullptr;
        if (name && std::wcscmp(name, kMethodNames[number]) == 0) {
            selected = i;
            method = methods[i];
            break;
        }
    }
    if (!method) simulator->ReportWarning(UnknownMethodText(), -1);

    double start = simulator->GetStartTime();
    double finish = simulator->GetFinishTime();
    NextWord(in, word);
    NextNumber(in, start);
    NextWord(in, word);
    NextNumber(in, finish);
    simulator->SetStartTime(start);
    simulator->SetFinishTime(finish);

    std::string line;
    std::getline(in, line); // the rest of the finish-time line
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool tooLong = line.size() > kMaxLine;
        if (tooLong) line.resize(kMaxLine);
        if (line.empty()) break;
        if (method) method->ReadRunSpecLine(line.c_str());
        RunSpecScanner scan(line.c_str());
        std::string key;
        if (scan.Word(key, kMaxLine) && key == "#Tcomint") {
            int flag = simulator->useOutputAfterEach;
            if (scan.Int(flag)) {
                simulator->useOutputAfterEach = flag;
                scan.Double(simulator->outputInterval);
            }
        }
        if (tooLong) break;
    }
    return selected;
}
