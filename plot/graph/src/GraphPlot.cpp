// The graph plot: construction, curves, variable binding and axes,
// appearance settings and the copy of settings between plots.
#include "plot/GraphPlot.h"

#include <cwchar>

#include "platform/app.h"
#include "plot/CurveData.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"
#include "SmallestFreeId.h"

// A COLORREF holds blue in the high byte and red in the low one, so the first entry is blue.
// NewCurve picks by id modulo 18: ids 0 and 18 share a colour.
const COLORREF GraphPlot::kCurveColors[18] = {0xff0000, 0xff00ff, 0x0000ff, 0x00ff00, 0x000000, 0x9933ff,
                                              0xffcc00, 0x0066ff, 0x336600, 0xffcccc, 0xcc99ff, 0x6600ff,
                                              0xffff99, 0xcc0099, 0x336699, 0x66cc33, 0x663399, 0x6699ff};

GraphPlot::GraphPlot(PlotManager* owner) : Plot(owner) { Construct(); }

GraphPlot::GraphPlot(PlotManager* owner, const MyRect& initial) : Plot(owner, initial) { Construct(); }

void GraphPlot::Construct() {
    typeCode = kGraphPlotType;
    curves.SetGrowBy(1);
    xAxes.SetGrowBy(1);
    yAxes.SetGrowBy(1);
    zAxes.SetGrowBy(1);
    // RemoveAllCurves takes the curves (and their axes) from the front.
    for (MyArray<Axis*>* list : {&xAxes, &yAxes, &zAxes}) list->SetRemovalsMoveShorterSide(true);
    curves.SetRemovalsMoveShorterSide(true);
    grid = new Grid();
    plotBGColor = GetSysColor(COLOR_WINDOW);
    for (LOGFONTW* font : {&titleLogFont, &valuesLogFont, &labelLogFont}) {
        *font = LOGFONTW{};
        font->lfHeight = font == &valuesLogFont ? 10 : 12;
        font->lfWeight = FW_NORMAL;
        font->lfQuality = 2;
        font->lfPitchAndFamily = 34;
        std::wcscpy(font->lfFaceName, L"Arial");
    }
    // Taken after the loop has filled labelLogFont. Escapement and orientation count tenths of a
    // degree, so 900 turns the text by 90 degrees.
    verticalLabelLogFont = labelLogFont;
    verticalLabelLogFont.lfEscapement = verticalLabelLogFont.lfOrientation = 900;
    labelFont = new CFont();
    verticalLabelFont = new CFont();
    titleFont = new CFont();
    valuesFont = new CFont();
    sharedXAxis = 1;
    // The axis lists are still empty here, so the setter stores the flag and copies nothing.
    SetSharedYAxis(1);
    sharedZAxis = 0;
    ReadGraphDefaultSettings();
    CreateDefaultAxes();
}

GraphPlot::~GraphPlot() {
    DeleteAllCurves();
    // The legend was built with a pointer to this plot, so it goes while the axes and the grid
    // still exist.
    DeleteLegenda();
    DeleteAllAxes();
    delete grid;
    for (CFont* font : {labelFont, verticalLabelFont, titleFont, valuesFont}) delete font;
}

// Leaves the axes alone, unlike RemoveAllCurves, which drops them along with their curves.
void GraphPlot::DeleteAllCurves() {
    for (int i = curves.GetCount() - 1; i >= 0; --i) delete curves[i];
    curves.RemoveAll();
    CurvesRearranged();
}

void GraphPlot::DeleteAllAxes() {
    for (MyArray<Axis*>* list : {&xAxes, &yAxes, &zAxes}) {
        for (int i = list->GetCount() - 1; i >= 0; --i) delete (*list)[i];
        list->RemoveAll();
    }
}

namespace {

int DefaultLinear(const wchar_t* key) {
    CWinApp* app = AfxGetApp();
    // The setting falls back to 1, linear, when there is no application object or no stored entry.
    return app ? static_cast<int>(app->GetProfileInt(L"GraphPlot", key, 1)) : 1;
}

// Appends an axis; false (the axis deleted) when the list cannot grow.
Axis* Append(MyArray<Axis*>& list, Axis* axis) {
    if (list.Add(axis) < 0) {
        delete axis;
        return nullptr;
    }
    return axis;
}

}  // namespace

