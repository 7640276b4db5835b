// The editing interface's files through dialogs: the document's save and
// open dialogs, the question before a modified model is replaced, the
// selection's save dialog; and the slots that only pass on to the base.
#include "foundation/LanguageToggle.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"

namespace {

// The path of the last document chosen in the open dialog or written through
// the save dialog, for the whole process.
MyString& LastDocumentPath() {
    static MyString path;
    return path;
}

// A path from a file dialog of the document filter; false on Cancel.
bool AskDocumentPath(bool open, MyString& path) {
    CFileDialog dialog(open ? TRUE : FALSE, L"*.gyx", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       WindowsBodyEditorInterface::DocumentFilter());
    if (dialog.DoModal() != IDOK) return false;
    path.AssignWide(dialog.GetPathName().GetString());
    return !path.IsEmpty();
}

}  // namespace

const MyString& WindowsBodyEditorInterface::GetLastDocumentPath() { return LastDocumentPath(); }

const wchar_t* WindowsBodyEditorInterface::DocumentFilter() {
    return L"Veltra Gyrant Editor Files (*.gyx)|*.gyx|XML Files (*.xml)|*.xml|All Files (*.*)|*.*||";
}

int WindowsBodyEditorInterface::SaveDocumentAs() {
    MyString path;
    if (!AskDocumentPath(false, path)) return 0;
    if (!WriteDocumentFile(path.Text())) return 0;
    LastDocumentPath().Assign(path);
    return 1;
}

int WindowsBodyEditorInterface::OpenDocument(int insert) {
    if (!AskSaveCurrentModel(0)) return 0;
    MyString path;
    if (!AskDocumentPath(true, path)) return 0;
    LastDocumentPath().Assign(path);
    if (insert) {
        InsertFile(path.Text(), nullptr);
        return 0;
    }
    return LoadDocument(path.Text()) ? 1 : 0;
}

int WindowsBodyEditorInterface::AskSaveCurrentModel(int yesNoOnly) {
    if (!modified) return 1;
    std::wstring question =
        g_languageToggle.GetMessageOr(L"IDS_SAVE_CURRENT_MODEL_FIRST", L"Do you want to save the current model first?");
    std::wstring caption = g_languageToggle.GetMessageOr(L"IDS_DIALOG_HEADER_QUESTION", L"Gyrant Question");
    int answer = ::MessageBox(nullptr, question.c_str(), caption.c_str(),
                              (yesNoOnly ? MB_YESNO : MB_YESNOCANCEL) | MB_ICONQUESTION);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES) SaveDocumentAs();  // a cancelled save still goes on
    return 1;
}

int WindowsBodyEditorInterface::SaveDocument(const wchar_t* path) { return WriteDocumentFile(path); }

int WindowsBodyEditorInterface::SaveSelection(const wchar_t* path) {
    MyString chosen(path ? path : L"");
    chosen.TrimLeft();
    chosen.TrimRight();
    if (chosen.IsEmpty() && !AskDocumentPath(false, chosen)) return 0;
    return WriteSelectionFile(chosen.Text());
}

void WindowsBodyEditorInterface::ShowMessage(const wchar_t* text) {
    ::MessageBox(nullptr, text ? text : L"", L"Gyrant Editor", MB_OK);
}

void WindowsBodyEditorInterface::SelectLanguage(const LanguageIdentity& language) {
    g_languageToggle.SelectLanguage(language);
}

void WindowsBodyEditorInterface::Undo() { BodyEditorInterface::Undo(); }

void WindowsBodyEditorInterface::Redo() { BodyEditorInterface::Redo(); }

int WindowsBodyEditorInterface::CancelConnection(const MyPoint& point) {
    return BodyEditorInterface::CancelConnection(point);
}

int WindowsBodyEditorInterface::CheckModel() { return BodyEditorInterface::CheckModel() ? 1 : 0; }

int WindowsBodyEditorInterface::DeleteRepresentation() { return BodyEditorInterface::DeleteRepresentation(); }
