// The integration-method pages: their bindings, the containers' fill and
// apply over the methods' settings rows, and the page classes.

#include "properties/IntegrationMethodPages.h"

#include <string>

#include "base/SimulatorLanguage.h"
#include "engine/IntegrationMethodFamilies.h"
#include "engine/MethodSettings.h"
#include "engine/VariableStepMethods.h"
#include "foundation/SettingsTable.h"
#include "platform/winapi.h"

namespace {

using namespace method_page;

// The largest 32-bit signed integer. A double holds it exactly, so as an upper limit it keeps a
// count within int without any rounding at the edge.
constexpr double kLargestCount = 2147483647.0;

// ---- The fixed-step pages: one binding ----

constexpr unsigned kEulerBit = 1;
// Each page has one bit, and a row's pages field is a mask of the pages it belongs to. The
// StepSize row names no mask and is shared by all four; AutoStepSize is limited to bit 1.
constexpr unsigned kRungeKutta2Bit = 2;
constexpr unsigned kRungeKutta4Bit = 4;
constexpr unsigned kAdamsBashforthBit = 8;

// The step edit depends on the other row: with AutoStepSize at 0 it can be edited, with 1 it is
// greyed. FixedStep and ClearAutoStep send both values through the method's own setters in ApplyTo
// instead of through its settings rows.
const SettingsPageRow kFixedStepRows[] = {
    {.key = L"StepSize", .control = kStepSize, .spin = kStepSizeSpin, .enabledBy = L"AutoStepSize",
     .enabledWhen = 0, .label = kStepSizeLabel, .apply = MethodApply::FixedStep},
    // Hidden, but held: a method deriving its step from the run length
    // shows its step greyed; applying clears the flag.
    {.key = L"AutoStepSize", .control = kAutoStepSize, .kind = PageControl::Check, .initial = 1.0,
     .apply = MethodApply::ClearAutoStep, .pages = kEulerBit},
};

// ---- The backward Euler page ----

const SettingsPageRow kBackwardEulerRows[] = {
    {.key = L"StepSize", .control = kStepSize, .spin = kStepSizeSpin, .initial = 0.01},
    {.key = L"RelativeTolerance", .control = kRelative, .spin = kRelativeSpin, .initial = 1e-7},
    // Applied through the row's store, which limits it to 0 .. 1.
    {.key = L"Alpha", .control = kAlphaSlider, .kind = PageControl::Slider100, .initial = 1.0},
};

// ---- The variable-step pages: one binding with rows per page ----

constexpr unsigned kFehlbergBit = 1;
// These bits start again at 1 and so equal those of the fixed-step pages. That does no harm, since
// a layout pairs its bit with one table of rows; a bit must only be unique within its own table.
constexpr unsigned kDormandPrinceBit = 2;
constexpr unsigned kVodeBit = 4;
constexpr unsigned kBDFBit = 8;
constexpr unsigned kMeBDFiBit = 16;
// The two masks are 1 + 2 + 4 = 7 and 8 + 16 = 24. They share no bit and together cover the five
// pages, so a page gets exactly one of the two rows for each tolerance. A new page bit has to join
// one of them, or that page has no tolerance rows.
constexpr unsigned kExplicitVariableBits = kFehlbergBit | kDormandPrinceBit | kVodeBit;
constexpr unsigned kBDFFamilyBits = kBDFBit | kMeBDFiBit;

// A key may stand in several rows as long as their masks do not overlap. On the BDF pages one edit
// serves two settings: it is filled from key, and ApplyTo also writes its value to alsoKey.
// InitialStepSize is split in the same way, into masks 27 and 4, because only the Vode row turns
// the range check off.
const SettingsPageRow kVariableStepRows[] = {
    {.key = L"AbsoluteTolerance", .control = kAbsolute, .spin = kAbsoluteSpin, .pages = kExplicitVariableBits},
    {.key = L"AbsoluteTolerance", .control = kAbsolute, .spin = kAbsoluteSpin,
     .alsoKey = L"AlgebraicAbsoluteTolerance", .pages = kBDFFamilyBits},
    {.key = L"RelativeTolerance", .control = kRelative, .spin = kRelativeSpin, .pages = kExplicitVariableBits},
    {.key = L"RelativeTolerance", .control = kRelative, .spin = kRelativeSpin,
     .alsoKey = L"AlgebraicRelativeTolerance", .pages = kBDFFamilyBits},
    {.key = L"UseInitialStepSize", .control = kUseInitial, .kind = PageControl::Check},
    {.key = L"InitialStepSize", .control = kInitial, .spin = kInitialSpin, .enabledBy = L"UseInitialStepSize",
     .fill = MethodFill::StartStep, .pages = kFehlbergBit | kDormandPrinceBit | kBDFFamilyBits},
    // The Vode page takes any initial step, a negative one too.
    {.key = L"InitialStepSize", .control = kInitial, .spin = kInitialSpin, .ranged = false,
     .enabledBy = L"UseInitialStepSize", .fill = MethodFill::StartStep, .pages = kVodeBit},
    {.key = L"UseMaximumStepSize", .control = kUseMaximum, .kind = PageControl::Check},
    {.key = L"MaximumStepSize", .control = kMaximum, .spin = kMaximumSpin, .enabledBy = L"UseMaximumStepSize",
     .fill = MethodFill::MaximumStep},
    // The Dormand-Prince page's hidden groups.
    {.key = L"SafetyFactor", .control = kSafetyFactor, .upper = 10.0, .pages = kDormandPrinceBit},
    {.key = L"Beta", .control = kBeta, .upper = 0.1, .pages = kDormandPrinceBit},
    {.key = L"Factor1", .control = kFactor1, .upper = 100.0, .pages = kDormandPrinceBit},
    {.key = L"Factor2", .control = kFactor2, .upper = 100.0, .pages = kDormandPrinceBit},
    {.key = L"UseMaxNrSteps", .control = kUseMaxNrSteps, .kind = PageControl::Check, .pages = kDormandPrinceBit},
    {.key = L"MaxNrSteps", .control = kMaxNrSteps, .kind = PageControl::IntegerEdit, .upper = kLargestCount,
     .enabledBy = L"UseMaxNrSteps", .pages = kDormandPrinceBit},
    {.key = L"UseStiffDetection", .control = kUseStiffDetection, .kind = PageControl::Check,
     .pages = kDormandPrinceBit},
    {.key = L"MaxNrStiffnessSteps", .control = kMaxNrStiffnessSteps, .kind = PageControl::IntegerEdit,
     .upper = kLargestCount, .enabledBy = L"UseStiffDetection", .pages = kDormandPrinceBit},
    // The Vode page's choices.
    {.key = L"VodeUseBDF", .control = kBDF, .kind = PageControl::RadioPair, .secondRadio = kAdams,
     .apply = MethodApply::UseBDF, .pages = kVodeBit},
    {.key = L"VodeUseNewton", .control = kNewton, .kind = PageControl::RadioPair, .secondRadio = kFunctional,
     .apply = MethodApply::UseNewton, .pages = kVodeBit},
    // The modified BDF page's constraint handling.
    {.key = L"SmartConstraintSolving", .control = kSmartConstraintSolving, .kind = PageControl::Check,
     .initial = 1.0, .pages = kMeBDFiBit},
};

// Takes the array by reference, so the length comes from its type and follows when rows are added.
// A plain pointer would not compile here.
template <size_t N> constexpr size_t MethodRowCount(const SettingsPageRow (&)[N]) { return N; }

// Joins the folder and the file name as adjacent wide literals, so the argument must itself be a
// literal with the L prefix.
#define METHOD_HELP(file) L"Simulator/Running/Run_Properties/" file

// This page alone among the fixed-step ones has the AutoStepSize row, so its step edit can be
// greyed; the enabling options are therefore set here and left at their defaults in the other
// three.
constexpr SettingsPageLayout kEulerLayout{.dialog = CEulerMethodPage::IDD, .rows = kFixedStepRows,
                                      .rowCount = MethodRowCount(kFixedStepRows), .page = kEulerBit,
                                      .enableOnOpen = true, .enableNeedsGoodExchange = true,
                                      .helpButton = kHelpFixed, .helpTopic = METHOD_HELP(L"Euler.htm")};
// Uses the same rows as the Euler page, but 2 & 1 is 0, so the AutoStepSize row does not belong to
// it.
constexpr SettingsPageLayout kRungeKutta2Layout{.dialog = CRungeKutta2Page::IDD, .rows = kFixedStepRows,
                                            .rowCount = MethodRowCount(kFixedStepRows), .page = kRungeKutta2Bit,
                                            .helpButton = kHelpFixed, .helpTopic = METHOD_HELP(L"RungeKutta2.htm")};
constexpr SettingsPageLayout kRungeKutta4Layout{.dialog = CRungeKutta4Page::IDD, .rows = kFixedStepRows,
                                            .rowCount = MethodRowCount(kFixedStepRows), .page = kRungeKutta4Bit,
                                            .helpButton = kHelpFixed, .helpTopic = METHOD_HELP(L"RungeKutta4.htm")};
constexpr SettingsPageLayout kAdamsBashforthLayout{.dialog = CAdamsBashforthPage::IDD, .rows = kFixedStepRows,
                                               .rowCount = MethodRowCount(kFixedStepRows), .page = kAdamsBashforthBit,
                                               .spinsThroughScroll = true, .helpButton = kHelpFixed,
                                               .helpTopic = METHOD_HELP(L"AdamsBashford.htm")};
// No page bit is given, as this table serves one page and none of its rows has a mask.
constexpr SettingsPageLayout kBackwardEulerLayout{.dialog = CBackwardEulerPage::IDD, .rows = kBackwardEulerRows,
                                              .rowCount = MethodRowCount(kBackwardEulerRows),
                                              .helpButton = kHelpFixed,
                                              .helpTopic = METHOD_HELP(L"BackwardEuler.htm")};
// The dialog holds one caption, so there are no rows to fill or apply, no Help button and no
// translation.
constexpr SettingsPageLayout kGenAdamsMoultonLayout{.dialog = CGenAdamsMoultonPage::IDD, .translate = false};

// Builds the layouts of the five variable-step pages, which differ only in dialog, bit, topic and
// spins. The shared rows name spin controls for the Dormand-Prince page too, but its template has
// none, so spins is false for that bit.
constexpr SettingsPageLayout VariableStepLayout(unsigned dialog, unsigned page, const wchar_t* topic) {
    return SettingsPageLayout{.dialog = dialog, .rows = kVariableStepRows,
                              .rowCount = MethodRowCount(kVariableStepRows), .page = page,
                              .spins = page != kDormandPrinceBit, .enableOnActivate = true,
                              .helpButton = kHelpVariable, .helpTopic = topic};
}

// Each layout is a constant with static storage, so its address can go into kMethodPageEntries
// while the page's constructor uses the same object.
constexpr SettingsPageLayout kFehlbergLayout =
    VariableStepLayout(CRungeKuttaFehlbergPage::IDD, kFehlbergBit, METHOD_HELP(L"RungeKuttaFehlberg.htm"));
constexpr SettingsPageLayout kDormandPrinceLayout =
    VariableStepLayout(CRungeKutta8Page::IDD, kDormandPrinceBit, METHOD_HELP(L"RungeKuttaDormandPrince8.htm"));
constexpr SettingsPageLayout kVodeLayout =
    VariableStepLayout(CVodeAdamsPage::IDD, kVodeBit, METHOD_HELP(L"VodeAdams.htm"));
constexpr SettingsPageLayout kBDFLayout =
    VariableStepLayout(CBDFMethodPage::IDD, kBDFBit, METHOD_HELP(L"BackwardDifferentiationFormulaBDF.htm"));
constexpr SettingsPageLayout kMeBDFiLayout = VariableStepLayout(
    CMeBDFiMethodPage::IDD, kMeBDFiBit, METHOD_HELP(L"ModifiedBackwardDifferentiationFormulaMBDF.htm"));

#undef METHOD_HELP

// Gives the page classes creators of one signature, so that the table below can store them as
// function pointers. The page comes from new, and the caller takes it over.
template <class Page> MethodPage* MakeMethodPage() { return new Page; }

// Each method's key name with its page.
const MethodPageEntry kMethodPageEntries[] = {
    {L"Euler", &kEulerLayout, &MakeMethodPage<CEulerMethodPage>},
    {L"RungeKutta2", &kRungeKutta2Layout, &MakeMethodPage<CRungeKutta2Page>},
    {L"RungeKutta4", &kRungeKutta4Layout, &MakeMethodPage<CRungeKutta4Page>},
    {L"AdamsBashforth", &kAdamsBashforthLayout, &MakeMethodPage<CAdamsBashforthPage>},
    {L"BackwardEuler", &kBackwardEulerLayout, &MakeMethodPage<CBackwardEulerPage>},
    {L"GeneralizedAdamsMoulton", &kGenAdamsMoultonLayout, &MakeMethodPage<CGenAdamsMoultonPage>},
    {L"RungeKuttaFehlberg", &kFehlbergLayout, &MakeMethodPage<CRungeKuttaFehlbergPage>},
    {L"RungeKutta8", &kDormandPrinceLayout, &MakeMethodPage<CRungeKutta8Page>},
    {L"VodeAdams", &kVodeLayout, &MakeMethodPage<CVodeAdamsPage>},
    {L"BDFMethod", &kBDFLayout, &MakeMethodPage<CBDFMethodPage>},
    {L"MeBDFiMethod", &kMeBDFiLayout, &MakeMethodPage<CMeBDFiMethodPage>},
};

} // namespace

