// The wizard's last page: what the host's "Go Down" on the element opens
// later (this wizard or the generated code) and whether the submodel uses
// time events. Back and Finish copy both answers and the output format into
// the document; Finish posts the registered ready message.
#pragma once

#include "foundation/MyString.h"
#include "lumbrel/WendrixPage.h"

namespace lumbrel {

class CWendrixSheet;

class CFinishPage : public CWendrixPage {
public:
    enum { IDD = 5004 };
    static constexpr int kShowWizardRadio = 1025;
    static constexpr int kShowCodeRadio = 1026;
    static constexpr int kPicture = 1031;
    static constexpr int kTimeEventsCheck = 1092;
    static constexpr int kFormatSubmodel = 5046;
    static constexpr int kFormatMatlab = 5047;
    static constexpr int kFormatSimulink = 5048;
    static constexpr int kFormatCCode = 5049;
    static constexpr int kFormatModelica = 5050;
    static constexpr int kFormatTableFile = 5051;
    static constexpr int kFormatGroup = 5045;

    CFinishPage();
    ~CFinishPage() override;

    // The page title from the language table ("IDD_FINISH_PAGE").
    void SetTitleFromLanguage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

protected:
    void OnOutputFormatClicked();
    DECLARE_MESSAGE_MAP()

private:
    // Copies the page's answers into the document.
    void StoreAnswers();

    int goDownAction = 0;
    int generateTimeEvents = 0;
    int outputFormat = 0;
    CBitmap picture;
};

}  // namespace lumbrel
