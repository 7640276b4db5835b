// Message tests: the fixture library and a method lookup over it, standing
// where the library loader serves the readers.
#pragma once

#include <fstream>
#include <sstream>

#include "testing/TestData.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlSpecification.h"

namespace xrl_test {

class SpecificationLookup : public xrlMethodLookup {
public:
    explicit SpecificationLookup(xrlSpecification* specification) : specification_(specification) {}
    xrlMethodSpecification* GetMethodSpecification(uint64_t methodId) override {
        return specification_->GetMethodSpecification(methodId);
    }

private:
    xrlSpecification* specification_;
};

// A fixture of the message tests (in messages/tests/data).
inline std::string MessageDataFile(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

inline std::string ReadText(const std::string& name) {
    std::ifstream file(MessageDataFile(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class MessageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PinTimeZone();
        ASSERT_TRUE(specification.LoadFromFile(FromUtf8(MessageDataFile("test.xrl")))) << log.all();
    }
    xrlMethodSpecification* Method(const wchar_t* name) { return specification.GetMethodSpecification(wxString(name)); }

    LogCapture log;
    xrlSpecification specification;
    SpecificationLookup lookup{&specification};
};

}  // namespace xrl_test
