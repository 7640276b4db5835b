// Outputs of the XML writers: a wide text or an open file (UTF-8).
#pragma once

#include <cstdio>
#include <string>

#include "foundation/MyString.h"

class XmlSink {
public:
    virtual ~XmlSink() = default;
    virtual void Put(const wchar_t* text, size_t length) = 0;

    void Put(const std::wstring& text) { Put(text.data(), text.size()); }
    void Put(const wchar_t* text) {
        if (text) Put(text, std::char_traits<wchar_t>::length(text));
    }
    void Put(wchar_t c) { Put(&c, 1); }
    void PutIndent(int depth);
    void PutEscaped(const wchar_t* text);
    void PutAttributeEscaped(const wchar_t* value);
    // "<![CDATA[" text "]]>" and a line break; a "]]>" inside the text ends
    // one section and starts the next between its "]]" and ">".
    void PutCData(const wchar_t* text);
};

// Collects the output in a wide string.
class XmlStringSink : public XmlSink {
public:
    void Put(const wchar_t* text, size_t length) override { out.append(text, length); }
    using XmlSink::Put;

    std::wstring out;
};

// Writes to an open file as UTF-8. Write errors of the stream are noticed and
// reported by ok().
class XmlFileSink : public XmlSink {
public:
    explicit XmlFileSink(FILE* file) : file_(file) {}
    void Put(const wchar_t* text, size_t length) override;
    using XmlSink::Put;
    bool ok() const { return ok_; }

private:
    FILE* file_;
    bool ok_ = true;
};

// Appends a collected text to a MyString.
void AppendToMyString(MyString& out, const std::wstring& text);
