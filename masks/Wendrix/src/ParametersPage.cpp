// The parameters page: which quantities the law is given by, their values,
// and the results its calculator derives from them.

#include <cstdint>

#include "WizardTemplates.h"
#include "platform/ctrlconst.h"
#include "platform/msgbox.h"
#include "wendrix/SignalGeneratorDescription.h"
#include "wendrix/SignalGeneratorEditor.h"
#include "wendrix/WizardPages.h"

namespace wendrix {
namespace {

using Description = CSignalGeneratorDescription;

// The quantities that can be inputs: row label, description field and
// whether the field shows it in percent.
struct InputQuantity {
    const wchar_t* label;
    double Description::*field;
    bool percent;
};
// A position in this table is the input index used in the input masks, InputFlags and InputSlots,
// so inserting an entry shifts those masks; index 9, for example, is CV. It also sets the order of
// the rows on the page.
constexpr InputQuantity kParameterInputs[CParametersPage::kInputQuantities] = {
    {L"Start Time:", &Description::StartTime, false},
    {L"Stop Time:", &Description::StopTime, false},
    {L"Return Time:", &Description::ReturnTime, false},
    {L"End Time:", &Description::EndTime, false},
    {L"Period:", &Description::Period, false},
    {L"Amplitude:", &Description::Stroke, false},
    {L"Max. Velocity:", &Description::MaxVelocity, false},
    {L"Max. Acceleration:", &Description::MaxAcceleration, false},
    {L"Max. Jerk", &Description::MaxJerk, false},
    {L"CV(%):", &Description::CV, true},
    {L"CA(%):", &Description::CA, true},
    {L"Alpha(%):", &Description::alpha, true},
    {L"n(%):", &Description::n, true},
    {L"BB:", &Description::BB, false},
    {L"BM:", &Description::BM, false},
};

// Numbered separately from the inputs: index 3 is the maximum position here but the end time
// there. AssignFields hands out calculator_.Slots by these same indexes.
constexpr const wchar_t* kResultDescriptions[CParametersPage::kResultQuantities] = {
    L"Rise Time:",     L"Stop Time:",    L"End Time:",        L"Max. Position:", L"Max. Velocity:",
    L"Max. Acceleration:", L"Max. Jerk:", L"Initial Jerk:", L"Crossover Jerk:", L"CV:",
    L"CA:",            L"Alpha:",        L"n:",
};

// Bit masks of quantity indexes.
constexpr uint32_t Bits(std::initializer_list<int> indexes) {
    // Each index must be below 32. Bits({1, 9}) gives 2 + 512 = 514, and a repeated index changes
    // nothing.
    uint32_t bits = 0;
    for (int i : indexes) bits |= 1u << i;
    return bits;
}

// One input choice of a law: its inputs and results, and whether a pulse
// motion adds the end time as an input (+3) or as a result (+2).
struct ChoiceFields {
    // Indexes into kParameterInputs. Start time (0) and amplitude (5) are left out because
    // AssignFields turns them on for any law.
    uint32_t inputs;
    bool pulseEndInput;
    // Indexes into kResultDescriptions, not into the input table.
    uint32_t results;
    bool pulseEndResult;
};

// The row number is the choice number. A maximum that is given leaves the results and the stop
// time joins them: choice 1 takes input 6 (velocity), so result 4 is missing and result 1 is
// present. Laws that offer only two or three choices use just the first rows.
constexpr ChoiceFields kFixedLawChoices[] = {
    {Bits({1}), true, Bits({0, 3, 4, 5, 6, 7, 8}), false},
    {Bits({6}), false, Bits({0, 1, 3, 5, 6, 7, 8}), true},
    {Bits({7}), false, Bits({0, 1, 3, 4, 6, 7, 8}), true},
    {Bits({8}), false, Bits({0, 1, 3, 4, 5, 7, 8}), true},
};
// The last three choices turn CV from an input into result 9. With both velocity and acceleration
// given (choice 5), the stop time becomes a result as well.
constexpr ChoiceFields kPartialTrapezoidalChoices[] = {
    {Bits({1, 9}), true, Bits({0, 3, 4, 5, 6, 7, 8}), false},
    {Bits({6, 9}), false, Bits({0, 1, 3, 5, 6, 7, 8}), true},
    {Bits({7, 9}), false, Bits({0, 1, 3, 4, 6, 7, 8}), true},
    {Bits({1, 6}), false, Bits({0, 3, 5, 6, 7, 8, 9}), true},
    {Bits({1, 7}), false, Bits({0, 3, 4, 6, 7, 8, 9}), true},
    {Bits({6, 7}), false, Bits({0, 1, 3, 6, 7, 8, 9}), true},
};
// In the last choice the stop time and two maxima replace CV and CA, which become results 9 and
// 10.
constexpr ChoiceFields kPartialCubicChoices[] = {
    {Bits({1, 9, 10}), true, Bits({0, 3, 4, 5, 6, 7, 8}), false},
    {Bits({6, 9, 10}), false, Bits({0, 1, 3, 5, 6, 7, 8}), true},
    {Bits({7, 9, 10}), false, Bits({0, 1, 3, 4, 6, 7, 8}), true},
    {Bits({8, 9, 10}), false, Bits({0, 1, 3, 4, 5, 7, 8}), true},
    {Bits({1, 6, 7}), false, Bits({0, 3, 6, 7, 8, 9, 10}), true},
};
// In the last two choices n is tied to twice alpha, so one maximum and the stop time are enough to
// derive both, as results 11 and 12.
constexpr ChoiceFields kGenModSineChoices[] = {
    {Bits({1, 11, 12}), true, Bits({0, 3, 4, 5, 6, 7, 8}), false},
    {Bits({6, 11, 12}), false, Bits({0, 1, 3, 5, 6, 7, 8}), true},
    {Bits({7, 11, 12}), false, Bits({0, 1, 3, 4, 6, 7, 8}), true},
    {Bits({8, 11, 12}), false, Bits({0, 1, 3, 4, 5, 7, 8}), true},
    {Bits({1, 6}), false, Bits({0, 3, 5, 6, 7, 8, 11, 12}), true},
    {Bits({1, 7}), false, Bits({0, 3, 4, 6, 7, 8, 11, 12}), true},
};

// N comes from the table itself, so the bound follows when rows are added. Choice 5 finds a row
// among the six partial trapezoidal ones but gives null for the five partial cubic ones.
template <size_t N>
const ChoiceFields* ChoiceOf(const ChoiceFields (&table)[N], int choice) {
    return choice >= 0 && choice < static_cast<int>(N) ? &table[choice] : nullptr;
}

// The default also takes law numbers outside the known range, so a null result depends on the
// choice alone.
const ChoiceFields* FieldsOfChoice(int law, int choice) {
    switch (law) {
        case kPartialTrapezoidal: return ChoiceOf(kPartialTrapezoidalChoices, choice);
        case kPartialCubic: return ChoiceOf(kPartialCubicChoices, choice);
        case kGenModSineConstVelocity: return ChoiceOf(kGenModSineChoices, choice);
        default: return ChoiceOf(kFixedLawChoices, choice);
    }
}

// The input-choice items by law (three texts end in a blank).
constexpr const wchar_t* kRampChoices[] = {L"stop_time", L"vMax"};
constexpr const wchar_t* kThreeChoices[] = {L"stop_time", L"vMax", L"aMax"};
constexpr const wchar_t* kFourChoices[] = {L"stop_time", L"vMax", L"aMax", L"jMax"};
// The combo index is used as the choice number, so these texts must stay in the order of the rows
// in kPartialTrapezoidalChoices; the same holds for the other laws' texts and tables.
constexpr const wchar_t* kPartialTrapezoidalChoiceTexts[] = {L"stop_time & CV",   L"vMax & CV",
                                                             L"aMax & CV ",       L"vMax & stop_time",
                                                             L"aMax & stop_time", L"vMax & aMax"};
constexpr const wchar_t* kPartialCubicChoiceTexts[] = {L"stop_time & CA & CV", L"vMax & CA & CV", L"aMax & CA & CV ",
                                                       L"jMax & CA & CV ", L"vMax & aMax & stop_time"};
constexpr const wchar_t* kGenModSineChoiceTexts[] = {L"stop_time & alpha & n",         L"vMax & alpha & n",
                                                     L"aMax & alpha & n",              L"jMax & alpha & n",
                                                     L"(n=2*alpha): vMax & stop_time", L"(n=2*alpha): aMax & stop_time"};
constexpr const wchar_t* k13579ChoiceTexts[] = {L"stop_time & BB & BM", L"vMax & BB & BM", L"aMax & BB & BM",
                                                L"jMax & BB & BM"};

// The span views static arrays and stays valid after the return. A known law without a case of its
// own offers four choices, while an unknown number gives an empty span and thus an empty combo.
std::span<const wchar_t* const> ChoiceTextsOf(int law) {
    switch (law) {
        case kRamp: return kRampChoices;
        case kTrapezoidal:
        case kGenevaMechanism:
        case kSine: return kThreeChoices;
        case kPartialTrapezoidal: return kPartialTrapezoidalChoiceTexts;
        case kPartialCubic: return kPartialCubicChoiceTexts;
        case kGenModSineConstVelocity: return kGenModSineChoiceTexts;
        case k13579Polynomial: return k13579ChoiceTexts;
        default: return law >= 0 && law < kProfileTypeCount ? std::span<const wchar_t* const>(kFourChoices)
                                                            : std::span<const wchar_t* const>();
    }
}

using Calculator = int (*)(CalculatorContext&);
// Indexed by ProfileType, so the order must match kProfileTypeKeywords; RunCalculator checks the
// range before indexing.
constexpr Calculator kCalculators[kProfileTypeCount] = {
    CalculateRamp,      CalculateTrapezoidal,          CalculatePartialTrapezoidal,
    CalculateGenevaMechanism, CalculateSine,           CalculateCubic,
    CalculatePartialCubic, CalculateCycloidal,         CalculateModSine,
    CalculateModTrapezoidal, CalculateModSineConstVelocity, CalculateGenModSineConstVelocity,
    Calculate345Polynomial, Calculate13579Polynomial,
};

void ShowControl(CWnd& page, int id, bool shown) {
    if (CWnd* control = page.GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

IMPLEMENT_DYNCREATE(CParametersPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CParametersPage, CPropertyPage)
    ON_CBN_SELCHANGE(CParametersPage::kInputChoiceCombo, &CParametersPage::OnSelchangeInputChoice)
    ON_EN_SETFOCUS(1055, &CParametersPage::OnSetfocusValue)
    ON_EN_SETFOCUS(1058, &CParametersPage::OnSetfocusValue)
    ON_EN_SETFOCUS(1060, &CParametersPage::OnSetfocusValue)
    ON_EN_SETFOCUS(1062, &CParametersPage::OnSetfocusValue)
    ON_EN_SETFOCUS(1064, &CParametersPage::OnSetfocusValue)
    ON_EN_SETFOCUS(1085, &CParametersPage::OnSetfocusValue)
    ON_EN_SETFOCUS(1087, &CParametersPage::OnSetfocusValue)
    ON_EN_SETFOCUS(1089, &CParametersPage::OnSetfocusValue)
END_MESSAGE_MAP()

CParametersPage::CParametersPage() : WizardPage(kParametersDialog) {}

CParametersPage::~CParametersPage() = default;

// UpdateData runs this in both directions. The combo index is exchanged before the values, so
// ComboChoice is already read when a value that is not a number stops the exchange.
void CParametersPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kInputChoiceCombo, InputChoiceCombo);
    DDX_CBIndex(dx, kInputChoiceCombo, ComboChoice);
    for (int row = 0; row < kRows; ++row) DDX_Text(dx, kRowLabels[row], Labels[row]);
    for (int row = 0; row < kRows; ++row) DDX_Text(dx, kRowEdits[row], Values[row]);
    for (int pair = 0; pair < kPairs; ++pair) DDX_Text(dx, kPairLabels[pair], ResultLabels[pair]);
    for (int pair = 0; pair < kPairs; ++pair) DDX_Text(dx, kPairValues[pair], ResultTexts[pair]);
    DDX_Text(dx, kWarningText, calculator_.Warning);
}

BOOL CParametersPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    masks::ShowPictureResources(*this, kMotionPictures, kMotionBitmaps, pictures_);
    return TRUE;
}

// Decides which quantities are shown and binds each to an edit row or a result text. It works from
// ActiveChoice, not ComboChoice, and must run before LoadInputs, RunCalculator and GetFieldLabels,
// which rely on the flags and slots it sets.
void CParametersPage::AssignFields() {
    // Old slots have to go first: a pointer left from another choice would share its row with a
    // different quantity.
    for (int i = 0; i < kInputQuantities; ++i) InputFlags[i] = 0, InputSlots[i] = nullptr;
    for (int i = 0; i < kResultQuantities; ++i) ResultFlags[i] = 0;
    calculator_.Slots = ResultSlots{};
    calculator_.Description = Description;
    if (!Description) return;
    const int law = Description->ProfileType;
    const int type = Description->MotionType;
    const int choice = calculator_.ActiveChoice;
    const bool pulse = type == kPulse || type == kContinuousPulse;
    InputFlags[0] = InputFlags[5] = 1;
    if (const ChoiceFields* fields = FieldsOfChoice(law, choice)) {
        for (int i = 0; i < kInputQuantities; ++i)
            if (fields->inputs & (1u << i)) InputFlags[i] = 1;
        for (int i = 0; i < kResultQuantities; ++i)
            if (fields->results & (1u << i)) ResultFlags[i] = 1;
        if (pulse && fields->pulseEndInput) InputFlags[3] = 1;
        if (pulse && fields->pulseEndResult) ResultFlags[2] = 1;
        // These two are inputs under each of this law's choices, so they are added here rather
        // than in the fixed-law rows it shares.
        if (law == k13579Polynomial) InputFlags[13] = InputFlags[14] = 1;
    }
    if (pulse) InputFlags[2] = 1;
    if (type == kIntermittentStep || type == kContinuousPulse) InputFlags[4] = 1;
    int row = 0;
    // Rows go out in ascending index without gaps. A continuous pulse with the partial trapezoidal
    // law and choice 0 has inputs 0 to 5 and 9, so CV lands in Values[6]. Once the rows run out,
    // further quantities keep a null slot.
    for (int i = 0; i < kInputQuantities && row < kRows; ++i)
        if (InputFlags[i]) InputSlots[i] = &Values[row++];
    int pair = 0;
    // The same packing for results: for a step with a fixed law and choice 1, results 0, 1 and 3
    // take the first three texts and the acceleration (5) takes ResultTexts[3].
    for (int i = 0; i < kResultQuantities && pair < kPairs; ++i)
        if (ResultFlags[i]) calculator_.Slots.slots[i] = &ResultTexts[pair++];
}

// The caller owns the added strings and has to delete them.
void CParametersPage::GetInputChoiceTexts(MyArray<MyString*>& texts) const {
    if (!Description) return;
    for (const wchar_t* text : ChoiceTextsOf(Description->ProfileType)) texts.Add(new MyString(text));
}

// Walks the flags in the same ascending order as AssignFields, which is what keeps label n beside
// value n. The caller deletes the strings.
void CParametersPage::GetFieldLabels(MyArray<MyString*>& inputs, MyArray<MyString*>& results) const {
    for (int i = 0; i < kInputQuantities; ++i)
        if (InputFlags[i]) inputs.Add(new MyString(kParameterInputs[i].label));
    for (int i = 0; i < kResultQuantities; ++i)
        if (ResultFlags[i]) results.Add(new MyString(kResultDescriptions[i]));
}

void CParametersPage::LoadInputs() {
    if (!Description) return;
    for (int i = 0; i < kInputQuantities; ++i) {
        if (!InputFlags[i] || !InputSlots[i]) continue;
        // Fractions are stored and percentages shown: a CV of 0.25 appears as 25, and ApplyInputs
        // divides by 100 on the way back.
        const double value = Description->*kParameterInputs[i].field;
        *InputSlots[i] = kParameterInputs[i].percent ? value * 100.0 : value;
    }
    UpdateData(FALSE);
}

// Zero means the calculation failed. A missing description or an unknown law returns 1 without
// calculating, so the result texts stay as they were.
int CParametersPage::RunCalculator() {
    const int law = Description ? Description->ProfileType : -1;
    if (law < 0 || law >= kProfileTypeCount) return 1;
    calculator_.Description = Description;
    return kCalculators[law](calculator_);
}

// Changes only the bound texts in memory; the callers' UpdateData(FALSE) brings them to the
// screen.
void CParametersPage::SetResultsNotValid() {
    for (MyString* slot : calculator_.Slots.slots)
        if (slot) slot->AssignWide(L"Not Valid");
}

// For a continuous pulse the required order is start < stop < return < end < period, and equal
// times fail. Callers run it only while Warning is empty, so a message from the calculator is
// kept.
void CParametersPage::CheckTimeOrder() {
    if (!Description) return;
    const CSignalGeneratorDescription& d = *Description;
    // Passes the condition back so the caller can stop at a failure; a passing check leaves
    // Warning alone.
    const auto fails = [this](bool failed, const wchar_t* message) {
        if (failed) calculator_.Warning.AssignWide(message);
        return failed;
    };
    if (fails(d.StartTime >= d.StopTime, L"Stop Time should be larger than Start Time.")) return;
    const bool pulse = d.MotionType == kPulse || d.MotionType == kContinuousPulse;
    if (pulse) {
        if (fails(d.StopTime >= d.ReturnTime, L"Return Time should be larger than Stop Time.")) return;
        if (fails(d.ReturnTime >= d.EndTime, L"End Time should be larger than Return Time.")) return;
    }
    if (d.MotionType == kIntermittentStep) fails(d.StopTime >= d.Period, L"Period should be larger than Stop Time.");
    if (d.MotionType == kContinuousPulse && fails(d.EndTime >= d.Period, L"Period should be larger than End Time."))
        return;
    // A repeated motion runs on the time within its period, which never falls
    // below 0: a rise that starts earlier would begin part way up in every
    // period and the output jump there.
    const bool periodic = d.MotionType == kIntermittentStep || d.MotionType == kContinuousPulse;
    // Written as a negated comparison so that a start time that is not a number fails too, which
    // the >= tests above would let through.
    fails(periodic && !(d.StartTime >= 0), L"Start Time should not be negative: the motion repeats from time 0 every period.");
}

// Sets visibility only; the text itself reaches the control through UpdateData(FALSE).
void CParametersPage::ShowWarning() {
    const bool shown = !calculator_.Warning.IsEmpty();
    ShowControl(*this, kWarningCaption, shown);
    ShowControl(*this, kWarningText, shown);
}

// Takes the page's entries into the description, recalculates and shows the outcome. Returns 1
// when the page may be left forwards, and 0 when a value cannot be read, the calculator fails or
// the times are out of order.
int CParametersPage::ApplyInputs() {
    calculator_.Warning.Empty();
    // A failed read puts the focus back on the offending edit, which fires OnSetfocusValue; the
    // flag keeps that from starting another ApplyInputs inside this one.
    applying_ = true;
    const BOOL read = UpdateData(TRUE);
    applying_ = false;
    // Leaves before anything is stored, so the description keeps its last readable values.
    if (!read) return 0;
    if (Description) {
        for (int i = 0; i < kInputQuantities; ++i) {
            if (!InputFlags[i] || !InputSlots[i]) continue;
            const double value = *InputSlots[i];
            Description->*kParameterInputs[i].field = kParameterInputs[i].percent ? value / 100.0 : value;
        }
        // Kept with the description so that OnSetActive can select the same choice again.
        Description->InputChoice = calculator_.ActiveChoice;
    }
    int result = 1;
    if (!RunCalculator()) {
        SetResultsNotValid();
        result = 0;
    } else if (calculator_.Warning.IsEmpty()) {
        CheckTimeOrder();
        if (!calculator_.Warning.IsEmpty()) result = 0;
    }
    UpdateData(FALSE);
    ShowWarning();
    return result;
}

// The order matters: the slots must exist before the inputs are loaded into them, and the
// calculator writes its results through the slots. Unlike ApplyInputs, this takes the values from
// the description, not from the edits.
void CParametersPage::RefreshResults() {
    AssignFields();
    LoadInputs();
    if (!RunCalculator()) SetResultsNotValid();
    else if (calculator_.Warning.IsEmpty()) CheckTimeOrder();
    UpdateData(FALSE);
}

// Needs the flags from AssignFields. A step with a fixed law and choice 0 shows three rows, Start
// Time, Stop Time and Amplitude; the remaining rows are hidden and their labels emptied.
void CParametersPage::UpdateLayout() {
    MyArray<MyString*> inputs, results;
    GetFieldLabels(inputs, results);
    for (int row = 0; row < kRows; ++row) {
        const bool shown = row < inputs.GetCount();
        ShowControl(*this, kRowLabels[row], shown);
        ShowControl(*this, kRowEdits[row], shown);
        Labels[row].AssignWide(shown ? inputs[row]->Text() : L"");
    }
    for (int pair = 0; pair < kPairs; ++pair) {
        const bool shown = pair < results.GetCount();
        ShowControl(*this, kPairLabels[pair], shown);
        ShowControl(*this, kPairValues[pair], shown);
        ResultLabels[pair].AssignWide(shown ? results[pair]->Text() : L"");
    }
    // The strings from GetFieldLabels belong to this method and are released once both loops have
    // used their text.
    inputs.DeleteAll();
    results.DeleteAll();
    ShowWarning();
    UpdateData(FALSE);
}

BOOL CParametersPage::OnSetActive() {
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    masks::ShowOneOf(*this, kMotionPictures, Description ? Description->MotionType : -1);
    InputChoiceCombo.ResetContent();
    MyArray<MyString*> texts;
    GetInputChoiceTexts(texts);
    for (int i = 0; i < texts.GetCount(); ++i) InputChoiceCombo.AddString(texts[i]->Text());
    const int count = texts.GetCount();
    texts.DeleteAll();
    const int stored = Description ? Description->InputChoice : 0;
    // A choice stored under a law with more choices may not exist here: 5 is beyond the ramp's two
    // items and falls back to 0. Without a description the count is 0, which also ends in this
    // branch.
    if (stored >= count) {
        ComboChoice = calculator_.ActiveChoice = 0;
    } else {
        ComboChoice = stored;
        // A stored choice other than 0 takes two passes. With choice 1, the first pass calculates
        // from the stop time, and the second loads the maximum velocity as an input.
        calculator_.ActiveChoice = 0;
        if (stored != 0) {
            // The derived values follow from the times first.
            RefreshResults();
            calculator_.ActiveChoice = stored;
        }
    }
    RefreshResults();
    UpdateLayout();
    return CPropertyPage::OnSetActive();
}

// Does not call the base class, which would read the controls again; the Next and Back handlers
// have already applied the entries.
BOOL CParametersPage::OnKillActive() { return TRUE; }

// The entries are applied under the old choice, because the rows still belong to it. For a step
// with a fixed law, the second row is the stop time under choice 0 but the amplitude under choice
// 1.
void CParametersPage::OnSelchangeInputChoice() {
    ApplyInputs();
    calculator_.ActiveChoice = ComboChoice;
    RefreshResults();
    UpdateLayout();
}

// Moving to another edit applies what was typed in the previous one. Reloading afterwards also
// replaces an entry that could not be read with the stored value.
void CParametersPage::OnSetfocusValue() {
    if (applying_) return;
    ApplyInputs();
    if (Description) LoadInputs();
}

// Returning 0 moves on and -1 keeps the page. With an empty Warning, as after a failed read, no
// message box is added.
LRESULT CParametersPage::OnWizardNext() {
    if (ApplyInputs() == 1) return 0;
    if (!calculator_.Warning.IsEmpty())
        ::MessageBox(m_hWnd, calculator_.Warning.Text(), L"Veltra Warning", MB_ICONWARNING | MB_OK);
    return -1;
}

// The result is ignored, so going back is possible even with entries that break the rules.
LRESULT CParametersPage::OnWizardBack() {
    ApplyInputs();
    return 0;
}

}  // namespace wendrix
