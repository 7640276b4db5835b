// A mesh of the older scene kind: a flexible beam bound element by element
// to a matrix variable.
#include "legacy_scene/D3DBeam.h"

#include <cstdio>
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "legacy_scene/D3DObjectScene.h"
#include "legacy_scene/LegacyText.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/PlotManager.h"

namespace {

// Turns a null string pointer into an empty string, so the result can go straight into CompareWide
// and the %s of Format.
const wchar_t* Text(const MyString& s) { return s.GetString() ? s.GetString() : L""; }

}  // namespace

// Binds no variables yet: the element lists are filled later by BindVariables, once a name and a
// size are known.
D3DBeam::D3DBeam(D3DObjectScene* scene, D3DBasicObject* parent) : D3DMesh(kD3DKindBeam, scene, parent) {
    Name.AssignWide(L"Beam");
}

// The beam owns the D3DVariable objects in both lists, so they are deleted here and not by whoever
// received them from CollectVariables.
D3DBeam::~D3DBeam() {
    DeleteValues(FirstValues);
    DeleteValues(SecondValues);
}

// Deletes the objects first and then empties the list, so no dangling pointers stay behind and the
// same list can be filled or cleared again. An empty list is fine.
void D3DBeam::DeleteValues(D3DValueList& list) {
    for (int i = list.GetCount() - 1; i >= 0; --i) delete list[i];
    list.RemoveAll();
}

// A zero row or column count is valid and simply gives a beam without elements. The parameters are
// long long so that two int sizes multiply without overflow: 100000 by 100000 is compared as
// 10000000000.
bool D3DBeam::IsValidSize(long long rows, long long columns) {
    return rows >= 0 && columns >= 0 && rows * columns <= kMaxElements;
}

// Drops the sign instead of refusing the value: -0.5 is stored as 0.5.
void D3DBeam::SetThickness(double value) { Thickness = value < 0 ? -value : value; }

// Returns 1 only when the name differs from the stored one. A new size under the same name still
// rebinds but returns 0, and so does a refused size, which leaves name, size and bindings
// untouched.
int D3DBeam::SetVariable(const MyString& name, int rows, int columns) {
    if (!IsValidSize(rows, columns)) return 0;
    // Has to be compared before the assignment below overwrites the old name.
    int changed = VariableName.CompareWide(Text(name)) != 0;
    VariableName = name;
    Rows = rows;
    Columns = columns;
    BindVariables();
    return changed;
}

// Rebuilds both element lists from VariableName, Rows and Columns, so it must run after any of
// these change. A vector fills the first list only. An n by 2 or 2 by n matrix fills both and sets
// TwoLists. Other shapes, such as 3 by 3, and sizes over a limit leave both lists empty.
void D3DBeam::BindVariables() {
    D3DValueList first, second;
    TwoLists = 0;
    PlotManager* manager = Scene ? Scene->GetManager() : nullptr;
    const wchar_t* name = Text(VariableName);
    auto add = [&](D3DValueList& list, const MyString& element) { list.Add(new D3DVariable(manager, element)); };
    MyString element;
    // The elements held now are deleted further down, so they are taken off the manager's count
    // before the new ones are added. With 100 variables counted, 10 held here and a new 4 by 2
    // matrix, 98 is tested against the limit.
    const long long held = FirstValues.GetCount() + SecondValues.GetCount();
    const bool fits = !manager || manager->GetVariableCount() - held + Rows * Columns <= kMaxBoundVariables;
    if (IsValidSize(Rows, Columns) && fits) {
        // A single column is addressed with one index, name[3], while a single row needs both,
        // name[1,3]. A 1 by 1 variable lands here and becomes name[1].
        if (Columns == 1) {
            for (int i = 1; i <= Rows; ++i) element.Format(L"%s[%d]", name, i), add(first, element);
        } else if (Rows == 1) {
            for (int i = 1; i <= Columns; ++i) element.Format(L"%s[1,%d]", name, i), add(first, element);
        } else if (Rows != 0 && Columns != 0) {
            // Two columns win over two rows, so a 2 by 2 matrix is split by column: [1,1] and
            // [2,1] go to the first list, [1,2] and [2,2] to the second.
            if (Columns == 2) {
                for (int i = 1; i <= Rows; ++i) element.Format(L"%s[%d,1]", name, i), add(first, element);
                for (int i = 1; i <= Rows; ++i) element.Format(L"%s[%d,2]", name, i), add(second, element);
                TwoLists = 1;
            } else if (Rows == 2) {
                for (int i = 1; i <= Columns; ++i) element.Format(L"%s[1,%d]", name, i), add(first, element);
                for (int i = 1; i <= Columns; ++i) element.Format(L"%s[2,%d]", name, i), add(second, element);
                TwoLists = 1;
            }
        }
    }
    // The old elements go only after the new ones have been created. The member lists then take
    // over the pointers, and with them the duty to delete them.
    DeleteValues(FirstValues);
    DeleteValues(SecondValues);
    for (int i = 0; i < first.GetCount(); ++i) FirstValues.Add(first[i]);
    for (int i = 0; i < second.GetCount(); ++i) SecondValues.Add(second[i]);
}

