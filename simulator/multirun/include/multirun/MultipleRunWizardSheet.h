// The multiple-run wizard: a property sheet in wizard mode over eight pages
// that edit a working copy of a multiple run's settings. Finish (on the
// finish page) copies the copy into the run; Cancel leaves the run as it
// was. Navigation goes by dialog id: every Next pushes the id of the page it
// leaves and every Back pops the page history (201, the run-type page, when
// it is empty).
//
// The wizard runs modally on the calling thread, which holds the model's
// simulation lock for as long as it is open (Model::MultipleRunWizard).
#pragma once

#include <memory>

#include "foundation/MyArray.h"
#include "multirun/MulrunCriteriumPage.h"
#include "multirun/MulrunFinishPage.h"
#include "multirun/MulrunParsInitsPage.h"
#include "multirun/MulrunPropertiesPage.h"
#include "multirun/MulrunToleranceAnalysisPage.h"
#include "multirun/MulrunSettings.h"
#include "multirun/MulrunTypePage.h"
#include "multirun/MultipleRunDllPage.h"
#include "multirun/MultipleRunOptimizationPage.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class CMultipleRun;
class Model;
class MulrunSettings;

class VELTRA_EXPORT CMultipleRunWizardSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CMultipleRunWizardSheet)
public:
    // The pages' dialog ids.
    static constexpr int kTypePage = 201;
    static constexpr int kPropertiesPage = 202;
    static constexpr int kParsInitsPage = 203;
    static constexpr int kCriteriumPage = 204;
    static constexpr int kTolerancePage = 214;
    static constexpr int kOptimizationPage = 215;
    static constexpr int kFinishPage = 216;
    static constexpr int kDllPage = 224;

    explicit CMultipleRunWizardSheet(LPCWSTR caption);
    ~CMultipleRunWizardSheet() override;

    // Binds the sheet to a run (its settings copied into the working copy),
    // adds the pages and applies the start mode (1 to 7 preset the run type
    // and the first page; any other value starts on the run-type page with
    // the run type as stored).
    void Initialize(CMultipleRun* run, int startMode);
    void PushPage(int id);
    int PopPage();
    // The working copy into the run's settings; always 1.
    int ApplySettings();
    // The help topic of the settings' run type (help kind 12).
    void ShowRunTypeHelp(const MulrunSettings& settings);
    static const wchar_t* RunTypeHelpTopic(int runType);

    CMulrunTypePage typePage;
    CMultipleRunOptimizationPage optimizationPage;
    CMulrunPropertiesPage propertiesPage;
    CMultipleRunDllPage dllPage;
    CMulrunParsInitsPage parsInitsPage;
    CMulrunCriteriumPage criteriumPage;
    CMulrunToleranceAnalysisPage tolerancePage;
    CMulrunFinishPage finishPage;
    CMultipleRun* multipleRun = nullptr;       // not owned
    MulrunSettings* workingSettings = nullptr;  // owned
    MyArray<int> pageHistory;

protected:
    int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()
};

// The model's wizard as its opener runs it (the model holds the simulation
// lock): the sheet with its caption, bound to the model's multiple run with
// the start mode, modally. Nothing without a multiple run.
VELTRA_EXPORT void RunMultipleRunWizard(Model* model, int startMode);
