// Weight files: the weights in weight-index order, each written "%.15lg "
// in the C locale, no header, no line breaks; read as numbers separated by
// any white space, at most as many as the network has weights. Both are
// chosen in the platform's file dialogs on the thread that runs the
// simulation.

#include "bspline/BSplineNetwork.h"
#include "bspline/WeightFile.h"

#include <cstdio>
#include <string>

#include "masks/WeightFiles.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace bspline {

namespace {

const wchar_t kWeightFileFilter[] = L"Weight Files (*.wgt)|*.wgt|All Files (*.*)|*.*||";
const wchar_t kWeightMessageCaption[] = L"Message";
const wchar_t kTooFewWeightsText[] =
    L"The number of Weights in the file do not correspond\nto the number of weights in the model\n"
    L"Initializing with zero";

// The longest number a weight file holds: a longer word ends the reading.
constexpr size_t kMaxWeightWord = 512;

bool IsWeightSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

int ReadWeightNumbers(std::FILE* file, double* weights, int count) {
    int read = 0;
    std::string word;
    int c = std::fgetc(file);
    while (read < count) {
        while (c != EOF && IsWeightSpace(c))
            c = std::fgetc(file);
        if (c == EOF) break;
        word.clear();
        while (c != EOF && !IsWeightSpace(c) && word.size() <= kMaxWeightWord) {
            word.push_back(static_cast<char>(c));
            c = std::fgetc(file);
        }
        if (word.size() > kMaxWeightWord) break;
        const char* end = nullptr;
        const double value = platform::StrToDouble(word.c_str(), &end);
        if (end == word.c_str()) break;
        weights[read++] = value;
        // A number followed by other characters is read, and what follows
        // ends the reading, as a scanning conversion would.
        if (*end) break;
    }
    return read;
}

int ReadWeightFile(const std::string& path, double* weights, int count) {
    std::FILE* file = platform::OpenRegularFile(path);
    if (!file) return 0;
    const int read = ReadWeightNumbers(file, weights, count);
    std::fclose(file);
    return read;
}

std::string WeightFileText(const double* weights, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += platform::FormatA("%.15lg ", weights[i]);
    return text;
}

std::wstring CBSplineNetwork::OpenDialogTitle() const {
    if (name.IsEmpty()) return L"Open Weight File";
    return platform::FormatW(L"Open Weight File for \"%s\"", name.Text());
}

std::wstring CBSplineNetwork::SaveDialogTitle() const {
    if (name.IsEmpty()) return L"Save Weight File";
    return platform::FormatW(L"Save Weight File for \"%s\"", name.Text());
}

void CBSplineNetwork::LoadWeights() {
    std::fill(weights.begin(), weights.end(), 0.0);
    if (!loadWeights || weights.empty()) return;
    CFileDialog dialog(TRUE, L"wgt", nullptr, OFN_HIDEREADONLY, kWeightFileFilter, nullptr);
    const std::wstring title = OpenDialogTitle();
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK) return;
    const int count = static_cast<int>(weights.size());
    const std::string path = platform::WideToFileName(dialog.GetPathName().str());
    if (ReadWeightFile(path, weights.data(), count) < count) {
        MessageBox(nullptr, kTooFewWeightsText, kWeightMessageCaption, MB_OK);
        std::fill(weights.begin(), weights.end(), 0.0);
    }
}

void CBSplineNetwork::SaveWeights() {
    if (!saveWeights || weights.empty()) return;
    CWnd* owner = CWnd::GetForegroundWindow();
    CFileDialog dialog(FALSE, L"wgt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kWeightFileFilter, owner);
    const std::wstring title = SaveDialogTitle();
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK) return;
    masks::SaveWeightFile(dialog.GetPathName().str(), WeightFileText(weights.data(), GetNrOfWeights()),
                          kWeightMessageCaption);
}

}  // namespace bspline
