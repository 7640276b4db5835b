// Leaves of the variable trees: own values in the display unit, views of one
// model variable kept in step, and the texts the dialogs show.

#include "model/TVariable.h"

#include "base/QuantitiesAndUnits.h"
#include "model/StringSlots.h"
#include "model/ValueFormatting.h"

namespace {


// Values of a unit are shown with numeric prefixes when the unit allows
// them and its table uses them.
int UsesPrefixes(const Unit* unit) { return unit && unit->GetPrefixAllowed() && unit->GetUseNumericPrefixes() ? 1 : 0; }

// Returns a reference, so the case without a unit needs a static empty text that outlives the
// call.
const MyString& SymbolOf(const Unit* unit) {
    static const MyString none;
    return unit ? unit->GetSymbol() : none;
}

// "%X %X %llX" of the sign, exponent and mantissa, or "%.15lg".
void PlainNumber(double value, MyString& out, int hex) {
    MyString prefix;
    FormatValue(&value, out, prefix, 0, hex);
}

}  // namespace

// Copies the variable's attributes, registers the leaf for notifications, settles which element it
// shows, and only then sizes and fills its own values. The order matters: the size depends on the
// element step, and the filling needs the units.
TVariable::TVariable(const MyString& leafName, Variable* source, int alias, int hasAliases, int useGivenElement,
                     int row, int column)
    : TreeNode(leafName), variable(source), alias(alias), hasAliases(hasAliases) {
    // A leaf without a source is not registered and loads nothing.
    if (!source) return;
    source->GetDescription(description);
    // Leaves of a matrix and of its single elements all register on the root variable, whose list
    // NotifyTreeVariables walks. Registered elsewhere, an element view would miss changes made in
    // the matrix view.
    Variable* root = source->GetRootVariable() ? source->GetRootVariable() : source;
    root->RegisterTreeVariable(this);
    values = source->GetValueStorage();
    kind = source->GetVariableType();
    arithmeticType = source->GetArithmeticType();
    interesting = source->IsInteresting();
    editorHidden = source->GetAttributeA();
    chooserHidden = source->GetAttributeC() == 1 ? 1 : 0;
    rows = source->rows;
    columns = source->columns;
    depth = source->depth;
    // The given position counts only when it is asked for and neither index is -1; otherwise the
    // variable's own element position applies.
    if (useGivenElement && row != -1 && column != -1) {
        elementFlag = 1;
        rowIndex = row;
        columnIndex = column;
    } else {
        elementFlag = source->IsElement();
        rowIndex = source->GetRowIndex();
        columnIndex = source->GetColumnIndex();
    }
    // An element entry shows its one element of the whole matrix.
    if (source->IsElement() && source->GetRowIndex() >= 0 && source->GetColumnIndex() >= 0 &&
        source->rows * source->columns != 1) {
        // Storage is row by row: with 3 columns, row 1, column 2 lies at 3 * 1 + 2 = 5. After the
        // shift, index 0 of `values` is that element.
        if (values) values += static_cast<ptrdiff_t>(source->columns) * source->GetRowIndex() + source->GetColumnIndex();
        Variable::AppendElementIndex(name, source->GetRowIndex(), source->GetColumnIndex(), source->columns);
        // The leaf now has the shape of a scalar, while rowIndex and columnIndex keep the place in
        // the matrix that CopyValuesFrom needs.
        rows = columns = 1;
    }
    // One slot more than the size, so own[0] exists even for an empty variable; the formatting
    // methods read it whenever the size is at most 1.
    own.assign(static_cast<size_t>(Size() > 0 ? Size() : 0) + 1, 0.0);
    unit = source->GetUnit();
    displayUnit = source->GetShowUnit() ? source->GetShowUnit() : unit;
    // A null displayUnit stands for the variable's own unit; the rest of the class relies on this
    // form.
    if (displayUnit == unit) displayUnit = nullptr;
    if (IsString()) {
        for (int i = 0; i < Size(); ++i) {
            const char* text = values ? DoubleToCharPointer(values[i]) : nullptr;
            // Each leaf holds its own copy of every text, so edits stay out of the model until
            // StoreToModel and the destructor frees just these copies.
            own[static_cast<size_t>(i)] = AllocateCharPointer(text ? text : "");
        }
        return;
    }
    FillFromSource(LoadingConversion());
}

