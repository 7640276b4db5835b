// The document's regions: the default profile, the queries and the editing
// operations that keep the regions contiguous.

#include "lumbrel/Lumbrel.h"

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "lumbrel/MotionLaws.h"

namespace lumbrel {

// The caller owns the new region. An unknown function name gives a sine region instead of a
// failure.
Wendrix* CreateSegmentForFunctionName(const wchar_t* functionName) {
    const int index = FindMotionLawByFunctionName(functionName);
    if (index >= 0) return CreateMotionLaw(index);
    return new ProfileSine();
}

// Builds a rise, dwell and return profile of five regions from time 0 to 7. Each row starts at the
// time and level where the row before it ends, which is the contiguity that the editing methods
// keep up.
Lumbrel::Lumbrel() {
    struct Default {
        bool flat;
        double t0, t1, y0, y1;
    };
    const Default defaults[] = {
        {true, 0, 1, 0, 0}, {false, 1, 3, 0, 1}, {true, 3, 4, 1, 1}, {false, 4, 6, 1, 0}, {true, 6, 7, 0, 0},
    };
    for (const Default& d : defaults) {
        // The cast gives both branches of the conditional a common type; two different derived
        // pointers would not compile.
        Wendrix* region = d.flat ? static_cast<Wendrix*>(new ProfileFlat()) : new ProfileSine();
        region->SetRegion(d.t0, d.t1, d.y0, d.y1);
        regions.Add(region);
    }
}

Lumbrel::~Lumbrel() { DeleteAllRegions(); }

// Answers null for an index out of range, which the editing methods use as their range test.
Wendrix* Lumbrel::GetRegion(int index) const {
    if (index < 0 || index >= regions.GetCount()) return nullptr;
    return regions[index];
}

int Lumbrel::FindRegion(const Wendrix* region) const {
    for (int i = 0; i < regions.GetCount(); ++i) {
        if (regions[i] == region) return i;
    }
    return -1;
}

// Takes only the outer ends, so it equals the sum of the durations as long as the regions are
// contiguous; the default profile gives 7 - 0 = 7.
double Lumbrel::GetTotalPeriod() const {
    const int n = regions.GetCount();
    if (n == 0 || !regions[0] || !regions[n - 1]) return 0;
    return regions[n - 1]->GetStopTime() - regions[0]->GetStartTime();
}

// This is the net change of level, not the distance travelled: the default profile rises by 1 and
// falls by 1, giving 0.
double Lumbrel::GetTotalStroke() const {
    const int n = regions.GetCount();
    if (n == 0 || !regions[0] || !regions[n - 1]) return 0;
    return regions[n - 1]->GetStopLevel() - regions[0]->GetStartLevel();
}

double Lumbrel::GetProfileStartLevel() const {
    if (regions.GetCount() == 0 || !regions[0]) return 0;
    return regions[0]->GetStartLevel();
}

// The regions append one after another to the same arrays. On a 0 answer, the samples of the
// regions before the failing one remain in them.
int Lumbrel::SampleProfile(MyArray<double>* time, MyArray<double>* level, MyArray<double>* velocity,
                           MyArray<double>* acceleration) {
    for (int i = 0; i < regions.GetCount(); ++i) {
        if (!regions[i] || !regions[i]->AppendSamples(time, level, velocity, acceleration)) return 0;
    }
    return 1;
}

void Lumbrel::ShiftRegionsAfter(int index, double offset) {
    for (int k = index + 1; k < regions.GetCount() && regions[k]; ++k) regions[k]->ShiftTime(offset);
}

// Makes each later region start where its predecessor stops. The stop level is read after the
// start is set, because the setters are virtual and a law may move both levels together; such a
// change is then passed on. The walk ends at a null slot.
void Lumbrel::ReTieForward(int index) {
    double v = regions[index]->GetStopLevel();
    for (int k = index + 1; k < regions.GetCount() && regions[k]; ++k) {
        regions[k]->SetStartLevel(v);
        v = regions[k]->GetStopLevel();
    }
}

void Lumbrel::ReTieBackward(int index) {
    double v = regions[index]->GetStartLevel();
    for (int k = index - 1; k >= 0 && regions[k]; --k) {
        regions[k]->SetStopLevel(v);
        v = regions[k]->GetStartLevel();
    }
}

// Earlier regions move as a whole and keep their durations, while this one stretches or shrinks.
// In the default profile, moving the start of region 1 (1 to 3) to 2 shifts region 0 to 1 to 2.
// Moving it to 5 makes region 1 zero-length at 5 and shifts the later ones by 5 - 3 = 2.
int Lumbrel::SetRegionStartTime(int index, double t) {
    Wendrix* region = GetRegion(index);
    if (!region) return 0;
    const double d = t - region->GetStartTime();
    region->SetStartTime(t);
    for (int k = index - 1; k >= 0 && regions[k]; --k) regions[k]->ShiftTime(d);
    if (region->GetStopTime() < region->GetStartTime()) {
        // The region becomes zero-length at t; the later ones follow its end.
        const double s = region->GetStopTime();
        region->SetStopTime(t);
        ShiftRegionsAfter(index, t - s);
    }
    return 1;
}

int Lumbrel::SetRegionStopTime(int index, double t) {
    Wendrix* region = GetRegion(index);
    if (!region) return 0;
    const double s = region->GetStopTime();
    region->SetStopTime(t);
    ShiftRegionsAfter(index, t - s);
    // The later regions have already been shifted, and the stop is already t, so the call finds
    // start equal to stop and does not shift them again. It only pulls the start and the earlier
    // regions back to t.
    if (region->GetStopTime() < region->GetStartTime()) SetRegionStartTime(index, t);
    return 1;
}

int Lumbrel::SetRegionStartLevel(int index, double y) {
    Wendrix* region = GetRegion(index);
    if (!region) return 0;
    region->SetStartLevel(y);
    ReTieBackward(index);
    ReTieForward(index);
    return 1;
}

int Lumbrel::SetRegionStopLevel(int index, double y) {
    Wendrix* region = GetRegion(index);
    if (!region) return 0;
    region->SetStopLevel(y);
    ReTieForward(index);
    ReTieBackward(index);
    return 1;
}

// Inserts a sine region behind the given one, or at the end for -1, with the predecessor's
// duration and its opposite stroke. After default region 1 (1 to 3, level 0 to 1) the new one runs
// from 3 to 5 and from level 1 to 0, and the later ones move by 2.
int Lumbrel::InsertRegion(int after) {
    const int count = regions.GetCount();
    if (after < -1 || after >= count) return 0;
    Wendrix* region = new ProfileSine();
    if (count == 0) {
        // The only region keeps the defaults of a new segment.
        if (regions.Add(region) < 0) {
            delete region;
            return 0;
        }
        return 1;
    }
    const int p = after == -1 ? count - 1 : after;
    Wendrix* previous = regions[p];
    if (!previous || regions.InsertAt(p + 1, region) < 0) {
        delete region;
        return 0;
    }
    const double stop = previous->GetStopTime();
    // Starting at zero length makes the shift in SetRegionStopTime equal to the full new duration,
    // so the later regions make exactly the room needed.
    region->SetStartTime(stop);
    region->SetStopTime(stop);
    SetRegionStopTime(p + 1, stop + (stop - previous->GetStartTime()));

    double g = previous->GetStartLevel() - previous->GetStopLevel();
    // A predecessor without stroke would give another flat stretch, so the new region rises by 1
    // instead.
    if (g == 0) g = 1;
    const double level = previous->GetStopLevel();
    region->SetStartLevel(level);
    region->SetStopLevel(level);
    SetRegionStopLevel(p + 1, level + g);
    return 1;
}

int Lumbrel::DeleteRegion(int index) {
    Wendrix* region = GetRegion(index);
    if (index < 0 || index >= regions.GetCount()) return 0;
    if (!region) return regions.RemoveAt(index);
    const double t0 = region->GetStartTime();
    const double y0 = region->GetStartLevel();
    regions.RemoveAt(index);
    delete region;
    // After the removal the same index names the follower; without one, nothing needs closing up.
    Wendrix* follower = GetRegion(index);
    if (!follower) return 1;

    const double duration = follower->GetStopTime() - follower->GetStartTime();
    const double stroke = follower->GetStopLevel() - follower->GetStartLevel();
    // The plain setter leaves the earlier regions in place, and the stop time call then closes the
    // gap. Deleting default region 1 moves its follower from 3 to 4 to 1 to 2 and the later ones
    // by -2.
    follower->SetStartTime(t0);
    SetRegionStopTime(index, t0 + duration);
    follower->SetStartLevel(y0);
    follower->SetStopLevel(y0 + stroke);
    ReTieForward(index);
    ReTieBackward(index);
    return 1;
}

// Takes ownership of the new region and deletes the old one, after its settings have been copied.
// Passing the region already in the slot is refused, since it would be deleted while still in use.
// After a refusal the caller still owns the region.
void Lumbrel::ReplaceRegion(int index, Wendrix* region, int copySettings) {
    Wendrix* old = GetRegion(index);
    if (index < 0 || index >= regions.GetCount() || !region || region == old) return;
    regions[index] = region;
    if (copySettings) CopyCommonSettings(old, region);
    delete old;
}

// Exchanges two neighbours inside their joint outer times and levels, so no other region has to
// move. Swapping default regions 1 and 2 puts the dwell at 1 to 2 on level 0 and the rise at 2 to
// 4. The index is not tested here; the callers ensure that first and first + 1 exist.
int Lumbrel::SwapRegions(int first) {
    Wendrix* a = regions[first + 1];
    Wendrix* b = regions[first];
    if (!a || !b) return 0;
    const double t0 = b->GetStartTime();
    const double t2 = a->GetStopTime();
    const double l0 = b->GetStartLevel();
    const double l2 = a->GetStopLevel();
    regions[first] = a;
    regions[first + 1] = b;

    const double duration = a->GetStopTime() - a->GetStartTime();
    a->SetStartTime(t0);
    a->SetStopTime(t0 + duration);
    b->SetStartTime(a->GetStopTime());
    b->SetStopTime(t2);
    const double stroke = a->GetStopLevel() - a->GetStartLevel();
    a->SetStartLevel(l0);
    a->SetStopLevel(l0 + stroke);
    b->SetStartLevel(a->GetStopLevel());
    b->SetStopLevel(l2);
    return 1;
}

int Lumbrel::MoveRegionUp(int index) {
    if (index - 1 < 0 || index >= regions.GetCount()) return 0;
    return SwapRegions(index - 1);
}

int Lumbrel::MoveRegionDown(int index) {
    if (index < 0 || index + 1 >= regions.GetCount()) return 0;
    return SwapRegions(index);
}

// The array holds plain pointers, so the regions are deleted before it is emptied.
void Lumbrel::DeleteAllRegions() {
    for (int i = regions.GetCount() - 1; i >= 0; --i) delete regions[i];
    regions.RemoveAll();
}

}  // namespace lumbrel
