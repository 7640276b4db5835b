// Gyrant's batch generation: "/Generate" on the demo model writes the same
// submodel file as the document's generation command in this process, and
// names the files it wrote; a damaged model file ends it with 1 and the
// reader's reason, a file that cannot be written with 1 and its name; both
// commands leave the settings alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/EditorDialogs.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/ctrlconst.h"
#include "platform/process.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::string BatchFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file without the time of its writing, which two runs a second apart
// differ in.
std::string WithoutTimeStamp(std::string bytes) {
    const std::string open = "<TimeStamp>", close = "</TimeStamp>";
    const size_t start = bytes.find(open);
    const size_t end = start == std::string::npos ? start : bytes.find(close, start);
    if (end != std::string::npos) bytes.erase(start + open.size(), end - start - open.size());
    return bytes;
}

struct BatchRun {
    int code = -1;
    std::string output, errors;
};

BatchRun RunGyrantBatch(const std::vector<std::string>& arguments, const std::string& home = std::string()) {
    platform::ProcessOptions options;
    options.arguments = {GYRANT_PROGRAM};
    if (!home.empty()) {
        options.environment = platform::Environment::OfThisProcess();
        options.environment->Set("VELTRA_HOME", home);
    }
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    BatchRun run;
    std::unique_ptr<platform::Process> process = platform::Process::Start(options);
    if (!process) return run;
    while (!process->Wait(60000)) {
    }
    run.code = process->Exit().code;
    run.output = process->TakeOutput();
    run.errors = process->TakeErrorOutput();
    return run;
}

int AcceptStoredChoicesInTest(multibody::EditorDialogCall&) { return IDOK; }

