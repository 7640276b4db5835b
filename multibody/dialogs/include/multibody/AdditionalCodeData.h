// What the additional code dialog edits: the five additional code texts of
// a generated submodel and its additional ports (owned copies). A record
// made from a model writes itself back into that model (ApplyToModel); one
// made from five texts and a port list is only read back by its maker.
// The texts end every line with a line feed; an empty section is empty.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class BodyEditor;
class ExternalPort;

class AdditionalCodeData {
public:
    // Copies of the texts and of every port (ExternalPort::Assign), in order;
    // the given list is not touched.
    AdditionalCodeData(const MyString& variables, const MyString& parameters, const MyString& initialCode,
                       const MyString& normalCode, const MyString& finalCode, const MyArray<ExternalPort*>& ports);
    // The model's five texts and copies of its additional ports.
    explicit AdditionalCodeData(BodyEditor& model);
    ~AdditionalCodeData();
    AdditionalCodeData(const AdditionalCodeData&) = delete;
    AdditionalCodeData& operator=(const AdditionalCodeData&) = delete;

    // The ports become copies of the given ones, in order.
    void ReplacePorts(const MyArray<ExternalPort*>& given);
    // Deletes the ports, last to first.
    void ClearPorts();
    // For a record made from a model: the five texts into it, then its
    // additional ports replaced by copies of the record's. false (nothing
    // written) for a record made from texts.
    bool ApplyToModel();
    BodyEditor* GetModel() const { return model; }

    MyString variables;
    MyString parameters;
    MyString initialCode;
    MyString normalCode;
    MyString finalCode;
    MyArray<ExternalPort*> ports;  // owned

private:
    BodyEditor* model = nullptr;  // not owned; null for a record made from texts
    // What ApplyToModel does; set by the constructor from a model, whose
    // source alone links the model's code.
    void (*writeToModel)(AdditionalCodeData& record) = nullptr;
};
