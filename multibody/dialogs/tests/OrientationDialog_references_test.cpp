// The orientation dialog against scipy: random rotations typed in one
// representation and shown in each of the others agree with the values of
// tests/data/orientation_references.py (Bryant "XYZ" and Euler "XYX"
// intrinsic, Euler parameters in the scene's convention) within 1e-12.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "multibody/OrientationDialog.h"
#include "platform/format.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLOrientation.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

// One rotation in the five representations, in the order of the dialog's
// fields; index = orientation type.
struct Reference {
    // The lengths differ by type: six numbers for type 0, three for types 1 and 2, four for the
    // Euler parameters of type 3 and nine for type 4, 25 in all.
    std::vector<double> values[5];
};

// Each line that is neither empty nor a comment is one rotation. Type 0 comes last in the line
// although it has the first index, so the order in the file is 1, 2, 3, 4, 0.
std::vector<Reference> ReadReferences() {
    std::ifstream in(testing_support::TestDataFile(__FILE__, "orientation_references.txt"));
    std::vector<Reference> references;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream numbers(line);
        // Makes the point the decimal sign whatever the global locale of the test run is.
        numbers.imbue(std::locale::classic());
        std::vector<double> n;
        double v;
        while (numbers >> v) n.push_back(v);
        // A line of another length would put numbers into the wrong representation or read past
        // the end. It is reported and left out, so the number of rotations is then short as well.
        if (n.size() != 25) {
            ADD_FAILURE() << "a line of " << n.size() << " numbers";
            continue;
        }
        Reference r;
        // The cuts are half open: type 3 takes the numbers 6 to 9 and type 0 the numbers 19 to 24.
        r.values[1].assign(n.begin(), n.begin() + 3);
        r.values[2].assign(n.begin() + 3, n.begin() + 6);
        r.values[3].assign(n.begin() + 6, n.begin() + 10);
        r.values[4].assign(n.begin() + 10, n.begin() + 19);
        r.values[0].assign(n.begin() + 19, n.begin() + 25);
        references.push_back(r);
    }
    return references;
}

// The representations share one row of numbered fields and hide those they don't need. Reading
// just the visible ones gives as many numbers as the current type has, and Agree compares that
// count too.
std::vector<double> ShownNumbers(HWND d) {
    std::vector<double> numbers;
    for (int n = 1; n <= COrientationDialog::kFieldCount; ++n)
        if (user::IsVisible(d, COrientationDialog::EditId(n)))
            numbers.push_back(platform::StrToDouble(user::Text(d, COrientationDialog::EditId(n)).c_str()));
    return numbers;
}

// Euler parameters q and -q are one rotation.
bool Agree(const std::vector<double>& shown, const std::vector<double>& expected, int type) {
    // Has to come first, as the loop below uses the index of `shown` for `expected` as well.
    if (shown.size() != expected.size()) return false;
    // The sign is tried for all components together, so a single flipped component does not pass.
    // For the types other than 3 the loop ends after the plus sign.
    for (double sign : {1.0, -1.0}) {
        bool all = true;
        for (size_t i = 0; i < shown.size(); ++i) all = all && std::fabs(shown[i] - sign * expected[i]) <= 1e-12;
        if (all) return true;
        if (type != 3) break;
    }
    return false;
}

// Writes the numbers with enough digits to read back unchanged, so a difference just above 1e-12
// can be seen in the failure.
std::string Describe(const std::vector<double>& v) {
    std::string text;
    for (double x : v) text += platform::FormatRoundTrip(x) + " ";
    return text;
}

TEST(OrientationDialogReferences, RandomRotationsAgreeWithScipyInEveryRepresentation) {
    const std::vector<Reference> references = ReadReferences();
    // Guards against a file that is missing or short, with which the loops below would pass
    // without comparing anything.
    ASSERT_EQ(references.size(), 8u);
    for (size_t r = 0; r < references.size(); ++r) {
        for (int source = 0; source < 5; ++source) {
            SCOPED_TRACE(testing::Message() << "rotation " << r << ", typed as type " << source);
            const Reference& reference = references[r];
            GLOrientation start;
            // The dialog opens in the source representation, so the numbers typed in the first
            // step land in the fields of that type.
            start.SetOrientationType(source);
            COrientationDialog dialog(start, 0);
            std::vector<std::vector<double>> shown(5);
            std::vector<platform::ScriptedUiDriver::Step> steps;
            // Types the source numbers and moves on to the next type, with 0 following 4. The
            // references it captures stay valid because DoModal runs within the same pass of the
            // loop.
            steps.push_back([&](HWND d) {
                const std::vector<double>& typed = reference.values[source];
                for (size_t i = 0; i < typed.size(); ++i)
                    user::SetText(d, COrientationDialog::EditId(static_cast<int>(i) + 1), platform::FormatRoundTripW(typed[i]));
                user::Click(d, COrientationDialog::kFirstRepresentationRadio + (source + 1) % 5);
            });
            // Step k reads the type chosen by the click before it and then clicks the next one;
            // the fourth cancels. From source 3 the types shown are 4, 0, 1 and 2.
            for (int k = 1; k < 5; ++k) {
                const int shownType = (source + k) % 5;
                // `shownType` and `k` are captured by value: they are gone when the steps run,
                // long after this loop has ended.
                steps.push_back([&, shownType, k](HWND d) {
                    shown[shownType] = ShownNumbers(d);
                    user::Click(d, k < 4 ? COrientationDialog::kFirstRepresentationRadio + (source + k + 1) % 5 : IDCANCEL);
                });
            }
            platform::ScriptedUiDriver driver;
            driver.Dialog(L"Orientation", std::move(steps));
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            EXPECT_TRUE(driver.Problems().empty());
            for (int type = 0; type < 5; ++type) {
                // The source type is not shown again after the typing, so its slot is still empty.
                if (type == source) continue;
                EXPECT_TRUE(Agree(shown[type], reference.values[type], type))
                    << "type " << type << " shows " << Describe(shown[type]) << "\nexpected " << Describe(reference.values[type]);
            }
        }
    }
}

}  // namespace