void GraphPlot::CreateDefaultAxes() {
    // Lists that already hold an axis are left as they are, so a second call adds nothing.
    if (xAxes.GetCount() == 0) {
        if (Axis* x = Append(xAxes, new Axis(L"X"))) x->SetLinear(DefaultLinear(L"XLinear"));
    }
    if (yAxes.GetCount() == 0) AddYAxis();
}

Axis* GraphPlot::AddYAxis() {
    Axis* y = Append(yAxes, new Axis());
    if (y) y->SetLinear(DefaultLinear(L"YLinear"));
    return y;
}

Axis* GraphPlot::AddZAxis() { return Append(zAxes, new Axis()); }

Axis* GraphPlot::GetOrCreateXAxis() {
    if (xAxes.GetCount() > 0) return xAxes[0];
    Axis* x = Append(xAxes, new Axis());
    if (x && AfxGetApp()) x->SetLinear(DefaultLinear(L"XLinear"));
    return x;
}

int GraphPlot::IsPureGraphPlot() {
    // The Plot:: qualifier calls the base versions directly, so an override in a derived class is
    // not consulted.
    if (Plot::AsStepResponsePlot() || Plot::AsBodePlot() || Plot::AsBodeGainPlot() || Plot::AsBodePhasePlot() ||
        Plot::AsFFTPlot() || Plot::AsNicholsPlot() || Plot::AsNyquistPlot() || Plot::AsPoleZeroPlot() ||
        Plot::AsScopePlot() || Plot::AsVisualPlot())
        return 0;
    return 1;
}

// ---- curves ---------------------------------------------------------------------

namespace {

// Ids past this bound are not recorded (their lookups scan the list): no
// id a plot hands out lies beyond its curve count.
bool RecordableCurveId(int id, int count) { return id >= 0 && id <= 2 * count + 1024; }

}  // namespace

// Brings the table from id to list index up to date with curves appended since the last call. Each
// curve is recorded once, which keeps adding many curves cheap. The entries are hints: readers
// check that the curve at the index still has the id.
void GraphPlot::RecordCurveIds() const {
    const int n = curves.GetCount();
    if (n < recordedCurves) {
        // Entries were removed: the indices recorded past them are stale.
        recordedCurves = n;
        curveIdsComplete = false;
    }
    for (; recordedCurves < n; ++recordedCurves) {
        ++listVisits;
        const Curve* curve = curves[recordedCurves];
        if (!curve) continue;
        const int id = curve->GetId();
        // With 3 curves the ids 0 to 1030 are recorded. A curve with another id makes the table
        // incomplete, so that a miss in it no longer proves that an id is absent.
        if (!RecordableCurveId(id, n)) {
            curveIdsComplete = false;
            continue;
        }
        if (id >= static_cast<int>(curveIndexOfId.size())) curveIndexOfId.resize(static_cast<size_t>(id) + 1, -1);
        const int known = curveIndexOfId[static_cast<size_t>(id)];
        // An earlier curve still holding the id stays the one found.
        if (known >= 0 && known < recordedCurves && curves[known] && curves[known]->GetId() == id) continue;
        curveIndexOfId[static_cast<size_t>(id)] = recordedCurves;
    }
}

void GraphPlot::RebuildCurveIds() const {
    curveIndexOfId.assign(curveIndexOfId.size(), -1);
    recordedCurves = 0;
    // Must be set before RecordCurveIds runs, which clears it again when it meets an id that it
    // cannot record.
    curveIdsComplete = true;
    freeCurveIdFrom = 0;
    RecordCurveIds();
}

// Looks in the table first and scans the list when the table cannot settle the question. Returns
// the list index, or -1 when no curve has the id.
int GraphPlot::FindCurveIndex(int id) const {
    RecordCurveIds();
    const int n = curves.GetCount();
    auto holds = [&](int i) { return i >= 0 && i < n && curves[i] && curves[i]->GetId() == id; };
    const bool recordable = RecordableCurveId(id, n);
    if (recordable) {
        const int at = id < static_cast<int>(curveIndexOfId.size()) ? curveIndexOfId[static_cast<size_t>(id)] : -1;
        if (holds(at)) return at;
        // An entry of -1 in a complete table proves the id absent. An index whose curve no longer
        // has the id proves nothing, so that case goes on to the scan.
        if (at < 0 && curveIdsComplete) return -1;
    }
    for (int i = 0; i < n; ++i, ++listVisits)
        if (holds(i)) {
            // Repairs the entry, so that the next lookup of this id needs no scan.
            if (recordable && id < static_cast<int>(curveIndexOfId.size())) curveIndexOfId[static_cast<size_t>(id)] = i;
            return i;
        }
    // A scan of the whole list found nothing: record it anew, so that the
    // next lookups answer at once again.
    if (recordable) RebuildCurveIds();
    return -1;
}

