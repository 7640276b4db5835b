// Whole documents of the multibody editor (".gyx") as its File Open reads
// them: the bytes as a file, loaded in place of the document of an editing
// interface with a scene and a window (one without a GL context, as a
// window that cannot draw). A document that loads is saved, and what is
// saved must load again; from the second save on the text stays the same
// but for its numbers (the first read settles what a damaged document
// leaves open: a name that is not one, a missing light; a load searches the
// start configuration again, whose values may move within the search's
// tolerance).
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "foundation/MyString.h"
#include "multibody/BodyEditorInterface.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scene/GLManager.h"
#include "scene/GLWindowAndDC.h"

namespace {

class WindowWithoutContext : public GLWindowAndDC {
public:
    explicit WindowWithoutContext(GLManager* manager) : GLWindowAndDC(manager) { rect = MyRect(0, 0, 400, 300); }
    int SetupPixelFormat(const PIXELFORMATDESCRIPTOR*) override { return 0; }
    int SetupDefaultPixelFormat() override { return 0; }
    int CreateContext() override { return 0; }
    int MakeCurrent() override { return 0; }
    int ReleaseCurrent() override { return 1; }
    void SwapBuffers() override {}
    int CreateOutlineFontLists(const wchar_t*, int, unsigned int) override { return 0; }
};

// An interface as the editor's document holds one: its window (owned by
// the interface's manager) and a new scene.
struct Editor {
    Editor() {
        auto* window = new WindowWithoutContext(editor.GetGLManager());
        editor.SetWindow(editor.GetGLManager()->FindWindow(window));
        editor.CreateScene();
    }
    std::wstring Written() {
        MyString text;
        if (editor.WriteDocumentText(text) != 1) std::abort();
        return text.Text();
    }
    BodyEditorInterface editor;
};

// The text with every element content that is a number replaced by "#".
std::wstring WithoutNumbers(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != L'>') continue;
        size_t end = i + 1;
        while (end < text.size() && std::wcschr(L"0123456789+-.eE", text[end]) && text[end] != L'\0') ++end;
        if (end > i + 1 && end < text.size() && text[end] == L'<') {
            out += L'#';
            i = end - 1;
        }
    }
    return out;
}

}  // namespace

// The version warning and the message boxes of a headless run go to the
// log; those lines would fill the run's log.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::ChooseDisplay(platform::DisplayKind::Headless);
    platform::SetLogSink([](platform::LogLevel, std::wstring_view) {});
    fuzz_support::PrivateHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring path = platform::Utf8ToWide(fuzz_support::WriteInputFile("input.gyx", data, size));
    Editor opened;
    if (opened.editor.LoadDocument(path.c_str()) != 1) return 0;
    opened.Written();

    const std::wstring saved = platform::Utf8ToWide(fuzz_support::PrivateHome() + "/saved.gyx");
    if (opened.editor.WriteDocumentFile(saved.c_str()) != 1) std::abort();
    Editor reopened;
    if (reopened.editor.LoadDocument(saved.c_str()) != 1) std::abort();
    const std::wstring written = reopened.Written();
    if (reopened.editor.WriteDocumentFile(saved.c_str()) != 1) std::abort();
    Editor again;
    if (again.editor.LoadDocument(saved.c_str()) != 1) std::abort();
    if (WithoutNumbers(again.Written()) != WithoutNumbers(written)) std::abort();
    return 0;
}
