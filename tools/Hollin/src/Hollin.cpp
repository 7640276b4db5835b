// Running execute records: environment entries applied to the runner's own
// block, working folders kept by the runner, commands started through the
// platform's process call.
#include "tools/Hollin.h"

#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

// The lines of a child's output, without their line ends; a last line
// without a line end counts too.
std::vector<std::wstring> Lines(const std::string& bytes) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(platform::Utf8ToWide(std::string_view(bytes).substr(start, stop - start)));
        start = end + 1;
    }
    return lines;
}

} // namespace

Hollin::Hollin() : environment_(platform::Environment::OfThisProcess()) {}

Hollin::~Hollin() = default;

void Hollin::SetErrorLog(ErrorLog log) {
    errorLog_ = std::move(log);
}

void Hollin::LogError(const std::wstring& text) const {
    if (errorLog_)
        errorLog_(text);
    else
        platform::Log(platform::LogLevel::Error, text);
}

bool Hollin::ExecuteFile(const std::wstring& file, std::vector<std::wstring>& messages,
                         std::vector<std::wstring>& errors) {
    std::vector<ExecuteRecord> records;
    if (!ReadFromXml(file, records)) {
        errors.push_back(platform::FormatW(L"Error reading file from xml %s", file.c_str()));
        return false;
    }
    for (const ExecuteRecord& record : records)
        if (!RunRecord(record, messages, errors)) return false;
    return true;
}

void Hollin::ApplyEnvironment(const EnvironmentEntry& entry, std::wstring& diagnostic) {
    diagnostic = platform::FormatW(L"(override = %s : %s = %s\n", entry.override ? L"true" : L"false",
                                   entry.variable.c_str(), entry.value.c_str());
    const std::string name = platform::WideToUtf8(entry.variable);
    const std::string value = platform::WideToUtf8(entry.value);
    const std::string old = environment_.Get(name).value_or(std::string());
    if (entry.override || old.empty()) {
        environment_.Set(name, value);
    } else if (platform::EqualsNoCase(entry.variable, L"PATH")) {
        environment_.Set(name, old + ":" + value);
        diagnostic += platform::FormatW(L"\n PATH  = %S:%s", old.c_str(), entry.value.c_str());
    }
}

// Enters a working folder as a current folder would be changed: relative to
// the folder entered before, and a folder that cannot be entered changes
// nothing.
void Hollin::EnterFolder(const std::wstring& folder) {
    if (folder.empty()) return;
    std::filesystem::path path(platform::NativePath(folder));
    std::error_code ec;
    if (path.is_relative()) {
        std::filesystem::path base = folder_.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(folder_);
        if (ec) return;
        path = base / path;
    }
    if (std::filesystem::is_directory(path, ec)) folder_ = path.lexically_normal().string();
}

// The platform keeps at most `limit` bytes of each stream of a child; what
// went past it is gone, so the error log says which stream was cut.
void Hollin::ReportCutOutput(const std::wstring& command, size_t limit, const platform::ProcessResult& result) const {
    const std::pair<const std::string*, const wchar_t*> streams[] = {{&result.output, L"standard output"},
                                                                     {&result.errorOutput, L"standard error"}};
    for (const auto& [kept, name] : streams)
        if (kept->size() >= limit)
            LogError(platform::FormatW(L"RunRecord : command (%s) wrote more than %llu bytes to %s; only the first "
                                       L"%llu were kept.",
                                       command.c_str(), static_cast<unsigned long long>(limit), name,
                                       static_cast<unsigned long long>(limit)));
}

bool Hollin::RunRecord(const ExecuteRecord& record, std::vector<std::wstring>& messages,
                       std::vector<std::wstring>& errors) {
    std::wstring settings;
    for (const EnvironmentEntry& entry : record.environment)
        ApplyEnvironment(entry, settings);

    // The commands so far that the diagnostic text repeats: the earliest are
    // left out (" ... " stands for them) once they pass kDiagnosticCommands
    // characters, so the messages of many long commands grow linearly.
    std::wstring commandsSoFar;
    std::deque<size_t> commandLengths;
    bool leftOut = false;
    for (const std::wstring& command : record.commands) {
        EnterFolder(record.workingFolder);
        while (!commandLengths.empty() && commandsSoFar.size() > kDiagnosticCommands) {
            commandsSoFar.erase(0, commandLengths.front());
            commandLengths.pop_front();
            leftOut = true;
        }
        const std::wstring piece = platform::FormatW(L"\n\n %s \n\n", command.c_str());
        commandsSoFar += piece;
        commandLengths.push_back(piece.size());
        messages.push_back(settings + (leftOut ? L"\n\n ... \n\n" : L"") + commandsSoFar);

        platform::ProcessOptions options;
        for (const std::wstring& argument : platform::SplitCommandLine(command))
            options.arguments.push_back(platform::WideToUtf8(argument));
        options.environment = environment_;
        options.folder = folder_;
        const platform::ProcessResult result = platform::RunProcess(options, commandTimeoutMs_);
        for (std::wstring& line : Lines(result.output))
            messages.push_back(std::move(line));
        const size_t errorsBefore = errors.size();
        for (std::wstring& line : Lines(result.errorOutput))
            errors.push_back(std::move(line));
        if (result.truncated) ReportCutOutput(command, options.outputLimit, result);
        if (!result.Succeeded()) {
            if (errors.size() == errorsBefore)
                errors.push_back(platform::FormatW(L"Error executing command: %s", command.c_str()));
            return false;
        }
    }
    return true;
}