void D3DBeam::GetDescription(MyString& text) {
    // This replaces whatever the text held, so it has to come before the mesh adds its part.
    text.AssignWide(L"Beam:\r\n");
    D3DMesh::GetDescription(text);
}

// Hands out the element pointers while the beam keeps ownership. They become invalid at the next
// BindVariables, which deletes them.
int D3DBeam::CollectVariables(D3DValueList& values, D3DObjectList& objects) {
    for (int i = 0; i < FirstValues.GetCount(); ++i) values.Add(FirstValues[i]);
    if (TwoLists)
        for (int i = 0; i < SecondValues.GetCount(); ++i) values.Add(SecondValues[i]);
    D3DMesh::CollectVariables(values, objects);
    return 1;
}

// The object is rebuilt on every call, whatever the value of force.
void D3DBeam::UpdateFromVariables(int force) {
    D3DMesh::UpdateFromVariables(force);
    UpdateObject();
}

void D3DBeam::RenameVariables(const MyString& from, const MyString& to) {
    D3DMesh::RenameVariables(from, to);
    for (int i = 0; i < FirstValues.GetCount(); ++i) FirstValues[i]->RenameVariable(from, to);
    for (int i = 0; i < SecondValues.GetCount(); ++i) SecondValues[i]->RenameVariable(from, to);
}

const SettingsTable<D3DBeam>& D3DBeam::NameSettings() {
    static const SettingRow rows[] = {
        {.value = SettingField<&D3DBeam::VariableName>,
         .text = SettingText::KeyLine,
         .textKey = "VariableName",
         .xmlName = L"VariableName"},
    };
    // Both the rows and the table are static: they are built on the first call and shared by all
    // beams.
    static const SettingsTable<D3DBeam> table(rows);
    return table;
}

// The text form writes both rib lengths on one line of their own.
const SettingsTable<D3DBeam>& D3DBeam::ShapeSettings() {
    // The two rib rows carry only an XML name, so WriteText and ReadBeamKey handle the text key
    // RibLength themselves. Thickness is served by the table in both forms.
    static const SettingRow rows[] = {
        {.value = SettingField<&D3DBeam::RibLength>, .xmlName = L"RibLengthX"},
        {.value = SettingField<&D3DBeam::RibLengthY>, .xmlName = L"RibLengthY"},
        LegacySetting<&D3DBeam::Thickness>("Thickness", L"Thickness"),
    };
    static const SettingsTable<D3DBeam> table(rows);
    return table;
}

