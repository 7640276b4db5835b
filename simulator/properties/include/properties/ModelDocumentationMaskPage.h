// The "Background Image" page of the model properties: the background of
// the model's documentation mask (none, inherited from the parent, a static
// image or a script) and its scaling. The choice lives in the properties
// block's "Configuration" element as the XML text of an XML-RPC struct.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class VELTRA_EXPORT CModelDocumentationMaskPage : public CPropertyPage {
public:
    enum { IDD = 11021 };
    enum Control {
        kNone = 3111,
        kInherit = 3112,
        kStaticImage = 3119,
        kScriptFile = 3120,
        kImageGroup = 3113,
        kImageName = 3115,
        kBrowseImage = 3116,
        kScriptGroup = 3114,
        kScriptName = 3117,
        kBrowseScript = 3118,
        kScalingLabel = 1039,
        kScaling = 3121,
    };
    enum Choice { kChoiceNone, kChoiceInherit, kChoiceImage, kChoiceScript };

    CModelDocumentationMaskPage();

    // The choice, names and scaling from the text's "Configuration" struct;
    // a text without one, or one that does not load, leaves the page at its
    // starting values.
    void SetProperties(const wchar_t* propertiesText);
    // The page into the struct (members at their defaults are left out;
    // Inherit From Parent with nothing else leaves the struct empty), written
    // into "Configuration". 1 when the text was replaced.
    int StoreProperties(MyString& propertiesText);

    const MyString& GetTitle() const { return title; }
    int GetChoice() const { return choice; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnChoiceRadio();
    void OnBrowseImage();
    void OnBrowseScript();
    void EnableControls();
    DECLARE_MESSAGE_MAP()

private:
    MyString title;
    CString imageName, scriptName;
    int choice = kChoiceInherit;
    double scaling = 1.0;
};