TVariable::~TVariable() {
    // Unregistering comes first. It takes the tree lock, which a running notification holds, so no
    // other view can copy into or from this leaf while its texts are being freed.
    Variable::ReleaseTreeVariable(this);
    ReleaseTexts();
}

void TVariable::ReleaseTexts() {
    if (!IsString()) return;
    for (int i = 0; i < Size(); ++i) ReleaseCharPointerFromDoubleAndClear(&own[static_cast<size_t>(i)]);
}

// The index must be in range, which the callers check. A null text is stored as an empty one.
void TVariable::ReplaceText(int index, const char* text) {
    double& slot = own[static_cast<size_t>(index)];
    slot = ReallocateCharPointer(slot, text ? text : "");
}

// Without model storage the leaf shows zeros.
void TVariable::FillFromSource(const UnitConversion& conversion) {
    for (int i = 0; i < Size(); ++i) own[static_cast<size_t>(i)] = values ? conversion.Apply(values[i]) : 0.0;
}

UnitConversion TVariable::LoadingConversion() const { return Variable::DisplayConversionFor(unit, displayUnit); }

// Elements lie row by row: in a 2 by 3 matrix, row 1, column 0 is index 3. An index outside the
// values reads as 0.
double TVariable::GetOwnValue(int row, int column) const {
    const int index = row * columns + column;
    return row >= 0 && column >= 0 && index < Size() ? own[static_cast<size_t>(index)] : 0.0;
}

// Does nothing once the variable or its storage is gone, so the last shown values remain. Other
// views are not notified.
void TVariable::LoadFromModel() {
    if (!values || !GetVariable()) return;
    if (IsString()) {
        for (int i = 0; i < Size(); ++i) ReplaceText(i, DoubleToCharPointer(values[i]));
        return;
    }
    FillFromSource(LoadingConversion());
}

// The setters change only the leaf's own values; this is the step that writes them into the
// model's storage, converted back from the display unit.
void TVariable::StoreToModel() {
    Variable* model = GetVariable();
    if (!values || !model) return;
    if (IsString()) {
        for (int i = 0; i < Size(); ++i) {
            const char* text = DoubleToCharPointer(own[static_cast<size_t>(i)]);
            values[i] = ReallocateCharPointer(values[i], text ? text : "");
        }
    } else {
        // Without an offset the shown values go back by the inverse factor.
        const UnitConversion conversion = LoadingConversion();
        // With a factor of 1000 and no offset, a shown 2500 is stored as 0.001 * 2500 = 2.5. A
        // zero factor falls back to 1 instead of dividing by zero.
        const double storing = conversion.factor != 0.0 ? 1.0 / conversion.factor : 1.0;
        for (int i = 0; i < Size(); ++i) {
            const double shown = own[static_cast<size_t>(i)];
            values[i] = conversion.offset == 0.0 ? storing * shown : conversion.Undo(shown);
        }
    }
    // An alias entry writes values but leaves the variable's show unit to the non-alias entry, as
    // TModel::StoreDisplayUnits does.
    if (!alias) model->SetShowUnit(displayUnit);
}

// The value is taken as being in the display unit. Strings and positions outside the values are
// ignored, and the other views are then brought into step.
void TVariable::SetValue(double value, int row, int column) {
    const int index = row * columns + column;
    if (IsString() || row < 0 || column < 0 || index >= Size()) return;
    own[static_cast<size_t>(index)] = value;
    NotifyViews();
}

void TVariable::SetValueFromInt(int value, int row, int column) { SetValue(static_cast<double>(value), row, column); }

// `given` must hold at least Size() numbers, row by row and in the display unit.
void TVariable::SetValues(const double* given) {
    if (IsString() || !given) return;
    for (int i = 0; i < Size(); ++i) own[static_cast<size_t>(i)] = given[i];
    NotifyViews();
}