TEST(GyrantBatch, GenerateWritesWhatTheDocumentsGenerationWrites) {
    testing_support::TempDir dir;
    const std::string model = dir.path() + "/double_pendulum.gyx";
    const std::string submodel = dir.path() + "/double_pendulum.vmx";
    std::filesystem::copy_file(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx", model);

    const BatchRun run = RunGyrantBatch({"/Generate", model});
    ASSERT_EQ(0, run.code) << run.errors;
    EXPECT_EQ(submodel + "\n" + dir.path() + "/double_pendulum.scn\n", run.output);
    const std::string batch = BatchFileBytes(submodel);
    ASSERT_FALSE(batch.empty());
    std::filesystem::remove(submodel);

    const multibody::EditorDialogEntry previous = multibody::FindEditorDialog(multibody::EditorDialog::CodeGeneration);
    multibody::RegisterEditorDialog(multibody::EditorDialog::CodeGeneration, &AcceptStoredChoicesInTest);
    {
        CBodyEditorApplicationDoc document;
        const std::wstring path = platform::Utf8ToWide(model);
        // The view makes the scene in the program.
        document.GetEditorInterface()->CreateScene();
        ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
        document.SetPathName(path.c_str(), FALSE);
        document.OnCmdMsg(ID_GENERATE_CODE, CN_COMMAND, nullptr, nullptr);
    }
    multibody::RegisterEditorDialog(multibody::EditorDialog::CodeGeneration, previous);
    const std::string interactive = BatchFileBytes(submodel);
    EXPECT_NE(std::string::npos, batch.find("<TimeStamp>20")) << "both files are stamped";
    EXPECT_EQ(WithoutTimeStamp(batch), WithoutTimeStamp(interactive));
}

// Both batch commands leave the settings alone: a run in a settings folder
// of its own writes no key into the user's registry store.
TEST(GyrantBatch, ARunLeavesTheSettingsAlone) {
    testing_support::TempDir dir;
    const std::string model = dir.path() + "/double_pendulum.gyx";
    std::filesystem::copy_file(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx", model);
    for (const char* command : {"/Check", "/Generate"}) {
        SCOPED_TRACE(command);
        testing_support::TempDir home;
        const BatchRun run = RunGyrantBatch({command, model}, home.path());
        ASSERT_EQ(0, run.code) << run.errors;
        const std::string store = BatchFileBytes(home.path() + "/registry-user.txt");
        EXPECT_EQ(std::string::npos, store.find("[Software\\")) << store;
    }
}

// A file the model asks for that cannot be written (its folder is a plain
// file) ends the run with 1 and names that file; a submodel written before a
// failed scenery is still listed.
TEST(GyrantBatch, AFileThatCannotBeWrittenFailsTheRunAndIsNamed) {
    testing_support::TempDir dir;
    const std::string plain = dir.path() + "/plain";
    std::ofstream(plain) << "not a folder";
    const std::string demo = BatchFileBytes(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx");
    ASSERT_FALSE(demo.empty());
    struct Case {
        const char* stored;  // the stored name that goes into the unwritable folder
        const char* file;
        const char* what;    // the file the error names
        bool submodelListed;
    };
    const Case cases[] = {
        {"double_pendulum.vmx", "x.vmx", "the submodel file", false},
        {"double_pendulum.scn", "x.scn", "the scenery file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = demo;
        const std::string stored = std::string("<![CDATA[") + c.stored + "]]>";
        const size_t at = text.find(stored);
        ASSERT_NE(std::string::npos, at);
        const std::string target = plain + "/" + c.file;
        text.replace(at, stored.size(), "<![CDATA[" + target + "]]>");
        const std::string model = dir.path() + "/model.gyx";
        std::ofstream(model, std::ios::binary) << text;
        const BatchRun run = RunGyrantBatch({"/Generate", model});
        EXPECT_EQ(1, run.code);
        EXPECT_NE(std::string::npos, run.errors.find(model + ": " + c.what + " could not be written: " + target))
            << run.errors;
        EXPECT_EQ(c.submodelListed ? dir.path() + "/double_pendulum.vmx\n" : std::string(), run.output);
        std::filesystem::remove(dir.path() + "/double_pendulum.vmx");
    }
}

// Documents of the demo that the check refuses: "/Check" and "/Generate"
// both end with 1 and the reason, and nothing is written.
TEST(GyrantBatch, ModelsTheCheckRefusesAreNamedWithTheReason) {
    testing_support::TempDir dir;
    const std::string demo = BatchFileBytes(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx");
    ASSERT_FALSE(demo.empty());
    // The demo with every `from` after the body named `after` (the whole
    // text for none) replaced by `to`; empty when there is none.
    auto edited = [&demo](const char* after, const std::string& from, const std::string& to) {
        std::string text = demo;
        size_t at = after ? text.find(std::string("<Name>") + after + "</Name>") : 0;
        int replaced = 0;
        while (at != std::string::npos && (at = text.find(from, at)) != std::string::npos) {
            text.replace(at, from.size(), to);
            at += to.size();
            ++replaced;
            if (after) break;
        }
        return replaced ? text : std::string();
    };
    // The demo without its scene section (the objects of the elements).
    auto withoutScene = [&demo]() {
        const size_t open = demo.find("<Scene>", demo.find("<Version>"));
        const size_t close = demo.find("</Scene>", open);
        if (open == std::string::npos || close == std::string::npos) return std::string();
        return demo.substr(0, open) + demo.substr(close + 8);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        // Both rotation joints welded: no body moves.
        {"no moving body", edited(nullptr, "<JointType>PureRotation</JointType>", "<JointType>Weld</JointType>"),
         "Error: The model has no moving body: its joints have no coordinates, so there are no equations of motion "
         "to generate"},
        {"a negative mass", edited("Lower", "<Mass>0.8</Mass>", "<Mass>-0.8</Mass>"),
         "Error: Body \"Lower\" has a negative or non-finite mass or rotational inertia which is not allowed"},
        {"a moment that is not a number", edited("Upper", "<Ixx>0.2</Ixx>", "<Ixx>nan</Ixx>"),
         "Error: Body \"Upper\" has a negative or non-finite mass or rotational inertia which is not allowed"},
        // The model without the scene its elements stand in: the run named
        // no reason, and "/Generate" said the submodel file could not be
        // written.
        {"no scene", withoutScene(), "Error: \"Base\" has no object in the scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty()) << "the edit is not in the demo";
        const std::string model = dir.path() + "/refused.gyx";
        std::ofstream(model, std::ios::binary) << c.text;
        for (const char* command : {"/Check", "/Generate"}) {
            const BatchRun run = RunGyrantBatch({command, model});
            EXPECT_EQ(1, run.code) << command;
            EXPECT_EQ("", run.output) << command;
            EXPECT_EQ(model + ": " + c.reason + "\n", run.errors) << command;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/double_pendulum.vmx"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/double_pendulum.scn"));
    }
}

// "/Generate" takes the stored names as the code generation dialog's OK
// takes entered ones: without the white space at their ends, and, with a
// scenery, refused when the submodel name holds a blank or a hyphen, when
// no scenery file is named, or when the submodel name is empty.
TEST(GyrantBatch, TheStoredNamesAreCheckedAsTheDialogChecksThem) {
    testing_support::TempDir dir;
    const std::string demo = BatchFileBytes(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx");
    const std::string stored = "<CodeSubmodelName>DoublePendulum</CodeSubmodelName>";
    ASSERT_NE(std::string::npos, demo.find(stored));
    struct Case {
        const char* name;
        bool scenery;
        const char* reason;  // null: generated
        bool sceneryFile = true;
    };
    const Case cases[] = {
        {"Double Pendulum", true, "Only normal characters are allowed in a submodel name"},
        {"Double-Pendulum", true, "Only normal characters are allowed in a submodel name"},
        {"", true, "Submodel Name not given"},
        {"", true, "Scenery Output Filename is not given", false},
        {"  DoublePendulum ", true, nullptr},
        {"Double Pendulum", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.name + "]" + (c.scenery ? "" : " without scenery"));
        std::string text = demo;
        text.replace(text.find(stored), stored.size(),
                     std::string("<CodeSubmodelName>") + c.name + "</CodeSubmodelName>");
        if (!c.sceneryFile) {
            const std::string file = "<![CDATA[double_pendulum.scn]]>";
            ASSERT_NE(std::string::npos, text.find(file));
            text.replace(text.find(file), file.size(), "<![CDATA[ ]]>");
        }
        if (!c.scenery) {
            const std::string on = "<GenerateVeltraScenery>true</GenerateVeltraScenery>";
            ASSERT_NE(std::string::npos, text.find(on));
            text.replace(text.find(on), on.size(), "<GenerateVeltraScenery>false</GenerateVeltraScenery>");
        }
        const std::string model = dir.path() + "/named.gyx";
        std::ofstream(model, std::ios::binary) << text;
        const BatchRun run = RunGyrantBatch({"/Generate", model});
        const std::string submodel = dir.path() + "/double_pendulum.vmx";
        if (c.reason) {
            EXPECT_EQ(1, run.code);
            EXPECT_EQ("", run.output);
            EXPECT_EQ(model + ": " + c.reason + "\n", run.errors);
            EXPECT_FALSE(std::filesystem::exists(submodel));
            continue;
        }
        EXPECT_EQ(0, run.code) << run.errors;
        const std::string written = BatchFileBytes(submodel);
        const std::string header =
            std::string("<![CDATA[") + (c.scenery ? "DoublePendulum" : "Double Pendulum") + " 0 0";
        EXPECT_NE(std::string::npos, written.find(header)) << written.substr(0, 200);
        if (c.scenery) {
            const std::string scenery = BatchFileBytes(dir.path() + "/double_pendulum.scn");
            EXPECT_NE(std::string::npos, scenery.find("<VariableName>DoublePendulum\\Base\\AbsH[1,4]<"));
        }
        std::filesystem::remove(submodel);
        std::filesystem::remove(dir.path() + "/double_pendulum.scn");
    }
}

TEST(GyrantBatch, ADamagedModelFileEndsTheRunWithItsReason) {
    testing_support::TempDir dir;
    const std::string damaged = dir.path() + "/damaged.gyx";
    std::ofstream(damaged) << "<Scene><Version>4.6.0.0</Version><Scene";
    for (const char* command : {"/Generate", "-check"}) {
        const BatchRun run = RunGyrantBatch({command, damaged});
        EXPECT_EQ(1, run.code) << command;
        EXPECT_EQ("", run.output) << command;
        EXPECT_EQ(0u, run.errors.rfind(damaged + ": ", 0)) << command << ": " << run.errors;
        EXPECT_GT(run.errors.size(), damaged.size() + 3) << "a reason";
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/double_pendulum.vmx"));
    // A scenery of objects of unknown kinds only is no model either.
    const std::string unknown = dir.path() + "/unknown.gyx";
    std::ofstream(unknown) << "<Scenery3D><Teapot/><Gizmo><Name>G</Name></Gizmo></Scenery3D>";
    for (const char* command : {"/Generate", "/Check"}) {
        const BatchRun run = RunGyrantBatch({command, unknown});
        EXPECT_EQ(1, run.code) << command;
        EXPECT_EQ("", run.output) << command;
        EXPECT_EQ(unknown + ": The document holds no object of a kind the reader knows\n", run.errors) << command;
    }
    const BatchRun usage = RunGyrantBatch({"/Generate"});
    EXPECT_EQ(2, usage.code);
}

// A value of the model file that does not read is named on standard error
// with its element and its text and keeps what it had, and the run goes on;
// a hinge point whose body the file does not hold, and a joint without its
// object in the scene, are named by the check's refusal.
TEST(GyrantBatch, ValuesThatDoNotReadAndElementsThatCannotBePlacedAreNamed) {
    testing_support::TempDir dir;
    const std::string demo = BatchFileBytes(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx");
    ASSERT_FALSE(demo.empty());
    // The demo with the first `from` after `mark` replaced by `to`; empty
    // when there is none.
    auto edited = [&demo](const std::string& mark, const std::string& from, const std::string& to) {
        std::string text = demo;
        const size_t start = text.find(mark);
        const size_t at = start == std::string::npos ? start : text.find(from, start);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    const std::string model = dir.path() + "/edited.gyx";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> errors;  // the lines after "FILE: "
        bool checks;
    };
    const Case cases[] = {
        {"a mass that is no number", edited("<Name>Lower</Name>", "<Mass>0.8</Mass>", "<Mass>abc</Mass>"),
         {"Cannot read \"abc\" as the value of Body \"Lower\"/Inertia/Mass"}, true},
        // A number too large for a double reads as infinity, which the check
        // refuses by name.
        {"a mass too large", edited("<Name>Lower</Name>", "<Mass>0.8</Mass>", "<Mass>1e400</Mass>"),
         {"Error: Body \"Lower\" has a negative or non-finite mass or rotational inertia which is not allowed"},
         false},
        {"a hinge point whose body is not in the file",
         edited("<KinematicPairs>", "<BodyID>Body1</BodyID>", "<BodyID>Body9</BodyID>"),
         {"BodyID \"Body9\" of the hinge point \"UpperRotation\\ConnectionPoint2\" names no body",
          "Error: The hinge point \"UpperRotation\\ConnectionPoint2\" is on no body"},
         false},
        {"a joint without its object in the scene", edited("<KinematicPairs>", "<ID>KP0</ID>", "<ID>KP9</ID>"),
         {"Error: \"UpperRotation\" has no object in the scene"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty()) << "the edit is not in the demo";
        std::ofstream(model, std::ios::binary) << c.text;
        const BatchRun run = RunGyrantBatch({"/Check", model});
        EXPECT_EQ(c.checks ? 0 : 1, run.code) << run.errors;
        EXPECT_EQ(c.checks ? model + ": the model checks\n" : std::string(), run.output);
        size_t at = 0;
        for (const std::string& line : c.errors) {
            at = run.errors.find(model + ": " + line + "\n", at);
            EXPECT_NE(std::string::npos, at) << line << "\nin:\n" << run.errors;
            if (at == std::string::npos) break;
        }
    }
}

}  // namespace
