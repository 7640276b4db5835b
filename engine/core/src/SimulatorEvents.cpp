// Events in the run: the location of the earliest event inside a step, the
// rollback to the start of the step that it repeats, the event point that
// fires what was located, and the order of the sampled discrete systems.
//
// A step that ends with an event flag set is taken back and repeated with
// shorter lengths (Advance of the integration method from the step start)
// until the earliest state-event crossing is bracketed within EventEpsilon,
// or the step is cut at the earliest due time event. Each pass takes as its
// next trial the secant estimate of an event function's zero (from the
// values left and right of the bracket and at the last trial), falling back
// to bisection; the search gives up after a fixed number of passes. When the
// bracket has closed without the last pass crossing, the step creeps
// forward in small accepted steps until the crossing is seen.
//
// Everything here runs on the thread that runs the simulator.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/EventInstructions.h"
#include "engine/Instruction.h"
#include "engine/IntegrationMethod.h"
#include "engine/LinearSolveInstruction.h"
#include "engine/SimulationVariable.h"
#include "engine/Simulator.h"

namespace {

constexpr const wchar_t* kUnexpectedEnd = L"Unexpected end of simulation during event localization.";
constexpr const wchar_t* kNoProgress =
    L"Not making good progress in finding zero crossing for event function on time %.15lg";

// Passes of the bracketing, and creep steps after it, before giving up.
constexpr int kMaxPasses = 50;
constexpr int kMaxCreepSteps = 50;

// The shortest step of a location, per unit of the time where it starts:
// five units in the last place of a double.
constexpr double kMinimumStepFactor = 5.0 * 0x1p-52;

void ClearEvaluatedFlags(Simulator& s) {
    for (int i = 0; i < s.events.GetCount(); ++i)
        s.events[i]->evaluated = 0;
}

double Sign(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}

// Integrates from the current time to a target time; a time that the sum of
// the two lands next to (rounding) becomes the target itself, so that an
// event at that time sees its time reached.
void AdvanceTo(Simulator& s, IntegrationMethod* method, double target) {
    method->Advance(target - s.time);
    if (s.time != target && std::fabs(s.time - target) <= 4.0 * DBL_EPSILON * std::fabs(target)) s.time = target;
}

// Ends a step on a time event that the time reached lies within rounding
// of, without integrating over the gap. The rollback to the step start made
// the events wait again, and the evaluation there saw them not yet due, so
// the model is evaluated at the event's time as at an accepted point: the
// time events due there are pending again and fire at the event point.
void ReachTimeEvent(Simulator& s, double tTime) {
    if (!(s.time < tTime)) return;
    s.time = tTime;
    s.majorStep = 1;
    s.EvaluateContinuousSystem();
}

} // namespace

// ---- Event point ----

int Simulator::ApplyEventActions() {
    int restart = 0;
    for (int i = 0; i < events.GetCount(); ++i) {
        if (events[i]->located) restart |= events[i]->Fire();
    }
    for (int i = 0; i < timeEvents.GetCount(); ++i) {
        if (timeEvents[i]->pending) restart |= timeEvents[i]->Fire();
    }
    for (int i = 0; i < orderedDiscreteSystems.GetCount(); ++i) orderedDiscreteSystems[i]->UpdateSample();
    // Event-driven systems are not in the ordered list; the ones that a
    // fired event triggered are evaluated here.
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        DiscreteSystem* system = discreteSystems[i];
        if (system && system->IsEventDriven()) system->UpdateSample();
    }
    if (ApplyPendingReinitialisations() > 0) restart = 1;
    resetPending = 0;
    return restart;
}

void Simulator::OrderDiscreteSystems() {
    orderedDiscreteSystems.RemoveAll();
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        DiscreteSystem* system = discreteSystems[i];
        if (!system || system->IsEventDriven()) continue;
        int position = 0;
        while (position < orderedDiscreteSystems.GetCount() &&
               orderedDiscreteSystems[position]->orderNumber <= system->orderNumber)
            ++position;
        orderedDiscreteSystems.InsertAt(position, system);
    }
}

void Simulator::ResetStateEvents() {
    for (int i = 0; i < events.GetCount(); ++i)
        events[i]->ResetRun();
}

void Simulator::RememberEventStates() {
    for (int i = 0; i < events.GetCount(); ++i)
        events[i]->AcceptStep();
    for (int i = 0; i < timeEvents.GetCount(); ++i)
        timeEvents[i]->SaveEventTime();
}

// ---- Rollback ----

