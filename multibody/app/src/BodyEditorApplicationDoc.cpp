#include "multibody/BodyEditorApplicationDoc.h"

#include "multibody/WindowsBodyEditorInterface.h"

IMPLEMENT_DYNCREATE(CBodyEditorApplicationDoc, CDocument)

CBodyEditorApplicationDoc::CBodyEditorApplicationDoc() : editor(new WindowsBodyEditorInterface()) {}

CBodyEditorApplicationDoc::~CBodyEditorApplicationDoc() { delete editor; }
