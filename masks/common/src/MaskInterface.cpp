// The shared mask-library interface: its statics and the calls behind the
// exports.

#include "masks/MaskInterface.h"

#include <cwchar>
#include <string>

#include "platform/messages.h"
#include "platform/modules.h"
#include "platform/shellapi.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace masks {
namespace {

// The interface's statics: constructed when the library is loaded, the texts
// in this order, and destroyed in the reverse order when it is unloaded.
struct MaskInterfaceState {
    MyString returnText;  // its narrow copy is the text GetFullText hands out
    MyString elementText;
    MyString iconText;
    MyString typeText;
    MyString headingText;
    MyString implementationText;

    std::unique_ptr<MaskEditor> editor;
    // Set while ShowEditor runs (a modal editor's loop runs inside it).
    bool showing = false;

    HWND readyWindow = nullptr;
    UINT readyMessage = 0;
    WPARAM readyWParam = 0;
    LPARAM readyLParam = 0;

    // An editor still open when the library is unloaded goes with it, so no
    // window is left whose code is gone.
    ~MaskInterfaceState() { DestroyEditor(); }

    void DestroyEditor() {
        if (!editor) return;
        const HWND window = editor->Window();
        if (window && ::IsWindow(window)) ::DestroyWindow(window);
        editor.reset();
    }
};

MaskInterfaceState g_mask;

// Resets the running flag however ShowEditor ends.
class ShowingScope {
public:
    ShowingScope() { g_mask.showing = true; }
    ~ShowingScope() { g_mask.showing = false; }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;
};

}  // namespace

void SetTypeText(const char* text) { g_mask.typeText.AssignNarrow(text); }
void SetIconText(const char* text) { g_mask.iconText.AssignNarrow(text); }
void SetHeadingText(const char* text) { g_mask.headingText.AssignNarrow(text); }
void SetImplementationText(const char* text) { g_mask.implementationText.AssignNarrow(text); }

const MyString& TypeText() { return g_mask.typeText; }
const MyString& IconText() { return g_mask.iconText; }
const MyString& HeadingText() { return g_mask.headingText; }
const MyString& ImplementationText() { return g_mask.implementationText; }
const MyString& ElementText() { return g_mask.elementText; }

int ShowEditor(MaskEditorFactory factory) {
    if (g_mask.showing || !factory) return 0;
    ShowingScope scope;
    // A hidden editor (ended but not closed) goes as well as a shown one:
    // the interface holds one editor, and a second would never be closed.
    g_mask.DestroyEditor();
    std::unique_ptr<MaskEditor> editor = factory();
    if (!editor) return 0;
    g_mask.editor = std::move(editor);
    if (!g_mask.editor->Open()) {
        g_mask.DestroyEditor();
        return 0;
    }
    MyString& joined = g_mask.elementText;
    joined.Assign(g_mask.typeText);
    joined.Append(g_mask.iconText);
    joined.Append(g_mask.headingText);
    joined.Append(g_mask.implementationText);
    return g_mask.editor->SelectFromText(joined);
}

void CloseEditor() {
    g_mask.DestroyEditor();
    g_mask.elementText.Empty();
}

const char* GetFullText() {
    if (!g_mask.editor) return nullptr;
    g_mask.editor->CopyGeneratedText(g_mask.returnText);
    return g_mask.returnText.ToUtf8();
}

const char* EmptyHeadingText() { return ""; }

MaskEditor* CurrentEditor() { return g_mask.editor.get(); }

bool EditorShowing() { return g_mask.showing; }

void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_mask.readyWindow = window;
    g_mask.readyMessage = message;
    g_mask.readyWParam = wParam;
    g_mask.readyLParam = lParam;
}

void PostReadyMessage() {
    if (!g_mask.readyWindow) return;
    ::PostMessageW(g_mask.readyWindow, g_mask.readyMessage, g_mask.readyWParam, g_mask.readyLParam);
}

bool OpenHelpTopic(const void* anchor, const wchar_t* topic) {
    const std::wstring file = platform::HelpTopicAddress(anchor, L"veltra.chm", topic, nullptr);
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

std::wstring LibraryBaseName(const void* anchor, const wchar_t* fallback) {
    std::string path = platform::ModulePath(platform::ModuleOfAddress(anchor));
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) path.erase(0, slash + 1);
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot > 0) path.erase(dot);
    return path.empty() ? std::wstring(fallback ? fallback : L"") : platform::Utf8ToWide(path);
}

void PostReadyMessageToLiveWindow() {
    if (g_mask.readyWindow && ::IsWindow(g_mask.readyWindow)) PostReadyMessage();
}

namespace {

// The model language's reserved words, in the order they are tested. Two end
// in a blank and never match: the callers refuse names with blanks before.
constexpr const wchar_t* kModelLanguageWords[] = {
    L"time", L"sin", L"cos", L"tan", L"abs", L"arccos", L"arcsin", L"arctan", L"atan2", L"data", L"ddt", L"det",
    L"direct", L"exp", L"eye", L"int", L"limint", L"log", L"max", L"ramp", L"resint", L"round", L"sogn", L"sin",
    L"sqr", L"sqrt", L"step", L"sum", L"tan", L"timedelay", L"transpose", L"cos", L"min", L"random", L"cross",
    L"inner", L"norm", L"collect", L"table", L"rows", L"columns", L"trace", L"sym", L"antisym", L"inverse", L"dll",
    L"arcsinhyperbolic", L"sinhyperbolic", L"coshyperbolic", L"tanhyperbolic", L"arccosehyperbolic",
    L"arctanhyperbolic ", L"dly", L"trunc", L"floor", L"ceil", L"log2", L"log10", L"exp2", L"exp10", L"previous",
    L"next", L"skew", L"event", L"eventup", L"eventdown", L"frequencyevent", L"Reset", L"limint", L"gauss",
    L"constraint", L"diag", L"triggerevent", L"homogeneous", L"adjoint", L"Adjoint", L"tilde",
    L"inversehomogeneous", L"causality", L"algebraic", L"sample", L"hold ", L"impulse", L"initialequations",
    L"finalequations", L"derivative", L"energy", L"norminf", L"dlldynamic", L"timeevent", L"triggerup",
    L"triggerdown", L"trigger", L"boolean", L"by", L"case", L"constants", L"default", L"discrete", L"dissipation",
    L"do", L"else", L"end", L"energyfunctions", L"equations", L"export", L"externals", L"from", L"global", L"hidden",
    L"import", L"integer", L"interesting", L"parameters", L"real", L"source", L"storage", L"string", L"then", L"to",
    L"type", L"types", L"variables", L"until", L"ran",
};
static_assert(sizeof(kModelLanguageWords) / sizeof(kModelLanguageWords[0]) == 125);

}  // namespace

bool IsModelLanguageWord(const wchar_t* name) {
    if (!name) return false;
    for (const wchar_t* word : kModelLanguageWords)
        if (std::wcscmp(word, name) == 0) return true;
    return false;
}

bool IsModelTextName(const wchar_t* name) {
    if (!name || !*name || (*name >= L'0' && *name <= L'9')) return false;
    for (const wchar_t* c = name; *c; ++c) {
        const bool letterOrDigit = (*c >= L'a' && *c <= L'z') || (*c >= L'A' && *c <= L'Z') || (*c >= L'0' && *c <= L'9');
        if (!letterOrDigit && *c != L'_' && *c < 0x80) return false;
    }
    return true;
}

}  // namespace masks
