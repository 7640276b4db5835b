// Model files and experiments files.
//
// A model file (".vmx") is an XML document whose root `Document` holds the
// model's icons (`Icons`), the model (`Model` with the model text in `Tarsk`)
// and its experiments (`Experiments`; `ExperimentData` in older files), each
// `Experiment` with `Name`, `CreatedBy`, `Info` and its data element `ExpData`
// (older files: a child `Experiment`). Files are UTF-8 written in text form
// (line ends CR LF; readers accept LF and CR LF). The `version` attribute of
// `Model` tells the encoding: 4.2 and above UTF-8, else the ANSI code page;
// files written here carry "4.6".
//
// Every file is written to a temporary name beside it and renamed into place,
// and a stored change rewrites the file only after the in-memory change
// succeeded, so a failure never leaves a damaged or half-written model file.
//
// The functions return 1 for success and 0 (or null) for failure; where
// stated, a failure leaves its text in g_last_xml_error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"

// One experiment of a model.
struct ExperimentEntry {
    MyString name;        // written as `Name`; the key for finding it again
    MyString creator;     // written as `CreatedBy`
    MyString information; // written as `Info`
    MyString file;        // path of the model file it belongs to
    MyString data;        // the complete XML text of its `ExpData` element, stored unchanged
};

// The last failure text of these functions, one per thread (a failure
// replaces it, a success leaves it).
extern thread_local MyString g_last_xml_error;

// Creates or replaces the model file: the declaration, `Document`, the icon
// (when pixels are given; as hexadecimal PNG text, left out for a bpp other
// than 24 or 32), `Model` version "4.6" with the build attribute when a build
// text is given, and the model text in `Tarsk` as CDATA (when given; a "]]>"
// inside it is split over two CDATA sections). "Unable to open file" when the
// file cannot be written.
int WriteModelFile(const wchar_t* path, const wchar_t* modelText, const wchar_t* buildText,
                   const unsigned char* iconPixels, int iconSize, int iconBpp);

// Writes a new file at entry.file holding only this experiment (and the
// `DefaultExperiment` naming it when the flag is set). "Unable to open file"
// when the file cannot be written.
int WriteExperimentsFile(const ExperimentEntry& entry, int defaultFlag);

// Reads the file only as far as the first complete element of that name
// ("<name" followed by a blank, a tab or ">", up to the first "</name>"),
// parses that element alone into the document and returns it; null when the
// file cannot be opened or is no regular file (a pipe, a device), the element
// is incomplete or does not parse. The flag selects UTF-8 (non-zero) or the
// ANSI code page (0) for the bytes. An
// element of more than `limit` characters (from its "<" to its end tag's ">")
// is not read to its end: the reading stops there and gives null. Only the
// element is held, never the text before it.
XMLSection* LoadSectionFromFile(const wchar_t* path, XMLDocument& document, const wchar_t* name, int utf8,
                                size_t limit = SIZE_MAX);

// As LoadSectionFromFile, but reads only as far as the first start tag of
// that name and parses the tag alone, as an element without content: its
// attributes without reading or parsing what the element holds. An
// empty-element tag is taken as it stands; null when the file holds no
// complete start tag of that name or the tag does not parse.
XMLSection* LoadStartTagFromFile(const wchar_t* path, XMLDocument& document, const wchar_t* name, int utf8);

// The `Document` element of a model file read with the encoding its version
// tells; null without a `Model` child.
XMLSection* LoadModelDocument(const wchar_t* path, XMLDocument& document);

// Stores the experiment in its model file (replacing an experiment of the
// same name, else adding it), or writes a new experiments file when the model
// file does not exist. A model file is rewritten with the declaration and the
// `Document` element only, in UTF-8.
int SaveExperimentsInModelFile(const ExperimentEntry& entry, int defaultFlag);

// The in-memory part of the above on a loaded document ("corrupted model
// file" without a `Document` root). The stored experiment becomes the raw
// text of its section.
int StoreExperimentsInDocument(XMLDocument& document, const ExperimentEntry& entry, int defaultFlag);

// Replaces the `Parameters` and `Initials` sections (when their texts are not
// empty) and the `ModelProperties` section of the named experiment in the
// model file. Succeeds at once, changing nothing, when both the parameters
// and the initial values texts are empty; 0 when the file does not exist.
int WriteExperimentValuesToModelFile(const MyString& path, const MyString& parameters,
                                     const MyString& initials, const MyString& modelProperties,
                                     const MyString& experimentName);

// The in-memory part of the above.
int StoreExperimentValuesInDocument(XMLDocument& document, const MyString& parameters,
                                    const MyString& initials, const MyString& modelProperties,
                                    const MyString& experimentName);

// The experiments section of a loaded document: `Experiments`, else
// `ExperimentData`, at the root or inside `Document`; null when there is none.
XMLSection* FindExperimentsSection(XMLDocument& document);

// Loads a file's experiments section into the document: the `Experiments`
// element cut out of the file, else `ExperimentData`, else the whole file's
// `Document.Experiments` (the `Experiments` nested in its first `Experiment`
// when there is one) or `Document.ExperimentData`; null when none. A null
// answer with the document loaded means it holds the whole file (which then
// need not be read again).
XMLSection* LoadExperimentsSection(const wchar_t* path, XMLDocument& document);

// Appends the section, with its own tags, as XML text at depth 1; 0 for a
// null section.
int XMLSectionToString(XMLSection* section, MyString& text);
