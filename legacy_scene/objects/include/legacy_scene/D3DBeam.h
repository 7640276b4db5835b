// A mesh of the older scene kind: a flexible beam whose node values come
// from a matrix variable of the simulation, bound element by element:
//   Columns 1:           "<name>[i]"                 i = 1 .. Rows
//   Rows 1:              "<name>[1,i]"               i = 1 .. Columns
//   Columns 2:           "<name>[i,1]", "<name>[i,2]" (two lists)
//   Rows 2:              "<name>[1,i]", "<name>[2,i]" (two lists)
//   any other size:      no values.
// A size with a negative number or more than kMaxElements elements is
// refused everywhere (SetVariable, the text key, the XML elements): a file
// cannot make the beam allocate without bound. Every element is a variable of
// the plot manager, so a beam binds no values when they would take the
// manager past kMaxBoundVariables variables: many beams of a file cannot
// either.
//
// Text block (3.3 and later; older versions have no beam, which then neither
// counts nor writes): "D3DBeam", "VariableName\t\"<utf-8>\"",
// "RowsColumns\t<r>\t<c>", "RibLength\t<x>\t<y>", "Thickness\t<t>",
// "BeamEnd", the mesh section, the object part. The lists are rebuilt when
// "BeamEnd" follows the keys directly, not after a bad key line.
// XML: "VariableName", "Rows", "Columns", "RibLengthX", "RibLengthY",
// "Thickness", then the mesh's elements; the lists are rebuilt after reading.
#pragma once

#include "legacy_scene/D3DMesh.h"

template <class Owner> class SettingsTable;

class D3DBeam : public D3DMesh {
public:
    static constexpr long long kMaxElements = 10000;
    static constexpr int kMaxBoundVariables = 20000;

    // Type code 11, name "Beam".
    D3DBeam(D3DObjectScene* scene, D3DBasicObject* parent);
    // Deletes the values of both lists.
    ~D3DBeam() override;

    void GetDescription(MyString& text) override;
    // Every value of the lists, then the mesh's collection; always 1.
    int CollectVariables(D3DValueList& values, D3DObjectList& objects) override;
    void UpdateFromVariables(int force) override;
    int WriteText(LegacyTextWriter& out, double version) override;
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(const XMLSection* section) override;
    void RenameVariables(const MyString& from, const MyString& to) override;
    int WritesAtVersion(double version) const override { return version >= 3.3 ? IsStored : 0; }

    // Stores the three and rebinds; 1 when the name differs from the previous
    // one, else 0. A refused size (IsValidSize) changes nothing and gives 0.
    int SetVariable(const MyString& name, int rows, int columns);
    // New value lists from the name and size; the old values are deleted.
    void BindVariables();
    static bool IsValidSize(long long rows, long long columns);

    const MyString& GetVariableName() const { return VariableName; }
    int GetRows() const { return Rows; }
    int GetColumns() const { return Columns; }
    int GetTwoLists() const { return TwoLists; }
    const D3DValueList& GetFirstValues() const { return FirstValues; }
    const D3DValueList& GetSecondValues() const { return SecondValues; }
    double GetRibLength() const { return RibLength; }
    void SetRibLength(double value) { RibLength = value; }
    double GetRibLengthY() const { return RibLengthY; }
    void SetRibLengthY(double value) { RibLengthY = value; }
    double GetThickness() const { return Thickness; }
    // Stores the absolute value.
    void SetThickness(double value);

private:
    int ReadBeamKey(const std::string& line);
    // The keys of both forms before the size and after it (the size's
    // rows and columns are read together and checked).
    static const SettingsTable<D3DBeam>& NameSettings();
    static const SettingsTable<D3DBeam>& ShapeSettings();
    static void DeleteValues(D3DValueList& list);

    MyString VariableName;
    int Rows = 0;
    int Columns = 0;
    double RibLength = 1.0;
    double RibLengthY = 1.0;
    int TwoLists = 0;
    D3DValueList SecondValues;  // owned
    double Thickness = 1.0;
    D3DValueList FirstValues;   // owned
};
