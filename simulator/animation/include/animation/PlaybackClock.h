// The replay clock of a finished run: turns wall-clock time into a replay
// position within the run's stored time values, as a fraction 0..1 of the
// run's span, as the sample at or before that point with the interpolation
// fraction towards the next one, and as that sample's time value. The speed
// may be negative (the run plays backwards). The clock draws nothing and
// owns no thread: it advances only when asked, from the milliseconds of
// timeGetTime since its start tick.
//
// The bound time array is not owned; whoever changes its length binds it
// again before the clock is asked. No lock of its own: the model's callers
// hold the simulation lock.
//
// The millisecond source is timeGetTime unless a clock is given another
// (tests give one of their own); its 32-bit count wraps, and the clock
// keeps the unsigned difference, so one wrap is crossed correctly. A time
// scale that is not a finite number above 0 counts as 1; a speed that is not
// a number is ignored (set or read), so the position stays within 0..1.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

class XMLSection;

class VELTRA_EXPORT PlaybackClock {
public:
    enum State { kStopped = 0, kPaused = 1, kPlaying = 2 };

    using MillisecondSource = DWORD (*)();

    PlaybackClock() = default;
    // The source of the milliseconds (null: timeGetTime).
    void SetMillisecondSource(MillisecondSource source) { milliseconds = source; }

    void SetSpeed(double value);
    double GetSpeed() const { return speed; }
    void SetUserDefinedSpeed(int flag) { userDefinedSpeed = flag; }
    int IsUserDefinedSpeed() const { return userDefinedSpeed; }
    // Time units of the array that pass per second at speed 1; ignored while
    // playing.
    void SetTimeScale(double scale);
    // Sets the position (clamped to 0..1) and finds its sample; the clamped
    // position.
    double SetPosition(double fraction);
    // Binds the run's time values (null or empty: no samples).
    void SetTimeArray(const MyArray<double>* array);
    // Moves the sample index by count (kept within the samples) and the
    // position onto that sample; the new index.
    int StepSamples(int count);

    // These advance the clock first while it plays.
    double GetPosition();
    int GetSampleIndex();
    int GetSampleIndexAndFraction(double* fraction);
    // The time value of the current sample (0 without samples).
    double GetCurrentTime();
    void GetCurrentTimeAndIndex(double* time, int* index);

    void Play();
    void Pause() { state = kPaused; }
    void Stop() { state = kStopped; }
    int GetState() const { return state; }
    // Playing or paused.
    int IsActive() const { return state == kPlaying || state == kPaused ? 1 : 0; }
    double GetStartTime() const { return startTime; }
    double GetEndTime() const { return endTime; }
    int IsRewound() const { return rewound; }
    void ClearRewound() { rewound = 0; }

    // The "PlaybackSpeed" element ("%.15lg") at the depth; 1.
    int WriteSettings(MyString& text, int& depth) const;
    // Reads "PlaybackSpeed" from the section; 0 for a null section, else 1.
    int ReadSettings(const XMLSection* section);

private:
    void Rebase();
    void Advance();
    DWORD Now() const;
    // The time scale in force: 1 unless it is a finite number above 0.
    double Scale() const;
    void Locate(double t);
    double SampleTime() const;

    int state = kStopped;
    const MyArray<double>* timeArray = nullptr;
    double startTime = 0.0;
    double endTime = 0.0;
    int sampleIndex = 0;
    double fraction = 0.0;
    DWORD startTick = 0;
    double speed = 1.0;
    double timeScale = 1.0;
    int userDefinedSpeed = 0;
    double position = 0.0;
    int rewound = 0;
    MillisecondSource milliseconds = nullptr;
};
