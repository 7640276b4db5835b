// The modal code-generation dialog of a model and one of its generators, in
// which the user picks the target and the submodel (starting at the one
// named, none for null): IDOK when confirmed.
// The dialog's pages come with the model's dialogs; until then it is
// cancelled at once and changes nothing.
#pragma once

#include "platform/types.h"

class CodeGenerator;
class Model;

class CCodeGenerationDialog {
public:
    CCodeGenerationDialog(Model* model, CodeGenerator* generator, const wchar_t* submodelName = nullptr)
        : model(model), generator(generator), submodelName(submodelName) {}
    INT_PTR DoModal();

private:
    Model* model;
    CodeGenerator* generator;
    const wchar_t* submodelName;
};
