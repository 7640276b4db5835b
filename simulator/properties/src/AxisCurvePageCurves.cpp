// The axis and curve page's records: building them from a plot, carrying
// them back, and the commands that add, choose and delete curves.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/SelectedVariable.h"
#include "platform/crt.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/VariableData.h"
#include "properties/AxisCurvePage.h"
#include "properties/PlotPropertiesSheet.h"

namespace {

// The part of a variable name after its last backslash, else after its last
// grave accent, else the whole name.
std::wstring LastNamePart(const std::wstring& name, size_t* cut = nullptr) {
    // A backslash anywhere takes precedence over a grave accent, so "a`b\c" gives "c" while "a`b"
    // gives "b". With neither, the position handed back in cut is npos, by which OnChooseVariable
    // recognises a name without a prefix.
    size_t at = name.find_last_of(L'\\');
    if (at == std::wstring::npos) at = name.find_last_of(L'`');
    if (cut) *cut = at;
    return at == std::wstring::npos ? name : name.substr(at + 1);
}

void InformationBox(const std::wstring& text, const std::wstring& caption) {
    ::MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

std::wstring VeltraMessageCaption() { return SimulatorMessage(L"IDS_VELTRA_MESSAGE", L"Veltra Message"); }

// One channel of a random colour: the classic generator's 0..32767 scaled
// to 0..255.
int RandomChannel() { return static_cast<int>(platform::Rand() / 32767.0 * 255.0); }

}  // namespace

// The X axis gets a single record with perCurve 0, however many curves there are. The first curve
// merely gives ReadFromPlot a way to the axis and the X data; on a plot without curves the record
// keeps its defaults.
void CAxisCurvePage::CreateXAxisProps(GraphPlot* plot) {
    auto* record = new CurveProps(nullptr, plot, CurveProps::kXAxis, 0);
    record->lineThickness = CurveProps::DefaultLineThickness();
    Curve* first = plot && plot->GetNrOfCurves() > 0 ? plot->GetCurves()[0] : nullptr;
    record->ReadFromPlot(first);
    // A negative index is taken to mean that the array did not accept the record, so it is deleted
    // here instead of leaking.
    if (m_curveProps.Add(record) < 0) delete record;
}

void CAxisCurvePage::CreateCurveProps(GraphPlot* plot) {
    if (!plot) return;
    MyArray<Curve*>& curves = plot->GetCurves();
    VariableData* firstX = nullptr;
    // The first curve's X variable is the reference for separateX. The comparison further down is
    // by pointer, not by name.
    if (curves.GetCount() > 0 && curves[0] && curves[0]->GetXData()) firstX = curves[0]->GetXData()->GetVariableData();
    for (int i = 0; i < curves.GetCount(); ++i) {
        if (m_axisKind < CurveProps::kXAxis || m_axisKind > CurveProps::kZAxis) break;
        auto* record = new CurveProps(curves[i], plot, m_axisKind, 1);
        record->lineThickness = CurveProps::DefaultLineThickness();
        record->ReadFromPlot(nullptr);
        if (m_axisKind == CurveProps::kYAxis) {
            CurveData* x = curves[i] ? curves[i]->GetXData() : nullptr;
            // With X variables time, time and position on three curves, separateX becomes 0, 0 and
            // 1, and the third record takes over the name of its own variable.
            if (x && x->GetVariableData() && x->GetVariableData() != firstX) {
                record->separateX = 1;
                x->GetName(record->separateXName);
            } else {
                record->separateX = 0;
            }
        }
        if (m_curveProps.Add(record) < 0) delete record;
    }
}

// Runs the records in three passes that share the list of added ids. New records go first, so
// their ids are known when Apply decides on deletions. Deletions go last, so WriteToPlot can still
// read the X variable of a first curve that is about to go. A record that is both new and deleted
// reaches Apply twice and changes nothing either time.
void CAxisCurvePage::ApplyToPlot(GraphPlot* plot) {
    m_graphPlot = plot;
    MyArray<int> added;
    for (int i = 0; i < m_curveProps.GetCount(); ++i)
        if (m_curveProps[i]->isNew) m_curveProps[i]->Apply(added);
    for (int i = 0; i < m_curveProps.GetCount(); ++i)
        if (!m_curveProps[i]->isNew && !m_curveProps[i]->isDeleted) m_curveProps[i]->Apply(added);
    for (int i = 0; i < m_curveProps.GetCount(); ++i)
        if (m_curveProps[i]->isDeleted) m_curveProps[i]->Apply(added);
}

void CAxisCurvePage::SelectCurve(int curveId) {
    if (!m_graphPlot || !m_tabs.GetSafeHwnd()) return;
    int index = m_graphPlot->GetCurveIndex(curveId);
    if (index < 0) return;
    // Setting the selection from code sends no change notification, so the fields are refreshed
    // explicitly afterwards.
    m_tabs.SetCurSel(index);
    ShowCurveProps();
}

// Takes the first palette colour that no live record uses as its line colour; deleted records give
// theirs back. Once the palette is used up, a random colour is drawn that stands out from the plot
// background.
COLORREF CAxisCurvePage::NewCurveColor() const {
    for (COLORREF candidate : kNewCurveColors) {
        bool taken = false;
        for (int i = 0; i < m_curveProps.GetCount() && !taken; ++i)
            taken = !m_curveProps[i]->isDeleted && m_curveProps[i]->lineColor == candidate;
        if (!taken) return candidate;
    }
    // The generator's state is per thread: each thread seeds it once.
    thread_local bool seeded = false;
    // Seeding on each call would restart the same sequence for calls within one second, since the
    // time counts whole seconds.
    if (!seeded) {
        platform::SRand(static_cast<unsigned>(std::time(nullptr)));
        seeded = true;
    }
    const COLORREF background = m_graphPlot ? m_graphPlot->GetPlotBGColor() : RGB(255, 255, 255);
    COLORREF color = 0;
    // One channel more than 100 away from the background is enough. On white that means a channel
    // of 154 or less. After 100 failed attempts the last colour drawn is used, so the loop always
    // ends.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int r = RandomChannel(), g = RandomChannel(), b = RandomChannel();
        color = RGB(r, g, b);
        if (std::abs(r - GetRValue(background)) > 100 || std::abs(g - GetGValue(background)) > 100 ||
            std::abs(b - GetBValue(background)) > 100)
            break;
    }
    return color;
}

