// The motion-profile document: the regions of the profile, kept contiguous in
// time and level while they are edited, and the settings of the generated
// submodel (reference input, optional inputs and outputs, output names,
// repetition, time events, output format and table file).
//
// The document reads its settings and regions back from an element's type and
// implementation texts and writes both texts again from the built-in model
// template (LumbrelGeneration.cpp); what one side writes, the other finds.
//
// Indices are 0-based positions in the region list. Editing operations answer
// 1, or 0 for an index outside the regions. Regions follow each other without
// gap: the stop time and level of a region are the start time and level of the
// next. Shifting times keeps durations; setting a level re-ties the touching
// ends of the neighbours (a Flat region passes the change on).
#pragma once

#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "lumbrel/Wendrix.h"

namespace lumbrel {

// The repetition choices.
enum LumbrelRepetition { kRepeatOnce = 0, kRepeatContinuous = 1, kRepeatNumber = 2 };

// A new segment for a run-time function name: one of the fifteen law
// functions (exact, case-sensitive), any other name a Sine. The caller owns it.
Wendrix* CreateSegmentForFunctionName(const wchar_t* functionName);

// Appends the numbers of a list such as "[normalizedRegionTime; 0.2; 0.3]":
// leading tabs, blanks and "[" are skipped, pieces are cut at ",", ";" and
// "]", and every piece that starts with a number (C locale) is appended.
void ParseNumberList(const MyString& text, MyArray<double>* numbers);

class Lumbrel {
public:
    // The default profile: Flat 0-1 s at 0, Sine 1-3 s from 0 to 1, Flat 3-4 s
    // at 1, Sine 4-6 s from 1 to 0, Flat 6-7 s at 0.
    Lumbrel();
    virtual ~Lumbrel();
    Lumbrel(const Lumbrel&) = delete;
    Lumbrel& operator=(const Lumbrel&) = delete;

    // Settings.
    int GetOutputFormat() const { return outputFormat; }
    void SetOutputFormat(int format) { outputFormat = format; }
    const wchar_t* GetTableFileName() const { return tableFileName.Text(); }
    void SetTableFileName(const MyString& name) { tableFileName = name; }
    int GetWriteTableHeader() const { return writeTableHeader; }
    void SetWriteTableHeader(int flag) { writeTableHeader = flag; }
    int GetUseExternalInput() const { return useExternalInput; }
    void SetUseExternalInput(int flag) { useExternalInput = flag; }
    const wchar_t* GetExternalInputName() const { return externalInputName.Text(); }
    void SetExternalInputName(const wchar_t* name) { AssignName(externalInputName, name); }
    int GetUseOnOff() const { return useOnOff; }
    void SetUseOnOff(int flag) { useOnOff = flag; }
    int GetUseReset() const { return useReset; }
    void SetUseReset(int flag) { useReset = flag; }
    int GetUseProfileCounter() const { return useProfileCounter; }
    void SetUseProfileCounter(int flag) { useProfileCounter = flag; }
    int GetUseReadySignal() const { return useReadySignal; }
    void SetUseReadySignal(int flag) { useReadySignal = flag; }
    int GetUsePosition() const { return usePosition; }
    void SetUsePosition(int flag) { usePosition = flag; }
    const wchar_t* GetPositionName() const { return positionName.Text(); }
    void SetPositionName(const wchar_t* name) { AssignName(positionName, name); }
    int GetUseVelocity() const { return useVelocity; }
    void SetUseVelocity(int flag) { useVelocity = flag; }
    const wchar_t* GetVelocityName() const { return velocityName.Text(); }
    void SetVelocityName(const wchar_t* name) { AssignName(velocityName, name); }
    int GetUseAcceleration() const { return useAcceleration; }
    void SetUseAcceleration(int flag) { useAcceleration = flag; }
    const wchar_t* GetAccelerationName() const { return accelerationName.Text(); }
    void SetAccelerationName(const wchar_t* name) { AssignName(accelerationName, name); }
    int GetRepetition() const { return repetition; }
    void SetRepetition(int choice) { repetition = choice; }
    int GetRepeatCount() const { return repeatCount; }
    // A count below 1 is ignored.
    void SetRepeatCount(int n) {
        if (n >= 1) repeatCount = n;
    }
    int GetGenerateTimeEvents() const { return generateTimeEvents; }
    void SetGenerateTimeEvents(int flag) { generateTimeEvents = flag; }
    int GetWriteHeading() const { return writeHeading; }
    void SetWriteHeading(int flag) { writeHeading = flag; }

