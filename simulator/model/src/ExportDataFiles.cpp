// The data files of a model: the output file a run writes and the data file
// read back into the plot data.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/SimulatorLanguage.h"
#include "model/DataFile.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/PlotManagerTable.h"

namespace {

void AppendInt32LE(std::string& out, int32_t value) {
    uint32_t u;
    std::memcpy(&u, &value, sizeof u);
    const char bytes[4] = {char(u & 0xff), char(u >> 8 & 0xff), char(u >> 16 & 0xff), char(u >> 24 & 0xff)};
    out.append(bytes, 4);
}

// The eight bytes of a double, lowest first; the end.
char* PutDoubleLE(char* out, double value) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, sizeof value);
        return out + sizeof value;
    }
    uint64_t u;
    std::memcpy(&u, &value, sizeof u);
    for (int i = 0; i < 8; ++i) *out++ = char(u >> (8 * i) & 0xff);
    return out;
}

// The blocks are written up to a boundary of a MB of the file, so that each
// write after the first fills one MB of the file from a MB's start: the page
// cache then takes it as one piece of a MB, where a MB less a page off that
// boundary went in pieces of 4 KB to 512 KB, at a cost of an eighth more.
constexpr size_t kExportWriteBytes = size_t(1) << 20;
// The records gathered before they go to the file: a MB and the records
// past its end (the start of the next one).
constexpr size_t kExportBlockBytes = kExportWriteBytes + 4096;

bool PathExists(const std::string& path) {
    return ::GetFileAttributesW(platform::FileNameToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}


}  // namespace

std::string ExportData::ResolveFileName(const MyString& name) const {
    const std::wstring text = name.Text();
    if (text.empty()) return std::string();
    const std::string native = platform::NativePath(text);
    if (native[0] == '/') return native;
    if (text.find_first_of(L"\\/") != std::wstring::npos && (text.find(L':') != std::wstring::npos || PathExists(native)))
        return native;
    const std::wstring reference = referenceFileName.Text();
    const size_t slash = reference.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : reference.substr(0, slash + 1);
    return platform::NativePath(folder + text);
}

// ---- Output ----

