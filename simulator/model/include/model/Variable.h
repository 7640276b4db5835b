// One named quantity of a model: a matrix of doubles (a scalar is 1 x 1),
// or for string variables a matrix of texts held in string slots
// (model/StringSlots.h).
//
// Names. The own name is a path of submodel names separated by '\\' and the
// variable's name; alias names add further names. Once an alias is given,
// the list of names starts with the own name. Every name also answers in a
// dotted form ('\\' replaced by '.'). Names are compared exactly.
//
// Values live row by row (element (r, c) at r x columns + c) in storage that
// belongs to the simulator or the host, or to the variable when it made the
// storage itself (AllocateValues). Row and column arguments are 0-based.
//
// Units. Displayed value = stored value x display factor + display offset;
// both come from the unit, the display unit and the unit table's SI-only
// setting (the offset is 0 unless a unit has one, as degrees Celsius).
//
// A variable has no lock: names, units and storage change under the model's
// simulation lock while the model is idle.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class TVariable;
class Unit;
class VariableNameIndex;
struct VariableStructure;

// Arithmetic types of a variable.
enum VariableArithmeticType {
    kArithmeticReal = 0,
    kArithmeticInteger = 1,
    kArithmeticBoolean = 2,
    kArithmeticString = 3,
};

// The value matrix a variable is built on.
struct matrix {
    double* values = nullptr;
    int rows = 1;
    int columns = 1;
    int depth = 1;
};

class VELTRA_EXPORT Variable : public matrix {
public:
    Variable(int index, double* values, int arithmeticType, char letter, int interesting);
    Variable(const MyString& name, int index, double* values, int arithmeticType, char letter, int interesting,
             const wchar_t* description);
    // A variable as the host's record declares it: name, arithmetic type
    // (codes other than 1 to 3 give real), letter, shape, storage (not
    // owned), description, interesting, value-set flag and list-exclusion
    // word, attribute words and text. The unit is set afterwards.
    Variable(int index, const VariableStructure& record);
    ~Variable();
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    // ---- Names ----
    // Appends the first name to out ("no name" when there is none); with
    // `withElementIndex` an element variable adds "[r]" or "[r,c]" (1-based).
    // Row and column receive the element for a matrix, else -1.
    void GetName(MyString& out, int withElementIndex = 0, int* row = nullptr, int* column = nullptr);
    // Appends the element's index to a name: "[r]" in a variable of one
    // column, else "[r,c]"; row and column zero-based, written from 1.
    static void AppendElementIndex(MyString& name, int row, int column, int columns);
    // The first name given becomes the own name; later ones are appended.
    void AddAliasName(const MyString& name, int unused = 0);
    // All names, the own name first.
    std::vector<MyString> GetAliasNames();
    const MyString& GetOwnName() const { return name; }
    // 1 when the text is the own name, an alias or a dotted form of either.
    int HasName(const MyString& text);
    // Every text HasName answers 1 to (a name may come twice).
    void ListAnsweringNames(std::vector<const MyString*>& out);
    // The name index that holds this variable, told when its names change
    // (null: none).
    void SetNameIndex(VariableNameIndex* index) { nameIndex.store(index, std::memory_order_relaxed); }
    // 1 when the text is one of the names (HasName) or a submodel path that
    // one of them lies under (FindNameUnder); `matched` gets the name, the
    // text itself for an exact match.
    int MatchName(const MyString& text, MyString* matched = nullptr);
    // The first name (own, aliases, dotted forms) that is the prefix itself
    // or continues it with a separator; 1 and the name in out, else 0.
    int FindNameUnder(const MyString& prefix, MyString& out);
    // Appends the element's index to a name as AppendElementIndex does;
    // nothing for a variable of fewer than two elements.
    void GetElementIndexText(MyString& out, int row, int column) const;
    // The first of the own name and the alias names that ends in "plot" in
    // any letter case: 1 and the name in out, else 0.
    int GetPlotName(MyString& out);
    // Replaces a leading submodel path `oldPrefix` by `newPrefix` in every
    // name (an empty old prefix puts the new one in front of every
    // hierarchical name).
    void ReplaceNamePrefix(const MyString& oldPrefix, const MyString& newPrefix);
    // 1 when every name contains the text.
    int AllNamesContain(const MyString& text);

