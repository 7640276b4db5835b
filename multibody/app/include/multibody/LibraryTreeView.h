// The "Library" page of the workspace bar: a fixed tree of ready-made model
// pieces (a body, joints, sensors, actuators) in the current language. A
// leaf stands for a template document among the program's resources
// (type "XML_DATA"); dragging it onto the 3D view inserts the template at
// the drop point.
//
// Threads: the user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "platform/commctrl.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/listctrl.h"
#include "platform/treectrl.h"

class BodyEditorInterface;
class CDocument;

class CLibraryTreeView : public CDialog {
public:
    enum { IDD = 102 };
    static constexpr int kTreeControl = 1183;

    // A language key of a caption with its English text (key null: none).
    struct CaptionKey {
        const wchar_t* key;
        const wchar_t* english;
    };
    // A row of the library: its depth (0-3; its parent is the last row one
    // level up), its picture key (the selected picture is the key's
    // selected form), its template resource (-1 for a folder) and its
    // caption: key 1, literal 1, key 2, literal 2 in that order.
    struct Row {
        int level;
        int image;
        int templateId;
        CaptionKey key1;
        const wchar_t* literal1;
        CaptionKey key2;
        const wchar_t* literal2;
    };
    // The 93 rows in display order.
    static const std::vector<Row>& Rows();
    // The row's caption in the current language; a missing part is empty.
    static std::wstring CaptionOf(const Row& row);

    explicit CLibraryTreeView(CWnd* parent = nullptr);
    ~CLibraryTreeView() override;

    // The frame's refresh: the active document (null: none); the flag is
    // not used. A change of language rebuilds the tree in the new one.
    void Update(CDocument* document, int rebuild);
    // Replaces every item by the library's rows, the top level expanded;
    // a leaf's item data is its template resource.
    void FillLibrary();

    CTreeCtrl& GetTreeControl() { return treeCtrl; }
    CImageList& GetImageList() { return imageList; }
    BodyEditorInterface* GetEditorInterface() const { return editorInterface; }
    CDocument* GetActiveDocument() const { return activeDocument; }

    void DoDataExchange(CDataExchange* dx) override;
    // Layout, the image list, the tree, the translation, the "Explorer" theme.
    BOOL OnInitDialog() override;

protected:
    // A drag starts with the template's text under "CFBodyEditor" (UTF-16
    // code units, no terminator; the block's rest is zero); folders and
    // templates without text start nothing.
    void OnBeginDrag(NMHDR* header, LRESULT* result);
    // Space toggles the connection mode; every key sets the document's
    // modified flag from the editing interface's; the key is kept from the
    // control's incremental search.
    void OnTreeKeyDown(NMHDR* header, LRESULT* result);

    COXLayoutManager layout;
    CTreeCtrl treeCtrl;
    CImageList imageList;
    BodyEditorInterface* editorInterface = nullptr;
    CDocument* activeDocument = nullptr;
    LanguageId language;

    DECLARE_MESSAGE_MAP()
};
