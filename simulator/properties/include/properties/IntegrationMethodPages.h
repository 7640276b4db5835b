// The settings pages of the integration methods: one page class per method
// class, each a thin subclass naming its dialog template and its binding
// (IntegrationMethodPages.cpp). The method's container makes the page
// through the factory registered by the method's key name, fills it from the
// method's settings rows (IntegrationMethod::CollectSettings) and applies it
// back through the rows and the methods' setters, by the binding's fill and
// apply columns; no page reads a method.
#pragma once

#include <string>
#include <vector>

#include "engine/MethodPage.h"
#include "platform/export.h"
#include "properties/SettingsPage.h"

class VELTRA_EXPORT CIntegrationMethodPage : public CSettingsPage, public MethodPage {
public:
    using CSettingsPage::CSettingsPage;

    void FillFrom(IntegrationMethod& method) override;
    void ApplyTo(IntegrationMethod& method) override;
    // The keys of the page's rows (and the second keys they write) that are
    // not among the method's settings rows; empty for the method the page
    // is made for.
    std::vector<std::wstring> UnboundKeys(IntegrationMethod& method) const;
};

// The page classes by method class, with their dialog numbers.
#define VELTRA_METHOD_PAGE(Class, Dialog)                                                                              \
    class VELTRA_EXPORT Class : public CIntegrationMethodPage {                                                        \
    public:                                                                                                            \
        enum { IDD = Dialog };                                                                                         \
        Class();                                                                                                       \
    };

VELTRA_METHOD_PAGE(CEulerMethodPage, 110)
VELTRA_METHOD_PAGE(CRungeKutta2Page, 246)
VELTRA_METHOD_PAGE(CRungeKutta4Page, 111)
VELTRA_METHOD_PAGE(CAdamsBashforthPage, 104)
VELTRA_METHOD_PAGE(CBackwardEulerPage, 107)
VELTRA_METHOD_PAGE(CGenAdamsMoultonPage, 106)
VELTRA_METHOD_PAGE(CRungeKuttaFehlbergPage, 112)
VELTRA_METHOD_PAGE(CVodeAdamsPage, 113)
VELTRA_METHOD_PAGE(CBDFMethodPage, 109)
VELTRA_METHOD_PAGE(CMeBDFiMethodPage, 193)

#undef VELTRA_METHOD_PAGE

// The Dormand-Prince page also holds its hidden step-size prediction and
// extra settings, and cannot be left while Factor 1 is above Factor 2.
class VELTRA_EXPORT CRungeKutta8Page : public CIntegrationMethodPage {
public:
    enum { IDD = 181 };
    CRungeKutta8Page();
    BOOL OnKillActive() override;
};

// The controls of the pages.
namespace method_page {
constexpr int kHelpFixed = 1023;      // the Help button of the fixed-step pages
constexpr int kHelpVariable = 1124;   // the Help button of the variable-step pages
constexpr int kStepSizeLabel = 1029;
constexpr int kStepSize = 1030;
constexpr int kStepSizeSpin = 1031;
constexpr int kAutoStepSize = 3038;   // Euler, hidden
constexpr int kAbsolute = 1014;
constexpr int kAbsoluteSpin = 1475;
constexpr int kAbsoluteLabel = 1600;
constexpr int kRelative = 1017;
constexpr int kRelativeSpin = 1476;
constexpr int kUseInitial = 1024;
constexpr int kInitial = 1022;
constexpr int kInitialSpin = 1477;
constexpr int kUseMaximum = 1023;
constexpr int kMaximum = 1021;
constexpr int kMaximumSpin = 1478;
constexpr int kAlphaSlider = 1727;    // backward Euler
constexpr int kSafetyFactor = 1447;   // Dormand-Prince, hidden below
constexpr int kBeta = 1448;
constexpr int kFactor1 = 1449;
constexpr int kFactor2 = 1450;
constexpr int kUseMaxNrSteps = 1451;
constexpr int kMaxNrSteps = 1452;
constexpr int kUseStiffDetection = 1453;
constexpr int kMaxNrStiffnessSteps = 1455;
constexpr int kBDF = 1700;            // Vode Adams
constexpr int kAdams = 1701;
constexpr int kNewton = 1703;
constexpr int kFunctional = 1704;
constexpr int kSmartConstraintSolving = 1831; // modified BDF
} // namespace method_page

// Registers the pages' factories by the methods' key names (the library does
// this when it is loaded).
VELTRA_EXPORT void RegisterIntegrationMethodPages();

// The pages' layouts, for tests that check every binding against its
// method's settings rows: the key name of each layout's method.
struct MethodPageEntry {
    const wchar_t* keyName;
    const SettingsPageLayout* layout;
    MethodPage* (*create)();
};
VELTRA_EXPORT const MethodPageEntry* MethodPageEntries(size_t* count);
