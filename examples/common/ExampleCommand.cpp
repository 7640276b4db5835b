// The example programs' command line.

#include "ExampleCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace examples {

// Turns a program's arguments into a Command and later writes the program's CSV text to the path
// held there. ParseCommand fills the Command and reports through its return value whether the
// program goes on; WriteCsv then relies on the path and the folder flag set during parsing. The
// usage text and the method check read the same list of key names, so what the help offers is what
// the parser accepts. Each mistake ends parsing at once through one helper that prints the reason
// and the usage.
const std::vector<std::string>& MethodKeyNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The usage prints the names in this order.
    static const std::vector<std::string> keys = {
        "RungeKutta8",
        "VodeAdams",
        "MeBDFiMethod",
        "BDFMethod",
        "RungeKuttaFehlberg",
        "RungeKutta4",
        "AdamsBashforth",
        "RungeKutta2",
        "BackwardEuler",
        "Euler",
    };
    return keys;
}

// Kept out of the list above so that the help can explain it and the parser can refuse it with its
// own reason.
const char* const kSettingsOnlyMethod = "GeneralizedAdamsMoulton";

// Each part appears only if the program takes that option: with `csv` alone the first line ends
// after "[--csv file]".
std::string Usage(const std::string& program, const CommandOptions& options) {
    std::string text = "usage: " + program;
    if (options.csv) text += " [--csv file]";
    if (options.interval) text += " [--interval seconds]";
    if (options.method) text += " [method key name] [step size]";
    text += "\n";
    if (options.csv) text += "  --csv file           where the points go (default: demo/ in the build folder)\n";
    if (options.interval)
        text += "  --interval seconds   one row every interval, between the method's steps by\n"
                "                       interpolation (default 0.1; 0: one row per step)\n";
    if (options.method) {
        text += "  method key names:   ";
        for (const std::string& key : MethodKeyNames()) text += " " + key;
        text += std::string("\n                       (") + kSettingsOnlyMethod +
                " is not among them: it keeps settings only and has no\n"
                "                       integration algorithm, so the simulator refuses it for every model)\n";
        text += "  step size            the step of the fixed-step methods (default 0.01)\n";
    }
    return text;
}

namespace {

// A finite number and nothing after it.
bool ReadNumber(const std::string& text, double* value) {
    // strtod reads nothing from an empty text and stops at its terminator, which would pass the
    // end check below as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would refuse a
    // good number.
    errno = 0;
    const double number = std::strtod(text.c_str(), &end);
    // For "0.01x" `end` stops at the x. "inf" and "nan" parse without an error, so they need the
    // finite check. On a refusal `*value` is left as it was.
    if (errno != 0 || *end != '\0' || !std::isfinite(number)) return false;
    *value = number;
    return true;
}

// Returns the exit status 2 so that a caller can print and leave in one statement.
int Refuse(const std::string& program, const CommandOptions& options, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), why.c_str(), Usage(program, options).c_str());
    return 2;
}

} // namespace

int ParseCommand(const std::string& program, const std::vector<std::string>& args, const CommandOptions& options,
                 const char* defaultCsv, Command* command) {
    // Set before the arguments are read, so a --csv replaces it. With a null name the path stays
    // empty.
    if (defaultCsv) command->csvPath = DefaultCsvPath(defaultCsv);
    // Collected first and checked after the loop, so options may stand between them: "Euler --csv
    // a.csv 0.02" leaves Euler and 0.02.
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes effect when reached: "Nope --help" ends with 0, as names are checked later, while
        // "--verbose --help" ends with 2.
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", Usage(program, options).c_str());
            return 0;
        }
        // A program without this option falls through to the unknown-option refusal.
        if (options.csv && arg == "--csv") {
            if (i + 1 >= args.size()) return Refuse(program, options, "--csv needs a file name");
            command->csvPath = args[++i];
            // The file's folder must be there: a mistyped folder is not made.
            std::error_code ec;
            // A bare name such as "run.csv" has an empty parent and means the current folder, so
            // it skips the check.
            const std::filesystem::path folder = std::filesystem::path(command->csvPath).parent_path();
            if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
                return Refuse(program, options, "the folder " + folder.string() + " of the CSV file does not exist");
            // Keeps WriteCsv from making the folder should it vanish during the run.
            command->makeCsvFolder = false;
        } else if (options.interval && arg == "--interval") {
            // The next argument is taken whatever it looks like, so "--interval -1" is refused as
            // a number and not as an option.
            if (i + 1 >= args.size() || !ReadNumber(args[i + 1], &command->interval) || command->interval < 0.0)
                return Refuse(program, options, "--interval needs a number of seconds, 0 or more");
            ++i;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            return Refuse(program, options, "unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    const size_t most = options.method ? 2 : 0;
    if (positional.size() > most) return Refuse(program, options, "too many arguments");
    if (!positional.empty()) {
        bool known = false;
        for (const std::string& key : MethodKeyNames()) known = known || key == positional[0];
        // Tested before `known`, which is false for this name too and would give the less helpful
        // reason.
        if (positional[0] == kSettingsOnlyMethod)
            return Refuse(program, options,
                          positional[0] + " cannot integrate a model (it has no integration algorithm); "
                                          "choose another method");
        if (!known) return Refuse(program, options, "unknown method " + positional[0]);
        command->method = positional[0];
    }
    if (positional.size() > 1) {
        // Zero is refused as well. `hasStep` is set only after a good number, so a caller can tell
        // a given step from the default 0.0.
        if (!ReadNumber(positional[1], &command->step) || !(command->step > 0.0))
            return Refuse(program, options, "the step size " + positional[1] + " is not a positive number");
        command->hasStep = true;
    }
    return -1;
}

std::string DefaultCsvPath(const char* name) {
    std::error_code ec;
    // On Linux this link names the running program: /build/bin/demo gives the base /build. If it
    // cannot be read, the current folder serves as the base.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path base = ec ? std::filesystem::current_path() : exe.parent_path().parent_path();
    return (base / "demo" / name).string();
}

bool WriteCsv(const Command& command, const std::string& text) {
    const std::string& path = command.csvPath;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The error code is not looked at here: without the folder the write below fails and reports
    // the reason.
    if (command.makeCsvFolder && !folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string why;
    if (!platform::WriteFileAtomic(path, text, &why)) {
        std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

} // namespace examples
