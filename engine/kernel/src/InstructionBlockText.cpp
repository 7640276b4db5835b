// The text form of instruction blocks: reading lines, resolving operand
// tokens against the operand lists, and writing the block back.

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/InstructionBlock.h"
#include "engine/InstructionTable.h"
#include "engine/RunContext.h"
#include "foundation/MyString.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr size_t kMaxLineBytes = 1023;

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits a line at blanks, tabs and line ends. A token that begins with a
// double quote runs to the next double quote that is followed by a
// separator or the end of the line, so that texts keep their blanks.
std::vector<std::string> Tokenize(const char* line) {
    std::vector<std::string> tokens;
    const char* p = line;
    while (*p) {
        while (*p && IsSeparator(*p))
            ++p;
        if (!*p) break;
        const char* start = p;
        if (*p == '"') {
            ++p;
            while (*p && !(*p == '"' && (p[1] == 0 || IsSeparator(p[1]))))
                ++p;
            if (*p) ++p;
        } else {
            while (*p && !IsSeparator(*p))
                ++p;
        }
        tokens.emplace_back(start, p);
    }
    return tokens;
}

// Reads one or more decimal digits into a non-negative int.
bool ReadCount(const char*& p, int& value) {
    if (*p < '0' || *p > '9') return false;
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        if (v > INT_MAX) return false;
        ++p;
    }
    value = static_cast<int>(v);
    return true;
}

// Reads "[rows]" or "[rows,columns]" (columns default 1) to the end of the
// token.
bool ReadShape(const char*& p, int& rows, int& columns) {
    if (*p != '[') return false;
    ++p;
    if (!ReadCount(p, rows)) return false;
    columns = 1;
    if (*p == ',') {
        ++p;
        if (!ReadCount(p, columns)) return false;
    }
    if (*p != ']') return false;
    ++p;
    return *p == 0;
}

// Reads "(element)".
bool ReadElement(const char*& p, int& element) {
    if (*p != '(') return false;
    ++p;
    if (!ReadCount(p, element)) return false;
    if (*p != ')') return false;
    ++p;
    return true;
}

bool ShapeFits(int rows, int columns, long long room) {
    return rows >= 1 && columns >= 1 && static_cast<long long>(rows) * columns <= room;
}

long long RoomOf(const SimulationVariable* record) {
    return record->capacity > 0 ? record->capacity : record->ElementCount();
}

// Whether the kind takes a variable record (a matrix) at the position, as
// its table row says; the MATLAB exchange kinds also take their destination
// as a record. Everywhere else an operand is the address of a value.
bool IsRecordPosition(const wchar_t* instructionName, bool isDestination, int operandPosition) {
    const InstructionTableRow* row = FindInstructionRow(instructionName);
    if (!row) return false;
    if (isDestination)
        return row->destinationRecordFlag || std::wcscmp(instructionName, L"toMatlab") == 0 ||
               std::wcscmp(instructionName, L"fromMatlab") == 0;
    return operandPosition == 0 ? row->firstOperandRecordFlag : row->furtherOperandRecordFlag;
}

constexpr const wchar_t* kMatrixForValue = L"is a matrix where the instruction takes a value";

} // namespace

void InstructionBlock::ReportRefusedOperand(const char* token, const wchar_t* instructionName,
                                            const wchar_t* reason) {
    simulator->ReportError(
        FormatKernelMessage(L"Operand \"%S\" of instruction \"%s\" %s... ignoring instruction", token,
                            instructionName ? instructionName : L"", reason),
        -1);
}

