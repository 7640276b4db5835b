// The linear system model as the host drives it: its subsystems of both
// kinds with their roles, names and root-locus flags, the selection, the
// model-wide sampling state, the analysis options in the profile, and the
// plot bindings of a subsystem (curve variables, carriers, forgetting and
// deleting plots).

#include <gtest/gtest.h>

#include <string>

#include "LinearModelTestSupport.h"

namespace {

using linear_test::LinearModelHost;
using linear_test::XName;
using linear_test::YName;

// Drives a linear system model through a host object and checks what the model reports back. The
// host's argument picks the set of subsystems: -1 makes none, 1 makes the Plant alone, and 0 makes
// one for each role. A test checks that its host is valid, changes the model through the arrow
// operator, and reads the effect from the model, its subsystems or the bound plots. The analysis
// options live in a profile outside the model, so they outlast a host and are cleared before each
// test. Tests that bind plots do so while holding the model's operation lock.
class LinearSystemModelTest : public ::testing::Test {
protected:
    // Runs before each test, ahead of any host. Without the first call, an option written by one
    // test would be read as the starting value in the next; the second fixes the language, since
    // subsystem names are compared with literal text.
    void SetUp() override {
        linear_test::ForgetLinearSystemOptions();
        linear_test::SelectTestLanguage();
    }
};

TEST_F(LinearSystemModelTest, SubSystemsOfBothKindsOfModel) {
    LinearModelHost bare(-1);
    ASSERT_TRUE(bare.Valid());
    EXPECT_EQ(bare->GetSelectedSubSystem(), kNoSubSystem) << "nothing is selected before the subsystems exist";
    EXPECT_EQ(bare->GetSimulatorIndex(), -1);
    for (int role = 0; role < kSubSystemRoleCount; ++role) EXPECT_EQ(bare->GetSubSystem(role), nullptr);

    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    EXPECT_EQ(plain->GetSelectedSubSystem(), Plant);
    // Compares two truth values, so one line checks both directions: the Plant must exist and
    // every other role must be null.
    for (int role = 0; role < kSubSystemRoleCount; ++role) EXPECT_EQ(plain->GetSubSystem(role) != nullptr, role == Plant);
    EXPECT_EQ(std::wstring(plain->GetSubSystem(Plant)->GetName().GetString()), L"Linear System");
    EXPECT_EQ(plain->GetSubSystem(Plant)->GetRootLocusAllowed(), 1);

    // Role, name, root locus allowed.
    struct Row {
        int role;
        const wchar_t* name;
        int rootLocus;
    };
    // The four sensitivity roles are the ones with 0 in the last column; the root-locus test
    // relies on this for SensitivityFunction.
    const Row rows[] = {
        {PreFilter, L"Pre-filter", 1},
        {Compensator, L"Compensator", 1},
        {Plant, L"Plant", 1},
        {Measurement, L"Measurement", 1},
        {LoopTransferFunction, L"Loop", 1},
        {SensitivityFunction, L"S", 0},
        {ComplSensitivityFunction, L"T", 0},
        {CommandResponse, L"Command", 1},
        {PlantSensitivityFunction, L"Plant Sensitivity Function", 0},
        {ControlSensitivityFunction, L"Control Sensitivity Function", 0},
    };
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    EXPECT_EQ(design->GetSelectedSubSystem(), Plant);
    for (const Row& row : rows) {
        LinearSubSystem* subSystem = design->GetSubSystem(row.role);
        // Must be an ASSERT, because the lines below dereference the pointer; it leaves the test
        // at the first missing role.
        ASSERT_NE(subSystem, nullptr) << row.role;
        EXPECT_EQ(std::wstring(subSystem->GetName().GetString()), row.name) << row.role;
        EXPECT_EQ(subSystem->GetRootLocusAllowed(), row.rootLocus) << row.role;
        // Each starts as the unit transfer function.
        std::vector<double> num, den;
        // The vectors are new for each row, so a result cannot be left over from the previous
        // subsystem. One coefficient in each means order 0 and a gain of 1.
        ASSERT_EQ(subSystem->GetSystem()->GetTransferPolynoms(num, den), 1);
        EXPECT_EQ(num, std::vector<double>{1.0});
        EXPECT_EQ(den, std::vector<double>{1.0});
    }

    // Made again, the model keeps one set.
    design->CreateSubSystems(1);
    // The model had all roles before the call with 1 and now has the Plant alone. Subsystem
    // pointers fetched before such a call must be fetched again.
    EXPECT_EQ(design->GetSubSystem(PreFilter), nullptr);
    EXPECT_NE(design->GetSubSystem(Plant), nullptr);
}

TEST_F(LinearSystemModelTest, SelectionOutsideTheRolesSelectsNothing) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    // In a model with the Plant alone, none of these indexes leads to a subsystem. The index
    // itself is kept as given, so callers have to test the looked-up object for null and not rely
    // on the stored number.
    for (int index : {0, 9, 10, 11, -1}) {
        plain->SetSelectedSubSystem(index);
        EXPECT_EQ(plain->GetSelectedSubSystem(), index) << "stored unchecked";
        EXPECT_EQ(plain->GetSelectedSubSystemObject(), nullptr) << index;
        EXPECT_EQ(plain->GetSelectedLinearSystem(), nullptr) << index;
        // The selected object is null here, and the build answers 0 for it instead of failing.
        EXPECT_EQ(plain->BuildStepResponseModel(plain->GetSelectedSubSystemObject(), 0), 0) << index;
    }
    EXPECT_EQ(plain->GetSimulatorIndex(), -1) << "a refused build makes no simulator";
    plain->SetSelectedSubSystem(Plant);
    // A bad index does no lasting harm: selecting the Plant again brings back the same system
    // object that the role lookup gives.
    EXPECT_EQ(plain->GetSelectedLinearSystem(), plain->GetSubSystem(Plant)->GetSystem());
}

