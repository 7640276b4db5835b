// The profile definitions page's preview: one curve per output of the
// document over the time, the profile's samples with its repetitions, and
// the regions' intervals for the click selection.
#include "foundation/MyArray.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/ProfileSettingsPage.h"
#include "plot/Axis.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"

namespace lumbrel {

namespace {

// Counted repetitions past four are shown as three and a half.
double RepetitionFactor(int repetition, int count, GraphPlot* plot, const MyArray<double>& time) {
    const int n = time.GetCount();
    if (repetition == 1) {
        Axis* axis = plot->GetXAxis(0);
        return n >= 1 && axis ? axis->GetMaximum() / time[n - 1] : 1.0;
    }
    if (repetition == 2) return count > 4 ? 3.5 : count;
    return 1.0;
}


}  // namespace

void CProfileSettingsPage::SetUpPreview() {
    Lumbrel* document = GetDocument();
    if (!document || !plotManager) return;
    plotCtrl.SetPlotManager(plotManager, MyPlotCtrl::kGraph);
    GraphPlot* plot = plotCtrl.GetGraphPlot();
    if (!plot) return;
    plot->RemoveAllCurves();

    int id = plot->AddCurve();
    if (Curve* curve = plot->GetCurveById(id)) curve->SetLineThickness(2);
    plotTimeName.AssignWide(L"time");
    plotPositionName.AssignWide(document->GetPositionName());
    plot->SetXVariable(id, plotTimeName.Text(), &previewValues[0], 1.0);
    plot->SetYVariable(id, plotPositionName.Text(), &previewValues[1], 1.0);
    plot->SetSharedYAxis(1);
    // Every curve's time replaces the plot's X axis, which then gets the
    // preview's settings again.
    auto setUpTimeAxis = [&](int curveId) {
        if (Axis* x = plot->GetXAxisOfCurve(curveId, 0)) {
            x->SetScaling(ClipToBounds);
            x->SetLabel(L"Time");
        }
    };
    setUpTimeAxis(id);
    if (Axis* y = plot->GetYAxisOfCurve(id, 0)) y->SetLabel(plotPositionName.Text());

    // The derivatives on Y axes of their own.
    struct Output {
        int used;
        const wchar_t* name;
        MyString& plotName;
        double* cell;
    } outputs[] = {
        {document->GetUseVelocity(), document->GetVelocityName(), plotVelocityName, &previewValues[2]},
        {document->GetUseAcceleration(), document->GetAccelerationName(), plotAccelerationName, &previewValues[3]},
    };
    for (Output& output : outputs) {
        output.plotName.Empty();
        if (!output.used) continue;
        output.plotName.AssignWide(output.name);
        id = plot->AddCurve();
        if (Curve* curve = plot->GetCurveById(id)) curve->SetLineThickness(2);
        plot->SetXVariable(id, plotTimeName.Text(), &previewValues[0], 1.0);
        plot->SetYVariable(id, output.plotName.Text(), output.cell, 1.0);
        setUpTimeAxis(id);
        if (Axis* y = plot->GetYAxisOfCurve(id, 1)) {
            y->SetLabel(output.plotName.Text());
            y->SetScaling(Automatic);
        }
    }
}

void CProfileSettingsPage::UpdatePreview() {
    PlotManager* manager = plotCtrl.GetPlotManager();
    GraphPlot* plot = plotCtrl.GetGraphPlot();
    Lumbrel* document = GetDocument();
    if (!manager || !plot || !document) return;
    manager->ClearLastRun();
    manager->CreateNewRun();
    plot->ClearRegions();
    for (int k = 0; Wendrix* region = document->GetRegion(k); ++k)
        plot->AddRegion(region->GetStartTime(), region->GetStopTime());

    const bool velocity = document->GetUseVelocity() != 0;
    const bool acceleration = document->GetUseAcceleration() != 0;
    MyArray<double> t, p, v, a;
    for (MyArray<double>* values : {&t, &p, &v, &a}) values->SetGrowBy(1000);
    document->SampleProfile(&t, &p, velocity ? &v : nullptr, acceleration ? &a : nullptr);
    const int n = t.GetCount();

    const double r = RepetitionFactor(document->GetRepetition(), document->GetRepeatCount(), plot, t);
    if (r > 1) {
        rescalePlot = 1;
        const double T = n >= 1 ? t[n - 1] : 0;
        // Run k is the profile moved by k periods and raised by k total
        // strokes, as the submodel repeats it. The samples end before the
        // last region's stop time (except a Flat's), so the runs are laid
        // by the period, not by the last sample, and they start where the
        // first region does, which may be at any time. A run's first sample
        // is left out where it falls on the sample before it.
        const double period = document->GetTotalPeriod();
        const double stroke = document->GetTotalStroke();
        const double start = t.GetCount() > 0 ? t[0] : 0;
        const double end = document->GetRepetition() == kRepeatContinuous ? r * T : start + r * period;
        if (n >= 2 && T > 0 && period > 0 && T < end) {
            bool done = false;
            for (int k = 1; !done; ++k) {
                for (int i = 0; i < n && !done; ++i) {
                    const double time = t[i] + k * period;
                    if (i == 0 && !(time > t[t.GetCount() - 1])) continue;
                    t.Add(time);
                    p.Add(p[i] + k * stroke);
                    if (velocity) v.Add(v[i]);
                    if (acceleration) a.Add(a[i]);
                    done = !(time < end);
                }
            }
        }
    }

    manager->TransferDataArray(plotTimeName.Text(), t);
    manager->TransferDataArray(plotPositionName.Text(), p);
    if (velocity) manager->TransferDataArray(plotVelocityName.Text(), v);
    if (acceleration) manager->TransferDataArray(plotAccelerationName.Text(), a);
    if (rescalePlot) {
        manager->RecalculateAxisRanges();
        rescalePlot = 0;
    }
    manager->Draw();
}

}  // namespace lumbrel
