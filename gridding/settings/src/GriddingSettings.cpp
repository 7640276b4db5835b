// The settings file: built as an XML tree and saved by the document, read
// back through the document's parser.
#include "gridding/GriddingSettings.h"

#include <memory>

#include "foundation/MyArray.h"
#include "foundation/StringHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "platform/format.h"

const wchar_t kSettingsReadCaption[] = L"Error reading XML-File";
const wchar_t kSettingsFormatMessage[] = L"Incorrect data format";

namespace {

constexpr const wchar_t kRoot[] = L"Mesharo";

XMLSection* AddSection(XMLSection& parent, const wchar_t* name) {
    auto* section = new XMLSection(name);
    parent.AddEntity(section);
    return section;
}

// An element with its text; an empty text gives the element alone.
void AddTextElement(XMLSection& parent, const wchar_t* name, const wchar_t* text) {
    XMLSection* section = AddSection(parent, name);
    if (text && *text) section->AddEntity(new XMLText(text));
}

// The direct child element of that exact name.
const XMLSection* DirectChild(const XMLSection* section, const wchar_t* name) {
    if (!section) return nullptr;
    int position = 0;
    return section->GetNextSectionByName(name, position);
}

// The settings element: the document's element when it is `Mesharo`, else
// that element's direct child of the name.
const XMLSection* SettingsRoot(const XMLDocument& document) {
    const XMLSection* top = document.GetRoot();
    int position = 0;
    const XMLSection* element = top ? top->GetNextSection(position) : nullptr;
    if (!element) return nullptr;
    if (MyStringEqualsWide(element->GetName(), kRoot)) return element;
    return DirectChild(element, kRoot);
}

}  // namespace

int ReadXmlChildText(const XMLSection* section, const wchar_t* name, MyString& text) {
    const XMLSection* child = DirectChild(section, name);
    return child ? GetXmlChildString(child, nullptr, text) : 0;
}

int ReadXmlChildInt(const XMLSection* section, const wchar_t* name, int& value) {
    const XMLSection* child = DirectChild(section, name);
    return child ? GetXmlChildInt(child, nullptr, value) : 0;
}

bool SaveGriddingSettings(const wchar_t* path, const GriddingSettings& settings, MyString& error) {
    auto root = std::make_unique<XMLSection>(kRoot);
    AddTextElement(*root, L"FileName", settings.modelPath.Text());
    AddTextElement(*root, L"NrCells", platform::FormatW(L"%d", settings.cellCount).c_str());
    if (!settings.parameters.empty()) {
        XMLSection* list = AddSection(*root, L"MetaParameters");
        for (const MetaParameter& row : settings.parameters) {
            XMLSection* parameter = AddSection(*list, L"Parameter");
            AddTextElement(*parameter, L"Name", row.name.Text());
            AddTextElement(*parameter, L"Value", row.value.Text());
        }
    }
    if (!settings.connections.empty()) {
        XMLSection* list = AddSection(*root, L"PortConnections");
        for (const auto& [first, second] : settings.connections) {
            XMLSection* connection = AddSection(*list, L"PortConnection");
            AddTextElement(*connection, L"Port1Name", first.Text());
            AddTextElement(*connection, L"Port2Name", second.Text());
        }
    }
    MyString relations;
    for (size_t i = 0; i < settings.relationLines.size(); ++i) {
        if (i > 0) relations.AppendWide(L"\n");
        relations.AppendWide(settings.relationLines[i].Text());
    }
    AddSection(*root, L"ParameterRelations")->AddEntity(new XMLCData(relations.Text()));

    // The document's root is the nameless node that holds the top-level
    // element; its own tags are not written.
    XMLDocument document;
    document.root = new XMLSection(L"");
    document.root->AddEntity(root.release());
    if (document.SaveFile(path, 1)) return true;
    error.AssignWide(document.GetErrorText());
    return false;
}

GriddingSettingsRead LoadGriddingSettings(const wchar_t* path, GriddingSettings& settings, MyString& error,
                                          std::vector<std::wstring>* problems) {
    XMLDocument document;
    if (!document.LoadFile(path)) {
        error.AssignWide(document.GetErrorText());
        return GriddingSettingsRead::NotXml;
    }
    const XMLSection* root = SettingsRoot(document);
    if (!root) {
        error.AssignWide(kSettingsFormatMessage);
        return GriddingSettingsRead::NoSettings;
    }
    // A value that does not read keeps its default and is named.
    XmlValueProblems unread(&document);
    GriddingSettings read;
    ReadXmlChildText(root, L"FileName", read.modelPath);
    // A number of cells the dialog would refuse (none, more than the most,
    // one past an int) is named and keeps the default, as one that does not
    // read: taken as it stands it would block every later Open, Save and
    // Generate until it is typed over.
    int cells = kSettingsDefaultCells;
    if (ReadXmlChildInt(root, L"NrCells", cells)) {
        if (cells >= kMinGriddedCells && cells <= kMaxGriddedCells) {
            read.cellCount = cells;
        } else {
            MyString text;
            ReadXmlChildText(root, L"NrCells", text);
            XmlValueProblems::Note(root, L"NrCells", text.Text());
        }
    }
    if (const XMLSection* list = DirectChild(root, L"MetaParameters")) {
        int position = 0;
        while (const XMLSection* parameter = list->GetNextSectionByName(L"Parameter", position)) {
            MetaParameter row;
            ReadXmlChildText(parameter, L"Name", row.name);
            ReadXmlChildText(parameter, L"Value", row.value);
            read.parameters.push_back(std::move(row));
            ++position;
        }
    }
    if (const XMLSection* list = DirectChild(root, L"PortConnections")) {
        int position = 0;
        while (const XMLSection* connection = list->GetNextSectionByName(L"PortConnection", position)) {
            MyString first, second;
            ReadXmlChildText(connection, L"Port1Name", first);
            ReadXmlChildText(connection, L"Port2Name", second);
            read.connections.emplace_back(std::move(first), std::move(second));
            ++position;
        }
    }
    MyString relations;
    ReadXmlChildText(root, L"ParameterRelations", relations);
    MyDeepDeleteArray<MyString*> lines;
    SplitIntoLines(relations.Text(), lines, 1, 0);
    for (int i = 0; i < lines.GetCount(); ++i) read.relationLines.push_back(*lines[i]);
    settings = std::move(read);
    if (problems) *problems = unread.Texts();
    return GriddingSettingsRead::Read;
}