// ---- The containers' side ----

void CIntegrationMethodPage::FillFrom(IntegrationMethod& method) {
    // The rows are collected afresh from the method passed in, since which keys exist depends on
    // its class.
    MethodSettingRows table;
    method.CollectSettings(table);
    for (size_t i = 0; i < GetRowCount(); ++i) {
        const SettingsPageRow& row = GetRow(i);
        // The fill field decides where a value comes from. The two step sizes are asked of the
        // method through its getters, so the page shows what the method reports as its start and
        // maximum step; the other rows read the setting stored under their key.
        switch (row.fill) {
        case MethodFill::StartStep:
            SetValue(i, method.GetStartStepSize());
            break;
        case MethodFill::MaximumStep:
            SetValue(i, method.GetMaximumStepSize());
            break;
        case MethodFill::Row:
            // A key the method does not have is passed over, and the page keeps the value it
            // already had for that row.
            if (const SettingRow* setting = table.FindXmlRow(row.key)) SetValue(i, GetSettingNumber(*setting, method));
            break;
        }
    }
}

// The counterpart of FillFrom: it runs over the same rows and writes the page's values into the
// method. The values come from GetValue, not from the controls, so edits must have been exchanged
// before this is called.
void CIntegrationMethodPage::ApplyTo(IntegrationMethod& method) {
    MethodSettingRows table;
    method.CollectSettings(table);
    // Either cast gives null when the method is of another class, and the cases below test for
    // that. A page applied to a method of a different kind then skips those rows instead of
    // failing.
    auto* fixedStep = dynamic_cast<ExplicitFixedStep*>(&method);
    auto* vode = dynamic_cast<VodeAdams*>(&method);
    for (size_t i = 0; i < GetRowCount(); ++i) {
        const SettingsPageRow& row = GetRow(i);
        const double value = GetValue(i);
        switch (row.apply) {
        case MethodApply::Row:
            if (const SettingRow* setting = table.FindXmlRow(row.key)) SetSettingNumber(*setting, method, value);
            break;
        // In the fixed-step table the StepSize row comes before AutoStepSize, so the step is set
        // first and the automatic flag is cleared after it.
        case MethodApply::FixedStep:
            if (fixedStep) fixedStep->SetStepSize(value);
            break;
        case MethodApply::ClearAutoStep:
            // The row's value is not used: applying the page ends the automatic step whatever the
            // hidden check box holds.
            if (fixedStep) fixedStep->ClearAutoStepSize();
            break;
        case MethodApply::UseBDF:
            // Page values are doubles, also for radio pairs, so any non-zero value is turned into
            // 1 before it reaches the setter.
            if (vode) vode->SetUseBDF(value != 0.0 ? 1 : 0);
            break;
        case MethodApply::UseNewton:
            if (vode) vode->SetUseNewton(value != 0.0 ? 1 : 0);
            break;
        }
        // Stands outside the switch, so a second key is written whichever way the first was
        // applied. On a BDF page an absolute tolerance of 1e-6 goes to AbsoluteTolerance and
        // AlgebraicAbsoluteTolerance alike.
        if (const SettingRow* also = row.alsoKey ? table.FindXmlRow(row.alsoKey) : nullptr)
            SetSettingNumber(*also, method, value);
    }
}

