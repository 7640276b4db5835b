// The exports that declare a model's storage and variables.

#include "host/VariableExports.h"

#include "host/ModelTable.h"
#include "model/Model.h"

namespace {

MyString TextOf(const wchar_t* text) { return MyString(text ? text : L""); }

}  // namespace

void AddGDIPlusImageForNode(int index, const wchar_t* nodeName, int side, unsigned char* pixels) {
    ModelHolder model = GetModelFromIndex(index);
    if (!model) return;
    model->AddGDIPlusImageForNode(TextOf(nodeName), side, 32, pixels);
}
