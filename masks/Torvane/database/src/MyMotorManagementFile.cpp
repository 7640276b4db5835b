// The motor database file: finding, reading, splitting, composing and
// writing it, plain and enciphered.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "masks/NarrowText.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "torvane/MotorDatabaseCipher.h"
#include "torvane/MotorTemplates.h"
#include "torvane/MyMotor.h"
#include "torvane/MyMotorManagement.h"
#include "torvane/MyParameter.h"

namespace {

// The database text as UTF-8: a line that is valid UTF-8 stands as it is,
// any other is read as code page 1252, so that a file saved by this library
// and added to in an editor of that code page keeps both kinds of text. A
// UTF-8 signature at the start is passed over: it would else begin the
// first column's name.
std::string DatabaseTextAsUtf8(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    if (masks::IsUtf8(bytes)) return bytes;
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 4);
    for (size_t start = 0; start < bytes.size();) {
        const size_t feed = bytes.find_first_of("\r\n", start);
        const size_t end = feed == std::string::npos ? bytes.size() : feed + 1;
        const std::string_view line = std::string_view(bytes).substr(start, end - start);
        text += masks::LineAsUtf8(line);
        start = end;
    }
    return text;
}

std::string NativePath(const wchar_t* path) { return platform::WideToFileName(path ? path : L""); }

// Reads one line of any length; false at the end of the stream. A line
// ends at a LF or at a CR (the line ends of older tools); the CRs after a CR
// and one LF belong to the same line end (CR LF, and CR CR LF from CR LF
// written through a text-mode stream). The line end is consumed.
bool ReadDatabaseLine(std::istream& stream, std::string& line) {
    using Traits = std::istream::traits_type;
    line.clear();
    std::streambuf* buffer = stream.rdbuf();
    Traits::int_type c = buffer ? buffer->sbumpc() : Traits::eof();
    if (Traits::eq_int_type(c, Traits::eof())) return false;
    while (!Traits::eq_int_type(c, Traits::eof()) && c != '\n') {
        if (c == '\r') {
            do
                c = buffer->sbumpc();
            while (c == '\r');
            if (!Traits::eq_int_type(c, Traits::eof()) && c != '\n') buffer->sungetc();
            return true;
        }
        line.push_back(Traits::to_char_type(c));
        c = buffer->sbumpc();
    }
    return true;
}

// Every motor makes one parameter object per column with copies of the
// column's header texts, so long header rows over many short records would
// cost far more memory than the text's own bytes. What the motors of one
// read make (their objects, the header texts they copy and their fields) is
// bounded by this factor times the text's bytes, plus the allowance.
// (A motor of a few short columns costs some 150 times its record's bytes:
// the allowance holds a catalogue of thousands of them.)
constexpr size_t kMotorMemoryFactor = 6;
constexpr size_t kMotorMemoryAllowance = size_t(32) << 20;
// One parameter besides its texts: the object and the heap blocks of its six
// texts (name, units, linear name and unit, description, value), as measured.
constexpr size_t kParameterObjectBytes = sizeof(MyParameter) + 6 * 72;
// One motor besides its parameters.
constexpr size_t kMotorObjectBytes = sizeof(MyMotor) + 64;

// The bytes from the stream's position to its end; 0 when it cannot tell.
size_t RemainingBytes(std::istream& stream) {
    const std::streampos start = stream.tellg();
    if (start == std::streampos(-1) || !stream.seekg(0, std::ios::end)) {
        stream.clear();
        return 0;
    }
    const std::streampos end = stream.tellg();
    stream.seekg(start);
    return end > start ? static_cast<size_t>(end - start) : 0;
}

size_t TextBytes(const MyArray<MyString*>& row) {
    size_t bytes = 0;
    for (int i = 0; i < row.GetCount(); ++i)
        if (row[i]) bytes += static_cast<size_t>(row[i]->GetLength()) * sizeof(wchar_t);
    return bytes;
}

// Too large to hold: nothing of the read stays (the caller empties it).
void TooLargeMessage() {
    const std::wstring text =
        g_languageToggle.GetMessageOr(L"IDS_MOTOR_DATABASE_TOO_LARGE", L"The motor database is too large to read", 1);
    MessageBox(nullptr, text.c_str(), kMotorEditorCaption, MB_OK | MB_ICONERROR);
}