// The beam's own block is closed with BeamEnd before the mesh writes its part, and ReadText relies
// on that order. For a version below 3.3 nothing is written, not even the mesh part, and the call
// still counts as a success.
int D3DBeam::WriteText(LegacyTextWriter& out, double version) {
    // Older versions know no beam.
    if (version < 3.3) return 1;
    out.WriteLine("D3DBeam");
    WriteLegacySettings(out, NameSettings(), *this, version);
    out.WriteLine("RowsColumns\t" + std::to_string(Rows) + "\t" + std::to_string(Columns));
    out.WriteLine("RibLength\t" + FormatLegacyFloat(RibLength) + "\t" + FormatLegacyFloat(RibLengthY));
    WriteLegacySettings(out, ShapeSettings(), *this, version);
    out.WriteLine("BeamEnd");
    return D3DMesh::WriteText(out, version);
}

// Offers the line to both tables first and then tries the two keys that carry a pair of values. A
// line with unusable values goes to NoteLegacyValue and changes neither number of the pair.
int D3DBeam::ReadBeamKey(const std::string& line) {
    for (const SettingsTable<D3DBeam>* table : {&NameSettings(), &ShapeSettings()}) {
        SettingLineResult read = ReadLegacySetting(*table, *this, line);
        if (read != SettingLineResult::NotMine) return LegacyKeyResultOf(read);
    }
    std::string word = FirstLegacyWord(line.c_str());
    if (word == "RowsColumns") {
        char key[256];
        long long rows = 0, columns = 0;
        // The width 255 leaves room for the terminator in key. The size is checked as long long,
        // before the casts to int: "RowsColumns 4 2" is stored as Rows 4 and Columns 2.
        if (std::sscanf(line.c_str(), "%255s %lld %lld", key, &rows, &columns) != 3 || !IsValidSize(rows, columns))
            return NoteLegacyValue(line);
        Rows = static_cast<int>(rows);
        Columns = static_cast<int>(columns);
        return kLegacyKeyRead;
    }
    if (word == "RibLength") {
        // Both lengths in the C locale, as they were written.
        const char* rest = nullptr;
        FirstLegacyWord(line.c_str(), &rest);
        const char* stop = rest;
        const double x = platform::StrToDouble(rest, &stop);
        // An unmoved stop pointer means that no number was found. Both lengths are parsed before
        // either is stored, so a line with only one number changes nothing.
        if (stop == rest) return NoteLegacyValue(line);
        rest = stop;
        const double y = platform::StrToDouble(rest, &stop);
        if (stop == rest) return NoteLegacyValue(line);
        RibLength = x;
        RibLengthY = y;
        return kLegacyKeyRead;
    }
    return kLegacyKeyStop;
}

// Binding waits for the end of the block because name and size arrive on separate lines. If the
// block stops on a line other than BeamEnd, the lists stay as they were, but the mesh part is
// still read.
int D3DBeam::ReadText(LegacyTextReader& in, double version) {
    bool clean = false;
    int result = ReadLegacyBlock(in, "BeamEnd", [&](const std::string& line) {
        if (line == "BeamEnd") {
            clean = true;
            return (int)kLegacyKeyStop;
        }
        return ReadBeamKey(line);
    });
    if (!result) return 0;
    if (clean) BindVariables();
    return D3DMesh::ReadText(in, version);
}

int D3DBeam::WriteXML(MyString& out, int& depth) {
    NameSettings().WriteXml(*this, out, depth);
    AppendXmlIntElement(out, L"Rows", Rows, depth);
    AppendXmlIntElement(out, L"Columns", Columns, depth);
    ShapeSettings().WriteXml(*this, out, depth);
    return D3DMesh::WriteXML(out, depth);
}

int D3DBeam::ReadXML(const XMLSection* section) {
    if (!section) return 0;
    NameSettings().ReadXml(*this, section);
    // Starts from the current size, so a dimension that is not read keeps its value and is checked
    // together with the other one.
    int rows = Rows, columns = Columns;
    GetXmlChildInt(section, L"Rows", rows);
    GetXmlChildInt(section, L"Columns", columns);
    // A refused size leaves the stored one.
    if (IsValidSize(rows, columns)) {
        Rows = rows;
        Columns = columns;
    }
    ShapeSettings().ReadXml(*this, section);
    // Needs the name and the size read above, since the element names are built from them.
    BindVariables();
    return D3DMesh::ReadXML(section);
}
