// The older stand-alone run-specification file.

#include "RunSpecFiles.h"

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "CoreTexts.h"
#include "engine/IntegrationMethod.h"
#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "platform/files.h"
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

const wchar_t* UnknownMethodText() {
    return KeyedText(L"UnknownIntMethodInRunSpecs", L"Unknown integration method in run specs file");
}

bool IsBlank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The next white-space separated word, cut to kMaxWord characters (the rest
// of a longer word is skipped, so memory stays bounded whatever the file).
bool NextWord(std::istream& in, std::string& word) {
    std::streambuf* buffer = in.rdbuf();
    int c = buffer->sgetc();
    while (c != EOF && IsBlank(c)) c = buffer->snextc();
    if (c == EOF) return false;
    word.clear();
    while (c != EOF && !IsBlank(c)) {
        if (word.size() < kMaxWord) word.push_back(static_cast<char>(c));
        c = buffer->snextc();
    }
    return true;
}

// The next line without its line end, cut to kRunSpecMaxLine + 1 characters (so
// that a longer one shows); the rest of a longer line is skipped. False at
// the end of the file.
bool NextLine(std::istream& in, std::string& line) {
    std::streambuf* buffer = in.rdbuf();
    int c = buffer->sgetc();
    if (c == EOF) return false;
    line.clear();
    bool cut = false;
    while (c != EOF && c != '\n') {
        // One more than kept, so that a CR before the line end is seen.
        if (line.size() < kRunSpecMaxLine + 2) line.push_back(static_cast<char>(c));
        else cut = true;
        c = buffer->snextc();
    }
    if (c == '\n') buffer->sbumpc();
    if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kRunSpecMaxLine + 1) line.resize(kRunSpecMaxLine + 1);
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
    // Only a regular file: a device or a pipe may never end, and opening a
    // pipe waits for a writer.
    const std::string path = platform::NativePath(std::wstring_view(fileName));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return -1;
    std::ifstream in(path, std::ios::binary);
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
    NextLine(in, line); // the rest of the finish-time line
    while (NextLine(in, line)) {
        const bool tooLong = line.size() > kRunSpecMaxLine;
        if (tooLong) line.resize(kRunSpecMaxLine);
        if (line.empty()) break;
        if (method) method->ReadRunSpecLine(line.c_str());
        RunSpecScanner scan(line.c_str());
        std::string key;
        if (scan.Word(key, kRunSpecMaxLine) && key == "#Tcomint") {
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
