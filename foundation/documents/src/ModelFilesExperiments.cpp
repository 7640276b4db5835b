// Storing experiments and their changed values in model files.
#include <string>

#include "ModelFilesImpl.h"
#include "foundation/FileHelpers.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLFunctions.h"

namespace {

const wchar_t* const kCorruptedText = L"corrupted model file";

// The text of the section's `Name` child; empty when it has none.
MyString NameOf(const XMLSection* section) {
    MyString name;
    GetXmlChildString(section, L"Name", name);
    return name;
}

// Prefers the document's own message and falls back to the general one when that is null or empty,
// so a failed load or save leaves a message.
void KeepDocumentError(const XMLDocument& document) {
    const wchar_t* text = document.GetErrorText();
    documents_impl::SetLastError(text && *text ? text : kCorruptedText);
}

// The older name counts only when `Experiments` is absent. Unlike StoreExperimentsInDocument, this
// leaves the section's name as it is.
XMLSection* ExperimentsOf(XMLSection* root) {
    XMLSection* s = root->FindSection(L"Experiments");
    return s ? s : root->FindSection(L"ExperimentData");
}

// The last experiment of that name, the one a load of the set reads when
// several share it; null when none has it.
XMLSection* LastExperimentNamed(XMLSection* experiments, const MyString& name) {
    XMLSection* found = nullptr;
    int position = 0;
    for (XMLSection* s = experiments->GetNextSectionByName(L"Experiment", position); s;
         s = experiments->GetNextSectionByName(L"Experiment", position)) {
        if (MyStringEquals(NameOf(s), name)) found = s;
        // The search leaves `position` at the section it found, so it must be stepped past by
        // hand; otherwise the same section would come back for ever.
        ++position;
    }
    return found;
}

} // namespace

// Changes the document in memory only; the caller saves it. With defaultFlag 0 an existing
// DefaultExperiment stays as it is. `entry.data` goes in unescaped, so it must already be XML.
int StoreExperimentsInDocument(XMLDocument& document, const ExperimentEntry& entry, int defaultFlag) {
    XMLSection* root = document.FindSection(L"Document");
    if (!root) {
        documents_impl::SetLastError(kCorruptedText);
        return 0;
    }
    XMLSection* experiments = root->FindSection(L"Experiments");
    if (!experiments) {
        experiments = root->FindSection(L"ExperimentData");
        if (experiments) {
            // Renaming keeps the experiments already inside, and the new one then joins them under
            // the current name.
            experiments->SetName(L"Experiments");
        } else {
            experiments = new XMLSection(L"Experiments");
            root->AddEntity(experiments, 1);
        }
    }
    if (defaultFlag) {
        XMLSection* defaultSection = experiments->FindSection(L"DefaultExperiment");
        if (!defaultSection) {
            defaultSection = new XMLSection(L"DefaultExperiment");
            experiments->AddEntity(defaultSection, 1);
        }
        MyString raw;
        documents_impl::AppendDefaultExperiment(raw, entry, 3);
        // The raw text holds the whole element, its own tags included, and stands in for the
        // section when the document is written.
        defaultSection->SetRawText(raw);
    }

    // The experiment of the same name, else a new one at the end.
    XMLSection* target = LastExperimentNamed(experiments, entry.name);
    if (!target) {
        target = new XMLSection(L"Experiment");
        experiments->AddEntity(target, 1);
    }
    MyString raw(L"  <Experiment>\n");
    documents_impl::AppendExperimentHeader(raw, entry, 3);
    raw.Append(entry.data);
    raw.AppendWide(L"  </Experiment>\n");
    target->SetRawText(raw);
    return 1;
}

// A path that is null or names no existing file goes to WriteExperimentsFile. For an existing
// file, a failed load or store returns before SaveFile, so the file is not rewritten.
int SaveExperimentsInModelFile(const ExperimentEntry& entry, int defaultFlag) {
    const wchar_t* path = entry.file.GetString();
    if (!path || !FileExists(path)) return WriteExperimentsFile(entry, defaultFlag);
    XMLDocument document;
    if (!LoadModelDocument(path, document)) {
        KeepDocumentError(document);
        return 0;
    }
    if (!StoreExperimentsInDocument(document, entry, defaultFlag)) return 0;
    if (!document.SaveFile(path, 1)) {
        KeepDocumentError(document);
        return 0;
    }
    return 1;
}

// All sections that must exist are looked up before the first change, so a result of 0 leaves the
// document as it was.
int StoreExperimentValuesInDocument(XMLDocument& document, const MyString& parameters,
                                    const MyString& initials, const MyString& modelProperties,
                                    const MyString& experimentName) {
    XMLSection* root = document.FindSection(L"Document");
    if (!root) {
        documents_impl::SetLastError(kCorruptedText);
        return 0;
    }
    XMLSection* experiments = ExperimentsOf(root);
    if (!experiments) return 0;
    XMLSection* experiment = LastExperimentNamed(experiments, experimentName);
    if (!experiment) return 0;
    XMLSection* data = experiment->FindSection(L"ExpData");
    // In older layouts the data sits in an `Experiment` nested inside the named one.
    if (!data) data = experiment->FindSection(L"Experiment");
    if (!data) return 0;
    XMLSection* variables = data->FindSection(L"Variables");
    if (!variables) return 0;

    // An existing section is overwritten even by an empty text, but a new one is made only when
    // there is something to put in it.
    if (XMLSection* properties = data->FindSection(L"ModelProperties")) {
        properties->SetRawText(modelProperties);
    } else if (!modelProperties.IsEmpty()) {
        properties = new XMLSection(L"ModelProperties");
        data->AddEntity(properties, 1);
        properties->SetRawText(modelProperties);
    }
    XMLSection* section = variables->FindSection(L"Parameters");
    // An empty text means unchanged, not cleared. A missing section is skipped rather than
    // created, and the result is still 1.
    if (section && !parameters.IsEmpty()) section->SetRawText(parameters);
    section = variables->FindSection(L"Initials");
    if (section && !initials.IsEmpty()) section->SetRawText(initials);
    return 1;
}

int WriteExperimentValuesToModelFile(const MyString& path, const MyString& parameters,
                                     const MyString& initials, const MyString& modelProperties,
                                     const MyString& experimentName) {
    // Tested before the path, so a call without parameters and initials succeeds even for a file
    // that does not exist. Model properties alone do not count as something to store.
    if (parameters.IsEmpty() && initials.IsEmpty()) return 1;
    const wchar_t* file = path.GetString();
    if (!file || !FileExists(file)) return 0;
    XMLDocument document;
    // The whole file is loaded, so a file of experiments without a `Model` element is accepted
    // here, which LoadModelDocument would refuse.
    if (!document.LoadFile(file)) {
        KeepDocumentError(document);
        return 0;
    }
    if (!StoreExperimentValuesInDocument(document, parameters, initials, modelProperties, experimentName))
        return 0;
    if (!document.SaveFile(file, 1)) {
        KeepDocumentError(document);
        return 0;
    }
    return 1;
}