TEST_F(LinearSystemModelTest, RootLocusFollowsTheOptionAndTheSelectedDeadTime) {
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    // This getter combines the stored option with the dead time of the selected subsystem, so it
    // can answer 0 while the option is 1. GetCalculateRootLocusOption is the one for the bare
    // option.
    EXPECT_EQ(design->GetCalculateRootLocus(), 0) << "off by default";
    design->SetCalculateRootLocus(1);
    EXPECT_EQ(design->GetCalculateRootLocus(), 1);
    // A dead time of the selected subsystem turns it off for all; another
    // subsystem's dead time does not.
    design->GetSubSystem(Compensator)->GetSystem()->SetDeadTime(0.3);
    // The Plant has been selected since construction, so the Compensator's 0.3 plays no part.
    EXPECT_EQ(design->GetCalculateRootLocus(), 1);
    design->GetSubSystem(Plant)->GetSystem()->SetDeadTime(0.1);
    EXPECT_EQ(design->GetCalculateRootLocus(), 0);
    // The loop's role allows a root locus, so this 0 shows the selected Plant's dead time
    // switching off another subsystem too.
    EXPECT_EQ(design->GetSubSystem(LoopTransferFunction)->IsRootLocusActive(), 0);
    // The Plant keeps its dead time of 0.1, but with no selection there is none to consult, and
    // the option alone decides.
    design->SetSelectedSubSystem(kNoSubSystem);
    EXPECT_EQ(design->GetCalculateRootLocus(), 1) << "nothing selected";
    // The model-wide answer is 1 at this point, so the 0 can only come from the subsystem itself.
    EXPECT_EQ(design->GetSubSystem(SensitivityFunction)->IsRootLocusActive(), 0) << "not allowed for the role";
}

TEST_F(LinearSystemModelTest, ModelWideSampling) {
    LinearModelHost none(-1);
    ASSERT_TRUE(none.Valid());
    // Having nothing to convert counts as success, so the return value does not tell whether a
    // subsystem was changed.
    EXPECT_EQ(none->SetSampleTimeOfAll(0.5, Tustin), 1) << "no subsystem";
    EXPECT_EQ(none->GetProposedSampleTime(), 0.0) << "no Plant";
    EXPECT_EQ(none->IsPlantDiscrete(), 0);

    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    // A new continuous Plant already gets a proposal of 0.1, although no sample time has been set.
    EXPECT_EQ(design->GetProposedSampleTime(), 0.1);
    EXPECT_EQ(design->SetSampleTimeOfAll(0.5, Tustin), 1);
    EXPECT_EQ(design->IsModelDiscrete(), 1);
    EXPECT_EQ(design->IsPlantDiscrete(), 1);
    // Reads through each role without a null check, which holds only for a model made with 0.
    for (int role = 0; role < kSubSystemRoleCount; ++role)
        EXPECT_EQ(design->GetSubSystem(role)->GetSampleTime(), 0.5) << role;
    EXPECT_EQ(design->GetProposedSampleTime(), 0.5);
    // A sample time of 0 turns the whole model back to continuous.
    EXPECT_EQ(design->SetSampleTimeOfAll(0.0, Tustin), 1);
    EXPECT_EQ(design->IsModelDiscrete(), 0);
    EXPECT_EQ(design->IsPlantDiscrete(), 0);
    // The proposal went from 0.1 to 0.5 and stays there: going back to continuous restores neither
    // the first value nor 0.
    EXPECT_EQ(design->GetProposedSampleTime(), 0.5) << "the last sample time is kept";
}