// Returns true when the command has to stop, after telling the user why. The sheet is tested first
// because the model index is read through it.
bool CAxisCurvePage::RefuseWithoutModel(const wchar_t* caption) {
    if (!m_sheet) {
        InformationBox(L"No Appropriate Sheet Information Available", caption);
        return true;
    }
    if (m_sheet->GetModelIndex() == -1) {
        InformationBox(L"No Appropriate Model Available", caption);
        return true;
    }
    return false;
}

void CAxisCurvePage::OnAddCurve() {
    // The controls are read before anything else, because the choice to reuse the selected record
    // below depends on m_variableName.
    UpdateData(TRUE);
    StoreCurveProps();
    if (RefuseWithoutModel(L"Message")) return;
    Model* model = m_sheet->GetModel();
    if (model) {
        MyDeepDeleteArray<SelectedVariable*> picks;
        if (!model->Windows().ChooseVariables(MyString(), picks, 0, 0)) return;
        int selectedTab = -1;
        // If the selected tab has no variable yet, its record receives the first pick, so no empty
        // curve is left beside the new ones.
        CurveProps* reuse = m_variableName.IsEmpty() ? SelectedRecord(&selectedTab) : nullptr;
        for (int p = 0; p < picks.GetCount(); ++p) {
            const SelectedVariable& v = *picks[p];
            const int rows = v.rows > 0 ? v.rows : 1, columns = v.columns > 0 ? v.columns : 1;
            const bool whole = v.rows > 0 && v.columns > 0;
            // Makes one record per element. A 2 by 3 matrix gives six, named "[1,1]" to "[2,3]"; a
            // column of three gives "[1]" to "[3]"; a scalar passes once and gets no suffix.
            for (int j = 0; j < rows; ++j) {
                for (int k = 0; k < columns; ++k) {
                    CurveProps* record = p == 0 && j == 0 && k == 0 ? reuse : nullptr;
                    const bool reused = record != nullptr;
                    if (!record) {
                        record = new CurveProps(nullptr, m_graphPlot, m_axisKind, m_perCurve);
                        record->lineThickness = CurveProps::DefaultLineThickness();
                        record->ReadFromPlot(nullptr);
                        if (m_curveProps.Add(record) < 0) {
                            delete record;
                            continue;
                        }
                    }
                    std::wstring name = v.name.GetString() ? v.name.GetString() : L"";
                    int element = 0;
                    if (whole) {
                        name += columns == 1 ? platform::FormatW(L"[%d]", j + 1)
                                             : platform::FormatW(L"[%d,%d]", j + 1, k + 1);
                        // Elements are addressed row by row. In a 2 by 3 matrix "[2,3]" has j = 1
                        // and k = 2, so its offset is 1 * 3 + 2 = 5, the last of six.
                        element = j * columns + k;
                    }
                    record->variableName.AssignWide(name.c_str());
                    record->isNew = 1;
                    record->valuePointer = v.value ? v.value + element : nullptr;
                    if (record->label.IsEmpty()) record->label.AssignWide(LastNamePart(name).c_str());
                    // The record is already in m_curveProps, so NewCurveColor scans it too; its
                    // former colour could otherwise rule out a palette entry.
                    record->lineColor = record->tickColor = 0xFFFFFFFFu;  // not counted as taken
                    const COLORREF color = NewCurveColor();
                    record->lineColor = record->tickColor = color;
                    if (record->valuePointer) {
                        const double x = *record->valuePointer;
                        // The present value suggests the axis range: 5 gives 0 to 10 and -3 gives
                        // -6 to 0. Values close to zero, very large values and NaN fail the test
                        // and leave the range as it was.
                        if (std::fabs(x) > 1e-6 && std::fabs(x) < 1e6) {
                            record->minimum = x < 0 ? 2 * x : 0;
                            record->maximum = x < 0 ? 0 : 2 * x;
                        }
                    }
                    if (reused) {
                        SetTabText(selectedTab, record->label.GetString());
                        m_tabs.SetCurSel(selectedTab);
                    } else {
                        const int tab = m_tabs.GetItemCount();
                        // Tab number and record index are passed separately because they drift
                        // apart: deleting a curve removes its tab but keeps its record.
                        InsertTab(tab, record->label, m_curveProps.GetCount() - 1);
                        m_tabs.SetCurSel(tab);
                    }
                }
            }
        }
    }
    ShowCurveProps();
}