// Returns the smallest id from 0 up that no curve holds: with the ids 0, 1 and 3 in use it gives
// 2. The id is not reserved, so a second call gives the same one until a curve with it is in the
// list.
int GraphPlot::GetFreeCurveId() const {
    RecordCurveIds();
    if (!curveIdsComplete) RebuildCurveIds();
    // Still incomplete after a rebuild means that some curve's id cannot be recorded, so the list
    // itself is searched.
    if (!curveIdsComplete) {
        listVisits += static_cast<unsigned long long>(curves.GetCount());
        return SmallestFreeId(curves, &Curve::GetId, 0);
    }
    const int n = curves.GetCount();
    // The ids below freeCurveIdFrom were found taken by earlier searches, so the search resumes
    // there. RebuildCurveIds sets it back to 0.
    int id = freeCurveIdFrom;
    while (id < static_cast<int>(curveIndexOfId.size())) {
        const int at = curveIndexOfId[static_cast<size_t>(id)];
        if (at < 0 || at >= n || !curves[at] || curves[at]->GetId() != id) break;
        ++id;
        ++listVisits;
    }
    freeCurveIdFrom = id;
    return id;
}

// The curve is not yet in the list and belongs to the caller. Two calls without an Add between
// them give the same id and colours.
Curve* GraphPlot::NewCurve() {
    int id = GetFreeCurveId();
    Curve* curve = new Curve(id);
    curve->SetLineColor(kCurveColors[id % 18]);
    curve->SetTickColor(kCurveColors[id % 18]);
    return curve;
}

int GraphPlot::AddCurve() {
    // A lone curve without y data is still free to be bound, so no second one is made.
    if (curves.GetCount() == 1 && (!curves[0] || !curves[0]->GetYData())) return 0;
    Curve* curve = NewCurve();
    int id = curve->GetId();
    // CurvesRearranged is not needed after an append: RecordCurveIds picks up new entries at the
    // end by itself.
    if (curves.Add(curve) < 0) {
        delete curve;
        return -1;
    }
    int result = id;
    Curve* first = curves[0];
    if (xAxes.GetCount() > 0 && first && first->GetXData()) {
        MyString name;
        // The new curve takes over the x variable of the first one. A result of -1 from the name
        // lookup does not undo the Add; the curve stays in the list.
        if (first->GetXData()->GetName(name)) curve->SetXVariable(manager, name.GetString(), nullptr, 1.0);
        else result = -1;
    }
    if (panel) panel->ResetToggleState();
    return result;
}

Curve* GraphPlot::GetCurveById(int id) const {
    const int i = FindCurveIndex(id);
    return i >= 0 ? curves[i] : nullptr;
}

Curve* GraphPlot::GetCurve(int index) const {
    return index >= 0 && index < curves.GetCount() ? curves[index] : nullptr;
}

int GraphPlot::GetCurveIndex(int id) const {
    // The id -1 stands for no particular curve here and is not looked up.
    if (id == -1) return -1;
    return FindCurveIndex(id);
}

Curve* GraphPlot::GetFirstCurve() const {
    int i = GetFirstCurveIndex();
    return i >= 0 ? curves[i] : nullptr;
}

int GraphPlot::GetFirstCurveIndex() const {
    // Slots of the list may be null, so the first curve need not be at index 0.
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves[i]) return i;
    return -1;
}