// Deletes the entries from `count` on.
template <class T>
void TruncateTo(MyArray<T*>& array, int count) {
    while (array.GetCount() > count) {
        delete array[array.GetCount() - 1];
        array.RemoveAt(array.GetCount() - 1);
    }
}

// Text-mode line ends: every "\n" is written as CR LF.
std::string WithCrLf(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

}  // namespace

const char* MyMotorManagement::NextToken(const char* text, char separator) {
    if (text) {
        tokenLine = text;
        tokenPosition = 0;
    }
    if (tokenPosition >= tokenLine.size()) return nullptr;
    const size_t start = tokenPosition;
    const size_t end = tokenLine.find(separator, start);
    if (end == std::string::npos) {
        tokenPosition = tokenLine.size();
        return tokenLine.c_str() + start;
    }
    tokenLine[end] = '\0';
    tokenPosition = end + 1;
    return tokenLine.c_str() + start;
}

int MyMotorManagement::SplitLine(MyArray<MyString*>& fields, const char* line) {
    int count = 0;
    for (const char* field = NextToken(line ? line : "", ','); field; field = NextToken(nullptr, ',')) {
        if (fields.Add(new MyString(field, 1)) >= 0) ++count;
    }
    return count > 0 ? 1 : 0;
}

int MyMotorManagement::Load(const wchar_t* path) {
    filePath.AssignWide(path ? path : L"");
    MyString found;
    if (FileExists(filePath.Text())) {
        found.Assign(filePath);
    } else {
        MyString folder, name;
        if (!GetExecutableDirectory(folder)) return 0;
        GetPathFileName(filePath.Text(), name);
        MyString beside(folder);
        beside.AppendChar(L'/');
        beside.Append(name);
        const int cut = folder.FindLastChar(L'/');
        if (FileExists(beside.Text())) {
            found.Assign(beside);
        } else if (cut >= 0) {
            MyString tools;
            folder.Left(cut + 1, tools);
            tools.AppendWide(L"Tools/Servo Motor Dynamics/");
            tools.Append(name);
            if (!FileExists(tools.Text())) return 0;
            found.Assign(tools);
        } else {
            return 0;
        }
    }
    MyString extension;
    if (GetPathExtension(filePath.Text(), extension) && MyStringEqualsWide(extension, L"cse"))
        return ReadEncipheredFile(found.Text());
    return ReadTextFile(found.Text());
}

int MyMotorManagement::ReadTextFile(const wchar_t* path) {
    std::string bytes;
    if (!platform::ReadWholeFile(NativePath(path), &bytes)) return 0;
    std::istringstream stream(DatabaseTextAsUtf8(bytes));
    if (!ReadFromStream(stream)) return 0;
    GetPathFileName(path, fileName);
    return 1;
}

int MyMotorManagement::ReadEncipheredFile(const wchar_t* path) {
    std::string bytes, text;
    if (!platform::ReadWholeFile(NativePath(path), &bytes) || bytes.empty()) return 0;
    if (!torvane::DecipherMotorDatabase(bytes, torvane::MotorDatabaseKey(), &text)) return 0;
    std::istringstream stream(DatabaseTextAsUtf8(text));
    if (!ReadFromStream(stream)) return 0;
    GetPathFileName(path, fileName);
    return 1;
}

