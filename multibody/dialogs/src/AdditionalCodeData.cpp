// The additional code record: its copies of texts and ports.

#include "multibody/AdditionalCodeData.h"

#include "multibody/ExternalPort.h"

AdditionalCodeData::AdditionalCodeData(const MyString& variablesText, const MyString& parametersText,
                                       const MyString& initialText, const MyString& normalText,
                                       const MyString& finalText, const MyArray<ExternalPort*>& given)
    : variables(variablesText),
      parameters(parametersText),
      initialCode(initialText),
      normalCode(normalText),
      finalCode(finalText) {
    ReplacePorts(given);
}

AdditionalCodeData::~AdditionalCodeData() { ClearPorts(); }

void AdditionalCodeData::ClearPorts() {
    for (int i = ports.GetCount() - 1; i >= 0; --i) delete ports[i];
    ports.RemoveAll();
}

void AdditionalCodeData::ReplacePorts(const MyArray<ExternalPort*>& given) {
    // The given list may be this record's own.
    MyArray<ExternalPort*> copies;
    for (int i = 0; i < given.GetCount(); ++i) {
        if (!given[i]) continue;
        auto* copy = new ExternalPort();
        copy->Assign(*given[i]);
        if (copies.Add(copy) < 0) delete copy;
    }
    ClearPorts();
    for (int i = 0; i < copies.GetCount(); ++i)
        if (ports.Add(copies[i]) < 0) delete copies[i];
}

bool AdditionalCodeData::ApplyToModel() {
    if (!model || !writeToModel) return false;
    writeToModel(*this);
    return true;
}