// Deletes the curve and the axes at the same index. With three curves, three y axes and one x
// axis, removing index 1 deletes the second y axis and keeps the x axis.
void GraphPlot::RemoveCurve(int id) {
    int i = GetCurveIndex(id);
    if (i < 0) return;
    Curve* curve = curves[i];
    // The curve leaves the list before it is deleted, so the list does not hold a dangling pointer
    // while CurvesRearranged runs.
    curves.RemoveAt(i);
    CurvesRearranged();
    delete curve;
    // The last x axis and the last y axis are kept, as they may serve the remaining curves. The z
    // list below has no such limit and can become empty.
    if (xAxes.GetCount() > 1 && i < xAxes.GetCount()) {
        delete xAxes[i];
        xAxes.RemoveAt(i);
    }
    if (yAxes.GetCount() > 1 && i < yAxes.GetCount()) {
        delete yAxes[i];
        yAxes.RemoveAt(i);
    }
    if (i < zAxes.GetCount()) {
        delete zAxes[i];
        zAxes.RemoveAt(i);
    }
    if (panel) panel->ResetToggleState();
}

void GraphPlot::RemoveAllCurves() {
    MyArray<Curve*> copy;
    // RemoveCurve shortens the list and shifts its indices, so the loop walks a copy.
    copy.AppendArray(curves);
    for (int i = 0; i < copy.GetCount(); ++i) {
        if (curves.Find(copy[i]) >= 0) {
            RemoveCurve(copy[i]->GetId());
        } else {
            delete copy[i];
            if (panel) panel->ResetToggleState();
        }
    }
    if (panel) panel->ResetToggleState();
}

// Takes over the curve in both cases: 1 when it was in the list, 0 when it was outside and is
// deleted directly. The pointer must not be used afterwards.
int GraphPlot::DeleteCurve(Curve* curve) {
    if (!curve) return 0;
    if (curves.Find(curve) >= 0) {
        RemoveCurve(curve->GetId());
        return 1;
    }
    delete curve;
    if (panel) panel->ResetToggleState();
    return 0;
}

void GraphPlot::MoveCurveUp(int id) {
    int i = GetCurveIndex(id);
    // Covers both an unknown id (-1) and a curve that is already first. The swap below moves the
    // curves alone; the axis lists keep their order.
    if (i <= 0) return;
    Curve* t = curves[i - 1];
    curves[i - 1] = curves[i];
    curves[i] = t;
    CurvesRearranged();
}

void GraphPlot::MoveCurveDown(int id) {
    int i = GetCurveIndex(id);
    if (i < 0 || i + 1 >= curves.GetCount()) return;
    Curve* t = curves[i + 1];
    curves[i + 1] = curves[i];
    curves[i] = t;
    CurvesRearranged();
}

// order[i] is the old index of the curve that moves to position i: {2, 0, 1} turns A, B, C into C,
// A, B. Returns 0 with nothing changed when the order is not a permutation or a copy fails.
int GraphPlot::SetCurveOrder(const MyArray<int>& order) {
    int n = curves.GetCount();
    if (order.GetCount() != n) return 0;
    // A permutation: every index once.
    MyArray<int> seen;
    if (!seen.SetSize(n)) return 0;
    for (int i = 0; i < n; ++i) seen[i] = 0;
    for (int i = 0; i < n; ++i) {
        int k = order[i];
        if (k < 0 || k >= n || seen[k]) return 0;
        seen[k] = 1;
    }
    MyArray<Curve*> oldCurves;
    MyArray<Axis*> oldAxes;
    // Both copies are made before the first write, since the loops below overwrite the entries
    // they would otherwise read from.
    if (!oldCurves.AppendArray(curves) || !oldAxes.AppendArray(yAxes)) return 0;
    for (int i = 0; i < n; ++i) curves[i] = oldCurves[order[i]];
    CurvesRearranged();
    // A shared or shorter Y-axis list keeps its order.
    if (yAxes.GetCount() == n)
        for (int i = 0; i < n; ++i) yAxes[i] = oldAxes[order[i]];
    return 1;
}

// Returns the list index of the first match, not the curve's id, and -1 when there is none.
int GraphPlot::FindCurveByYVariable(const wchar_t* name) const {
    if (!name) return -1;
    for (int i = 0; i < curves.GetCount(); ++i) {
        MyString curveName;
        if (curves[i] && curves[i]->GetYData() && curves[i]->GetYData()->GetName(curveName) &&
            MyStringEqualsWide(curveName, name))
            return i;
    }
    return -1;
}

VariableData* GraphPlot::GetXVariableData(int index) const {
    Curve* curve = GetCurve(index);
    return curve && curve->GetXData() ? curve->GetXData()->GetVariableData() : nullptr;
}