TEST_F(LinearSystemModelTest, OptionsAreReadAndWrittenThroughTheProfile) {
    platform::AppProfile& profile = SimulatorProfile();
    {
        // The fixture has just cleared the stored options, so these are the built-in defaults. The
        // block ends this host before other values are written.
        LinearModelHost fresh(1);
        ASSERT_TRUE(fresh.Valid());
        EXPECT_EQ(fresh->GetUseRadPerSec(), 1);
        EXPECT_EQ(fresh->GetUseDecibels(), 1);
        EXPECT_EQ(fresh->GetUseDegrees(), 1);
        EXPECT_EQ(fresh->GetUnwrapPhase(), 1);
        EXPECT_EQ(fresh->GetCalculateRootLocusOption(), 0);
        EXPECT_EQ(fresh->GetCalculateStepResponseValues(), 1);
        EXPECT_EQ(fresh->GetUseNegativeFrequencyNyquist(), 0);
        EXPECT_EQ(fresh->GetAutomaticFrequencyRange(), 1);
        EXPECT_EQ(fresh->GetMinimumFrequency(), 0.1);
        EXPECT_EQ(fresh->GetMaximumFrequency(), 100000.0);
    }

    // Every key as the other value; the seven read keys take effect, the
    // three margin keys do not.
    struct Key {
        const wchar_t* key;
        int stored;
        // A pointer to a const getter, so one loop can check all the options.
        int (LinearSystemModel::*get)() const;
        // Kept apart from the stored value because the two differ for the margin keys:
        // CalculatePeakResponse is stored as 1 but a new model must still report 0.
        int expected;
    };
    const Key keys[] = {
        {L"UseRadPerSec", 0, &LinearSystemModel::GetUseRadPerSec, 0},
        {L"UseDecibels", 0, &LinearSystemModel::GetUseDecibels, 0},
        {L"UseDegrees", 0, &LinearSystemModel::GetUseDegrees, 0},
        {L"UnwrapPhase", 0, &LinearSystemModel::GetUnwrapPhase, 0},
        {L"CalculatePhaseGainMargin", 1, &LinearSystemModel::GetCalculatePhaseGainMargin, 0},
        {L"CalculateStabilityMargin", 1, &LinearSystemModel::GetCalculateStabilityMargin, 0},
        {L"CalculatePeakResponse", 1, &LinearSystemModel::GetCalculatePeakResponse, 0},
        {L"CalculateRootLocus", 1, &LinearSystemModel::GetCalculateRootLocusOption, 1},
        {L"CalculateStepResponseValues", 0, &LinearSystemModel::GetCalculateStepResponseValues, 0},
        {L"CalculateNegativeFrequencyNyquist", 1, &LinearSystemModel::GetUseNegativeFrequencyNyquist, 1},
    };
    // All keys are written before the next host is made, since a model takes its options from the
    // profile when it is created.
    for (const Key& key : keys) profile.WriteProfileInt(L"LinearSystem", key.key, key.stored);
    {
        LinearModelHost read(1);
        ASSERT_TRUE(read.Valid());
        // The outer parentheses are needed: a call binds tighter than the member-pointer operator,
        // so without them the expression would not compile.
        for (const Key& key : keys) EXPECT_EQ(((*read).*key.get)(), key.expected) << key.key;
    }

    // Each setter writes its key when it changes its option.
    linear_test::ForgetLinearSystemOptions();
    // The keys were removed just before, so each one is missing until a setter writes it.
    LinearModelHost model(1);
    ASSERT_TRUE(model.Valid());
    struct Setter {
        void (LinearSystemModel::*set)(int);
        const wchar_t* key;
        // The opposite of the option's default, so that setting it is a real change.
        int value;
    };
    const Setter setters[] = {
        {&LinearSystemModel::SetUseRadPerSec, L"UseRadPerSec", 0},
        {&LinearSystemModel::SetUseDecibels, L"UseDecibels", 0},
        {&LinearSystemModel::SetUseDegrees, L"UseDegrees", 0},
        {&LinearSystemModel::SetUnwrapPhase, L"UnwrapPhase", 0},
        {&LinearSystemModel::SetCalculatePhaseGainMargin, L"CalculatePhaseGainMargin", 1},
        {&LinearSystemModel::SetCalculateStabilityMargin, L"CalculateStabilityMargin", 1},
        {&LinearSystemModel::SetCalculatePeakResponse, L"CalculatePeakResponse", 1},
        {&LinearSystemModel::SetCalculateRootLocus, L"CalculateRootLocus", 1},
        {&LinearSystemModel::SetCalculateStepResponseValues, L"CalculateStepResponseValues", 0},
        {&LinearSystemModel::SetUseNegativeFrequencyNyquist, L"CalculateNegativeFrequencyNyquist", 1},
    };
    // Each option is set twice, and the order matters. UseDecibels starts at 1 and its row holds
    // 0: the first call passes 1 - 0 = 1, which is no change, so the key must still be missing;
    // the second passes 0 and must store it. This works only while the options are 0 or 1 and each
    // row holds the non-default value.
    for (const Setter& setter : setters) {
        // The value the option already has changes nothing.
        ((*model).*setter.set)(1 - setter.value);
        // The fallback -7 is a value no row stores, so it tells a missing key from a stored 0.
        EXPECT_EQ(static_cast<int>(profile.GetProfileInt(L"LinearSystem", setter.key, -7)), -7) << setter.key;
        ((*model).*setter.set)(setter.value);
        EXPECT_EQ(static_cast<int>(profile.GetProfileInt(L"LinearSystem", setter.key, -7)), setter.value)
            << setter.key;
    }
    EXPECT_EQ(model->GetCalculatePeakResponse(), 1);
    LinearModelHost next(1);
    ASSERT_TRUE(next.Valid());
    // The key holds 1 from the loop above, yet the new model ignores it, while the 0 stored for
    // UseDegrees is taken over.
    EXPECT_EQ(next->GetCalculatePeakResponse(), 0) << "a new model starts with the margins off";
    EXPECT_EQ(next->GetUseDegrees(), 0);
    // Clears the profile at the end as well, because the fixture only clears it ahead of its own
    // tests.
    linear_test::ForgetLinearSystemOptions();
}

