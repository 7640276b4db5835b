// The editor's document template: a named file that is open already is
// brought to the front instead of being read again, and an untouched
// untitled document takes the file into its own window instead of a new one.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/docview.h"

class CMultiDocTemplateEx : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplateEx)
public:
    // The resource id of the editor's document: its menu, accelerators and
    // document string.
    static constexpr UINT kResourceId = 130;

    using CMultiDocTemplate::CMultiDocTemplate;

    // Null path or no document yet: the framework template's opening. Else
    // the document on the same file (platform::IsSameFile), or when none is
    // the first untitled unmodified one, becomes the target; a reused one
    // opens the file (null on failure) and takes its path; the target's
    // frame is then made active and visible. No target: a new window.
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
};