// ---- variables ------------------------------------------------------------------

namespace {

// Holds a reference on a variable while its users are rebound, so that it
// survives them; on release the manager drops it when nobody else uses it.
class ReferenceGuard {
public:
    ReferenceGuard(PlotManager* manager, const wchar_t* name) : manager_(manager), name_(name) {
        // Without a manager, a name or a known variable nothing is held, and Release then returns
        // the caller's fallback.
        data_ = manager && name ? manager->FindVariableData(name) : nullptr;
        if (data_) data_->AddRef();
    }
    // The manager's answer when a reference was held, else `otherwise`.
    int Release(int otherwise) {
        if (!data_) return otherwise;
        data_->Release();
        // Cleared so that the destructor's Release after an explicit one does nothing.
        data_ = nullptr;
        return manager_->RemoveVariableData(name_);
    }
    ~ReferenceGuard() { Release(0); }

private:
    PlotManager* manager_;
    // The text is not copied, so it must outlive the guard.
    const wchar_t* name_;
    VariableData* data_ = nullptr;
};

}  // namespace

// Binds the x variable to all curves of the plot; curveId merely has to name an existing one.
// Returns the manager's answer when the variable existed before the call, else 1.
int GraphPlot::SetXVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion) {
    if (!GetCurveById(curveId)) return 0;
    ReferenceGuard guard(manager, name);
    for (int i = 0; i < curves.GetCount(); ++i) curves[i]->DeleteXData();
    // Read before the axes that may carry the setting are deleted, and given to the new axis
    // below.
    int linear = GetXLinear();
    // Walks backwards so that RemoveAt does not shift the axes still to be visited.
    for (int i = xAxes.GetCount() - 1; i >= 0; --i)
        if (xAxes[i]->GetReplaceable()) {
            delete xAxes[i];
            xAxes.RemoveAt(i);
        }
    for (int i = 0; i < curves.GetCount(); ++i) curves[i]->SetXVariable(manager, name, valuePointer, conversion);
    int result = 1;
    if (xAxes.GetCount() == 0) {
        Append(xAxes, new Axis(name));
        SetXLinear(linear);
    }
    return guard.Release(result);
}

void GraphPlot::SetYVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion) {
    Curve* curve = GetCurveById(curveId);
    if (!curve) return;
    ReferenceGuard guard(manager, name);
    int linear = GetYLinear();
    curve->DeleteYData();
    curve->SetYVariable(manager, name, valuePointer, conversion);
    // GetCurveIndex answers -1 for the id -1, so that id is mapped to the first axis here.
    int index = curveId == -1 ? 0 : GetCurveIndex(curveId);
    Axis* axis = index >= 0 && index < yAxes.GetCount() ? yAxes[index] : nullptr;
    if (axis) {
        // An existing label stays; the variable's name fills in an empty one.
        if (!axis->GetLabel() || !*axis->GetLabel()) axis->SetLabel(name);
    } else {
        // Every other axis keeps the flag the last pass gave it when no axis
        // changed since: the pass then sets the new axis alone.
        const bool agreed = yLinearChanges == Axis::LinearChanges() && !yLinearPending;
        // The counter is read again after the axis has been made, so that making it does not pass
        // for a change elsewhere. SetYLinear below can then take its short way.
        if (Axis* made = Append(yAxes, new Axis(name)); made && agreed) {
            yLinearPending = made;
            yLinearPendingCount = yAxes.GetCount();
            yLinearChanges = Axis::LinearChanges();
        }
        SetYLinear(linear);
    }
    guard.Release(0);
}

// Unlike the x and y versions this appends a new axis on each call, after deleting the replaceable
// ones.
void GraphPlot::SetZVariable(int curveId, const wchar_t* name, double* valuePointer, const UnitConversion& conversion) {
    Curve* curve = GetCurveById(curveId);
    if (!curve) return;
    ReferenceGuard guard(manager, name);
    curve->DeleteZData();
    int linear = GetZLinear();
    for (int i = zAxes.GetCount() - 1; i >= 0; --i)
        if (zAxes[i]->GetReplaceable()) {
            delete zAxes[i];
            zAxes.RemoveAt(i);
        }
    curve->SetZVariable(manager, name, valuePointer, conversion);
    Append(zAxes, new Axis(name));
    SetZLinear(linear);
    guard.Release(0);
}

