// The modal "Update From Library" dialog: compares the models an input text
// describes with their library versions by time stamp and on OK gives a
// result text of commands. The library versions' properties come from the
// host's XML block callback (SetXMLBlockCallback). The comparison and its
// list come with the property dialogs; until then the dialog is cancelled
// at once.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

class CWnd;

// The host's callback: writes the properties XML text of a model file into
// the buffer (capacity in wide characters); non-zero when it did.
using XMLBlockCallback = int (*)(const wchar_t* modelFileName, wchar_t* buffer, int capacity);

// Stores the callback (null: none) and returns it.
VELTRA_EXPORT XMLBlockCallback SetXMLBlockCallback(XMLBlockCallback callback);
VELTRA_EXPORT XMLBlockCallback GetXMLBlockCallback();

class VELTRA_EXPORT CUpdateFromLibraryDialog {
public:
    CUpdateFromLibraryDialog(const wchar_t* input, CWnd* parent);
    INT_PTR DoModal();
    // The commands chosen on OK.
    const MyString& GetResultText() const { return result; }

private:
    MyString input;
    CWnd* parent;
    MyString result;
};