void TVariable::SetStringValue(const char* text, int row, int column) {
    const int index = row * columns + column;
    if (!IsString() || row < 0 || column < 0 || index >= Size()) return;
    ReplaceText(index, text);
    NotifyViews();
}

void TVariable::SetDisplayUnit(Unit* newUnit) {
    if (IsString()) return;
    // The shown values go from the old display unit into the unit, then
    // into the new one.
    if (displayUnit && unit) {
        // Going through the variable's unit takes two steps: with metres as the unit, 2500 shown
        // in millimetres becomes 2.5 here and then 250 when centimetres are chosen.
        const UnitConversion back = ConversionBetween(displayUnit, unit);
        for (int i = 0; i < Size(); ++i) own[static_cast<size_t>(i)] = back.Apply(own[static_cast<size_t>(i)]);
    }
    if (!unit) {
        // With no unit there is nothing to convert from, so the display unit is noted and the
        // numbers stay as they are.
        displayUnit = newUnit;
    } else if (newUnit == unit) {
        displayUnit = nullptr;
    } else {
        displayUnit = newUnit;
        const UnitConversion to = ConversionBetween(unit, newUnit);
        for (int i = 0; i < Size(); ++i) own[static_cast<size_t>(i)] = to.Apply(own[static_cast<size_t>(i)]);
    }
    NotifyViews();
}

// Runs with the tree lock held when called from NotifyTreeVariables. It must not call NotifyViews
// or a setter that does, since that would lock the same non-recursive mutex again.
void TVariable::CopyValuesFrom(const TVariable* other) {
    if (!other || other == this) return;
    // Both indices are checked here, so views of different sizes copy just the part they share.
    auto copy = [&](int to, int from) {
        if (to < 0 || from < 0 || to >= Size() || from >= other->Size()) return;
        if (IsString()) {
            ReplaceText(to, DoubleToCharPointer(other->own[static_cast<size_t>(from)]));
        } else {
            own[static_cast<size_t>(to)] = other->own[static_cast<size_t>(from)];
        }
    };
    // Two element views exchange a value only when they show the same place in a matrix of the
    // same shape; otherwise neither value nor display unit changes.
    if (elementFlag && other->elementFlag) {
        if (rows != other->rows || columns != other->columns || rowIndex != other->rowIndex ||
            columnIndex != other->columnIndex)
            return;
        copy(0, 0);
    } else if (elementFlag) {
        // An element view picks its number out of the whole matrix: row 1, column 2 of 3 columns
        // is index 5.
        copy(0, other->columns * rowIndex + columnIndex);
    } else if (other->elementFlag) {
        copy(columns * other->rowIndex + other->columnIndex, 0);
    } else {
        for (int i = 0; i < Size(); ++i) copy(i, i);
    }
    // The copied numbers are in the sender's display unit, so that unit is taken over with them.
    // The sender's null form is resolved to its unit first, then turned back into null if it is
    // this leaf's own.
    displayUnit = other->displayUnit ? other->displayUnit : other->unit;
    if (displayUnit == unit) displayUnit = nullptr;
}

void TVariable::NotifyViews() {
    // The link is null once the variable has been destroyed; the leaf then changes alone.
    if (Variable* model = GetVariable()) model->NotifyTreeVariables(this);
}

bool TVariable::GetStringValue(MyString& out, int row, int column) const {
    const int index = row * columns + column;
    if (!IsString() || row < 0 || column < 0 || index >= Size()) return false;
    const char* text = DoubleToCharPointer(own[static_cast<size_t>(index)]);
    out = MyString(text ? text : "", 1);
    return true;
}

// Appends to `out` rather than replacing it, for example "{mm}", and leaves it alone when there is
// no unit.
bool TVariable::GetDisplayUnitText(MyString& out) const {
    if (!unit) return false;
    out.AppendWide(L"{");
    out.Append(SymbolOf(displayUnit ? displayUnit : unit));
    out.AppendWide(L"}");
    return true;
}

int TVariable::ShowsNumericPrefixes() const { return UsesPrefixes(GetEffectiveUnit()); }

