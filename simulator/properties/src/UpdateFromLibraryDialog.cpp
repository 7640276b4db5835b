// The update-from-library dialog and the host's XML block callback.

#include "properties/UpdateFromLibraryDialog.h"

#include <atomic>

#include "platform/msgbox.h"

namespace {
std::atomic<XMLBlockCallback> g_xmlBlockCallback{nullptr};
}  // namespace

XMLBlockCallback SetXMLBlockCallback(XMLBlockCallback callback) {
    g_xmlBlockCallback.store(callback);
    return callback;
}

XMLBlockCallback GetXMLBlockCallback() { return g_xmlBlockCallback.load(); }

CUpdateFromLibraryDialog::CUpdateFromLibraryDialog(const wchar_t* text, CWnd* owner)
    : input(text ? text : L""), parent(owner) {}

INT_PTR CUpdateFromLibraryDialog::DoModal() { return IDCANCEL; }
