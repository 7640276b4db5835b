// The editing interface over the platform's windows: the generated submodel
// file with its icon, and the scenery file.
#include "multibody/WindowsBodyEditorInterface.h"

int WindowsBodyEditorInterface::GenerateCode(const MyString& title, MyString& submodelPath, MyString& sceneryPath,
                                             MyString& submodelName) {
    (void)title;
    submodelPath.Empty();
    sceneryPath.Empty();
    submodelName.Empty();
    return 0;
}

int WindowsBodyEditorInterface::GenerateScenery(const MyString& fileName, const MyString& submodelName, int askName) {
    (void)fileName;
    (void)submodelName;
    (void)askName;
    return 0;
}
