// Value readers: the thread's installed reader and the one entry through which
// scene objects read a value.
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/log.h"
#include "scene/GLValue.h"

namespace {

// The reader installed on this thread; each thread reads its own scenes.
thread_local GLValueReader* t_installedReader = nullptr;

}  // namespace

// The pointer is only stored, so the reader must outlive its installation. Null removes it, and
// ReadGLValue goes back to reading plain numbers.
void SetGLValueReader(GLValueReader* reader) { t_installedReader = reader; }

GLValueReader* GetGLValueReader() { return t_installedReader; }

void ReplaceGLValue(GLValue** holder, GLValue* replacement) {
    if (!holder) return;
    // Storing the value already held must do nothing, or it would be deleted and then kept as a
    // dangling pointer.
    if (*holder == replacement) return;
    delete *holder;
    *holder = replacement;
}

// For holders that must never be null: the old value is deleted and null becomes a new constant 0.
void ReplaceGLValueOrZero(GLValue** holder, GLValue* replacement) {
    ReplaceGLValue(holder, replacement ? replacement : new GLValue(0.0));
}

int ReadGLValue(GLReadContext context, const XMLSection* section, GLValue** holder) {
    if (!section || !holder) return 0;
    // An installed reader decides everything, including what happens with an element that has no
    // "Value".
    if (GLValueReader* reader = GetGLValueReader()) return reader->ReadValue(context, section, holder);
    // Without a reader, an element with only a variable name is refused, and the holder is left as
    // it was.
    if (!section->FindSection(L"Value")) return 0;
    if (!*holder) *holder = new GLValue(0.0);
    (*holder)->ReadXML(context, section);
    return 1;
}

int GLValueReader::HoldsValue(const XMLSection* section) {
    return section && (section->FindSection(L"Value") || section->FindSection(L"VariableName")) ? 1 : 0;
}

void GLValueReader::ReportUnknownSection(const XMLSection* section) {
    // One warning per reader object; later unknown elements pass silently, so a large document
    // does not flood the log.
    if (unknownReported) return;
    unknownReported = 1;
    platform::Log(platform::LogLevel::Warning,
                  platform::FormatW(L"scene: the element \"%s\" holds no value; the previous value is kept",
                                    section ? section->GetNameText() : L""));
}

// Reads into the existing object, so its kind does not change. Returns 1 even for an element
// without a value, because the holder then still has a usable one.
int GLValueReader::ReadValue(GLReadContext context, const XMLSection* section, GLValue** holder) {
    if (!holder) return 0;
    if (!*holder) *holder = new GLValue(0.0);
    if (!HoldsValue(section)) {
        ReportUnknownSection(section);
        return 1;
    }
    (*holder)->ReadXML(context, section);
    return 1;
}

// This reader cannot bind by name, so it refuses and leaves the holder alone.
int GLValueReader::BindValue(GLValue**, const MyString&) { return 0; }

// The element decides the kind of value: with a variable name the holder gets a bound value, with
// only a number a constant, even if it was bound before.
int GLVariableValueReader::ReadValue(GLReadContext context, const XMLSection* section, GLValue** holder) {
    if (!holder) return 0;
    if (!HoldsValue(section)) {
        // Replacing the value here would turn it into a constant 0 and lose it.
        if (!*holder) *holder = new GLValue(0.0);
        ReportUnknownSection(section);
        return 1;
    }
    if (!section->FindSection(L"VariableName")) {
        auto* constant = new GLValue(0.0);
        constant->ReadXML(context, section);
        // The new value is read completely before it replaces the old one, which is deleted here;
        // pointers to the old object are invalid afterwards.
        ReplaceGLValue(holder, constant);
        return 1;
    }
    auto* bound = new GLVariableValue(L"", 0.0);
    // ReadXMLValue is the call that takes the variable name as well as the number, so the empty
    // name and 0 above are only starting values.
    bound->ReadXMLValue(section);
    ReplaceGLValue(holder, bound);
    return 1;
}
