// The video targets of the installation ("Video/VideoTargets.xml"): the
// external encoders a movie of a 3D animation can be handed to, each with
// its name, icon, description, profiles (size and frame rate), script
// template, template files, folders, options and keywords. The movie
// recorder loads the list afresh for each movie and the movie settings
// dialog shows it.
//
// Reading: only elements count; a text element's value is its first child
// when that is text, with CR LF and lone CR made LF; a missing or empty
// element keeps the field's default.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/export.h"

class XMLSection;

class VELTRA_EXPORT VideoProfile {
public:
    // Deletes the keywords read before; 0 for a null section, else 1.
    int ReadXML(const XMLSection* section);

    const MyString& GetName() const { return name; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    const MyString& GetFrameRateText() const { return frameRate; }
    const MyArray<keywordStruct*>& GetKeywords() const { return keywords; }

private:
    MyString name;
    int width = 640;
    int height = 480;
    MyString frameRate{L"25"};
    MyDeepDeleteArray<keywordStruct*> keywords;
};

class VELTRA_EXPORT VideoTarget {
public:
    // Deletes the profiles, template files and keywords read before; 0 for
    // a null section, else 1. A profile that does not read is left out.
    int ReadXML(const XMLSection* section);

    const MyString& GetName() const { return name; }
    const MyString& GetIcon() const { return icon; }
    const MyString& GetDescription() const { return description; }
    const MyString& GetScript() const { return script; }
    const MyString& GetInputDir() const { return inputDir; }
    const MyString& GetOutputDir() const { return outputDir; }
    int GetKeepFrames() const { return keepFrames; }
    // Null outside the profiles.
    VideoProfile* GetProfile(int index) const;
    const MyArray<VideoProfile*>& GetProfiles() const { return profiles; }
    const MyArray<MyString*>& GetTemplateFiles() const { return templateFiles; }
    const MyArray<keywordStruct*>& GetKeywords() const { return keywords; }

private:
    MyString name, icon, description;
    MyDeepDeleteArray<VideoProfile*> profiles;
    MyString script, inputDir, outputDir;
    MyDeepDeleteArray<MyString*> templateFiles;
    MyDeepDeleteArray<keywordStruct*> keywords;
    int keepFrames = 0;
};

class VELTRA_EXPORT VideoTargetList {
public:
    // Deletes the targets and reads the file: the name as given, else in
    // the installation's "Video" folder, else in the installation folder;
    // without a name "Video/VideoTargets.xml" of the installation. 1 when
    // every target was read; 0 when no file was found (the path is then
    // empty), it does not parse or holds no "VideoTargets" element.
    int Load(const char* fileName);

    int GetCount() const { return targets.GetCount(); }
    // Null outside 0 .. count - 1.
    VideoTarget* GetTarget(int index) const;
    // The path of the file read; empty when none was found.
    const MyString& GetFileName() const { return fileName; }

private:
    MyDeepDeleteArray<VideoTarget*> targets;
    MyString fileName;
};

// The frame rate a profile's text gives: "a/b" (the '/' after the first
// character) is a / b when both read and b is above 0, a result outside
// 5 .. 200 becoming 25; any other text is read as a number as it stands.
// What does not read, a ratio that is no number and a plain number that is
// not a finite one above 0 keep the previous frame rate.
VELTRA_EXPORT double FrameRateOfText(const wchar_t* text, double previous);

// A movie file name that the recorder may paste into a target's script (it
// runs in the command interpreter, its values in double quotes): letters,
// digits, blanks, '.', '_' and '-', not empty and not starting with '-'.
// Characters beyond ASCII count as letters; they mean nothing to the
// interpreter.
VELTRA_EXPORT bool IsSafeVideoName(const wchar_t* name);
// An output folder: the same characters and '/'.
VELTRA_EXPORT bool IsSafeVideoFolder(const wchar_t* folder);
