// Moving plots between and within panels and curves between and within
// graph plots. A plot or curve that changes its owner is cloned through its
// own XML form; the old object goes only once the clone exists, so a
// failed move loses nothing. Orders change by one permutation.
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"

namespace {

// Positions further down a panel than this count as one past it.
constexpr int kLastSearchedPosition = 500;

// Positions count the non-null entries from the front, which matches the numbering ReorderPlots
// uses once it has dropped the empty ones. A null argument or a plot that is not in the list gives
// -1. GetNthPlotOfType starts from the front on each call, so the cost grows with the square of
// the position.
int PositionInPanel(const PlotPanel* panel, const Plot* plot) {
    if (!panel || !plot) return -1;
    for (int n = 0; n <= kLastSearchedPosition; ++n) {
        Plot* at = panel->GetNthPlotOfType(n, kAnyPlotType, 0);
        if (!at) return -1;
        if (at == plot) return n;
    }
    return kLastSearchedPosition + 1;
}

// The order that puts the newest entry (at n - 1) next to the entry at
// `target` of the others, after it or before it.
void OrderNextTo(MyArray<int>& order, int n, int target, bool after) {
    // The others keep their order and take their numbers from counter. With n = 4 and target = 1
    // the result is 0, 1, 3, 2 for after and 0, 3, 1, 2 for before. A target outside 0 to n - 2 is
    // never met, so the newest entry is missing and the order has n - 1 entries, which
    // ReorderPlots refuses by its count.
    int counter = 0;
    for (int i = 0; i <= n - 2; ++i) {
        if (i == target) {
            if (after) {
                order.Add(counter++);
                order.Add(n - 1);
            } else {
                order.Add(n - 1);
                order.Add(counter++);
            }
        } else {
            order.Add(counter++);
        }
    }
}

}  // namespace

// WriteXML and MovePlot share this element form. The keyword must be in it because a reader
// creates the object from PlotType before that object can read the rest of the section.
void PlotManager::AppendPlotElement(MyString& out, Plot* plot, int& depth) {
    AppendXmlStartTag(out, L"Plot", depth);
    AppendXmlElement(out, L"PlotType", PlotTypeKeyword(plot->GetTypeCode()), depth, 0, 1);
    plot->WriteXML(out, depth);
    AppendXmlEndTag(out, L"Plot", depth);
}

// The plot's own panel pointer can outlive its membership, since RemovePlot leaves it set. It is
// therefore looked up in plotPanels before it is used, and confirmed by ContainsPlot. A plot that
// sits only in a base list gives null.
PlotPanel* PlotManager::GetPanelListing(const Plot* plot) const {
    if (!plot) return nullptr;
    PlotPanel* own = plot->GetPlotPanel();
    if (own && plotPanels.Contains(own) && own->ContainsPlot(plot)) return own;
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i] && plotPanels[i]->ContainsPlot(plot)) return plotPanels[i];
    return nullptr;
}

int PlotManager::IsWaitingBasePlot(const Plot* plot) const {
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i] && plotPanels[i]->IsWaitingBasePlot(plot)) return 1;
    return 0;
}

