// The "Description" page of the model properties: the model's name and the
// description fields of its properties text (title, author, version, ...).
// The page reads them from the text before the sheet opens; the sheet's
// owner stores them back into the text after OK (StoreProperties).
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class VELTRA_EXPORT CModelDescriptionPage : public CPropertyPage {
public:
    enum { IDD = 272 };
    enum Control {
        kAuthor = 3011,
        kMajorVersion = 3012,
        kManager = 3013,
        kDepartment = 3015,
        kProject = 3016,
        kKeywords = 3017,
        kCompany = 3018,
        kDescription = 3019,
        kTitle = 3021,
        kHelpPage = 3026,
        kMinorVersion = 3027,
        kPatchVersion = 3141,
        kName = 1460,
        kHelp = 1023,
        kModelHelp = 1024,
    };

    CModelDescriptionPage();

    // The name field, the page's title, and the fields from the text's
    // properties block (empty without one); the description shown with
    // CR LF line ends.
    void SetProperties(const wchar_t* modelName, const wchar_t* propertiesText);
    // The fields into the text's properties block (see StorePropertiesText);
    // a version element is added only when a version field is filled. 1
    // when the text was replaced.
    int StoreProperties(MyString& propertiesText);
    // The name field (read by the sheet's owner after OK).
    const CString& GetName() const { return name; }
    const MyString& GetTitle() const { return title; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    // Opens the help page field, trimmed (the field keeps the trimmed text).
    void OnModelHelp();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    MyString title;
    CString name, description, titleField, keywords, author, manager, project, company, department, helpPage;
    CString majorVersion, minorVersion, patchVersion;
};