// ---- axes -----------------------------------------------------------------------------

Axis* GraphPlot::AxisOfIndex(const MyArray<Axis*>& list, int index, int shared) {
    if (list.GetCount() == 0) return nullptr;
    // Sharing wins over an axis at the index itself. In GetXAxis and GetYAxis it is the other way
    // round: they try the index first.
    if (shared) return list[0];
    if (index >= 0 && index < list.GetCount()) return list[index];
    return list.GetCount() == 1 ? list[0] : nullptr;
}

Axis* GraphPlot::GetXAxis(int index) const {
    if (xAxes.GetCount() == 0) return nullptr;
    if (index >= 0 && index < xAxes.GetCount()) return xAxes[index];
    return xAxes.GetCount() == 1 || sharedXAxis ? xAxes[0] : nullptr;
}

Axis* GraphPlot::GetYAxis(int index) const {
    if (yAxes.GetCount() == 0) return nullptr;
    if (index >= 0 && index < yAxes.GetCount()) return yAxes[index];
    return yAxes.GetCount() == 1 || sharedYAxis ? yAxes[0] : nullptr;
}

namespace {

// The axis of the curve at index i (-1: no such curve).
Axis* OfCurve(const MyArray<Axis*>& list, int i, int shared, int force) {
    // force asks for the curve's own axis despite sharing. There is no fallback to a lone axis:
    // index 1 in an unshared list of one gives null.
    if (i < 0) return nullptr;
    if (shared && !force) return list.GetCount() > 0 ? list[0] : nullptr;
    return i < list.GetCount() ? list[i] : nullptr;
}

}  // namespace

Axis* GraphPlot::GetXAxisOfCurve(int curveId, int force) const {
    // The id -1 asks for the first axis, without a curve lookup.
    if (curveId == -1) return xAxes.GetCount() > 0 ? xAxes[0] : nullptr;
    return OfCurve(xAxes, FindCurveIndex(curveId), sharedXAxis, force);
}

Axis* GraphPlot::GetYAxisOfCurve(int curveId, int force) const {
    if (curveId == -1) return yAxes.GetCount() > 0 ? yAxes[0] : nullptr;
    return OfCurve(yAxes, FindCurveIndex(curveId), sharedYAxis, force);
}

Axis* GraphPlot::GetZAxisOfCurve(int curveId, int force) const {
    if (curveId == -1) return zAxes.GetCount() > 0 ? zAxes[0] : nullptr;
    return OfCurve(zAxes, FindCurveIndex(curveId), sharedZAxis, force);
}

void GraphPlot::SetXLinear(int value) {
    for (int i = 0; i < xAxes.GetCount(); ++i) xAxes[i]->SetLinear(value);
}

// Avoids a pass over all y axes when nothing has changed since the last one. With 500 axes that
// agree and one pending, a single SetLinear is enough, which keeps binding many curves from
// growing quadratically.
void GraphPlot::SetYLinear(int value) {
    const int n = yAxes.GetCount();
    if (yLinearChanges == Axis::LinearChanges() && value == yLinearValue) {
        if (!yLinearPending) return;
        // The short way holds only while the pending axis is still the last one and the count is
        // the same; otherwise the full pass runs.
        if (n == yLinearPendingCount && yAxes[n - 1] == yLinearPending) {
            yAxes[n - 1]->SetLinear(value);
            yLinearPending = nullptr;
            yLinearChanges = Axis::LinearChanges();
            return;
        }
    }
    for (int i = 0; i < n; ++i) yAxes[i]->SetLinear(value);
    listVisits += static_cast<unsigned long long>(n);
    yLinearValue = value;
    yLinearPending = nullptr;
    // Read after the SetLinear calls, so that their own changes do not make the next comparison
    // fail.
    yLinearChanges = Axis::LinearChanges();
}

void GraphPlot::SetZLinear(int value) {
    for (int i = 0; i < zAxes.GetCount(); ++i) zAxes[i]->SetLinear(value);
}

// A plot without an axis counts as linear.
int GraphPlot::GetXLinear() const { return xAxes.GetCount() > 0 && xAxes[0] ? xAxes[0]->GetLinear() : 1; }
int GraphPlot::GetYLinear() const { return yAxes.GetCount() > 0 && yAxes[0] ? yAxes[0]->GetLinear() : 1; }
int GraphPlot::GetZLinear() const { return zAxes.GetCount() > 0 && zAxes[0] ? zAxes[0]->GetLinear() : 1; }

