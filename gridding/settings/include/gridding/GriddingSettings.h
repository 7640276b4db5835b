// The settings file of the cell-gridding dialog: the chosen model file, the
// number of cells, the meta-parameter rows, the port connections (by port
// name) and the parameter-relation lines, kept in an XML file that File >
// Save writes and File > Open reads.
//
//   <Mesharo>
//    <FileName>path</FileName>
//    <NrCells>10</NrCells>
//    <MetaParameters>                  only with rows
//     <Parameter><Name/><Value/></Parameter> ...
//    </MetaParameters>
//    <PortConnections>                 only with connections
//     <PortConnection><Port1Name/><Port2Name/></PortConnection> ...
//    </PortConnections>
//    <ParameterRelations><![CDATA[lines joined with LF]]></ParameterRelations>
//   </Mesharo>
//
// The file is written through the XML tree: UTF-8, markup characters
// escaped, the relations in a CDATA section (split inside a "]]>" they hold),
// written whole through a temporary name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/MyString.h"
#include "foundation/XMLTree.h"
#include "gridding/GriddedModel.h"

// The number of cells a settings file without a readable `NrCells` gives.
constexpr int kSettingsDefaultCells = 10;

struct GriddingSettings {
    MyString modelPath;
    int cellCount = kSettingsDefaultCells;
    std::vector<MetaParameter> parameters;
    // First and second port names, in connection order.
    std::vector<std::pair<MyString, MyString>> connections;
    // The relation lines, in order (no line ends).
    std::vector<MyString> relationLines;
};

// Writes the settings to `path`. False, with `error` naming the file, when
// it cannot be written (an existing file is then unchanged).
bool SaveGriddingSettings(const wchar_t* path, const GriddingSettings& settings, MyString& error);

enum class GriddingSettingsRead {
    Read,
    NotXml,       // the file is missing or not well-formed: `error` holds the parser's text
    NoSettings,   // no `Mesharo` element as the root or a child of the root
};
// Reads a settings file into `settings` (a fresh value; a missing optional
// element leaves its part empty, a missing or unreadable `NrCells`, or one
// outside kMinGriddedCells to kMaxGriddedCells, gives kSettingsDefaultCells).
// `settings` is unchanged unless the result is Read. A value present that
// does not read, or a number of cells out of range, is named in `problems`
// ("Cannot read "abc" as the value of Mesharo/NrCells").
GriddingSettingsRead LoadGriddingSettings(const wchar_t* path, GriddingSettings& settings, MyString& error,
                                          std::vector<std::wstring>* problems = nullptr);

// The caption and the text of the message for a file that cannot be read.
extern const wchar_t kSettingsReadCaption[];   // "Error reading XML-File"
extern const wchar_t kSettingsFormatMessage[]; // "Incorrect data format"

// The text of the direct child element `name` when its first child is
// character data, every CR LF and then every remaining CR turned into LF;
// `text` is unchanged otherwise. 1 when it was read.
int ReadXmlChildText(const XMLSection* section, const wchar_t* name, MyString& text);
// A leading decimal number of that text; `value` is unchanged when the
// child, its text or the number is missing.
int ReadXmlChildInt(const XMLSection* section, const wchar_t* name, int& value);
