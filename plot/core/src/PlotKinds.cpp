/*
 * Maps the plot type codes 0 to 13 to their creators and to their keywords. Creators go into and
 * come out of one table under its mutex, while the keywords are constant and need no lock. The two
 * keyword functions are not exact inverses: code 1 gives D3DPlot, which reads back as 2, and code
 * 12 gives ScopePlot, which reads back as -1.
 */
#include "plot/PlotKinds.h"

#include <cwchar>
#include <mutex>

namespace {

constexpr int kCodes = 14;

const wchar_t* const kKeywords[kCodes] = {
    L"GraphPlot",    L"D3DPlot",     L"D3DPlot",      L"StepResponsePlot", L"BodePlot",
    L"BodeGainPlot", L"BodePhasePlot", L"FFTPlot",    L"NicholsPlot",      L"NyquistPlot",
    L"PoleZeroPlot", L"HistogramPlot", L"ScopePlot",  L"VisualPlot",
};

struct KindsTable {
    std::mutex mutex;  // guards creators
    PlotCreator creators[kCodes] = {};
};

KindsTable& TheTable() {
    // Built on first use, so a registration made while other files' statics are being constructed
    // finds a ready table.
    static KindsTable table;
    return table;
}

}  // namespace

bool RegisterPlotKind(int typeCode, PlotCreator creator) {
    if (typeCode < 0 || typeCode >= kCodes) return false;
    KindsTable& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.creators[typeCode] = creator;
    return true;
}

PlotCreator FindPlotCreator(int typeCode) {
    if (typeCode < 0 || typeCode >= kCodes) return nullptr;
    KindsTable& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.creators[typeCode];
}

const wchar_t* PlotTypeKeyword(int typeCode) {
    if (typeCode < 0 || typeCode >= kCodes) return L"NoPlot";
    return kKeywords[typeCode];
}

int PlotTypeOfKeyword(const wchar_t* keyword) {
    if (!keyword) return -1;
    if (std::wcscmp(keyword, L"D3DPlot") == 0 || std::wcscmp(keyword, L"GLPlot") == 0) return 2;
    for (int code = 0; code < kCodes; ++code) {
        if (code == 1 || code == 2 || code == 12) continue;
        if (std::wcscmp(keyword, kKeywords[code]) == 0) return code;
    }
    return -1;
}