void CAxisCurvePage::OnChooseVariable() {
    UpdateData(TRUE);
    const std::wstring caption = VeltraMessageCaption();
    if (RefuseWithoutModel(caption.c_str())) return;
    Model* model = m_sheet->GetModel();
    int tab = -1;
    CurveProps* record = SelectedRecord(&tab);
    if (!model || !record) return;
    // An empty field is handled as an addition, which fills this same record through the reuse
    // path in OnAddCurve.
    if (m_variableName.IsEmpty()) {
        OnAddCurve();
        return;
    }
    MyDeepDeleteArray<SelectedVariable*> picks;
    if (!model->Windows().ChooseVariables(m_variableNameText, picks, 0, 1) || picks.GetCount() != 1) return;
    const SelectedVariable& v = *picks[0];
    if (v.rows != 0 && v.columns != 0) {
        ::MessageBox(nullptr,
                     SimulatorMessage(L"AddMatrixAddCurve",
                                      L"To add a complete matrix or vector, use Add Curve\ninstead of Choose Variable.")
                         .c_str(),
                     caption.c_str(), MB_OK);
        return;
    }
    // The value pointer and conversion go straight into the record, while name and label go into
    // the page's fields. The conversion is reset because it belonged to the previous variable.
    record->valuePointer = v.value;
    record->conversion = UnitConversion();
    // The old name has to be saved before the field is overwritten; the label test below compares
    // against it.
    const std::wstring shownBefore = m_variableName.GetString() ? m_variableName.GetString() : L"";
    const std::wstring name = v.name.GetString() ? v.name.GetString() : L"";
    m_variableName = name.c_str();
    m_variableNameText.AssignWide(name.c_str());
    // Choosing the same variable again keeps a label the user typed. A last part "plot", in any
    // case, says little, so "Tank\level\plot" is labelled "Tank\level".
    if (m_label.IsEmpty() || name != shownBefore) {
        size_t cut = std::wstring::npos;
        std::wstring last = LastNamePart(name, &cut);
        if (cut == std::wstring::npos) m_label = name.c_str();
        else if (platform::EqualsNoCase(last, L"plot")) m_label = name.substr(0, cut).c_str();
        else m_label = last.c_str();
    }
    SetTabText(tab, name.c_str());
    UpdateData(FALSE);
}

void CAxisCurvePage::OnChooseXVariable() {
    UpdateData(TRUE);
    const std::wstring caption = VeltraMessageCaption();
    if (RefuseWithoutModel(caption.c_str())) return;
    CurveProps* record = SelectedRecord();
    Model* model = m_sheet->GetModel();
    if (!record || !model) return;
    MyString chosen;
    double* value = nullptr;
    int rows = 0, columns = 0;
    MyString start;
    start.AssignWide(m_separateXName.GetString());
    if (!model->Windows().PopupVariablesDialog(start, chosen, &value, &rows, &columns, 1)) return;
    if (rows > 0 && columns > 0) {
        ::MessageBox(nullptr,
                     SimulatorMessage(L"OnlyScalarPossible", L"It is only possible to select a scalar variable.").c_str(),
                     caption.c_str(), MB_OK);
        return;
    }
    // Both the field and the record take the name. WriteToPlot later binds the X variable by this
    // name, provided separateX is set.
    m_separateXName = chosen.GetString() ? chosen.GetString() : L"";
    record->separateXName.Assign(chosen);
    UpdateData(FALSE);
}

void CAxisCurvePage::OnDeleteCurve() {
    if (!m_sheet) {
        InformationBox(L"No Appropriate Sheet Information Available", L"Message");
        return;
    }
    int tab = -1;
    CurveProps* record = SelectedRecord(&tab);
    if (!record) return;
    // The record is marked and stays in the array, so the record indexes of the other tabs remain
    // valid. The plot's curve is removed when ApplyToPlot reaches its last pass.
    record->isDeleted = 1;
    m_tabs.DeleteItem(tab);
    // Selection moves to the left neighbour. When the first tab goes, the next one has moved to
    // position 0 and is taken instead.
    if (tab > 0) m_tabs.SetCurSel(tab - 1);
    else if (m_tabs.GetItemCount() > 0) m_tabs.SetCurSel(0);
    ShowCurveProps();
}
