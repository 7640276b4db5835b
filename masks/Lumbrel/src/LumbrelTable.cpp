// The profile as a table of samples in a text file: the optional header (the
// letter t, the column count and the quoted column names) and one row per
// sample of every region, in the regions' order. Numbers "%.15lg" in the C
// locale, names UTF-8, CR LF line ends. The file is built in memory and
// written to a temporary name that then replaces the file, so a failure
// leaves no part of a table and any older file as it was.

#include <string>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelMessages.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace lumbrel {

namespace {

constexpr int kTableOutputFormat = 5;
// Room for one region's samples, so the arrays are reused without growing.
constexpr int kTableSampleStep = 1000;

void ShowTableError(const wchar_t* key, const wchar_t* english) {
    const std::wstring text = LumbrelMessage(key, english);
    const std::wstring caption = LumbrelMessage(L"Error", L"Error");
    MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

void AppendQuoted(std::string& out, MyString& name) {
    out += '"';
    if (!name.IsEmpty()) out += name.ToUtf8();
    out += "\"\r\n";
}

void PrepareSamples(MyArray<double>& samples) {
    samples.SetGrowBy(kTableSampleStep);
    samples.Reserve(kTableSampleStep);
}

}  // namespace

int Lumbrel::WriteTableFile() {
    if (outputFormat != kTableOutputFormat) return 0;
    tableFileName.TrimLeft();
    tableFileName.TrimRight();
    if (tableFileName.IsEmpty()) {
        ShowTableError(L"NoFilenameGiven", L"No filename given");
        return 0;
    }

    std::string out;
    if (writeTableHeader) {
        out += "t\r\n";
        out += platform::FormatA("%d\r\n", 2 + (useVelocity ? 1 : 0) + (useAcceleration ? 1 : 0));
        out += "\"time\"\r\n";
        AppendQuoted(out, positionName);
        if (useVelocity) AppendQuoted(out, velocityName);
        if (useAcceleration) AppendQuoted(out, accelerationName);
    }
    MyArray<double> time, level, velocity, acceleration;
    for (MyArray<double>* samples : {&time, &level, &velocity, &acceleration}) PrepareSamples(*samples);
    int result = 1;
    for (int i = 0; i < regions.GetCount(); ++i) {
        if (!regions[i] || !regions[i]->AppendSamples(&time, &level, useVelocity ? &velocity : nullptr,
                                                      useAcceleration ? &acceleration : nullptr)) {
            // The rows of the regions before it stay in the table.
            result = 0;
            break;
        }
        for (int k = 0; k < time.GetCount(); ++k) {
            out += platform::FormatA("%.15lg\t%.15lg", time[k], level[k]);
            if (useVelocity) out += platform::FormatA("\t%.15lg", velocity[k]);
            if (useAcceleration) out += platform::FormatA("\t%.15lg", acceleration[k]);
            out += "\r\n";
        }
        for (MyArray<double>* samples : {&time, &level, &velocity, &acceleration}) samples->SetSize(0);
    }
    if (!platform::WriteFileAtomic(platform::WideToFileName(tableFileName.Text()), out)) {
        ShowTableError(L"UnableOpenFile", L"Unable to open file");
        return 0;
    }
    return result;
}

}  // namespace lumbrel