// A negative targetPlotId leaves the clone where AddPlot put it. With a target plot in another
// panel the clone goes right after it; within one panel it goes after or before it, depending on
// the direction of the move.
int PlotManager::MovePlot(int plotId, int panelId, int targetPlotId) {
    Plot* plot = GetPlotById(plotId);
    PlotPanel* target = GetPlotPanelById(panelId);
    if (!plot || !target || !plot->IsPersistent() || IsWaitingBasePlot(plot)) return 0;
    PlotPanel* source = GetPanelListing(plot);
    int sourcePosition = -1, targetPosition = -1;
    // Both positions are taken while the old plot is still listed, because it is gone when the
    // order is built. A target id that the target panel does not list gives -1; no entry matches
    // that later and the clone stays last.
    if (targetPlotId >= 0) {
        sourcePosition = PositionInPanel(source, plot);
        targetPosition = PositionInPanel(target, target->GetPlotById(targetPlotId));
    }

    MyString xml;
    int depth = 0;
    AppendPlotElement(xml, plot, depth);
    XMLDocument document;
    if (!document.LoadString(xml.GetString())) return 0;
    XMLSection* section = document.FindSection(L"Plot");
    if (!section) return 0;
    XMLSection* type = section->FindSection(L"PlotType");
    XMLText* keyword = type ? type->GetTextEntity(0) : nullptr;
    Plot* clone = keyword ? CreatePlotOfType(keyword->GetText()) : nullptr;
    if (!clone) return 0;
    // A 3D plot's clone resolves its scene's relative file names as before.
    bool scenes = plot->AsGLPlot() && clone->AsGLPlot();
    if (scenes) {
        MyString path;
        plot->GetSceneFilePath(path);
        if (!path.IsEmpty()) clone->ModelFileRenamed(path.GetString(), L"");
    }
    // The clone is in no panel yet, so dropping it here leaves both panels and the old plot as
    // they were.
    if (!clone->ReadXML(section, kPlotXmlVersion)) {
        DeletePlot(clone);
        return 0;
    }
    clone->SetPersistent(plot->IsPersistent());
    target->AddPlot(clone);
    if (scenes) clone->SetAutoRedraw(plot->GetAutoRedraw());

    // The pointer is dead after this line, so the persistence and redraw settings have been
    // carried over above.
    DeletePlot(plot);
    // AddPlot has already reset the toggle state of the target panel, so a different source panel
    // needs its own reset.
    if (source && source != target) source->ResetToggleState();
    if (targetPlotId < 0) return 1;

    int n = target->GetNrOfPlots();
    if (n <= 1) return 1;
    MyArray<int> order;
    if (target != source) {
        for (int i = 0; i <= n - 2; ++i) {
            order.Add(i);
            if (i == targetPosition) order.Add(n - 1);
        }
    } else {
        // Deleting the old plot moved the later entries down by one. Moving A next to C in A B C D
        // gives positions 0 and 2; the list is now B C D and the clone, the target becomes 1, and
        // the order 0, 1, 3, 2 puts the clone between C and D. Moving D next to B leaves the
        // target at 1 and puts the clone before B.
        bool after = targetPosition > sourcePosition;
        if (after) --targetPosition;
        OrderNextTo(order, n, targetPosition, after);
    }
    if (order.GetCount() > 0) target->ReorderPlots(order);
    return 1;
}

// A negative panelId means the panel that lists the plot. A plot already at the end it should move
// towards gives 0 and nothing is reordered.
int PlotManager::MovePlotInPanel(int plotId, int panelId, int up) {
    Plot* plot = GetPlotById(plotId);
    if (!plot) return 0;
    PlotPanel* panel = panelId >= 0 ? GetPlotPanelById(panelId) : GetPanelListing(plot);
    if (!panel) return 0;
    int n = panel->GetNrOfPlots();
    int d = PositionInPanel(panel, plot);
    if (d < 0 || d >= n) return 0;
    MyArray<int> order;
    // Starts from the identity and swaps two neighbours, so the result stays a permutation. With
    // four plots, moving position 2 up gives 0, 2, 1, 3.
    for (int i = 0; i < n; ++i) order.Add(i);
    if (up) {
        if (d == 0) return 0;
        order[d - 1] = d;
        order[d] = d - 1;
    } else {
        if (d == n - 1) return 0;
        order[d + 1] = d;
        order[d] = d + 1;
    }
    panel->ReorderPlots(order);
    return 1;
}

int PlotManager::MovePlotUp(int plotId, int panelId) { return MovePlotInPanel(plotId, panelId, 1); }

int PlotManager::MovePlotDown(int plotId, int panelId) { return MovePlotInPanel(plotId, panelId, 0); }

