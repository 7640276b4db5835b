// The editor's document: one model with its scene, edited through the
// document's editing interface, which the views show and the commands drive.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/docview.h"

class WindowsBodyEditorInterface;

class CBodyEditorApplicationDoc : public CDocument {
    DECLARE_DYNCREATE(CBodyEditorApplicationDoc)
public:
    CBodyEditorApplicationDoc();
    ~CBodyEditorApplicationDoc() override;

    // The document's editing interface, owned by the document.
    WindowsBodyEditorInterface* GetEditorInterface() const { return editor; }

protected:
    WindowsBodyEditorInterface* editor = nullptr;
};