// Lists the page's keys for which this method has no setting. FillFrom and ApplyTo pass over such
// keys without a word, so a misspelt key shows up only here. An empty result means that every key
// was found.
std::vector<std::wstring> CIntegrationMethodPage::UnboundKeys(IntegrationMethod& method) const {
    MethodSettingRows table;
    method.CollectSettings(table);
    std::vector<std::wstring> missing;
    for (size_t i = 0; i < GetRowCount(); ++i) {
        const SettingsPageRow& row = GetRow(i);
        if (!table.FindXmlRow(row.key)) missing.emplace_back(row.key);
        // Tested separately from the first key, so one row can add two names to the list.
        if (row.alsoKey && !table.FindXmlRow(row.alsoKey)) missing.emplace_back(row.alsoKey);
    }
    return missing;
}

// ---- The page classes ----

CEulerMethodPage::CEulerMethodPage() : CIntegrationMethodPage(kEulerLayout) {}
// The constructors only choose a layout; what makes the pages differ lies in the constants above.
CRungeKutta2Page::CRungeKutta2Page() : CIntegrationMethodPage(kRungeKutta2Layout) {}
CRungeKutta4Page::CRungeKutta4Page() : CIntegrationMethodPage(kRungeKutta4Layout) {}
CAdamsBashforthPage::CAdamsBashforthPage() : CIntegrationMethodPage(kAdamsBashforthLayout) {}
CBackwardEulerPage::CBackwardEulerPage() : CIntegrationMethodPage(kBackwardEulerLayout) {}
CGenAdamsMoultonPage::CGenAdamsMoultonPage() : CIntegrationMethodPage(kGenAdamsMoultonLayout) {}
CRungeKuttaFehlbergPage::CRungeKuttaFehlbergPage() : CIntegrationMethodPage(kFehlbergLayout) {}
CVodeAdamsPage::CVodeAdamsPage() : CIntegrationMethodPage(kVodeLayout) {}
CBDFMethodPage::CBDFMethodPage() : CIntegrationMethodPage(kBDFLayout) {}
CMeBDFiMethodPage::CMeBDFiMethodPage() : CIntegrationMethodPage(kMeBDFiLayout) {}
CRungeKutta8Page::CRungeKutta8Page() : CIntegrationMethodPage(kDormandPrinceLayout) {}