TEST_F(LinearSystemModelTest, PlotBindingsNameTheSubSystemsVariables) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    // Held until the end of the test, so every binding below happens under it. Taking the lock can
    // fail, hence the check before any plot is made.
    LinearSystemModel::OperationLock lock(*plain);
    ASSERT_TRUE(lock.Held());

    StepResponsePlot* step = plain.MakeStepResponsePlot();
    BodePlot* bode = plain.MakeBodePlot();
    NyquistPlot* nyquist = plain.MakeNyquistPlot();
    NicholsPlot* nichols = plain.MakeNicholsPlot();
    ASSERT_TRUE(step && bode && nyquist && nichols);
    // The host gives the Nyquist and Nichols plots their first curve.
    nyquist->AddCurve();
    // One curve each to begin with, so the counts of 2 below mean exactly one added carrier.
    nichols->AddCurve();

    plant.SetStepResponsePlot(step);
    // Guards the curve lookups that follow; the binding itself has to supply the first curve, as
    // the test adds none.
    ASSERT_GE(step->GetNrOfCurves(), 1);
    EXPECT_EQ(XName(step->GetCurve(0)), L"Linear System StepResponseTime");
    EXPECT_EQ(YName(step->GetCurve(0)), L"Linear System y");
    MyString title;
    step->GetTitle(title);
    EXPECT_EQ(std::wstring(title.GetString()), L"Linear System : Step Response");
    // The same text as the curve's Y name above: the name the subsystem gives for a variable must
    // match the one its curve refers to.
    EXPECT_EQ(std::wstring(plant.VariableName(CurveVariable::StepResponse).GetString()), L"Linear System y");

    plant.SetBodePlot(bode);
    // A Bode plot holds two inner plots, for gain and phase, and both take the same frequency
    // variable for X.
    EXPECT_EQ(XName(bode->GetGainPlot()->GetCurve(0)), L"Linear System frequency");
    EXPECT_EQ(YName(bode->GetGainPlot()->GetCurve(0)), L"Linear System amplitude");
    EXPECT_EQ(XName(bode->GetPhasePlot()->GetCurve(0)), L"Linear System frequency");
    EXPECT_EQ(YName(bode->GetPhasePlot()->GetCurve(0)), L"Linear System phase");
    EXPECT_EQ(bode->IsLinearSystemPlot(), 1);
    EXPECT_EQ(bode->GetUseDecibels(), 1);
    // Bound again, only the flags are set again.
    bode->SetLinearSystemPlot(0);
    // Flipping the decibel option and clearing the flag make the second binding visible:
    // afterwards the flag must be 1 again and the plot must follow the new option.
    plain->SetUseDecibels(0);
    plant.SetBodePlot(bode);
    EXPECT_EQ(bode->IsLinearSystemPlot(), 1);
    EXPECT_EQ(bode->GetUseDecibels(), 0);

    // The Nyquist and Nichols plots get a carrier of the frequencies: Y
    // data only, no line.
    plant.SetNyquistPlot(nyquist);
    ASSERT_EQ(nyquist->GetNrOfCurves(), 2);
    // Nyquist names carry an extra prefix before the subsystem's name, which keeps its frequency
    // variable distinct from the one the Bode and Nichols plots use.
    EXPECT_EQ(XName(nyquist->GetCurve(0)), L"Nyquist Linear System Re");
    EXPECT_EQ(YName(nyquist->GetCurve(0)), L"Nyquist Linear System Im");
    EXPECT_EQ(XName(nyquist->GetCurve(1)), L"");
    EXPECT_EQ(YName(nyquist->GetCurve(1)), L"Nyquist Linear System frequency");
    EXPECT_EQ(nyquist->GetCurve(1)->GetLineStyle(), 5);
    plant.SetNyquistPlot(nyquist);
    // A repeated setup would add a second carrier and give 3 curves.
    EXPECT_EQ(nyquist->GetNrOfCurves(), 2) << "the same plot again is not set up again";

    plant.SetNicholsPlot(nichols);
    ASSERT_EQ(nichols->GetNrOfCurves(), 2);
    // Nichols draws the variables of the Bode plot against each other: phase on X and amplitude on
    // Y.
    EXPECT_EQ(XName(nichols->GetCurve(0)), L"Linear System phase");
    EXPECT_EQ(YName(nichols->GetCurve(0)), L"Linear System amplitude");
    EXPECT_EQ(YName(nichols->GetCurve(1)), L"Linear System frequency");

    EXPECT_EQ(plant.UsesPlot(step), 1);
    // No pole-zero plot has been bound to this subsystem, so the 0 also shows that null is not
    // matched against an unset binding.
    EXPECT_EQ(plant.UsesPlot(nullptr), 0);
    plant.ForgetPlot(nyquist);
    EXPECT_EQ(plant.GetNyquistPlot(), nullptr);
    EXPECT_EQ(plant.UsesPlot(nyquist), 0);
    plant.SetNicholsPlot(nullptr);
    EXPECT_EQ(plant.GetNicholsPlot(), nullptr);
    EXPECT_EQ(nichols->GetNrOfCurves(), 2) << "a cleared binding leaves the plot as it is";
}