int MyMotorManagement::ReadFromStream(std::istream& stream) {
    MyArray<MyString*>* headers[] = {&columnNames, &units, &linearNames, &linearUnits, &descriptions};
    const int motorsBefore = motors.GetCount();
    int headersBefore[5];
    for (int i = 0; i < 5; ++i) headersBefore[i] = headers[i]->GetCount();
    const size_t remaining = RemainingBytes(stream);
    const size_t budget = remaining > (SIZE_MAX - kMotorMemoryAllowance) / kMotorMemoryFactor
                              ? SIZE_MAX
                              : remaining * kMotorMemoryFactor + kMotorMemoryAllowance;

    std::string line;
    for (MyArray<MyString*>* row : headers) {
        ReadDatabaseLine(stream, line);
        SplitLine(*row, line.c_str());
    }
    size_t perMotor = kMotorObjectBytes + static_cast<size_t>(columnNames.GetCount()) * kParameterObjectBytes;
    for (MyArray<MyString*>* row : headers) perMotor += TextBytes(*row);
    size_t copied = 0;
    // Records whose field count differs from the header rows': counted and
    // named in one message at the end.
    int rejected = 0;
    std::wstring firstRejected;
    while (ReadDatabaseLine(stream, line)) {
        if (line.empty()) continue;
        copied += line.size() * sizeof(wchar_t);
        if (copied > budget) {
            // Too large to hold: nothing of this read stays.
            TruncateTo(motors, motorsBefore);
            for (int i = 0; i < 5; ++i) TruncateTo(*headers[i], headersBefore[i]);
            TooLargeMessage();
            return 0;
        }
        MyArray<MyString*> fields;
        SplitLine(fields, line.c_str());
        // The last field of a record may be empty, which splitting drops.
        if (fields.GetCount() != columnNames.GetCount()) fields.Add(new MyString());
        bool fits = true;
        for (MyArray<MyString*>* row : headers) fits = fits && row->GetCount() == fields.GetCount();
        if (!fits) {
            if (rejected++ == 0) firstRejected = fields.GetCount() > 0 && fields[0] ? fields[0]->Text() : L"";
            fields.DeleteAll();
            continue;
        }
        copied += perMotor;
        if (copied > budget) {
            fields.DeleteAll();
            TruncateTo(motors, motorsBefore);
            for (int i = 0; i < 5; ++i) TruncateTo(*headers[i], headersBefore[i]);
            TooLargeMessage();
            return 0;
        }
        auto* motor = new MyMotor();
        if (motor->ReadRecord(columnNames, units, linearNames, linearUnits, descriptions, fields) &&
            motors.Add(motor) >= 0) {
            motor->SetReadOnly(1);
        } else {
            delete motor;
        }
        fields.DeleteAll();
    }
    if (rejected == 1) {
        const std::wstring text = g_languageToggle.GetMessageOr(L"IDS_MOTOR_DATABASE_INVALID",
                                                                L"The motor database is incorrect for motor %s", 1);
        MessageBox(nullptr, InsertMessageField(text, firstRejected.c_str()).c_str(), kMotorEditorCaption, MB_OK);
    } else if (rejected > 1) {
        const std::wstring text = g_languageToggle.GetMessageOr(
            L"IDS_MOTOR_DATABASE_INVALID_RECORDS", L"The motor database is incorrect for %s motors, the first being motor %s", 1);
        const std::wstring count = std::to_wstring(rejected);
        MessageBox(nullptr, InsertMessageField(InsertMessageField(text, count.c_str()), firstRejected.c_str()).c_str(),
                   kMotorEditorCaption, MB_OK);
    }
    return 1;
}

int MyMotorManagement::ComposeText(MyString& out) {
    const MyArray<MyString*>* headers[] = {&columnNames, &units, &linearNames, &linearUnits, &descriptions};
    for (const MyArray<MyString*>* row : headers) {
        for (int i = 0; i < row->GetCount(); ++i) {
            if (i > 0) out.AppendChar(L',');
            if ((*row)[i]) out.Append(*(*row)[i]);
        }
        out.AppendChar(L'\n');
    }
    MyString line;
    for (int i = 0; i < motors.GetCount(); ++i) {
        motors[i]->WriteRecord(line);
        out.Append(line);
        out.AppendChar(L'\n');
    }
    return 1;
}

std::string MyMotorManagement::FileBytes() {
    MyString text;
    ComposeText(text);
    return WithCrLf(text.ToUtf8());
}

int MyMotorManagement::SaveBytes(const wchar_t* path, const std::string& bytes) {
    if (!path || !*path || !platform::WriteFileAtomic(NativePath(path), bytes)) return 0;
    filePath.AssignWide(path);
    GetPathFileName(path, fileName);
    return 1;
}

int MyMotorManagement::SaveText(const wchar_t* path) { return SaveBytes(path, FileBytes()); }

int MyMotorManagement::SaveEnciphered(const wchar_t* path) {
    return SaveBytes(path, torvane::EncipherMotorDatabase(FileBytes(), torvane::MotorDatabaseKey()));
}

int MyMotorManagement::ExportSelectedModel(CListCtrl* list, const wchar_t* path) {
    MyMotor* motor = GetSelectedMotor(list);
    if (!motor || !path) return 0;
    MyString text;
    torvane::GetSubmodelText(*motor, text, filePath);
    return platform::WriteFileAtomic(NativePath(path), text.ToUtf8()) ? 1 : 0;
}