    void GetLabel(MyString& out) const { out.Assign(texts ? texts->label : NoText()); }
    void SetLabel(const MyString& text) {
        if (texts || Kept(text)) EnsureTexts().label.Assign(text);
    }
    void GetDescription(MyString& out) const { out.Assign(texts ? texts->description : NoText()); }
    void SetDescription(const MyString& text) {
        if (texts || Kept(text)) EnsureTexts().description.Assign(text);
    }
    int GetIndex() const { return index; }
    int IsInteresting() const { return interesting; }
    void SetInteresting(int value) { interesting = value; }
    int GetDiscreteIndex() const { return discreteIndex; }
    void SetDiscreteIndex(int value) { discreteIndex = value; }
    char GetVariableType() const { return letter; }
    int GetArithmeticType() const { return arithmeticType; }
    // ---- Tree variables ----
    // Tree variables bound to this variable or to entries it serves (not
    // owned). Registration, release and a variable's destruction share one
    // lock, so a tree and its variables may go in either order, on any
    // thread: a variable that goes first leaves its tree variables pointing
    // at no variable.
    void RegisterTreeVariable(TVariable* tree);
    static void ReleaseTreeVariable(TVariable* tree);
    // Hands the sender's values to every tree variable registered on this
    // variable's root (TVariable::CopyValuesFrom; the sender skips itself).
    void NotifyTreeVariables(TVariable* sender);
    int GetTreeVariableCount() const;

    // The model variable whose tree entries serve this one (favourite and
    // probe entries); null for a model variable.
    void SetRootVariable(Variable* root) { rootVariable = root; }
    Variable* GetRootVariable() const { return rootVariable; }
    int GetValueSet() const { return valueSet; }
    int GetListExclusion() const { return listExclusion; }
    int GetAttributeA() const { return attributeA; }
    int GetAttributeB() const { return attributeB; }
    int GetAttributeC() const { return attributeC; }
    int GetAttributeD() const { return attributeD; }
    const MyString& GetAttributes() const { return texts ? texts->attributes : NoText(); }
    // An entry that stands for one element of a matrix variable.
    void SetElement(int row, int column);
    int IsElement() const { return elementFlag; }
    int GetRowIndex() const { return rowIndex; }
    int GetColumnIndex() const { return columnIndex; }

    // ---- Units ----
    // Sets the unit (null: none), drops the display unit and recomputes the
    // display factor; the unit table's SI-only setting, 0 without unit.
    int SetUnit(Unit* unit);
    Unit* GetUnit() const { return unit; }
    // Sets the display unit (the unit itself or null: none). A unit of
    // another quantity than the variable's unit is not taken: the display
    // unit stays as it was.
    void SetShowUnit(Unit* displayUnit);
    Unit* GetShowUnit() const { return showUnit; }
    void UpdateDisplayFactor();
    // The conversion that takes stored values of the unit into the display
    // unit (null: the unit itself); none without a unit.
    static UnitConversion DisplayConversionFor(const Unit* unit, const Unit* displayUnit);
    // Its factor alone (what converts differences of values).
    static double DisplayFactorFor(const Unit* unit, const Unit* displayUnit);
    double GetDisplayFactor() const { return displayConversion.factor; }
    double GetDisplayOffset() const { return displayConversion.offset; }
    // How many times a display conversion of any variable of the process has
    // been set: holders of conversions taken from variables (the data
    // export's columns) know by it that theirs still hold.
    static uint64_t DisplayConversionChanges() { return displayConversionChanges.load(std::memory_order_relaxed); }
    UnitConversion GetDisplayConversion() const { return displayConversion; }
    // A stored value as shown, and a shown value as stored
    // (UnitConversion's Apply and Undo).
    double ToDisplay(double stored) const { return GetDisplayConversion().Apply(stored); }
    double FromDisplay(double shown) const { return GetDisplayConversion().Undo(shown); }
    int GetUnitChanged() const { return unitChanged; }
    void SetUnitChanged(int value) { unitChanged = value; }
    // Appends "{symbol}" of the display unit (else the unit); 0 without unit.
    int AppendUnitText(MyString& out) const;

