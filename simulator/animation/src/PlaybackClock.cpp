// The replay clock.

#include "animation/PlaybackClock.h"

#include <cmath>
#include <cstdint>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/timing.h"

// Turns elapsed ticks into a replay position from 0 to 1, a sample index and a fraction towards
// the next sample. While playing, the position follows from startTick, so a change of speed or
// position is followed by Rebase, which moves startTick to fit. The getters for position, time and
// sample call Advance first, which recomputes the position, finds the sample and stops the replay
// past either end.
void PlaybackClock::SetSpeed(double value) {
    // A speed that is no number would leave the position none, and the
    // replay would never reach an end: it is ignored.
    if (std::isnan(value)) return;
    speed = value;
    Rebase();
}

// Ignored while playing: startTick was worked out with the old scale, and a new one would make the
// position jump. The next Play rebases with the scale set here.
void PlaybackClock::SetTimeScale(double scale) {
    if (state != kPlaying) timeScale = scale;
}

DWORD PlaybackClock::Now() const { return milliseconds ? milliseconds() : ::timeGetTime(); }

double PlaybackClock::Scale() const { return std::isfinite(timeScale) && timeScale > 0.0 ? timeScale : 1.0; }

void PlaybackClock::Rebase() {
    if (state != kPlaying) return;
    const DWORD now = Now();
    const double range = endTime - startTime;
    if (speed == 0.0) {
        startTick = now;
        return;
    }
    // Forward replay measures from the start, backward replay from the end. With a range of 10 s,
    // position 0.25 and scale 1, speed 2 gives 2.5 s and 1250 ms; speed -2 gives 7.5 s and -3750
    // ms. Either way startTick ends up before now, by 1250 or 3750 ticks.
    const double distance = speed > 0.0 ? position * range : range - position * range;
    double ms = distance * 1000.0 / (speed * Scale());
    // The count is truncated toward zero and kept within 32 bits, so a long
    // replay at a slow speed starts as far back as a tick can say.
    if (!std::isfinite(ms)) ms = 0.0;
    // The clamp has to precede the cast, since converting a double outside the range of int32_t is
    // undefined in C++.
    ms = std::fmax(std::fmin(std::trunc(ms), 2147483647.0), -2147483648.0);
    const int32_t count = static_cast<int32_t>(ms);
    // Tick arithmetic wraps modulo 2^32.
    if (speed > 0.0)
        startTick = now - static_cast<DWORD>(count);
    else
        startTick = now + static_cast<DWORD>(count);
}

void PlaybackClock::Advance() {
    if (state != kPlaying) return;
    // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it gives 512 ms, so elapsed is 0.512 s.
    const double elapsed = static_cast<double>(static_cast<DWORD>(Now() - startTick)) / 1000.0;
    // No time passed is no travel, also at an infinite speed.
    const double travel = elapsed == 0.0 ? 0.0 : Scale() * speed * elapsed;
    double t = 0.0;
    if (speed < 0.0) {
        t = endTime + travel;
        if (t < startTime) {
            t = startTime;
            state = kStopped;
        }
    } else {
        t = startTime + travel;
        if (t > endTime) {
            t = endTime;
            state = kStopped;
        }
    }
    const double range = endTime - startTime;
    position = range == 0.0 ? 0.0 : (t - startTime) / range;
    Locate(startTime + range * position);
}

// Searches from the last index found, so steady replay moves just a few steps per call. Times must
// not decrease along the array. Before the first sample the result is index 0, at or after the
// last one it is n - 1, both with fraction 0.
void PlaybackClock::Locate(double t) {
    if (!timeArray) {
        sampleIndex = 0;
        return;
    }
    const int n = timeArray->GetCount();
    if (n == 0) return;
    const MyArray<double>& value = *timeArray;
    int i = sampleIndex < 0 ? 0 : sampleIndex;
    if (i >= n) i = n - 1;
    if (t >= value[i]) {
        while (i < n && !(value[i] > t)) ++i;
        if (i >= n) {
            sampleIndex = n - 1;
            fraction = 0.0;
            return;
        }
        sampleIndex = i - 1;
        const double span = value[i] - value[i - 1];
        fraction = span > 0.0 ? (t - value[i - 1]) / span : 0.0;
        return;
    }
    while (i >= 0 && !(t > value[i])) --i;
    if (i < 0) {
        sampleIndex = 0;
        fraction = 0.0;
        return;
    }
    // The backward search stops at a time strictly below t. With samples 0, 1, 2 and index 2, t =
    // 1 gives index 0 and fraction 1, while the forward search from index 0 gives index 1 and
    // fraction 0: the same moment in two forms.
    sampleIndex = i;
    const double span = i + 1 < n ? value[i + 1] - value[i] : 0.0;
    fraction = span > 0.0 ? (t - value[i]) / span : 0.0;
}

