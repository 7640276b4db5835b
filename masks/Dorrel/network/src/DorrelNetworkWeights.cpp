// Weight files (".dorrel"): the counts n, h and m, then the hidden and the
// output weights, one value a line; chosen in the platform's file dialogs on
// the thread that runs the simulation.

#include <cstdio>
#include <string>
#include <vector>

#include "dorrel/DorrelNetwork.h"
#include "masks/WeightFiles.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace dorrel {

namespace {

const wchar_t kDorrelFileFilter[] = L"DORREL Files (*.dorrel)|*.dorrel|All Files (*.*)|*.*||";
const wchar_t kDorrelDefaultExtension[] = L"*.dorrel";
const wchar_t kDorrelCaption[] = L"Dorrel-message";

// The longest word a weight file's value may be.
constexpr size_t kMaxDorrelWord = 512;

bool IsDorrelSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The next white-space separated word; false at the end or for a word too
// long to be a number.
bool NextWord(std::FILE* file, std::string& word) {
    int c = std::fgetc(file);
    while (c != EOF && IsDorrelSpace(c))
        c = std::fgetc(file);
    word.clear();
    while (c != EOF && !IsDorrelSpace(c)) {
        if (word.size() >= kMaxDorrelWord) return false;
        word.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    return !word.empty();
}

// Reads one value; false when it does not read, after which nothing more is
// read, as a scanning conversion stops there.
bool NextNumber(std::FILE* file, double* value, bool integer) {
    std::string word;
    if (!NextWord(file, word)) return false;
    const char* end = nullptr;
    if (integer) {
        const char* p = word.c_str();
        if (*p == '+' || *p == '-') ++p;
        if (*p < '0' || *p > '9') return false;
        *value = platform::StrToInt(word.c_str());
        return true;
    }
    *value = platform::StrToDouble(word.c_str(), &end);
    return end != word.c_str();
}

}  // namespace

std::string DorrelWeightFileText(DorrelNetwork& network) {
    // A file of text mode: its lines end in CR LF.
    std::string text = platform::FormatA("%d\r\n%d\r\n%d\r\n", network.InputCount(), network.HiddenCount(),
                                         network.OutputCount());
    for (double w : network.HiddenWeights())
        text += platform::FormatA("%.13lg\r\n", w);
    for (double w : network.OutputWeights())
        text += platform::FormatA("%.13lg\r\n", w);
    return text;
}

bool ReadDorrelWeightCounts(std::FILE* file, int* counts) {
    for (int i = 0; i < 3; ++i) {
        double value = 0;
        if (!NextNumber(file, &value, true)) return false;
        counts[i] = static_cast<int>(value);
    }
    return true;
}

bool ReadDorrelWeights(std::FILE* file, DorrelNetwork& network) {
    // Read into copies: a file that ends, or holds a word that is no number,
    // before the last weight changes none of them.
    std::vector<double> hidden(network.HiddenWeights().size()), output(network.OutputWeights().size());
    for (std::vector<double>* weights : {&hidden, &output}) {
        for (double& w : *weights)
            if (!NextNumber(file, &w, false)) return false;
    }
    network.HiddenWeights().swap(hidden);
    network.OutputWeights().swap(output);
    return true;
}

void DorrelNetwork::LoadWeights() {
    if (!readWeights) return;
    for (;;) {
        CWnd* owner = CWnd::GetForegroundWindow();
        CFileDialog dialog(TRUE, kDorrelDefaultExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           kDorrelFileFilter, owner);
        if (dialog.DoModal() != IDOK) return;
        std::FILE* file = platform::OpenRegularFile(platform::WideToFileName(dialog.GetPathName().str()));
        if (!file) return;
        // A file without the counts, with other counts or cut short before
        // its last weight does not fit: the question lets the user choose
        // another, and the weights stay as they were.
        int counts[3] = {0, 0, 0};
        const bool fits = ReadDorrelWeightCounts(file, counts) && counts[0] == inputCount &&
                          counts[1] == hiddenCount && counts[2] == outputCount && ReadDorrelWeights(file, *this);
        std::fclose(file);
        if (fits) return;
        if (MessageBox(nullptr, L"Wrong number weights in this file\nDo you wish to choose a different file?",
                       kDorrelCaption, MB_YESNO) != IDYES)
            return;
    }
}

void DorrelNetwork::SaveWeights() {
    if (!writeWeights) return;
    CWnd* owner = CWnd::GetForegroundWindow();
    CFileDialog dialog(FALSE, kDorrelDefaultExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kDorrelFileFilter, owner);
    if (dialog.DoModal() != IDOK) return;
    masks::SaveWeightFile(dialog.GetPathName().str(), DorrelWeightFileText(*this), kDorrelCaption);
}

}  // namespace dorrel