    // ---- Values ----
    int GetSize() const { return rows * columns; }
    double* AllocateValues();
    void ZeroValues();
    // Points the variable at storage it does not own; a string variable gets
    // an empty text in element 0.
    double* SetValueStorage(double* storage);
    double* GetValueStorage() const { return values; }
    int OwnsValues() const { return ownsValues; }
    double* GetValuePointer(int row, int column) const;
    double GetDisplayValue(int row, int column) const;
    // The element's value in the display unit; 0 outside the matrix or
    // without storage.
    double GetElementValue(int row, int column) const;
    // Stores the shown value as stored (FromDisplay) into the element
    // (nothing outside it).
    void SetDisplayValue(const double* value, int row, int column);
    int ClearValues();
    void SetValuesUndefined();
    int ExceedsMagnitude(double limit) const;
    void SetLargeValueWarned(int value) { largeValueWarned = value; }
    int GetLargeValueWarned() const { return largeValueWarned; }
    void UpdateMinMax();
    void ResetMinMax() { minMaxValid = 0; }
    int HasMinMax() const { return minMaxValid; }
    const double* GetMinimum() const { return minMaxValid ? minimum.data() : nullptr; }
    const double* GetMaximum() const { return minMaxValid ? maximum.data() : nullptr; }

    // ---- Text forms ----
    // Appends the report form: the names separated by tabs, a tab, the
    // displayed values ("[a,\tb;\r\n ...]" for a matrix; strings in double
    // quotes, booleans TRUE/FALSE), then " {unit}" when there is a unit.
    void WriteToString(MyString& out);
    // Reads the value of one experiment line ("name"<tab>value) into the
    // element the name selects (element 0 for a name of the variable; the
    // element of an "[r]"/"[r,c]" suffix; nothing past the last element).
    // 0 when the line holds no value of the variable's kind (a number, a
    // text in double quotes), the element keeping its value; else 1.
    int ReadFromString(const MyString& elementName, const char* line);
    // Writes the value lines of the experiment text form, one per element
    // (only the entry's element for an element entry), row by row: the
    // quoted name (with "[r]" or "[r,c]" for a matrix), a tab, the value;
    // each line ends in CR LF. A string value holding a double quote or a
    // line break cannot be stored so: nothing is written and the result is
    // 0, else 1.
    int WriteToStream(std::ostream& out);
    // Writes the unit line ("name"<tab>"unit", CR LF) of a named variable
    // shown in a display unit other than its unit: the display unit's
    // symbol, else its name; nothing when both are empty.
    void WriteUnitInfoToStream(std::ostream& out);
    // Appends one line <UnitInfo varname="name" unit="text"/> at the depth
    // (left as it was) when the variable shows its values in a display unit
    // other than its unit; the unit text is the display unit's symbol, else
    // its name.
    void WriteUnitInfoXML(MyString& out, int& depth);

    // ---- Texts of string variables ----
    // The element's text (UTF-8); null without storage or text.
    const char* GetText(int row, int column) const;
    // Replaces the element's text block; 0 without storage or outside.
    int SetText(int row, int column, const char* text);

private:
    void EnsureFirstName(bool evenWhenEmpty);
    void BuildDottedNames();
    void ReleaseOwnedValues();
    void NamesChanged();
    // The label, description and attribute text, which few variables have:
    // made when the first of them is set to a text that an empty one does not
    // stand for, so that a variable without them holds no blocks for them.
    struct Texts {
        MyString label;
        MyString description;
        MyString attributes;
    };
    Texts& EnsureTexts();
    // Whether the text differs from an empty string as a copy (its text or
    // its UTF-8 flag).
    static bool Kept(const MyString& text) { return !text.IsEmpty() || !text.GetUtf8(); }
    static const MyString& NoText();

    MyString name;
    std::vector<MyString> extraNames;  // alias names after the own name
    bool namesListed = false;          // the own name heads the name list
    std::vector<MyString> dottedNames;
    std::atomic<VariableNameIndex*> nameIndex{nullptr};
    int index = 0;
    int ownsValues = 0;
    std::unique_ptr<Texts> texts;
    int valueSet = 1;
    int listExclusion = 0;
    Variable* rootVariable = nullptr;
    std::vector<TVariable*> treeVariables;  // guarded by the tree lock
    int attributeA = 0;
    int attributeB = 0;
    int attributeC = 0;
    int attributeD = 0;
    int interesting = 0;
    Unit* unit = nullptr;
    Unit* showUnit = nullptr;
    UnitConversion displayConversion;
    static std::atomic<uint64_t> displayConversionChanges;
    // Sets the display conversion, counting the change.
    void SetDisplayConversion(UnitConversion conversion);
    int unitChanged = 0;
    char letter = 'V';
    int arithmeticType = kArithmeticReal;
    int discreteIndex = -1;
    int elementFlag = 0;
    int rowIndex = 0;
    int columnIndex = 0;
    int largeValueWarned = 0;
    int minMaxValid = 0;
    std::vector<double> minimum;
    std::vector<double> maximum;
};