double PlaybackClock::SetPosition(double x) {
    if (x != position && x == 0.0) rewound = 1;
    // NaN fails both comparisons, so it needs its own test and becomes 0.
    position = x < 0.0 ? 0.0 : x > 1.0 ? 1.0 : std::isnan(x) ? 0.0 : x;
    if (!timeArray)
        sampleIndex = 0;
    else
        Locate(startTime + (endTime - startTime) * position);
    Rebase();
    return position;
}

// Keeps the pointer, so the array must stay alive while the clock uses it. The first and last
// times are cached here; an array whose ends change has to be set again. The position is kept and
// the index looked up for it.
void PlaybackClock::SetTimeArray(const MyArray<double>* array) {
    timeArray = array;
    const int n = array ? array->GetCount() : 0;
    if (n == 0) {
        sampleIndex = 0;
        startTime = endTime = 0.0;
        return;
    }
    const MyArray<double>& value = *array;
    startTime = value[0];
    endTime = value[n - 1];
    const double t = startTime + (endTime - startTime) * position;
    sampleIndex = n - 1;
    for (int i = 1; i < n; ++i) {
        if (t < value[i]) {
            sampleIndex = i - 1;
            break;
        }
    }
}

int PlaybackClock::StepSamples(int count) {
    const int n = timeArray ? timeArray->GetCount() : 0;
    if (n == 0 || endTime - startTime == 0.0) return sampleIndex = 0;
    // Widened so that a large count cannot overflow int before the index is clamped to 0 and n -
    // 1.
    long long index = static_cast<long long>(sampleIndex) + count;
    if (index < 0) index = 0;
    if (index >= n) index = n - 1;
    sampleIndex = static_cast<int>(index);
    fraction = 0.0;
    const double range = endTime - startTime;
    position = range == 0.0 ? 0.0 : ((*timeArray)[sampleIndex] - startTime) / range;
    if (position < 0.0) position = 0.0;
    if (position > 1.0) position = 1.0;
    Rebase();
    return sampleIndex;
}

double PlaybackClock::GetPosition() {
    Advance();
    return position;
}

int PlaybackClock::GetSampleIndex() {
    Advance();
    return sampleIndex;
}

int PlaybackClock::GetSampleIndexAndFraction(double* out) {
    Advance();
    if (out) *out = fraction;
    return sampleIndex;
}

double PlaybackClock::SampleTime() const {
    if (!timeArray || sampleIndex < 0 || sampleIndex >= timeArray->GetCount()) return 0.0;
    return (*timeArray)[sampleIndex];
}

double PlaybackClock::GetCurrentTime() {
    Advance();
    return SampleTime();
}

void PlaybackClock::GetCurrentTimeAndIndex(double* time, int* index) {
    Advance();
    if (time) *time = SampleTime();
    if (index) *index = sampleIndex;
}

void PlaybackClock::Play() {
    state = kPlaying;
    Rebase();
}

int PlaybackClock::WriteSettings(MyString& text, int& depth) const {
    AppendXmlDoubleElement(text, L"PlaybackSpeed", speed, depth);
    return 1;
}

int PlaybackClock::ReadSettings(const XMLSection* section) {
    if (!section) return 0;
    double stored = speed;
    if (GetXmlChildDouble(section, L"PlaybackSpeed", stored) && !std::isnan(stored)) speed = stored;
    return 1;
}
