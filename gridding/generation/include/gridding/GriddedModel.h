// The gridded submodel: N copies ("cells") of one submodel in a chain, the
// second port of every connection of cell i + 1 joined to the first port of
// cell i, with global ("meta") parameters and the parameter relations
// written once per cell. The file is a model description text (".vm"),
// UTF-8 with CR LF line ends.
#pragma once

#include <vector>

#include "foundation/MyString.h"
#include "gridding/ModelPortList.h"
#include "gridding/PlaceholderMap.h"

constexpr int kMinGriddedCells = 1;
constexpr int kMaxGriddedCells = 100000;
// The largest gridded model written (the largest file the system reads whole).
constexpr size_t kMaxGriddedModelBytes = size_t(1) << 30;

// One row of the meta-parameter grid.
struct MetaParameter {
    MyString name;
    MyString value;
};

// What the main dialog hands the generator.
struct GriddedModelInput {
    MyString baseName;     // the output file's name without folder and extension
    MyString modelName;    // the first word of the description: the base of the cell names
    MyString description;  // the model's description text; its body is each cell's text
    int cellCount = 20;    // kMinGriddedCells to kMaxGriddedCells
    const ModelPortList* ports = nullptr;  // the ports and connections; null: none
    std::vector<MetaParameter> parameters;
    // The relations, line by line (any line ends); written once per cell with
    // the placeholders "%CellName%", "%NrCells%" and "%Index%" replaced.
    MyString relations;
};

// The declaration of one port: a tab, the type word ("integer ", "boolean ",
// "string "; none for real), "signal " or "power ", "in " or "out ", the
// name, " [rows,columns]" when the port has more than one element, " {q,u}"
// or " {u}" when it has a quantity or a unit, and ";".
void FormatPortDeclaration(const PortDescription& port, MyString& out);

// A cell's text: the description after its first line (the header line and
// its line break, CR LF counting as one); the whole text when it has no
// line break.
void CellBodyOfDescription(const MyString& description, MyString& body);

// Writes the gridded model to `path` (through a temporary file renamed into
// place, so a failure leaves an old file whole). False, with nothing
// written, when the number of cells is outside its range, the text would
// pass kMaxGriddedModelBytes or the file cannot be written; the reason then
// goes to *error when given ("Could not open File "<path>"" for a file that
// cannot be written, a text naming the 1 GiB limit for a model too large).
bool GenerateGriddedModel(const wchar_t* path, const GriddedModelInput& input, MyString* error = nullptr);
