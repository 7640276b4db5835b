// The wizard page after the profile definitions when the document's output
// is the table file: the file's name (typed or browsed for) and whether it
// begins with the header block. Finish writes the file at once and posts no
// ready message.
#pragma once

#include "foundation/MyString.h"
#include "lumbrel/WendrixPage.h"

namespace lumbrel {

class CWendrixSheet;

class CTablePropPage : public CWendrixPage {
public:
    enum { IDD = 5005 };
    static constexpr int kFileNameLabel = 5058;
    static constexpr int kFileNameEdit = 5059;
    static constexpr int kBrowseButton = 5060;
    static constexpr int kHeaderCheck = 5061;

    CTablePropPage();
    ~CTablePropPage() override;

    // The page title from the language table ("IDD_TABLE_PAGE").
    void SetTitleFromLanguage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

protected:
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    // The page's name and header choice into the document.
    void StoreChoices();

    MyString fileName;
    int writeHeader = 1;
};

}  // namespace lumbrel