int Simulator::EvaluateContinuousSystem() {
    return Guarded(0, [this] {
        CalculateInput();
        CalculateDynamic();
        CalculateOutput();
        return 1;
    });
}

void Simulator::RestoreStepStart() {
    time = lastAcceptedTime;

    // The saved vector has the input layout: independent states, dependent
    // rates, loop inputs, constraint inputs.
    const double* saved = continuousSystem->GetPreviousValueVector();
    double* states = continuousSystem->GetStateVector();
    double* rates = continuousSystem->GetRateVector();
    const int length = continuousSystem->GetWorkingLength();
    if (saved && states && length > 0) {
        std::memcpy(states, saved, sizeof(double) * static_cast<size_t>(length));
        const ContinuousCounts& counts = continuousSystem->GetWorkingCounts();
        if (rates && counts.dependent > 0 && counts.independent + counts.dependent <= length)
            std::memcpy(rates + counts.independent, saved + counts.independent,
                        sizeof(double) * static_cast<size_t>(counts.dependent));
        continuousSystem->StoreMappedValues();
    }

    RollBackDelays(lastAcceptedTime);
    for (int i = 0; i < linearSolves.GetCount(); ++i)
        linearSolves[i]->RestoreState();
    for (int i = 0; i < events.GetCount(); ++i)
        events[i]->RestoreStep();
    for (int i = 0; i < timeEvents.GetCount(); ++i)
        timeEvents[i]->RestoreEventTime();
    for (int i = 0; i < stateVariables.GetCount(); ++i) {
        if (stateVariables[i]) stateVariables[i]->Restore();
    }
    if (modelLibraries) modelLibraries->SetBackRememberedStateAll();
    if (integrationMethod) integrationMethod->SetBackRememberedState();

    EvaluateContinuousSystem();
}

// ---- Operations of the location ----

void Simulator::FindEarliestTimeEvent(double& eventTime, timeEventInstruction*& event) const {
    event = nullptr;
    eventTime = time;
    for (int i = 0; i < timeEvents.GetCount(); ++i) {
        timeEventInstruction* candidate = timeEvents[i];
        if (!candidate->pending) continue;
        if (!event || candidate->GetEventTime() < eventTime) {
            event = candidate;
            eventTime = candidate->GetEventTime();
        }
    }
}

void Simulator::EstimateEventTimes(double& eventTime, eventInstruction*& event) {
    event = nullptr;
    eventTime = time;
    for (int i = 0; i < events.GetCount(); ++i) {
        eventInstruction* candidate = events[i];
        if (!candidate->detected) continue;
        double estimate = candidate->detectionTime;
        const double slope = candidate->GetSlope();
        if (slope != 0.0) estimate = candidate->detectionTime - candidate->GetValue() / slope;
        candidate->estimatedTime = estimate;
        eventWorkList.Add(candidate);
        if (!event || estimate <= eventTime) {
            event = candidate;
            eventTime = estimate;
        }
    }
}

int Simulator::FindEarliestStateEvent(eventInstruction*& event) const {
    event = nullptr;
    for (int i = 0; i < events.GetCount(); ++i) {
        eventInstruction* candidate = events[i];
        if (!candidate->evaluated || !candidate->detected) continue;
        if (!event || candidate->nextEstimate < event->nextEstimate) event = candidate;
    }
    return event ? 1 : 0;
}

int Simulator::NextTrialTime(double& trialTime, int preferSignChange) const {
    trialTime = 0.0;
    const eventInstruction* best = nullptr;
    if (preferSignChange) {
        for (int i = 0; i < events.GetCount(); ++i) {
            const eventInstruction* e = events[i];
            if (!e->evaluated || !e->detected || Sign(e->currentValue) == Sign(e->previousValue)) continue;
            if (!best || e->nextEstimate < best->nextEstimate) best = e;
        }
    }
    if (!best) {
        for (int i = 0; i < events.GetCount(); ++i) {
            const eventInstruction* e = events[i];
            if (!e->evaluated) continue;
            if (!best || e->nextEstimate < best->nextEstimate) best = e;
        }
    }
    if (!best) return 0;
    trialTime = best->nextEstimate;
    return 1;
}

int Simulator::FlagLocatedEvents() {
    int any = 0;
    for (int i = 0; i < events.GetCount(); ++i) {
        if (events[i]->HasCrossed()) {
            events[i]->located = 1;
            any = 1;
        }
    }
    return any;
}

void Simulator::HandleStateEvent() {
    LocateEvents();
}

