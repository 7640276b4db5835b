// The exports on a model's names and files.

#include "host/ModelFileExports.h"

#include <algorithm>
#include <cwchar>

#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"

namespace {

MyString Text(const wchar_t* text) { return MyString(text ? text : L""); }

// Copies a text into a buffer of `capacity` characters, cut to capacity - 1
// characters and always terminated, so the host never reads past the buffer.
void CopyToBuffer(const MyString& text, wchar_t* buffer, int capacity) {
    if (!buffer || capacity < 1) return;
    const size_t n = std::min<size_t>(size_t(text.GetLength()), size_t(capacity - 1));
    std::wmemcpy(buffer, text.Text(), n);
    std::wmemset(buffer + n, L'\0', size_t(capacity) - n);
}

}  // namespace

int LoadModel(int index, const wchar_t*) {
    return WithModel(index, 0, [&](Model&) { return 0; });
}

void SetModelFileName(int index, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.SetModelFileName(Text(fileName)); });
}

void GetModelName(int index, wchar_t* buffer, int capacity) {
    WithModel(index, [&](Model& model) { CopyToBuffer(model.GetModelName(), buffer, capacity); });
}

void SetExperimentName(int index, const wchar_t* fileName) {
    WithModel(index, [&](Model& model) { model.SetExperimentName(Text(fileName)); });
}

void GetExperimentName(int index, wchar_t* buffer, int capacity) {
    WithModel(index, [&](Model& model) {
        MyString name;
        model.GetExperimentName(name);
        CopyToBuffer(name, buffer, capacity);
    });
}

const wchar_t* GetExperimentFileName(int index) {
    return WithModel<const wchar_t*>(index, nullptr, [&](Model& model) -> const wchar_t* {
        MyString name;
        if (!model.GetExperimentFileName(name)) return nullptr;
        return ReturnName(name);
    });
}