void GraphPlot::SetSharedXAxis(int value) {
    sharedXAxis = value;
    // Turning sharing on overwrites the settings of the other axes from the first one. Turning it
    // off does not bring the earlier ones back.
    if (value && xAxes.GetCount() >= 2)
        for (int i = 1; i < xAxes.GetCount(); ++i) xAxes[i]->CopyFrom(*xAxes[0], 1);
}

void GraphPlot::SetSharedYAxis(int value) {
    sharedYAxis = value;
    if (value && yAxes.GetCount() >= 2)
        for (int i = 1; i < yAxes.GetCount(); ++i) yAxes[i]->CopyFrom(*yAxes[0], 0);
}

// Compares the name with the x, y and z variable of each curve and, on a match, passes the value
// to the axis found for it as its minimal span.
void GraphPlot::ApplyVariableValue(const MyString& name, double value) {
    for (int i = 0; i < curves.GetCount(); ++i) {
        CurveData* data[3] = {curves[i]->GetXData(), curves[i]->GetYData(), curves[i]->GetZData()};
        const MyArray<Axis*>* lists[3] = {&xAxes, &yAxes, &zAxes};
        // The x entry is 0 because the sharedXAxis test below has already dealt with a shared x
        // axis.
        int ownShared[3] = {0, sharedYAxis, sharedZAxis};
        for (int k = 0; k < 3; ++k) {
            const MyArray<Axis*>& list = *lists[k];
            Axis* axis = nullptr;
            if (sharedXAxis) axis = list.GetCount() > 0 ? list[0] : nullptr;
            else if (i < list.GetCount()) axis = list[i];
            else if (list.GetCount() == 1 || (list.GetCount() > 0 && ownShared[k])) axis = list[0];
            MyString bound;
            if (axis && data[k] && data[k]->GetName(bound) && MyStringEquals(bound, name))
                axis->SetMinimalSpan(value);
        }
    }
}

void GraphPlot::RecalculateAxisRanges() {
    // An axis may serve several curves, so the flags are cleared on all axes before the first
    // curve fits its own.
    for (const MyArray<Axis*>* list : {&xAxes, &yAxes, &zAxes})
        for (int i = 0; i < list->GetCount(); ++i) (*list)[i]->SetDataValid(0);
    for (int i = 0; i < curves.GetCount(); ++i)
        curves[i]->RecalculateAxisRanges(AxisOfIndex(xAxes, i, sharedXAxis), AxisOfIndex(yAxes, i, sharedYAxis));
}

// ---- appearance -------------------------------------------------------------------------