// ---- The location ----

int Simulator::LocateEvents() {
    if (!integrationMethod) return 0;
    IntegrationMethod* method = integrationMethod;
    eventWorkList.SetGrowBy(events.GetCount() > 0 ? events.GetCount() : 1);
    eventWorkList.RemoveAll();

    double tTime;
    timeEventInstruction* timeEvent;
    FindEarliestTimeEvent(tTime, timeEvent);
    double tState;
    eventInstruction* remembered;
    EstimateEventTimes(tState, remembered);
    const double minimumStep = kMinimumStepFactor * std::fabs(time);
    const bool timePending = timeEvent != nullptr;
    const bool candidates = eventWorkList.GetCount() > 0;
    const double creepLimit = eventEpsilon / 10.0;

    // A fixed step may come within rounding of a time event without ending
    // on it (steps from an origin that an earlier event set, a sample time
    // that is a whole number of steps): a gap of a few units in the last
    // place is not integrated over, the step ends on the event's time.
    const bool fixedStep = method->IsFixedStep() != 0;
    auto withinRounding = [&](double gap) { return gap <= 0.0 || (fixedStep && gap < minimumStep); };

    // A step that ended on the time event (within rounding) with no state
    // event detected ends there; it is not taken again, so that fixed steps
    // keep their origin.
    if (timePending && !candidates && tTime >= lastAcceptedTime && tTime <= time && withinRounding(time - tTime)) {
        time = tTime;
        return 0;
    }

    // Only time events: the step is cut at the earliest one.
    if (timePending && events.GetCount() == 0) {
        if (tTime >= lastAcceptedTime) {
            RestoreStepStart();
            ClearEvaluatedFlags(*this);
            // A time event due at the step start (one at the start of the
            // run, or within rounding of it) fires there: no step is taken.
            if (!withinRounding(tTime - time)) {
                if (tTime - time >= minimumStep)
                    AdvanceTo(*this, method, tTime);
                else
                    method->Advance(minimumStep);
            }
            ReachTimeEvent(*this, tTime);
        }
        return 0;
    }
    if (!candidates && !timePending) return 0;

    double tLeft = lastAcceptedTime;
    double tRight = time;
    double width = tRight - tLeft;
    if (!timePending && width <= eventEpsilon) {
        for (int i = 0; i < eventWorkList.GetCount(); ++i)
            eventWorkList[i]->located = 1;
        return 1;
    }

    // First estimates: each event function taken as linear over the step.
    for (int i = 0; i < events.GetCount(); ++i) {
        eventInstruction* e = events[i];
        e->leftValue = e->previousValue;
        e->rightValue = e->currentValue;
        if (e->leftValue == e->rightValue)
            e->nextEstimate = tLeft + width / 2.0;
        else
            e->nextEstimate = tLeft + std::fabs(e->leftValue) / std::fabs(e->rightValue - e->leftValue) * width;
    }

    // A trial strictly inside the bracket; the time event's own time is
    // kept as it is, so that the step can end exactly there.
    auto insideBracket = [&](double t) {
        if (timePending && t == tTime) return t;
        if (t <= tLeft) t = tLeft + creepLimit;
        if (t >= tRight) t = tRight - creepLimit;
        return t;
    };

    double trial = tTime;
    if (candidates) {
        double next;
        if (!NextTrialTime(next, 1)) {
            ReportWarning(kUnexpectedEnd, -1);
            return 0;
        }
        trial = timePending ? std::min(next, tTime) : next;
    }
    trial = insideBracket(trial);

    RestoreStepStart();
    for (int i = 0; i < events.GetCount(); ++i)
        events[i]->KeepPreviousValue();

    bool converged = false;
    bool crossed = false;
    for (int pass = 1;; ++pass) {
        ClearEvaluatedFlags(*this);
        double h = trial - time;
        const bool atTimeEvent = timePending && trial == tTime;
        const bool reached = atTimeEvent && withinRounding(h);
        if (h < minimumStep && !reached) {
            trial = std::min(tRight, time + minimumStep);
            h = trial - time;
        }
        if (atTimeEvent) {
            // A time event due at the step start fires there.
            if (reached)
                ReachTimeEvent(*this, tTime);
            else
                AdvanceTo(*this, method, tTime);
            time = std::max(tTime, time);
        } else {
            method->Advance(h);
        }
        trial = time;

        const double dL = trial - tLeft;
        const double dR = tRight - trial;
        const bool atEdge = dL == 0.0 || dR == 0.0;
        eventInstruction* found = nullptr;
        crossed = FindEarliestStateEvent(found) != 0;

        for (int i = 0; i < events.GetCount(); ++i) {
            eventInstruction* e = events[i];
            e->trialValue = e->GetValue();
            bool secant = false;
            if (!atEdge) {
                e->leftSlope = (e->trialValue - e->leftValue) / dL;
                e->rightSlope = (e->rightValue - e->trialValue) / dR;
                e->weightedSlope = (dR * e->leftSlope + dL * e->rightSlope) / width;
                if (e->leftSlope != 0.0 && e->rightSlope != 0.0 && e->weightedSlope != 0.0 &&
                    (e->leftSlope > 0.0) == (e->rightSlope > 0.0)) {
                    const double estimate = trial - e->trialValue / e->weightedSlope;
                    if (estimate > tLeft && estimate < tRight) {
                        e->nextEstimate = estimate;
                        secant = true;
                    }
                }
            }
            if (!secant) e->nextEstimate = crossed ? (tLeft + trial) / 2.0 : (trial + tRight) / 2.0;
        }

        if (crossed) {
            tRight = trial;
            for (int i = 0; i < events.GetCount(); ++i)
                events[i]->rightValue = events[i]->trialValue;
            remembered = found;
        } else if (timePending && trial >= tTime) {
            converged = true;
        } else {
            tLeft = trial;
            for (int i = 0; i < events.GetCount(); ++i)
                events[i]->leftValue = events[i]->trialValue;
        }

        if (!converged) {
            double next;
            if (!NextTrialTime(next, crossed ? 1 : 0)) {
                ReportWarning(kUnexpectedEnd, -1);
                return 0;
            }
            width = tRight - tLeft;
            if (timePending && next >= tTime) {
                // No crossing before the time event: the step goes to it.
                trial = tTime;
                RestoreStepStart();
            } else {
                trial = next;
                if (width <= eventEpsilon || trial == tLeft || trial == tRight) {
                    converged = true;
                } else {
                    RestoreStepStart();
                    trial = insideBracket(trial);
                }
            }
        }

        if (pass >= kMaxPasses) {
            ReportWarning(FormatKernelMessage(kNoProgress, time), -1);
            break;
        }
        if (converged) break;
    }

    // Ending the step.
    bool endedAtTimeEvent = false;
    if (crossed) {
        if (timePending && time > tTime) {
            RestoreStepStart();
            ClearEvaluatedFlags(*this);
            AdvanceTo(*this, method, tTime);
            time = std::max(tTime, time);
            endedAtTimeEvent = true;
        }
    } else if (!(timePending && time >= tTime)) {
        ClearEvaluatedFlags(*this);
        if (!converged) {
            // The passes gave up back at the step start.
            method->Advance(tLeft - time);
        } else if (trial != tLeft || tRight - tLeft < eventEpsilon) {
            RestoreStepStart();
            ClearEvaluatedFlags(*this);
            method->Advance(tRight - time);
        } else {
            method->Advance(std::min(tRight, tLeft + minimumStep) - time);
        }

        eventInstruction* found = nullptr;
        if (FindEarliestStateEvent(found)) {
            remembered = found;
        } else {
            // Creep forward in accepted steps until the crossing shows.
            double creep = creepLimit;
            const double gap = tRight - trial;
            if (gap > 0.0 && gap < creepLimit) creep = gap / 10.0;
            bool seen = false;
            for (int k = 0; k < kMaxCreepSteps && !seen; ++k) {
                RememberPoint();
                ClearEvaluatedFlags(*this);
                method->Advance(creep);
                if (finishRequest) {
                    ReportWarning(kUnexpectedEnd, -1);
                    return 0;
                }
                if (FindEarliestStateEvent(found)) {
                    remembered = found;
                    seen = true;
                }
            }
            if (!seen) ReportWarning(FormatKernelMessage(kNoProgress, time), -1);
        }
    }

    // A location that ends within rounding of the output point or the
    // finish time ends on that point, as a fixed step does.
    time = SnapStepEnd(time, method->GetLastStepSize());

    for (int i = 0; i < events.GetCount(); ++i) {
        events[i]->detected = 0;
        events[i]->locatedAhead = 0;
    }
    const int located = FlagLocatedEvents();
    if (!located && !endedAtTimeEvent && remembered && std::fabs(remembered->estimatedTime - time) <= eventEpsilon) {
        remembered->located = 1;
        remembered->locatedAhead = 1;
    }
    return 0;
}