int ExportData::OpenForWriting(int append) {
    if (outputOpen) CloseOutput();
    outputFailed = false;
    if (doWrite == 0 || exportVariables.GetCount() == 0) return 1;
    const std::string path = ResolveFileName(writeFileName);
    if (path.empty()) return 0;
    // A continuation appends to the records the run wrote so far; when those
    // never reached the file, it holds an earlier run's records, and the two
    // runs would be spliced into one file.
    if (append && path == unwrittenTarget) return 0;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (!folder.empty() && !::CreateDirectoryW(platform::FileNameToWide(folder).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS)
        return 0;
    // A continuation adds its records to the file written so far in place,
    // after its end: nothing is copied, so each continuation (a step of a
    // co-simulation) costs its own records, and the file is cut back to that
    // end when its records cannot all be written. A file that cannot be
    // written in place (read-only, a link of another user) is copied into a
    // new file instead, as are the records of a new run: they go to a new
    // file beside the target, which replaces the target when the output
    // closes, flushed to the disk before it replaces an older file; a new
    // file does not wait for the disk (a run can write it again), so runs
    // that write many files are not held up by flushing.
    outputBlock = std::make_unique_for_overwrite<char[]>(kExportBlockBytes);
    outputBlockSize = kExportBlockBytes;
    outputCursor = outputBlock.get();
    outputWritten = 0;
    outputReserved = 0;
    const bool continued = append && PathExists(path);
    if (continued) {
        auto inPlace = std::make_unique<platform::AppendingFile>(path, platform::AppendingFile::Lock::Unlocked);
        if (inPlace->ok()) {
            outputWritten = inPlace->StartSize();
            appended = std::move(inPlace);
        }
    }
    if (!appended) {
        output = std::make_unique<platform::ReplacingFile>(path, platform::ReplacingFile::Flush::WhenReplacing);
        if (continued) {
            std::string bytes;
            if (!platform::ReadWholeFile(path, &bytes)) output->Abandon();
            else output->Write(bytes);
            outputWritten = bytes.size();
        }
    }
    if (appended ? !appended->ok() : !output->ok()) {
        output.reset();
        appended.reset();
        outputBlock.reset();
        outputBlockSize = 0;
        outputCursor = nullptr;
        ForgetOutputColumns();
        return 0;
    }
    outputTarget = path;
    outputOpen = 1;
    for (int i = 0; i < exportVariables.GetCount(); ++i) exportVariables[i]->Rebind();
    ForgetOutputColumns();
    if (append == 0 && writeHeader) {
        const int count = exportVariables.GetCount();
        std::string header;
        if (writeAsText) {
            header = "t\r\n" + std::to_string(count) + "\r\n";
            for (int i = 0; i < count; ++i)
                header += '"' + platform::WideToUtf8(exportVariables[i]->name.Text()) + "\"\r\n";
        } else {
            header = 'b';
            AppendInt32LE(header, count);
            for (int i = 0; i < count; ++i) header += '"' + platform::WideToUtf8(exportVariables[i]->name.Text()) + '"';
        }
        output->Write(header);
        outputWritten += header.size();
    }
    return 1;
}

// The display form of the column's value where a variable converts it.
inline double ExportData::OutputColumn::Value() const {
    return variable ? variable->ToDisplay(*source) : *source;
}

void ExportData::GatherOutputColumns() {
    const int count = exportVariables.GetCount();
    outputColumns.resize(static_cast<size_t>(count));
    outputConversionsAt = Variable::DisplayConversionChanges();
    bool convert = false;
    for (int i = 0; i < count; ++i) {
        // An entry without a variable's storage writes its own value, so
        // that lines keep their columns and records their size.
        const ExportVariable& entry = *exportVariables[i];
        OutputColumn& column = outputColumns[static_cast<size_t>(i)];
        column.source = entry.valuePointer ? entry.valuePointer : &entry.ownValue;
        const Variable* variable = entry.valuePointer ? entry.variable : nullptr;
        // A conversion set later moves the count on, and the columns are
        // taken again before the next record.
        column.variable = variable && !variable->GetDisplayConversion().IsIdentity() ? variable : nullptr;
        convert = convert || column.variable != nullptr;
    }
    outputColumnsStale = false;
    const size_t bytes = static_cast<size_t>(count) * 8;
    const bool plain = doWrite && outputOpen && !writeAsText && !convert && count > 0 &&
                       std::endian::native == std::endian::little && bytes <= outputBlockSize;
    outputPlainEnd = plain ? outputBlock.get() + (outputBlockSize - bytes + 1) : outputBlock.get();
    outputPlainRecordBytes = bytes;
}

int ExportData::WriteOutputRecord() {
    if (doWrite == 0 || !outputOpen) return 1;
    if (outputColumnsStale || outputConversionsAt != Variable::DisplayConversionChanges()) GatherOutputColumns();
    const OutputColumn* const columns = outputColumns.data();
    const size_t count = outputColumns.size();
    const bool text = writeAsText != 0;
    // The record is written into the block in place: room for every value
    // (with its tab) and the line end, the block written out first where it
    // lacks the room.
    const size_t room = text ? count * (platform::kRoundTripChars + 1) + 2 : count * 8;
    if (BlockUsed() + room > outputBlockSize) {
        WriteOutputBlock(false);
        if (BlockUsed() + room > outputBlockSize) {
            WriteOutputBlock(true);
            if (room > outputBlockSize) {
                outputBlock = std::make_unique_for_overwrite<char[]>(room);
                outputBlockSize = room;
                outputCursor = outputBlock.get();
                outputPlainEnd = outputBlock.get();
            }
        }
    }
    char* at = outputCursor;
    if (!text) {
        for (size_t i = 0; i < count; ++i) at = PutDoubleLE(at, columns[i].Value());
    } else {
        for (size_t i = 0; i < count; ++i) {
            at = platform::FormatRoundTripTo(columns[i].Value(), at);
            if (i + 1 < count) *at++ = '\t';
        }
        *at++ = '\r';
        *at++ = '\n';
    }
    outputCursor = at;
    return 1;
}

void ExportData::WriteOutputBlock(bool whole) {
    const size_t used = BlockUsed();
    size_t bytes = used;
    if (!whole) {
        // Up to the last MB boundary of the file; the rest moves to the
        // block's start and goes with the next block.
        const size_t over = (outputWritten + bytes) % kExportWriteBytes;
        bytes = over <= bytes ? bytes - over : 0;
    }
    if (bytes == 0) return;
    if (output || appended) {
        // Once the file outgrows its first block, each write has its disk
        // space reserved first, all of it in one step, which spares the file
        // system its work page by page; a short file (a co-simulation step's
        // records) asks for none. Only the bytes written are reserved: space
        // past the file's end would have to be freed when it is committed,
        // and where the disk is told of freed space that waits for the disk
        // (milliseconds a file).
        if ((!whole || outputReserved != 0) && outputReserved != SIZE_MAX) {
            const size_t upTo = outputWritten + bytes;
            // Where the file system cannot, it is not asked again.
            outputReserved = (output ? output->Reserve(upTo) : appended->Reserve(upTo)) ? upTo : SIZE_MAX;
        }
        const std::string_view block(outputBlock.get(), bytes);
        if (output) output->Write(block);
        else appended->Write(block);
    }
    outputWritten += bytes;
    std::memmove(outputBlock.get(), outputBlock.get() + bytes, used - bytes);
    outputCursor = outputBlock.get() + (used - bytes);
}

int ExportData::CloseOutput() {
    if (!outputOpen) return 0;
    WriteOutputBlock(true);
    outputBlock.reset();
    outputBlockSize = 0;
    outputCursor = nullptr;
    outputOpen = 0;
    ForgetOutputColumns();
    for (int i = 0; i < exportVariables.GetCount(); ++i) exportVariables[i]->ClearValuePointer();
    const bool written = output ? output->Commit() : appended && appended->Commit();
    output.reset();
    appended.reset();
    if (written) {
        unwrittenTarget.clear();
        return 1;
    }
    // The file that was there stays as it was (a continuation's file cut
    // back to its end before the continuation).
    unwrittenTarget = outputTarget;
    outputFailed = true;
    if (model) {
        MyString text;
        text.Format(SimulatorMessage(L"CannotWriteDataFile", L"Could not write the data file \"%s\"").c_str(),
                    platform::Utf8ToWide(outputTarget).c_str());
        model->GetLog().LogError(text.GetString());
    }
    return 1;
}

// ---- Reading ----

void ExportData::LogDataFileError(const std::wstring& defect) {
    if (!model) return;
    MyString text;
    text.Format(SimulatorMessage(L"DamagedDataFile", L"The data file \"%s\" cannot be read: %s").c_str(),
                readFileName.Text(), defect.c_str());
    model->GetLog().LogError(text.GetString());
}

int ExportData::ReadData() {
    std::string bytes;
    const std::string path = ResolveFileName(readFileName);
    if (path.empty() || !platform::ReadWholeFile(path, &bytes)) {
        if (readHeader == 1 && model) {
            MyString text;
            text.Format(SimulatorMessage(L"CannotOpenFileWithName", L"Unable to open File \"%s\"").c_str(),
                        readFileName.Text());
            model->GetLog().LogError(text.GetString());
        }
        return 0;
    }
    DataFileContents contents;
    std::wstring defect;
    if (!ParseDataFile(bytes, readHeader == 1, static_cast<size_t>(importVariables.GetCount()), contents, defect)) {
        LogDataFileError(defect);
        return 0;
    }
    bytes = std::string();
    readAsText = contents.form == DataFileForm::Binary ? 0 : 1;
    if (contents.namesGiven) {
        if (contents.form == DataFileForm::ColumnNames) readHeader = 1;
        importVariables.DeleteAll();
        if (!importVariables.Reserve(static_cast<int>(contents.names.size()))) return 0;
        for (const MyString& name : contents.names) {
            auto* entry = new ExportVariable(name, model, 'e');
            if (importVariables.Add(entry) < 0) delete entry;
        }
    }
    for (int i = 0; i < importVariables.GetCount() && static_cast<size_t>(i) < contents.columns.size(); ++i) {
        MyArray<double>& values = importVariables[i]->values;
        const std::vector<double>& column = contents.columns[i];
        if (!values.Reserve(values.GetCount() + static_cast<int>(column.size()))) return 0;
        for (double value : column) values.Add(value);
        std::vector<double>().swap(contents.columns[i]);
    }
    const int plots = model ? model->GetPlotManagerIndex() : -1;
    PlotManagerCreateNewRun(plots);
    for (int i = 0; i < importVariables.GetCount(); ++i) {
        // The plot data takes a copy; the entry keeps its values. A file holds
        // the values in their display unit, as the output of a run and the
        // points of the plots are written; the plot data holds them in the
        // unit they are stored in, so a file written reads back the same.
        const ExportVariable& entry = *importVariables[i];
        MyArray<double> copy;
        if (!copy.CopyAt(&entry.values, 0)) continue;
        const Variable* shown = entry.valuePointer ? entry.variable : nullptr;
        if (shown && !shown->GetDisplayConversion().IsIdentity())
            for (int k = 0; k < copy.GetCount(); ++k) copy[k] = shown->FromDisplay(copy[k]);
        PlotManagerTransferDataArray(plots, entry.name.Text(), copy);
    }
    PlotManagerRecalculateAxisRanges(plots);
    PlotManagerDrawAll(plots);
    return 1;
}