// A row or column of -1 asks for the whole value; for strings a negative index means the first row
// or column instead.
void TVariable::FormatValue(MyString& value, MyString& lower, MyString& upper, int row, int column, int hex) const {
    value.Empty();
    lower.Empty();
    upper.Empty();
    if (IsString()) {
        GetStringValue(value, row < 0 ? 0 : row, column < 0 ? 0 : column);
        return;
    }
    const Unit* shown = displayUnit ? displayUnit : unit;
    const MyString& symbol = SymbolOf(shown);
    const int prefixes = shown ? UsesPrefixes(shown) : 0;
    // The model's variables carry no limits, so the limit texts stay empty.
    if (row == -1 || column == -1) {
        if (Size() <= 1) {
            double v = own[0];
            FormatValueWithUnit(&v, value, symbol, prefixes, hex);
            return;
        }
        // A 2 by 2 matrix in millimetres reads "[1, 2;", a line break, then "3, 4] {mm}". The
        // elements go without prefixes, since one unit at the end serves them all.
        value.AssignWide(L"[");
        for (int r = 0; r < rows; ++r) {
            if (r > 0) value.AppendWide(L";\r\n");
            for (int c = 0; c < columns; ++c) {
                if (c > 0) value.AppendWide(L", ");
                MyString number;
                PlainNumber(own[static_cast<size_t>(r * columns + c)], number, hex);
                value.Append(number);
            }
        }
        value.AppendWide(L"]");
        // A single column without a symbol gets no braces; a matrix with more columns gets them
        // even when the symbol is empty.
        if (columns != 1 || !symbol.IsEmpty()) {
            value.AppendWide(L" {");
            value.Append(symbol);
            value.AppendWide(L"}");
        }
        return;
    }
    double v = GetOwnValue(row, column);
    if (!unit) {
        PlainNumber(v, value, hex);
        return;
    }
    FormatValueWithUnit(&v, value, symbol, prefixes, hex);
}

// Like FormatValue but with the bare numbers: no unit and no prefixes.
void TVariable::FormatValues(MyString& out, int row, int column, int indent, int hex) const {
    out.Empty();
    if (IsString()) {
        GetStringValue(out, row < 0 ? 0 : row, column < 0 ? 0 : column);
        return;
    }
    if (row != -1 && column != -1) {
        PlainNumber(GetOwnValue(row, column), out, hex);
        return;
    }
    if (Size() <= 1) {
        PlainNumber(own[0], out, hex);
        return;
    }
    // The extra space makes up for the opening bracket, so later rows line up with the first: an
    // indent of 4 gives 5 spaces. Indents below zero cannot give a negative count.
    std::wstring rowBreak = L";\r\n" + std::wstring(static_cast<size_t>(indent + 1 > 0 ? indent + 1 : 0), L' ');
    out.AssignWide(L"[");
    for (int r = 0; r < rows; ++r) {
        if (r > 0) out.AppendWide(rowBreak.c_str());
        for (int c = 0; c < columns; ++c) {
            if (c > 0) out.AppendWide(L", ");
            MyString number;
            PlainNumber(own[static_cast<size_t>(r * columns + c)], number, hex);
            out.Append(number);
        }
    }
    out.AppendWide(L"]");
}

// Case matters: 'S' is a dependent state and 's' an independent one.
const wchar_t* TVariable::KindName(char letter) {
    switch (letter) {
        case 'A': return L"Algebraic Loop In";
        case 'B': return L"Discrete Initial Value";
        case 'C': return L"Constraint In";
        case 'D': return L"Discrete State";
        case 'E': return L"Export Variable";
        case 'F': return L"Automatic Added Variable";
        case 'I': return L"Initial Value";
        case 'N': return L"Discrete Rate";
        case 'P': return L"Parameter";
        case 'R': return L"Independent Rate";
        case 'S': return L"Dependent State";
        case 'V': return L"Variable";
        case 'a': return L"Algebraic Loop Out";
        case 'c': return L"Constraint Out";
        case 'e': return L"Import Variable";
        case 'k': return L"Constant";
        case 'r': return L"Dependent Rate";
        case 's': return L"Independent State";
        default: return L"Unknown";
    }
}

void TVariable::GetKindName(MyString& out) const { out.AppendWide(KindName(kind)); }
