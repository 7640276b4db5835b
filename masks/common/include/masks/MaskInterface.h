// The interface every mask library offers its host.
//
// A host loads a mask library by file name, hands it the element's texts
// (type, icon, heading, implementation), opens the library's editor,
// registers a window message that the library posts when the user is done,
// reads the generated submodel text back and closes the editor. Each library
// exports its own set of C functions; each export is one line that calls the
// function of the same role here.
//
// The state lives in statics of this static library. Every mask library links
// its own copy with hidden symbols, so each loaded library has one set: the
// ready registration, the element texts, the joined element text, the text
// last handed out and at most one editor, which the interface owns. Texts
// cross the interface as narrow UTF-8 in both directions. A text handed in is
// copied; a text handed out belongs to the library and stays valid until the
// next call that hands out the same text (closing the editor leaves it).
//
// Threads: every function runs on the host's user-interface thread, which
// also owns the editor's window; nothing here locks.
#pragma once

#include <memory>
#include <string>

#include "foundation/MyString.h"
#include "platform/types.h"

namespace masks {

// What a library's editor does for the interface. The interface deletes the
// editor after destroying its window.
class MaskEditor {
public:
    virtual ~MaskEditor() = default;
    // Creates the editor's window and shows it. A modeless editor returns at
    // once; a modal one returns when the user has ended it. false when the
    // window could not be made.
    virtual bool Open() = 0;
    // The editor's window; null when there is none.
    virtual HWND Window() const = 0;
    // Selects what the joined element text names; the result of ShowEditor.
    virtual int SelectFromText(const MyString& elementText) = 0;
    // The generated submodel text, as last generated.
    virtual void CopyGeneratedText(MyString& text) = 0;
};

// Makes a library's editor object (its window is made by Open).
using MaskEditorFactory = std::unique_ptr<MaskEditor> (*)();

// The four element texts: a null text keeps the earlier one.
void SetTypeText(const char* text);
void SetIconText(const char* text);
void SetHeadingText(const char* text);
void SetImplementationText(const char* text);

// The element texts as last handed in (the editors read them while they are
// made) and the joined text of the last ShowEditor.
const MyString& TypeText();
const MyString& IconText();
const MyString& HeadingText();
const MyString& ImplementationText();
const MyString& ElementText();

// Opens a new editor for the texts handed in. An earlier editor, shown or
// hidden, is destroyed first, so the library never holds two. The new
// editor is made by the factory and opened; then the four texts are joined
// (no separator) and the editor's selection from that text is the result.
// While an earlier ShowEditor is still running (inside a modal editor's
// loop) the call answers 0 at once and touches nothing. 0 also when the
// window could not be made (no editor is kept then).
int ShowEditor(MaskEditorFactory factory);

// Destroys the editor's window and the editor, when there is one, and
// empties the joined element text. The element texts, the ready
// registration and the text last handed out stay.
void CloseEditor();

// The editor's generated text as UTF-8; null when there is no editor.
const char* GetFullText();

// The heading text the library supplies: always the empty text.
const char* EmptyHeadingText();

// The editor's object; null when there is none.
MaskEditor* CurrentEditor();

// Whether a ShowEditor call is running (a modal editor's loop is on the
// stack). A library that releases state the editor uses holds a close asked
// for meanwhile until ShowEditor has returned.
bool EditorShowing();

// Stores the window, message and parameters of the ready message, replacing
// earlier ones.
void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Posts the ready message as registered; nothing without a window. The
// window is not checked and the result of posting is not used: the host
// learns of the result by asking when the message does not arrive.
void PostReadyMessage();

// The same only while the registered window still exists (IsWindow).
void PostReadyMessageToLiveWindow();

// The file name, without folder and extension, of the library that holds
// `anchor` (an address inside it); `fallback` when it has none. A library's
// generated submodels name their library by it.
std::wstring LibraryBaseName(const void* anchor, const wchar_t* fallback);

// Whether a name the user gives a port or a variable of a generated
// submodel can stand in its model text: not empty, not starting with a
// digit, and holding no character of the text's own syntax (every ASCII
// character but letters, digits and "_": blanks, ";", quotes, "%",
// operators, brackets). Characters beyond ASCII are left to the host.
bool IsModelTextName(const wchar_t* name);

// Whether the name is a reserved word of the model language (exact,
// case-sensitive), which no port or variable of a submodel may take.
bool IsModelLanguageWord(const wchar_t* name);

// Opens a topic of the product's help file for the library that holds
// `anchor` (an address inside it): the open request for
// "<the library's folder>/../Help/veltra.chm::/<topic>". true when it was
// taken.
bool OpenHelpTopic(const void* anchor, const wchar_t* topic);

}  // namespace masks