    // The regions, which the document owns.
    int GetRegionCount() const { return regions.GetCount(); }
    const MyArray<Wendrix*>& GetRegions() const { return regions; }

    // Region queries.
    Wendrix* GetRegion(int index) const;
    int FindRegion(const Wendrix* region) const;  // -1 when absent
    double GetTotalPeriod() const;                 // 0 without regions
    double GetTotalStroke() const;                 // 0 without regions
    double GetProfileStartLevel() const;           // 0 without regions
    // Appends every region's samples in order (velocity and acceleration may
    // be null); 0 at the first region that gives none.
    int SampleProfile(MyArray<double>* time, MyArray<double>* level, MyArray<double>* velocity,
                      MyArray<double>* acceleration);

    // Region editing.
    // A new Sine after the region `after` (-1: after the last), as long as the
    // region before it and returning to that region's start level (rising by 1
    // after a region without stroke); 0 for any other `after`.
    int InsertRegion(int after);
    // The follower takes the deleted region's start and keeps its duration and
    // stroke.
    int DeleteRegion(int index);
    // Puts the segment in the place of the region at the index and deletes the
    // old one; with copySettings the new one takes the old one's times, levels
    // and flags. Nothing for an index outside, a null segment or the segment
    // already in place (the caller keeps a segment that was not taken).
    void ReplaceRegion(int index, Wendrix* region, int copySettings);
    // Swap a region with its neighbour; the pair keeps its interval and levels.
    int MoveRegionUp(int index);
    int MoveRegionDown(int index);
    int SetRegionStartTime(int index, double t);
    int SetRegionStopTime(int index, double t);
    int SetRegionStartLevel(int index, double y);
    int SetRegionStopLevel(int index, double y);
    void DeleteAllRegions();

    // Reading an element's texts back; never fails.
    void ReadTypeText(const MyString& text);
    void ReadImplementationText(const MyString& text);
    // The port and output names the last reading of each text could not
    // keep (a name holding "%"), the type text's first; each such port or
    // output was read as absent.
    std::vector<std::wstring> GetNamesLeftOut() const;

    // Writing the element's texts.
    int WriteTypeText(MyString* out);
    // 0 with an empty text when the model template cannot be loaded.
    int WriteImplementationText(MyString* out);
    // With output format 5 only: the table of samples in the file named by
    // tableFileName (trimmed; the field keeps the trimmed name). 0 with a
    // message box for an empty name or a file that cannot be written, which
    // then stays as it was; 0 without one for another output format or a
    // region that gives no samples (the rows before it are written).
    int WriteTableFile();

private:
    static void AssignName(MyString& field, const wchar_t* name) {
        if (name) field.AssignWide(name);
        else field.Empty();
    }
    // Sets the start level of every region after the index from the stop
    // level before it, and the stop level of every region before it from the
    // start level after it.
    void ReTieForward(int index);
    void ReTieBackward(int index);
    void ShiftRegionsAfter(int index, double offset);
    // Swaps the regions at first and first + 1, keeping the pair's span.
    int SwapRegions(int first);
    // The regions from the case code of an implementation text; unchanged
    // without the case of region 1.
    void ReadRegions(const MyString& text);

    // Generation (LumbrelGeneration.cpp).
    void CollectDllInputs(MyString* declarations, MyString* initializations);
    void WriteRegionSelectionCode(MyString* out);
    void WriteRegionCaseCode(MyString* out);
    void WriteTimeEventCode(MyString* declarations, MyString* initializations, MyString* code);
    // StartTime of the first region; 0 without regions.
    double ProfileStartTime() const;

    int outputFormat = 0;
    MyString tableFileName;
    int writeTableHeader = 1;
    int useExternalInput = 0;
    MyString externalInputName;
    int useOnOff = 0;
    int useReset = 0;
    int useProfileCounter = 0;
    int useReadySignal = 0;
    int usePosition = 1;
    MyString positionName{L"position"};
    int useVelocity = 1;
    MyString velocityName{L"velocity"};
    int useAcceleration = 1;
    MyString accelerationName{L"acceleration"};
    MyArray<Wendrix*> regions;
    int repetition = kRepeatOnce;
    int repeatCount = 1;
    int generateTimeEvents = 0;
    int writeHeading = 1;
    std::vector<std::wstring> typeNamesLeftOut;
    std::vector<std::wstring> outputNamesLeftOut;
};

// Loads the built-in model template of the module holding this code, with LF
// line ends; 0 when it is missing.
int LoadModelTemplate(MyString* out);

}  // namespace lumbrel