// Copies the curve at position b of the source plot, and with remove set deletes the original.
// Position d matters only within one plot; a curve that goes to another plot stays where AddCurve
// put it.
int PlotManager::CopyCurve(int sourcePlotId, int b, int targetPlotId, int d, int remove) {
    GraphPlot* source = ToGraphPlot(GetPlotById(sourcePlotId));
    GraphPlot* target = ToGraphPlot(GetPlotById(targetPlotId));
    if (!source || !target || IsWaitingBasePlot(source) || IsWaitingBasePlot(target)) return 0;
    bool same = source == target;
    if (same && b < 0) return 0;
    // Positions past the end end the call only within one plot. That, with the test for a negative
    // d below, is what stops MoveCurveDown at the last curve and MoveCurveUp at the first.
    if (b >= source->GetNrOfCurves() || d >= target->GetNrOfCurves()) {
        if (same) return 0;
    } else if (same && remove && d < 0) {
        return 0;
    }
    Curve* sourceCurve = source->GetCurve(b);
    if (!sourceCurve) return 0;

    int countBefore = target->GetNrOfCurves();
    int newId = target->AddCurve();
    if (newId < 0) return 0;
    Curve* added = target->GetCurveById(newId);
    if (!added) return 0;
    // A failure from here on takes the added curve out again; the source
    // curve is never touched before the copy is complete.
    auto fail = [&] {
        if (target->GetNrOfCurves() > countBefore) target->DeleteCurve(added);
        return 0;
    };

    MyString xml;
    int depth = 0;
    AppendXmlStartTag(xml, L"CurveData", depth);
    sourceCurve->WriteXML(xml, depth);
    AppendXmlEndTag(xml, L"CurveData", depth);
    XMLDocument document;
    XMLSection* section = document.LoadString(xml.GetString()) ? document.FindSection(L"CurveData") : nullptr;
    if (!section) return fail();
    added->ReadXML(this, section);

    Axis* sourceY = source->GetYAxisOfCurve(sourceCurve->GetId(), 1);
    if (!sourceY) return fail();
    MyString label;
    // The display name is taken against the source's Y axis and becomes the label of the new
    // curve's axis further down. It has to be read before the source curve may be deleted.
    sourceCurve->GetDisplayName(sourceY, label, 0);
    CurveData* data = added->GetYData();
    VariableData* variable = data ? data->GetVariableData() : nullptr;
    MyString variableName;
    if (!variable || !data->GetName(variableName)) return fail();
    target->SetYVariable(newId, variableName.GetString(), nullptr, variable->GetConversion());
    Axis* targetY = target->GetYAxisOfCurve(newId, 1);
    if (!targetY) return fail();
    targetY->SetLabel(label.GetString());

    // The source's X axis settings, kept before the source curve may go.
    Axis sourceX;
    bool haveSourceX = false;
    if (Axis* x = source->GetXAxisOfCurve(sourceCurve->GetId(), 1)) {
        sourceX.CopyFrom(*x, 0);
        sourceX.SetMinimalSpan(x->GetMinimalSpan());
        sourceX.SetLabel(x->GetLabel());
        haveSourceX = true;
    }
    if (remove) source->DeleteCurve(sourceCurve);
    // Looked up after the deletion, so that within one plot the pointer belongs to the axis the
    // new curve has now.
    Axis* targetX = target->GetXAxisOfCurve(newId, 1);
    if (haveSourceX && targetX) {
        targetX->CopyFrom(sourceX, 0);
        targetX->SetMinimalSpan(sourceX.GetMinimalSpan());
        targetX->SetLabel(sourceX.GetLabel());
    }

    if (same && d >= 0) {
        int n = target->GetNrOfCurves();
        if (n > 1) {
            // The same shift as in MovePlot, but only when the original was removed. Moving A down
            // in A B C leaves B C and the copy, d drops from 1 to 0, and the order 0, 2, 1 gives
            // B, copy, C. Without the removal d stays 1 and the copy lands behind B.
            bool after = b < d;
            if (after && remove) --d;
            MyArray<int> order;
            OrderNextTo(order, n, d, after);
            if (order.GetCount() > 0) target->SetCurveOrder(order);
        }
    }

    RecalculatePlotData();
    target->RecalculateAxisRanges();
    // A target plot that no panel lists skips this step, and the call still succeeds.
    if (PlotPanel* panel = GetPanelListing(target)) {
        panel->SynchronizeXAxes(target->GetPlotId());
        panel->ResetToggleState();
    }
    return 1;
}

int PlotManager::MoveCurve(int sourcePlotId, int position, int targetPlotId, int targetPosition) {
    return CopyCurve(sourcePlotId, position, targetPlotId, targetPosition, 1);
}

int PlotManager::MoveCurveUp(int plotId, int position) { return CopyCurve(plotId, position, plotId, position - 1, 1); }

int PlotManager::MoveCurveDown(int plotId, int position) {
    return CopyCurve(plotId, position, plotId, position + 1, 1);
}
