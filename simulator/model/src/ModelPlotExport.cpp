// The pictures and texts of a model's plots: metafiles, image files,
// clipboard pictures and the points of a graph plot as text, each under the
// simulation lock (also during a run) and drawn by the plot manager.

#include "model/Model.h"
#include "model/ModelPlots.h"
#include "platform/format.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPictures.h"

namespace {

// Runs an export under the lock for files and the clipboard; false when the
// lock was not had.
template <class Export> bool ExportUnderRunLock(Export&& work) {
    SimulationLock lock;
    // The wait is bounded by kLockTimeoutRun. On a timeout the work is never called, so whatever
    // the caller preset as its result stands.
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return false;
    work();
    return true;
}

// An empty name becomes null, so the plot manager can tell "no file name" from a real one. The
// pointer comes from the MyString, which must outlive the call that uses it.
const wchar_t* FileOrNull(const MyString& name) { return name.IsEmpty() ? nullptr : name.GetString(); }

}  // namespace

void ModelPlots::DrawOldStyleMetaFileWithName(int plotId, HDC dc, const MyString& fileName) {
    ExportUnderRunLock([&] { PlotManagerWriteOldStyleMetaFileFromDC(model.GetPlotManagerIndex(), plotId, dc, FileOrNull(fileName)); });
}

void ModelPlots::DrawMetaFileWithName(int plotId, HDC dc, const MyString& fileName) {
    ExportUnderRunLock([&] { PlotManagerWriteMetaFileFromDC(model.GetPlotManagerIndex(), plotId, dc, FileOrNull(fileName)); });
}

void ModelPlots::DrawMetaFileOfPlots(int panelId, int plotId, const MyString& fileName) {
    ExportUnderRunLock([&] { PlotManagerWriteMetaFile(model.GetPlotManagerIndex(), panelId, plotId, FileOrNull(fileName), -1); });
}

void ModelPlots::DrawMetaFileWithNameFromWindowHandle(int plotId, HWND window, const MyString& fileName) {
    ExportUnderRunLock(
        [&] { PlotManagerWriteMetaFileFromWindow(model.GetPlotManagerIndex(), plotId, window, FileOrNull(fileName)); });
}

void ModelPlots::DrawOldStyleMetaFileWithNameFromWindowHandle(int plotId, HWND window, const MyString& fileName) {
    ExportUnderRunLock(
        [&] { PlotManagerWriteOldStyleMetaFileFromWindow(model.GetPlotManagerIndex(), plotId, window, FileOrNull(fileName)); });
}

void ModelPlots::CreateClipboardFromPlot(int plotId, HWND window, int extra) {
    ExportUnderRunLock([&] { PlotManagerCopyPlotToClipboard(model.GetPlotManagerIndex(), plotId, window, extra); });
}

void ModelPlots::CreateClipboardFromPlotWindow(int panelId, HWND window, int extra) {
    // The clipboard takes one picture: every plot window together (-1) puts
    // nothing there.
    if (panelId < 0) return;
    ExportUnderRunLock([&] { PlotManagerCopyPlotWindowToClipboard(model.GetPlotManagerIndex(), panelId, window, extra); });
}

int ModelPlots::CreateBitmapFromPlot(int plotId, const MyString& fileName, int width, int height, int resolution) {
    // This 0 is what the caller gets when the lock was not had, since the lambda that overwrites
    // it does not run then.
    int result = 0;
    ExportUnderRunLock([&] {
        // The plot is chosen by its id and -1 fills the panel's place; CreateBitmapFromPlotWindow
        // passes the two the other way round.
        result = PlotManagerWriteBitmap(model.GetPlotManagerIndex(), -1, plotId, FileOrNull(fileName), width, height, resolution);
    });
    return result;
}

int ModelPlots::CreateBitmapFromPlotWindow(int panelId, const MyString& fileName, int width, int height, int resolution) {
    int result = 0;
    ExportUnderRunLock([&] {
        result = PlotManagerWriteBitmap(model.GetPlotManagerIndex(), panelId, -1, FileOrNull(fileName), width, height, resolution);
    });
    return result;
}

void ModelPlots::CopyToClipboard(int plotId, HDC dc) {
    ExportUnderRunLock([&] { PlotManagerCopyMetaFileFromDCToClipboard(model.GetPlotManagerIndex(), plotId, dc); });
}

// Builds comma-separated text: one line of quoted names, then one line per point. Returns 0 only
// when the lock was not had; when no columns could be collected it returns 1 and leaves the text
// untouched.
int ModelPlots::GraphPlotWritePointsString(int plotId, MyString& text) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return 0;
    MyDeepDeleteArray<MyString*> names;
    MyArray<UnitConversion> conversions;
    MyArray<const double*> values;
    int points = 0;
    if (!PlotManagerCollectExportColumns(model.GetPlotManagerIndex(), plotId, names, conversions, values, points)) return 1;
    // Names, conversions and values are parallel arrays, so columns without data are skipped by
    // index rather than removed. With values {p, null, q} shown becomes {0, 2}, and the header and
    // every row have two fields.
    std::vector<int> shown;
    for (int i = 0; i < values.GetCount(); ++i)
        if (values[i]) shown.push_back(i);
    std::wstring out;
    for (size_t k = 0; k < shown.size(); ++k) {
        out += L'"';
        // A missing name still leaves its pair of quotes, which keeps the header aligned with the
        // columns below.
        if (names[shown[k]] && names[shown[k]]->GetString()) out += names[shown[k]]->GetString();
        out += L'"';
        // A comma follows each column but the last, which ends the line: with two columns, k = 0
        // gives a comma and k = 1 a newline. With no columns nothing is written, not even empty
        // lines.
        out += k + 1 < shown.size() ? L',' : L'\n';
    }
    for (int r = 0; r < points; ++r) {
        for (size_t k = 0; k < shown.size(); ++k) {
            // Stored values are converted to the column's unit here, so the text holds converted
            // numbers while the stored ones stay as they are.
            const double value = conversions[shown[k]].Apply(values[shown[k]][r]);
            out += platform::FormatW(L"%.15lg", value);
            out += k + 1 < shown.size() ? L',' : L'\n';
        }
    }
    // The result is appended, so text the caller already had stays in front of it.
    text.AppendWide(out.c_str());
    return 1;
}