InstructionBlock::Resolution InstructionBlock::Resolve(const char* token, const OperandLists& lists,
                                                       const wchar_t* instructionName, bool isDestination,
                                                       int operandPosition, double*& result) {
    result = nullptr;
    if (!token || !*token) return Resolution::Empty;
    // A record's address goes only where the kind takes a record; there a
    // plain variable stands for its whole record.
    const bool recordWanted = IsRecordPosition(instructionName, isDestination, operandPosition);
    const wchar_t letter = static_cast<unsigned char>(token[0]);
    int list = OperandLists::PositionOfLetter(letter);
    const bool variableTable = letter == L'U' && lists[OperandLists::kVariables].GetCount() == 0;
    if (list >= 0) {
        const char* p = token + 1;
        int n;
        if (!ReadCount(p, n)) {
            ReportRefusedOperand(token, instructionName, L"cannot be read");
            return Resolution::Refused;
        }
        if (variableTable) {
            if (n > RunContext::kMaxVariableIndex) {
                ReportRefusedOperand(token, instructionName, L"names a variable index that is too large");
                return Resolution::Refused;
            }
            if (*p == 0) {
                result = simulator->GetVariable(n, 1, 1, recordWanted ? 1 : 0);
            } else if (*p == '[') {
                int rows, columns;
                if (!ReadShape(p, rows, columns)) {
                    ReportRefusedOperand(token, instructionName, L"cannot be read");
                    return Resolution::Refused;
                }
                if (!ShapeFits(rows, columns, RunContext::kMaxVariableElements)) {
                    ReportRefusedOperand(token, instructionName,
                                         L"has a shape outside the variable's storage");
                    return Resolution::Refused;
                }
                if (!recordWanted) {
                    ReportRefusedOperand(token, instructionName, kMatrixForValue);
                    return Resolution::Refused;
                }
                result = simulator->GetVariable(n, rows, columns, 1);
            } else {
                int element;
                if (!ReadElement(p, element)) {
                    ReportRefusedOperand(token, instructionName, L"cannot be read");
                    return Resolution::Refused;
                }
                const bool reference = *p != 0;
                int rows, columns;
                if (reference && !ReadShape(p, rows, columns)) {
                    ReportRefusedOperand(token, instructionName, L"cannot be read");
                    return Resolution::Refused;
                }
                if (reference && !recordWanted) {
                    ReportRefusedOperand(token, instructionName, kMatrixForValue);
                    return Resolution::Refused;
                }
                if (element >= RunContext::kMaxVariableElements) {
                    ReportRefusedOperand(token, instructionName,
                                         L"has an element outside the variable's storage");
                    return Resolution::Refused;
                }
                double* address = simulator->GetVariableElement(n, element);
                if (address && recordWanted)
                    result = AsSlot(simulator->AddVariableReference(address));
                else
                    result = address;
            }
            if (!result) {
                ReportRefusedOperand(token, instructionName, L"cannot be given storage");
                return Resolution::Refused;
            }
            return Resolution::Resolved;
        }
        if (n >= lists[list].GetCount() || !lists[list][n]) {
            ReportRefusedOperand(token, instructionName, L"names a variable that does not exist");
            return Resolution::Refused;
        }
        SimulationVariable* record = lists[list][n];
        if (*p == 0) {
            result = recordWanted ? AsSlot(record) : record->values;
            return Resolution::Resolved;
        }
        if (*p == '[') {
            int rows, columns;
            if (!ReadShape(p, rows, columns)) {
                ReportRefusedOperand(token, instructionName, L"cannot be read");
                return Resolution::Refused;
            }
            if (!ShapeFits(rows, columns, RoomOf(record))) {
                ReportRefusedOperand(token, instructionName, L"has a shape outside the variable's storage");
                return Resolution::Refused;
            }
            if (!recordWanted) {
                ReportRefusedOperand(token, instructionName, kMatrixForValue);
                return Resolution::Refused;
            }
            result = AsSlot(record);
            return Resolution::Resolved;
        }
        int element;
        if (!ReadElement(p, element)) {
            ReportRefusedOperand(token, instructionName, L"cannot be read");
            return Resolution::Refused;
        }
        if (element >= record->ElementCount()) {
            ReportRefusedOperand(token, instructionName, L"has an element outside the variable's storage");
            return Resolution::Refused;
        }
        if (*p != 0) {
            int rows, columns;
            if (!ReadShape(p, rows, columns)) {
                ReportRefusedOperand(token, instructionName, L"cannot be read");
                return Resolution::Refused;
            }
            if (!recordWanted) {
                ReportRefusedOperand(token, instructionName, kMatrixForValue);
                return Resolution::Refused;
            }
        }
        if (!recordWanted) {
            result = record->values + element;
            return Resolution::Resolved;
        }
        SimulationVariable* reference = simulator->AddVariableReference(record->values + element);
        if (!reference) {
            ReportRefusedOperand(token, instructionName, L"cannot be given storage");
            return Resolution::Refused;
        }
        result = AsSlot(reference);
        return Resolution::Resolved;
    }

    // Constants.
    SimulationVariable* constant = nullptr;
    if (token[0] == '"') {
        std::string text(token);
        if (text.size() < 2 || text.back() != '"') {
            ReportRefusedOperand(token, instructionName, L"is a text without its closing double quote");
            return Resolution::Refused;
        }
        text = text.substr(1, text.size() - 2);
        size_t first = text.find_first_not_of(' ');
        size_t last = text.find_last_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        constant = simulator->AddStringConstant(platform::Utf8ToWide(text).c_str());
    } else {
        const char* end = nullptr;
        double value = platform::StrToDouble(token, &end);
        if (end == token || *end != 0) {
            ReportRefusedOperand(token, instructionName, L"is neither a variable nor a number");
            return Resolution::Refused;
        }
        // A number where the instruction puts its result gets a record of
        // its own, so that the write changes no other operand.
        constant = isDestination ? simulator->AddUnsharedConstant(value) : simulator->AddConstant(value);
    }
    if (!constant) {
        ReportRefusedOperand(token, instructionName, L"cannot be given storage");
        return Resolution::Refused;
    }
    result = recordWanted ? AsSlot(constant) : constant->values;
    return Resolution::Resolved;
}