void GraphPlot::SetPlotBGColor(COLORREF color) {
    plotBGColor = color;
    int sum = (color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF);
    // The sum runs from 0 to 765 and is split near the middle: 0x7f7f7f sums to 381 and gets white
    // axes, 0x808080 sums to 384 and gets black ones.
    grid->SetAxisColor(sum <= 383 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    COLORREF g = grid->GetGridColor();
    // Each channel is scaled by itself, so 200 becomes 160 without borrowing from its neighbour.
    grid->SetFrameColor(RGB((g & 0xFF) * 4 / 5, ((g >> 8) & 0xFF) * 4 / 5, ((g >> 16) & 0xFF) * 4 / 5));
}

void GraphPlot::SetBGColor(COLORREF color) {
    Plot::SetBGColor(color);
    grid->SetBackgroundColor(useWindowsDefaultColors == 1 ? GetSysColor(COLOR_BTNFACE) : bgColor);
}

void GraphPlot::SetUseWindowsDefaultColors(int value) { Plot::SetUseWindowsDefaultColors(value); }

namespace {

void CopyFont(LOGFONTW& target, const LOGFONTW* source) {
    // A null font leaves the old one, so the font setters can change the colour alone.
    if (!source) return;
    target = *source;
    // Keeps the face name terminated even when the source fills the whole array.
    target.lfFaceName[LF_FACESIZE - 1] = 0;
}

}  // namespace

void GraphPlot::SetTitleFont(const LOGFONTW* font, COLORREF color) {
    RecreateFonts();
    CopyFont(titleLogFont, font);
    titleColor = color;
    UpdateLegenda();
}

void GraphPlot::SetValuesFont(const LOGFONTW* font, COLORREF color) {
    RecreateFonts();
    CopyFont(valuesLogFont, font);
    valuesColor = color;
    UpdateLegenda();
}

void GraphPlot::SetLabelFont(const LOGFONTW* font, COLORREF color) {
    RecreateFonts();
    CopyFont(labelLogFont, font);
    CopyFont(verticalLabelLogFont, font);
    // The copy has just overwritten the rotation, so it is set again.
    verticalLabelLogFont.lfEscapement = verticalLabelLogFont.lfOrientation = 900;
    labelColor = color;
    UpdateLegenda();
}

// Limits the value to 0 to 2: -1 becomes 0 and 5 becomes 2.
void GraphPlot::SetTitlePosition(int position) { titlePosition = position < 0 ? 0 : (position > 2 ? 2 : position); }

void GraphPlot::SetUseLegenda(int value) {
    useLegenda = value;
    UpdateLegenda();
}

// Builds the legend anew instead of updating it, so a pointer to the old one is invalid after this
// call.
void GraphPlot::UpdateLegenda() {
    DeleteLegenda();
    if (useLegenda) legenda = new GraphPlotLegenda(this);
}

void GraphPlot::DeleteLegenda() {
    delete legenda;
    // Needed when no new legend follows: the next call, or the destructor, then deletes null.
    legenda = nullptr;
}

void GraphPlot::OnNewRun() {
    for (int i = 0; i < curves.GetCount(); ++i) curves[i]->OnNewRun();
}

int GraphPlot::InvertColors() {
    // The mask keeps the subtraction within 24 bits: 0x336699 becomes 0xcc9966, and a second call
    // restores it.
    auto invert = [](COLORREF c) { return static_cast<COLORREF>(0xffffff - (c & 0xffffff)); };
    bgColor = invert(bgColor);
    plotBGColor = invert(plotBGColor);
    titleColor = invert(titleColor);
    valuesColor = invert(valuesColor);
    labelColor = invert(labelColor);
    grid->SetGridColor(invert(grid->GetGridColor()));
    grid->SetFrameColor(invert(grid->GetFrameColor()));
    RecreateFonts();
    return 1;
}

int GraphPlot::CopySettings(GraphPlot* other) {
    if (!other || other == this) return 1;
    SetTitleFont(&other->titleLogFont, other->titleColor);
    SetValuesFont(&other->valuesLogFont, other->valuesColor);
    SetLabelFont(&other->labelLogFont, other->labelColor);
    SetPlotBGColor(other->plotBGColor);
    // Comes before SetBGColor, which reads this flag to choose the grid's background.
    SetUseWindowsDefaultColors(other->useWindowsDefaultColors);
    SetBGColor(other->bgColor);
    useLegenda = other->useLegenda;
    UpdateLegenda();
    SetTitlePosition(other->titlePosition);
    grid->SetUse3DLook(other->grid->GetUse3DLook());
    // SetPlotBGColor above derived a frame colour from this plot's old grid colour, so both grid
    // colours are copied after it.
    grid->SetGridColor(other->grid->GetGridColor());
    grid->SetFrameColor(other->grid->GetFrameColor());
    grid->SetDrawGrid(other->grid->GetDrawGrid());
    showXValues = other->showXValues;
    // The getter reads the first axis of the other plot, and the setter applies that value to all
    // axes here.
    SetXLinear(other->GetXLinear());
    SetYLinear(other->GetYLinear());
    SetZLinear(other->GetZLinear());
    return 1;
}

int GraphPlot::CollectExportColumns(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions,
                                    MyArray<const double*>& buffers, int& length) {
    // Stops at the first curve that fails; what earlier curves added stays in the arrays.
    for (int i = 0; i < curves.GetCount(); ++i)
        if (!curves[i]->CollectExportColumns(names, conversions, buffers, length)) return 0;
    return 1;
}

void GraphPlot::CollectVariableNames(MyArray<MyString*>& names) {
    // A curve that answers 0 ends the collection without telling the caller, and the names
    // gathered so far remain.
    for (int i = 0; i < curves.GetCount(); ++i)
        if (!curves[i]->CollectVariableNames(names)) return;
}