TEST_F(LinearSystemModelTest, PoleZeroPlotCurvesFollowTheRootLocus) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    LinearSubSystem& plant = *plain->GetSubSystem(Plant);
    // Coefficients run from the highest power down, with the numerator padded to the same length.
    // This is 1/(s^2 + 3s + 2), with poles -1 and -2, hence two branches later on.
    const double num[] = {0.0, 0.0, 1.0}, den[] = {1.0, 3.0, 2.0};
    ASSERT_EQ(plant.GetSystem()->SetTransferPolynoms(num, den, 2), 1);
    LinearSystemModel::OperationLock lock(*plain);
    PoleZeroPlot* plot = plain.MakePoleZeroPlot();
    ASSERT_NE(plot, nullptr);
    // Three curves to begin with.
    plot->AddCurve();
    // Gives the first curve a foreign variable, so the names checked below must come from the
    // binding.
    plot->SetYVariable(plot->GetCurve(0)->GetId(), L"a", nullptr, 1.0);
    plot->AddCurve();
    plot->AddCurve();
    ASSERT_EQ(plot->GetNrOfCurves(), 3);

    plant.SetPoleZeroPlot(plot);
    // Binding also removes surplus curves: three go in and one is left.
    ASSERT_EQ(plot->GetNrOfCurves(), 1) << "root locus off: poles and zeros only";
    EXPECT_EQ(XName(plot->GetCurve(0)), L"Linear System RePoleZero");
    EXPECT_EQ(YName(plot->GetCurve(0)), L"Linear System ImPoleZero");

    plain->SetCalculateRootLocus(1);
    plant.SetPoleZeroPlot(plot);  // bound already: the curves are rebuilt
    // The count is the number of poles plus one: 2 + 1 = 3. Unlike the Nyquist plot, binding the
    // same plot again is not skipped here, because the curves depend on the current option.
    ASSERT_EQ(plot->GetNrOfCurves(), 3) << "two branches and the gain carrier";
    EXPECT_EQ(XName(plot->GetCurve(0)), L"Linear System ReLocus[0]");
    EXPECT_EQ(YName(plot->GetCurve(1)), L"Linear System ImLocus[1]");
    EXPECT_EQ(plot->GetCurve(0)->GetLineStyle(), 0);
    EXPECT_EQ(plot->GetCurve(0)->GetTickStyle(), 11);
    // The gain carrier comes after the branches, so its index equals their number. Like the
    // frequency carriers, it has no X variable.
    EXPECT_EQ(YName(plot->GetCurve(2)), L"Linear System K");
    EXPECT_EQ(XName(plot->GetCurve(2)), L"");
    EXPECT_EQ(plot->GetCurve(1)->GetId(), 1);
    EXPECT_EQ(plot->GetSharedYAxis(), 1);
}

