// The calling thread's return buffers.

#include "host/ReturnBuffers.h"

namespace {
thread_local MyString t_returnName;
thread_local MyString t_returnText;

const wchar_t* Keep(MyString& buffer, const wchar_t* text) {
    MyString copy(text ? text : L"");  // the text may lie in the buffer itself
    buffer.Assign(copy);
    const wchar_t* kept = buffer.GetString();
    return kept ? kept : L"";
}
}  // namespace

const wchar_t* ReturnName(const MyString& text) { return Keep(t_returnName, text.GetString()); }
const wchar_t* ReturnName(const wchar_t* text) { return Keep(t_returnName, text); }
const wchar_t* ReturnText(const MyString& text) { return Keep(t_returnText, text.GetString()); }
const wchar_t* ReturnText(const wchar_t* text) { return Keep(t_returnText, text); }
