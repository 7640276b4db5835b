// A leaf of a variable tree: one name of one model variable, with its own
// copy of the values in the display unit.
//
// Edits go to the other views of the same model variable at once
// (NotifyViews) and reach the model only through StoreToModel. A string
// variable's own values are text slots (model/StringSlots.h), each freed
// once when replaced or when the tree variable goes.
//
// A tree variable registers on its variable's root (Variable::
// RegisterTreeVariable) and leaves it when deleted; a variable deleted first
// tells its tree variables, which then point at no variable and no longer
// load or store.
#pragma once

#include <atomic>
#include <vector>

#include "model/TreeNode.h"
#include "model/Variable.h"
#include "platform/export.h"

class Unit;

class VELTRA_EXPORT TVariable : public TreeNode, public matrix {
public:
    // A leaf for the variable under the name. With `useGivenElement` and a
    // row and column other than -1 the leaf stands for that element (the
    // name and values stay those of the whole variable); a variable that is
    // itself an element entry gives a 1 x 1 view of its element named
    // "x[r]" or "x[r,c]".
    TVariable(const MyString& leafName, Variable* variable, int alias, int hasAliases, int useGivenElement = 0,
              int row = -1, int column = -1);
    ~TVariable() override;

    // The bound variable; null once it was deleted.
    Variable* GetVariable() const { return variable.load(); }
    int IsAlias() const { return alias; }
    int HasAliases() const { return hasAliases; }
    int GetEditorHidden() const { return editorHidden; }
    int GetChooserHidden() const { return chooserHidden; }
    char GetKindLetter() const { return kind; }
    int GetArithmeticType() const { return arithmeticType; }
    int IsInteresting() const { return interesting; }
    void GetDescription(MyString& out) const { out.Assign(description); }
    Unit* GetUnit() const { return unit; }
    // The display unit; null when it is the unit itself.
    Unit* GetDisplayUnit() const { return displayUnit; }
    // The display unit, else the unit; null without a unit.
    Unit* GetEffectiveUnit() const { return displayUnit ? displayUnit : unit; }
    // Whether values are shown with numeric prefixes: the effective unit
    // allows them and its table uses them.
    int ShowsNumericPrefixes() const;
    int IsElementView() const { return elementFlag; }
    int GetRowIndex() const { return rowIndex; }
    int GetColumnIndex() const { return columnIndex; }
    // The element the leaf stands for (zero-based); -1, -1 for the whole
    // variable.
    int GetElementRow() const { return elementFlag ? rowIndex : -1; }
    int GetElementColumn() const { return elementFlag ? columnIndex : -1; }
    // The own values, rows x columns, in the display unit.
    const double* GetOwnValues() const { return own.data(); }
    // The own values for an editor that changes them in place (the matrix
    // editor, a MATLAB read); NotifyViews hands the change on.
    double* GetEditableValues() { return own.empty() ? nullptr : own.data(); }
    double GetOwnValue(int row, int column) const;

    // Own values := the model's values in the display unit.
    virtual void LoadFromModel();
    // The model's values := the own values in the unit; a leaf that is no
    // alias also hands its display unit to the variable.
    void StoreToModel();
    virtual void SetValueFromInt(int value, int row, int column);
    virtual void SetStringValue(const char* text, int row, int column);
    virtual void SetValues(const double* values);
    virtual void SetValue(double value, int row, int column);
    // Converts the own values into the new display unit.
    virtual void SetDisplayUnit(Unit* unit);
    // Takes over the other view's values (element into matrix and back) and
    // its display unit.
    virtual void CopyValuesFrom(const TVariable* other);
    // Hands this leaf's values to every other view of its variable.
    void NotifyViews();

    // The element's text; false unless the leaf is a string variable.
    bool GetStringValue(MyString& out, int row, int column) const;
    // Appends "{symbol}" of the display unit, else the unit; false without
    // a unit.
    bool GetDisplayUnitText(MyString& out) const;
    // The shown texts: an element (row and column given) or the whole
    // variable (-1) with " {unit}"; limits are the model's limit texts.
    void FormatValue(MyString& value, MyString& lower, MyString& upper, int row, int column, int hex) const;
    // The full-precision text for copying, matrices in brackets with rows
    // indented by `indent` + 1 blanks.
    void FormatValues(MyString& out, int row, int column, int indent, int hex) const;
    // Appends the kind letter's name ("Unknown" for a letter without one).
    void GetKindName(MyString& out) const;
    static const wchar_t* KindName(char letter);

    // The conversion that takes the variable's values into the display unit
    // (UnitConversion::Undo takes them back).
    UnitConversion LoadingConversion() const;

private:
    friend class Variable;  // registration, under the variables' tree lock

    int Size() const { return rows * columns; }
    bool IsString() const { return arithmeticType == kArithmeticString; }
    void FillFromSource(const UnitConversion& conversion);
    void ReleaseTexts();
    void ReplaceText(int index, const char* text);

    std::atomic<Variable*> variable;
    Variable* registeredOn = nullptr;
    MyString description;
    std::vector<double> own;
    char kind = 'V';
    int arithmeticType = kArithmeticReal;
    int interesting = 0;
    int alias = 0;
    int hasAliases = 0;
    int chooserHidden = 0;
    int editorHidden = 0;
    Unit* unit = nullptr;
    Unit* displayUnit = nullptr;
    int rowIndex = 0;
    int columnIndex = 0;
    int elementFlag = 0;
};
