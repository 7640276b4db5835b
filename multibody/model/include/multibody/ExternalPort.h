// An additional port of the generated submodel: a signal of one of four
// data types or a power port of a kind, with direction, size, quantity,
// unit and a causality restriction. It depends on the foundation library
// only, so that readers of stored models can link it alone.
#pragma once

#include "foundation/MyString.h"

class XMLSection;

// The most rows, and the most columns, an additional port may have.
constexpr int kMaxExternalPortSize = 10000;

class ExternalPort {
public:
    ExternalPort() = default;

    void Assign(const ExternalPort& other);

    void SetPortType(int value) { PortType = value; }
    void SetEnumType(int value) { EnumType = value; }
    void SetPortCausality(int value) { PortCausality = value; }
    void SetName(const MyString& name) { Name.Assign(name); }
    void SetIsInput(int value) { IsInput = value; }
    void SetSize(int rows, int columns) {
        NrRows = rows;
        NrColumns = columns;
    }
    void SetQuantity(const MyString& text) { Quantity.Assign(text); }
    void SetUnit(const MyString& text) { Unit.Assign(text); }
    int GetPortType() const { return PortType; }
    int GetEnumType() const { return EnumType; }
    int GetPortCausality() const { return PortCausality; }
    const MyString& GetName() const { return Name; }
    int GetIsInput() const { return IsInput; }
    int GetNrRows() const { return NrRows; }
    int GetNrColumns() const { return NrColumns; }
    const MyString& GetQuantity() const { return Quantity; }
    const MyString& GetUnit() const { return Unit; }

    // Appends the declaration ("signal real in u [3]{Length,m};"), without
    // indent or line end; trims Quantity and Unit in place. 1.
    int AppendPortType(MyString& text);
    // Appends the restriction ("causality fixed out p;"): 1, or 0 with
    // nothing appended for causality 0 or a value outside 1-4.
    int AppendCausality(MyString& text) const;
    void WriteXML(MyString& out, int& depth) const;
    // Texts match in any letter case; unknown ones take the defaults, a
    // missing name, direction, size, quantity or unit keeps the field.
    void ReadXML(const XMLSection* section);

private:
    int PortType = 0;
    int EnumType = 0;
    int PortCausality = 0;
    MyString Name;
    int IsInput = 0;
    int NrRows = 1;
    int NrColumns = 1;
    MyString Quantity;
    MyString Unit;
};
