// Test support for the engine: a fixture with a simulator whose messages are
// captured instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InstructionBlock.h"
#include "engine/MathErrorQuestion.h"
#include "engine/MathErrors.h"
#include "engine/Simulator.h"
#include "engine/SimulatorMessages.h"

struct CapturedMessage {
    int context;
    int kind;
    std::wstring text;
};

inline std::vector<CapturedMessage>& CapturedMessages() {
    static std::vector<CapturedMessage> messages;
    return messages;
}

inline int CaptureMessage(int context, int kind, const wchar_t* text) {
    CapturedMessages().push_back({context, kind, text ? text : L""});
    return 0;
}

// The texts of the captured messages of one kind.
inline std::vector<std::wstring> CapturedTexts(int kind) {
    std::vector<std::wstring> texts;
    for (const CapturedMessage& m : CapturedMessages()) {
        if (m.kind == kind) texts.push_back(m.text);
    }
    return texts;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        CapturedMessages().clear();
        SetSimulatorMessageCallback(&CaptureMessage);
        // A math error that an earlier test left on this thread would stop
        // this test's first step, and a silence window that it started would
        // hide this test's math-error boxes.
        MathErrorFlag() = 0;
        SetMathErrorClock(nullptr);
    }
    void TearDown() override { SetSimulatorMessageCallback(nullptr); }

    Simulator sim;
};