double* InstructionBlock::ResolveOperand(const char* token, const OperandLists& lists,
                                         const wchar_t* instructionName, bool isDestination,
                                         int operandPosition) {
    double* result = nullptr;
    Resolve(token, lists, instructionName, isDestination, operandPosition, result);
    return result;
}

void InstructionBlock::ReadLine(const char* line, const OperandLists& lists) {
    if (!line) return;
    std::vector<std::string> tokens = Tokenize(line);
    // A line without tokens (an empty line, the end of a text after its last
    // line end) holds no instruction.
    if (tokens.empty()) return;
    std::wstring name = platform::Utf8ToWide(tokens[0]);
    auto token = [&](size_t i) { return i < tokens.size() ? tokens[i].c_str() : ""; };
    // An unknown name is reported before its operands are looked at.
    if (!FindInstructionRow(name.c_str()) && name != L"constraint") {
        simulator->ReportError(
            FormatKernelMessage(L"Instruction \"%s\" not found... ignoring instruction", name.c_str()), -1);
        return;
    }

    // Variables of the variable table are made or grown first: growing one
    // moves its storage, which must not happen to an operand of this line
    // that is already resolved.
    if (lists[OperandLists::kVariables].GetCount() == 0) {
        for (size_t i = 1; i < tokens.size(); ++i) {
            if (tokens[i][0] != 'U') continue;
            double* made;
            if (Resolve(tokens[i].c_str(), lists, name.c_str(), i == 1, i <= 2 ? 0 : static_cast<int>(i) - 2,
                        made) == Resolution::Refused)
                return;
        }
    }
    double* destination;
    double* operand1;
    double* operand2;
    if (Resolve(token(1), lists, name.c_str(), true, 0, destination) == Resolution::Refused) return;
    if (Resolve(token(2), lists, name.c_str(), false, 0, operand1) == Resolution::Refused) return;
    if (Resolve(token(3), lists, name.c_str(), false, 1, operand2) == Resolution::Refused) return;
    if (tokens.size() <= 4) {
        AddInstructionByName(name.c_str(), destination, operand1, operand2, -1);
        return;
    }
    MyArray<double*> destinations;
    MyArray<double*> operands;
    destinations.Add(destination);
    operands.Add(operand1);
    operands.Add(operand2);
    for (size_t i = 4; i < tokens.size(); ++i) {
        double* operand;
        if (Resolve(tokens[i].c_str(), lists, name.c_str(), false, static_cast<int>(i) - 2, operand) ==
            Resolution::Refused)
            return;
        operands.Add(operand);
    }
    const InstructionTableRow* row = FindInstructionRow(name.c_str());
    if (!row) {
        simulator->ReportError(
            FormatKernelMessage(L"Instruction \"%s\" not found... ignoring instruction", name.c_str()), -1);
        return;
    }
    if (!row->extendedCreator) {
        simulator->ReportError(
            FormatKernelMessage(L"Unknown extended Instruction \"%s\" found... ignoring instruction",
                                name.c_str()),
            -1);
        return;
    }
    Instruction* instruction = row->extendedCreator(live.GetCount() - 1, destinations, operands, simulator);
    if (instruction) Insert(instruction, -1);
}

void InstructionBlock::ReadText(const wchar_t* text, const OperandLists& lists) {
    if (!text) return;
    std::string utf8 = platform::WideToUtf8(text);
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        if (line.size() > kMaxLineBytes) {
            simulator->ReportError(
                FormatKernelMessage(L"Instruction line longer than %d characters... ignoring instruction",
                                    static_cast<int>(kMaxLineBytes)),
                -1);
        } else {
            ReadLine(line.c_str(), lists);
        }
        start = end + 1;
    }
}

void InstructionBlock::WriteText(MyString& text, const OperandLists& lists) const {
    for (int i = 1; i < live.GetCount() - 1; ++i) {
        live[i]->WriteText(text, lists);
        text.AppendWide(L"\n");
    }
}