// The sheet calls this before it leaves the page or accepts OK, and FALSE keeps the page in front.
// The exchange comes first so that the factors compared are those now in the edits. With Factor1
// at 6 and Factor2 at 5, for example, the message appears and the page stays.
BOOL CRungeKutta8Page::OnKillActive() {
    if (!UpdateData(TRUE)) return FALSE;
    if (GetValue(L"Factor1") > GetValue(L"Factor2")) {
        // The second argument is the English wording that goes with the message key.
        const std::wstring text = SimulatorMessage(L"ValueFactor2BiggerFactor1",
                                                   L"The value of factor 2 should be bigger than the value of factor 1");
        const std::wstring caption = SimulatorMessage(L"IDS_VELTRA_MESSAGE", L"Veltra Message");
        ::MessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK);
        return FALSE;
    }
    // Reached only when the factors are accepted, so the base class does its own leaving work
    // last.
    return CIntegrationMethodPage::OnKillActive();
}

// ---- Registration ----

const MethodPageEntry* MethodPageEntries(size_t* count) {
    // The count is optional: a caller that wants only the table may pass null. It is worked out
    // from the array and so follows added entries.
    if (count) *count = sizeof(kMethodPageEntries) / sizeof(kMethodPageEntries[0]);
    return kMethodPageEntries;
}

// Nothing in this file calls this by itself, so the program has to do it before it asks for a page
// by its method's key name. Only the creators are handed over; no page is made here.
void RegisterIntegrationMethodPages() {
    for (const MethodPageEntry& entry : kMethodPageEntries)
        RegisterMethodPageFactory(entry.keyName, entry.create);
}