TEST_F(LinearSystemModelTest, PlotsGoWithTheirSubSystemAndPanel) {
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    const int handle = design.Plots();
    const int stepId = PlotManagerCreateStepResponsePlot(handle);
    {
        // The lock covers only this block and is released before the plot manager is called again
        // to create a panel.
        LinearSystemModel::OperationLock lock(*design);
        auto* step = LinearModelHost::Kind<StepResponsePlot>(PlotManagerGetGraphPlot(handle, stepId),
                                                            &Plot::AsStepResponsePlot);
        ASSERT_NE(step, nullptr);
        design->GetSubSystem(Compensator)->SetStepResponsePlot(step);
    }

    // A panel with a Bode plot bound to the plant sensitivity function.
    const int panel = PlotManagerCreatePlotPanelWithPlot(handle, kBodePlotType);
    ASSERT_GE(panel, 0);
    // Creating the panel returns only the panel's number, so its plot has to be searched for by
    // id. The step response plot made earlier is passed over, because the conversion to a Bode
    // plot gives null for it.
    BodePlot* bode = nullptr;
    // Plot ids are the smallest free positive numbers.
    for (int id = 1; id < 10 && !bode; ++id)
        bode = LinearModelHost::Kind<BodePlot>(PlotManagerGetGraphPlot(handle, id), &Plot::AsBodePlot);
    ASSERT_NE(bode, nullptr);
    {
        LinearSystemModel::OperationLock lock(*design);
        design->GetSubSystem(PlantSensitivityFunction)->SetBodePlot(bode);
    }
    EXPECT_EQ(design->DeletePlotPanel(panel), 1);
    // Deleting the panel deletes its plot, so the binding has to be cleared with it; otherwise the
    // subsystem would keep a pointer to a plot that is gone.
    EXPECT_EQ(design->GetSubSystem(PlantSensitivityFunction)->GetBodePlot(), nullptr);

    // The subsystems made anew delete the plots of the old ones.
    ASSERT_NE(PlotManagerGetGraphPlot(handle, stepId), nullptr);
    design->CreateSubSystems(0);
    // The plot is looked up by id, as a pointer kept from before the rebuild would dangle. The
    // same lookup succeeded just before, so the null is the work of the rebuild.
    EXPECT_EQ(PlotManagerGetGraphPlot(handle, stepId), nullptr);
}

}  // namespace
