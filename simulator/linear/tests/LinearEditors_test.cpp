// The editors of a linear system model driven as a person does: the
// state-space, transfer-function and zeros/poles editors opened on the
// selected subsystem, their typed inputs (refused with their messages or
// applied through the shared sequence that ends with the host's
// notification), one editor at a time, read-only roles, a busy model, the
// pole-zero plot page, renders without a display, and numbers typed under a
// decimal-comma locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "LinearModelTestSupport.h"
#include "LinearTestSupport.h"
#include "host/HostModel.h"
#include "linear/ABCDEditorDialog.h"
#include "linear/PoleZeroPage.h"
#include "linear/TransferFunctionEditorDialog.h"
#include "linear/ZerosPolesEditorDialog.h"
#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/modules.h"
#include "platform/paint.h"
#include "platform/propsheet.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

using linear_test::LinearModelHost;
using linear_test::MessageWatch;
namespace user = platform::user;

// The number given to an editor when it opens. The state-space test compares the posted message
// with it, so an editor that sent some other number to the host would be caught.
constexpr UINT kHostMessage = WM_APP + 21;

// Starts each test from the same language and forgotten options. The tests match message texts
// word for word and compare shown defaults, so a setting left by an earlier test could change
// their outcome.
class LinearEditors : public ::testing::Test {
protected:
    void SetUp() override {
        linear_test::SelectTestLanguage();
        linear_test::ForgetLinearSystemOptions();
    }
};

// Joins the four matrices into one vector, A first and row by row, so that a single comparison
// covers the whole state space. A system with n states gives n*n + n + n + 1 values: 1/(s + 1)
// gives -1, 1, 1, 0. A change of order shows as a change of length.
std::vector<double> Abcd(LinearSystemModel& model) {
    std::vector<double> a, b, c, d;
    model.GetABCD(a, b, c, d);
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    a.insert(a.end(), d.begin(), d.end());
    return a;
}

// Looks for a part of a box's text, not the whole, because a box may carry a prefix before the
// message. It is false when no box was shown.
bool AnyBoxHolds(const MessageWatch& watch, const std::wstring& text) {
    for (const std::wstring& box : watch.Boxes()) {
        if (box.find(text) != std::wstring::npos) return true;
    }
    return false;
}

// Feeds texts straight to ParseMatrix and matrices to FormatMatrix; the dialog is constructed but
// its window is never opened.
TEST_F(LinearEditors, StateSpaceTextsParseAndPrint) {
    // Rows end at a semicolon or a line break, columns at blanks or a comma, and rows without
    // numbers are skipped: "1 2;  ;3 4;" gives 2 by 2. Rows of unequal length are refused, and so
    // is a blank before the closing bracket. A text without any numbers is valid and gives a
    // matrix without cells; whether that size fits is decided later, when the editor applies.
    const struct {
        const wchar_t* text;
        int rows, columns;
        bool valid;
    } cases[] = {
        {L"1 2;3 4", 2, 2, true},
        {L"[1, 2\r\n3, 4]", 2, 2, true},
        {L"1 2\n\n3 4", 2, 2, true},
        {L"1 2;  ;3 4;", 2, 2, true},
        {L"[1 2 3]", 1, 3, true},
        {L"[1 2 3 ]", 0, 0, false},
        {L"1 2\n3", 0, 0, false},
        {L"", 0, 0, true},
        {L"[", 0, 0, true},
        {L"[;]", 0, 0, true},
        {L"1e-3, -2.5e2", 1, 2, true},
    };
    for (const auto& c : cases) {
        // A new watch for each case, so that the count of boxes below belongs to this text alone.
        MessageWatch watch;
        CABCDEditorDialog editor(nullptr);
        std::unique_ptr<MyMatrix> matrix;
        EXPECT_EQ(editor.ParseMatrix(matrix, CString(c.text), L"A"), c.valid) << c.text;
        // A matrix is handed back even when the text is refused, and the size checks below rely on
        // it.
        ASSERT_TRUE(matrix);
        // Negative counts are taken as 0, so the table can say 0 for any matrix without cells.
        EXPECT_EQ(std::max(matrix->rows, 0), c.rows) << c.text;
        EXPECT_EQ(std::max(matrix->columns, 0), c.columns) << c.text;
        EXPECT_EQ(watch.Boxes().size(), c.valid ? 0u : 1u) << c.text;
    }
    {
        MessageWatch watch;
        CABCDEditorDialog editor(nullptr);
        std::unique_ptr<MyMatrix> matrix;
        // The name passed as the last argument is the one the message shows, and rows are counted
        // from 1: the lone 3 stands in row 2, where row 1 has two numbers.
        EXPECT_FALSE(editor.ParseMatrix(matrix, CString(L"1 2\n3"), L"B"));
        ASSERT_EQ(watch.Boxes().size(), 1u);
        EXPECT_NE(watch.Boxes()[0].find(L"Error in row 2 of matrix B"), std::wstring::npos);
    }
    // The constructor takes rows, then columns; SetAt takes the value first, then row and column,
    // both from 0.
    MyMatrix column(2, 1), row(1, 2);
    column.SetAt(0.1, 0, 0);
    column.SetAt(2, 1, 0);
    row.SetAt(1.0 / 3.0, 0, 0);
    row.SetAt(2, 0, 1);
    // Printed rows are parted by CR LF, as a multi-line edit needs, and columns by two blanks.
    // Numbers carry at most 15 significant digits, so 0.1 prints without binary noise and 1/3
    // prints as fifteen threes.
    EXPECT_STREQ(CABCDEditorDialog::FormatMatrix(&column).GetString(), L"0.1\r\n2");
    EXPECT_STREQ(CABCDEditorDialog::FormatMatrix(&row).GetString(), L"0.333333333333333  2");
}

// The state-space editor on 1/(s + 1): shown, refused inputs that change
// nothing, and a valid edit applied with the host's notification.
TEST_F(LinearEditors, StateSpaceEditorRefusesAndApplies) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    // Coefficients run from the highest power down, order + 1 in each array, with the numerator
    // padded by leading zeros.
    const double num[] = {0, 1}, den[] = {1, 1};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 1, 0), 1);
    // A dead time that the matrices don't hold: it must appear in its own edit and still be there
    // after new matrices are applied.
    plain->SetDeadTime(0.25);
    host::NotifyWindow notify;
    ASSERT_EQ(plain->ABCDEditDialog(notify.Handle(), kHostMessage), 1);
    CABCDEditorDialog* editor = plain->GetABCDEditor();
    ASSERT_NE(editor, nullptr);
    // The window handle is kept beside the pointer because it can still be tested with IsWindow
    // after the model has destroyed the editor.
    HWND d = editor->GetSafeHwnd();
    ASSERT_TRUE(IsWindowVisible(d));
    // For 1/(s + 1) the state equations are x' = -x + u and y = x, hence A = -1, B = 1, C = 1 and
    // D = 0.
    EXPECT_EQ(user::Text(d, CABCDEditorDialog::kAEdit), L"-1");
    EXPECT_EQ(user::Text(d, CABCDEditorDialog::kBEdit), L"1");
    EXPECT_EQ(user::Text(d, CABCDEditorDialog::kCEdit), L"1");
    EXPECT_EQ(user::Text(d, CABCDEditorDialog::kDEdit), L"0");
    EXPECT_EQ(user::Text(d, CLinearEditorDialog::kSampleTimeEdit), L"0.1");
    EXPECT_EQ(user::Text(d, CLinearEditorDialog::kDeadTimeEdit), L"0.25");
    EXPECT_FALSE(user::IsEnabled(d, CLinearEditorDialog::kSampleTimeEdit)) << "continuous";

    const std::vector<double> before = Abcd(*plain);
    // Each row breaks one rule. The empty D parses as a matrix without cells and fails only when
    // its size is compared with the expected 1 by 1; the 2 by 2 A asks for two rows in B, which
    // has one. 1e400 is too large for a double, so it counts as no finite number.
    const struct {
        const wchar_t *a, *b, *c, *d;
        const wchar_t* message;
    } refused[] = {
        {L"1 2", L"1", L"1", L"0", L"Matrix A is not a square matrix"},
        {L"-1 0; 0 -2", L"1; 1 2", L"1 1", L"0", L"Error in row 2 of matrix B"},
        {L"-1", L"1", L"x", L"0", L"Error in first row of matrix C"},
        {L"-1", L"1", L"1", L"", L"Matrix D should have 1 row\nand 1 column"},
        {L"-1 0; 0 -2", L"1", L"1 1", L"0", L"Matrix B should have 2 rows\nand 1 column"},
        // Texts that read as numbers no system takes (the system was reset
        // to 1 and the state space refused).
        {L"nan", L"1", L"1", L"0", L"Error in first row of matrix A"},
        {L"-1", L"1", L"1", L"1e400", L"Error in first row of matrix D"},
    };
    for (const auto& r : refused) {
        MessageWatch watch;
        // All four texts are set in every round, so nothing wrong from the previous case remains
        // to cause the message.
        user::SetText(d, CABCDEditorDialog::kAEdit, r.a);
        user::SetText(d, CABCDEditorDialog::kBEdit, r.b);
        user::SetText(d, CABCDEditorDialog::kCEdit, r.c);
        user::SetText(d, CABCDEditorDialog::kDEdit, r.d);
        user::Click(d, CABCDEditorDialog::kApplyButton);
        EXPECT_TRUE(AnyBoxHolds(watch, r.message)) << r.message;
        // Compared exactly, without a tolerance: a refused input must not write to the system at
        // all, not even the same values recomputed.
        EXPECT_EQ(Abcd(*plain), before) << r.message;
    }
    // A posted message waits in the queue until it is pumped. Without this call the list would be
    // empty even if a refused input had notified the host.
    notify.Pump();
    EXPECT_TRUE(notify.Messages().empty()) << "nothing applied, nothing posted";

    // This watch lives until the end of the test: it must be empty after the valid edit and later
    // catches the refusal of the sample time.
    MessageWatch watch;
    // Brackets, a line break, semicolons and commas are mixed on purpose. Together the texts
    // describe 1/(s + 1) + 1/(s + 2) + 0.5.
    user::SetText(d, CABCDEditorDialog::kAEdit, L"[-1 0\r\n0 -2]");
    user::SetText(d, CABCDEditorDialog::kBEdit, L"1; 1");
    user::SetText(d, CABCDEditorDialog::kCEdit, L"1, 1");
    user::SetText(d, CABCDEditorDialog::kDEdit, L"0.5");
    user::Click(d, CABCDEditorDialog::kApplyButton);
    EXPECT_TRUE(watch.Boxes().empty());
    // Nine values for two states: four of A, two of B, two of C and one of D.
    EXPECT_EQ(Abcd(*plain), (std::vector<double>{-1, 0, 0, -2, 1, 1, 1, 1, 0.5}));
    EXPECT_EQ(plain->GetDeadTime(), 0.25);
    EXPECT_EQ(plain->IsDiscrete(), 0);
    // The notification is posted, not sent, so the test waits for it instead of looking at once.
    ASSERT_TRUE(notify.WaitForMessages(1, 30000));
    EXPECT_EQ(notify.Messages()[0].message, kHostMessage);

    // A dead-time spin steps it and applies at once.
    user::Spin(d, CLinearEditorDialog::kDeadTimeSpin, 1);
    EXPECT_EQ(plain->GetDeadTime(), 0.26) << "one unit of the second digit";
    // Discrete with a sample time: the system becomes its Tustin image.
    user::Click(d, CLinearEditorDialog::kDiscreteCheck);
    EXPECT_TRUE(user::IsEnabled(d, CLinearEditorDialog::kSampleTimeEdit));
    EXPECT_FALSE(user::IsEnabled(d, CLinearEditorDialog::kDeadTimeEdit));
    user::SetText(d, CLinearEditorDialog::kSampleTimeEdit, L"0");
    user::Click(d, CABCDEditorDialog::kApplyButton);
    // Zero is the boundary case: the box is ticked, but the refusal leaves the model continuous,
    // so ticking alone changes nothing in the model.
    EXPECT_TRUE(AnyBoxHolds(watch, L"The sample time must be positive"));
    EXPECT_EQ(plain->IsDiscrete(), 0);

    // OK with valid texts applies and hides the editor, which the model keeps.
    user::Click(d, CLinearEditorDialog::kDiscreteCheck);
    // The click above clears the discrete box again. With it ticked, the 0 still in the sample
    // time edit would be refused and OK would not apply.
    user::SetText(d, CABCDEditorDialog::kAEdit, L"-3");
    user::SetText(d, CABCDEditorDialog::kBEdit, L"2");
    user::SetText(d, CABCDEditorDialog::kCEdit, L"1");
    user::SetText(d, CABCDEditorDialog::kDEdit, L"0");
    user::Click(d, IDOK);
    EXPECT_EQ(Abcd(*plain), (std::vector<double>{-3, 2, 1, 0}));
    // OK only hides the window. The model still holds the same editor object until CloseEditors
    // destroys it, and from then on the pointer must not be used, only the handle.
    EXPECT_FALSE(IsWindowVisible(d));
    EXPECT_EQ(plain->GetABCDEditor(), editor);
    plain->CloseEditors();
    EXPECT_EQ(plain->GetABCDEditor(), nullptr);
    EXPECT_FALSE(IsWindow(d));
}

// Opens the editor on (2s + 1)/(s + 1)^3 and follows its three gains, which are computed from the
// typed texts when the focus moves, while the model changes only on Apply.
TEST_F(LinearEditors, TransferFunctionEditorShowsGainsAndApplies) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    // Order 3 takes four coefficients in each array, so 2s + 1 is written 0, 0, 2, 1.
    const double num[] = {0, 0, 2, 1}, den[] = {1, 3, 3, 1};
    ASSERT_EQ(plain->SetTransferPolynoms(num, den, 3, 0), 1);
    host::NotifyWindow notify;
    ASSERT_EQ(plain->TransferFunctionEditDialog(notify.Handle(), kHostMessage), 1);
    CTransferFunctionEditorDialog* editor = plain->GetTransferFunctionEditor();
    ASSERT_NE(editor, nullptr);
    HWND d = editor->GetSafeHwnd();
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kNumeratorEdit), L"2  1") << "leading zeros dropped";
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kDenominatorEdit), L"1  3  3  1");
    // The steady-state gain is the ratio of the constant terms, 1/1, and the root-locus gain that
    // of the leading coefficients, 2/1. The system gain equals the steady-state gain for this
    // system, which has no pole at 0.
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kSteadyStateGain), L"1");
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kRootLocusGain), L"2");
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kSystemGain), L"1");

    // With both texts wrong only the numerator is reported, so checking ends at the first error.
    // In the last row the denominator's leading zero does not count: s^2 over s + 1 has degree 2
    // against 1.
    const struct {
        const wchar_t *numerator, *denominator;
        std::vector<std::wstring> messages;
    } refused[] = {
        {L"0", L"1 1", {L"Error in numerator"}},
        {L"x", L"y", {L"Error in numerator"}},
        {L"1", L"0 0", {L"Error in denominator"}},
        // Texts that read as numbers no system takes.
        {L"nan", L"1 1", {L"Error in numerator"}},
        {L"1", L"1 -inf", {L"Error in denominator"}},
        {L"1e999 1", L"1 1", {L"Error in numerator"}},
        // More zeros than poles has no state space.
        {L"1 0 0", L"0 1 1", {L"The degree of the numerator must not exceed that of the denominator"}},
    };
    const std::vector<double> before = Abcd(*plain);
    for (const auto& r : refused) {
        MessageWatch watch;
        user::SetText(d, CTransferFunctionEditorDialog::kNumeratorEdit, r.numerator);
        user::SetText(d, CTransferFunctionEditorDialog::kDenominatorEdit, r.denominator);
        user::Click(d, CTransferFunctionEditorDialog::kApplyButton);
        // An exact count, which shows that one mistake brings one box and not a chain of them.
        ASSERT_EQ(watch.Boxes().size(), r.messages.size()) << r.numerator;
        EXPECT_TRUE(AnyBoxHolds(watch, r.messages[0])) << r.numerator;
        EXPECT_EQ(Abcd(*plain), before) << r.numerator;
    }

    MessageWatch watch;
    user::SetText(d, CTransferFunctionEditorDialog::kNumeratorEdit, L"0, 0, 1, 2");
    user::SetText(d, CTransferFunctionEditorDialog::kDenominatorEdit, L"1 3 4");
    // An edit is read when it loses the focus. Moving to the denominator tidies the numerator, and
    // moving back takes in the denominator, so both texts are in the gains checked next.
    user::Focus(d, CTransferFunctionEditorDialog::kDenominatorEdit);
    user::Focus(d, CTransferFunctionEditorDialog::kNumeratorEdit);
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kNumeratorEdit), L"1  2");
    // For (s + 2)/(s^2 + 3s + 4) the constant terms give 2/4 = 0.5 and the leading coefficients
    // 1/1 = 1.
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kSteadyStateGain), L"0.5");
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kRootLocusGain), L"1");
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kSystemGain), L"0.5");
    user::Click(d, CTransferFunctionEditorDialog::kApplyButton);
    EXPECT_TRUE(watch.Boxes().empty());
    std::vector<double> n, dd;
    ASSERT_EQ(plain->GetTransferPolynoms(n, dd), 1);
    // The model gives the numerator back padded to the length of the denominator, although the
    // editor shows it without the leading zero.
    EXPECT_EQ(n, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(dd, (std::vector<double>{1, 3, 4}));
    ASSERT_TRUE(notify.WaitForMessages(1, 30000));

    // Discrete gains: sum(n) / sum(d), no system gain; a pole at 1 is
    // infinite.
    user::Click(d, CLinearEditorDialog::kDiscreteCheck);
    // Nothing is applied from here on: the gains follow from the texts and the tick alone.
    user::SetText(d, CTransferFunctionEditorDialog::kNumeratorEdit, L"1");
    user::SetText(d, CTransferFunctionEditorDialog::kDenominatorEdit, L"1 -0.5");
    // Typing focuses the edit first: the gains follow when the focus moves.
    user::Focus(d, CTransferFunctionEditorDialog::kNumeratorEdit);
    // In the z domain the steady state is at z = 1: 1/(1 - 0.5) = 2. With the denominator 1 -1 the
    // sum is 0, and the editor shows a word instead of dividing.
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kSteadyStateGain), L"2");
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kSystemGain), L"");
    user::SetText(d, CTransferFunctionEditorDialog::kDenominatorEdit, L"1 -1");
    user::Focus(d, CTransferFunctionEditorDialog::kNumeratorEdit);
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kSteadyStateGain), L"Infinity");
}

// Poles -1 and -2 +- 3i, no zeros.
TEST_F(LinearEditors, ZerosPolesEditorEditsRootsAndReadsBackTheGains) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    // The model takes both members of a conjugate pair, so there are three entries here, while the
    // editor keeps one row for the pair and shows two.
    const double poleRe[] = {-1, -2, -2}, poleIm[] = {0, 3, -3};
    ASSERT_EQ(plain->SetPolesZeros(poleRe, poleIm, 3, nullptr, nullptr, 0, 13.0, 0, 0), 1);
    host::NotifyWindow notify;
    ASSERT_EQ(plain->ZerosPolesEditDialog(notify.Handle(), kHostMessage), 1);
    CZerosPolesEditorDialog* editor = plain->GetZerosPolesEditor();
    ASSERT_NE(editor, nullptr);
    HWND d = editor->GetSafeHwnd();
    HWND poles = user::Control(d, CZerosPolesEditorDialog::kPolesList);
    ASSERT_EQ(SendMessageW(poles, LVM_GETITEMCOUNT, 0, 0), 2);
    ASSERT_EQ(editor->GetPoles().GetCount(), 2);
    // The row of a pair holds the member with the positive imaginary part; its conjugate is
    // implied.
    EXPECT_EQ(editor->GetPoles()[1]->im, 3.0);
    EXPECT_TRUE(IsWindowVisible(poles)) << "the Poles tab is chosen";
    EXPECT_EQ(user::Text(d, CZerosPolesEditorDialog::kRealEdit), L"-1") << "row 0 selected";

    MessageWatch watch;
    // A zero at -4 added on the Zeros tab, applied with the root-locus gain.
    user::SelectTab(d, CZerosPolesEditorDialog::kTabs, 0);
    user::Click(d, CZerosPolesEditorDialog::kAddButton);
    ASSERT_EQ(editor->GetZeros().GetCount(), 1);
    user::SetText(d, CZerosPolesEditorDialog::kRealEdit, L"-4");
    // Typed parts reach the root only when the edit loses the focus, so the focus is moved before
    // the list is read.
    user::Focus(d, CZerosPolesEditorDialog::kImaginaryEdit);
    EXPECT_EQ(editor->GetZeros()[0]->re, -4.0);
    user::SetText(d, CZerosPolesEditorDialog::kRootLocusGainEdit, L"2");
    user::Click(d, CZerosPolesEditorDialog::kApplyButton);
    EXPECT_TRUE(watch.Boxes().empty());
    std::vector<Complex> zeros, polesOut;
    double systemGain = 0, rootLocusGain = 0;
    ASSERT_EQ(plain->GetZerosPoles(zeros, polesOut, systemGain, rootLocusGain), 1);
    ASSERT_EQ(zeros.size(), 1u);
    EXPECT_EQ(zeros[0].re, -4.0);
    ASSERT_EQ(polesOut.size(), 3u);
    EXPECT_NEAR(rootLocusGain, 2.0, 1e-12);
    // The system gain is the root-locus gain times the product of the zeros over that of the
    // poles, sizes only: the poles give 1 * (2*2 + 3*3) = 13, so 2 * 4 / 13 is about 0.615.
    EXPECT_NEAR(systemGain, 2.0 * 4.0 / 13.0, 1e-12);
    EXPECT_NEAR(editor->systemGain, systemGain, 1e-14) << "read back (through its 15-digit text)";
    ASSERT_TRUE(notify.WaitForMessages(1, 30000));

    // The system gain given instead.
    user::Click(d, CZerosPolesEditorDialog::kSystemGainRadio);
    user::SetText(d, CZerosPolesEditorDialog::kSystemGainEdit, L"3");
    user::Click(d, CZerosPolesEditorDialog::kApplyButton);
    ASSERT_EQ(plain->GetZerosPoles(zeros, polesOut, systemGain, rootLocusGain), 1);
    EXPECT_NEAR(systemGain, 3.0, 1e-12);
    // The same relation the other way round: 3 * 13 / 4 = 9.75.
    EXPECT_NEAR(editor->rootLocusGain, 3.0 * 13.0 / 4.0, 1e-9);
    // A gain that reads as no finite number is refused before anything is
    // applied (the system was reset to 1, then the gain refused).
    for (const wchar_t* text : {L"nan", L"inf", L"-1e999"}) {
        MessageWatch refusal;
        // The first two texts name values that are not finite, and the third overflows to minus
        // infinity when read. All of them must be caught before the roots are written.
        user::SetText(d, CZerosPolesEditorDialog::kSystemGainEdit, text);
        user::Click(d, CZerosPolesEditorDialog::kApplyButton);
        EXPECT_TRUE(AnyBoxHolds(refusal, L"Wrong value for the system gain")) << text;
        ASSERT_EQ(plain->GetZerosPoles(zeros, polesOut, systemGain, rootLocusGain), 1);
        EXPECT_EQ(zeros.size(), 1u) << text;
        EXPECT_EQ(polesOut.size(), 3u) << text;
        EXPECT_NEAR(systemGain, 3.0, 1e-12) << text;
    }
    // Puts a readable gain back, since the last refused text would otherwise make the later Apply
    // fail for the wrong reason.
    user::SetText(d, CZerosPolesEditorDialog::kSystemGainEdit, L"3");

    // The zero deleted again; a pair's imaginary part set to 0 splits its
    // numbers.
    user::Click(d, CZerosPolesEditorDialog::kDeleteButton);
    // Delete acts on the tab that is showing, still the Zeros tab, and on its selected row.
    EXPECT_EQ(editor->GetZeros().GetCount(), 0);
    user::SelectTab(d, CZerosPolesEditorDialog::kTabs, 1);
    user::ClickListItem(d, CZerosPolesEditorDialog::kPolesList, 1);
    EXPECT_EQ(editor->GetSelectedRow(), 1);
    // With an imaginary part of 0 the pair becomes a single real pole at -2, so three poles turn
    // into two and the row number covers one pole instead of two.
    user::SetText(d, CZerosPolesEditorDialog::kImaginaryEdit, L"0");
    user::Focus(d, CZerosPolesEditorDialog::kRealEdit);
    wchar_t number[16] = {};
    // The row goes in the message's WPARAM and the column in iSubItem; cchTextMax keeps the list
    // from writing past the buffer.
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = number;
    item.cchTextMax = 16;
    SendMessageW(poles, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(number, L"2");
    user::Click(d, CZerosPolesEditorDialog::kApplyButton);
    ASSERT_EQ(plain->GetZerosPoles(zeros, polesOut, systemGain, rootLocusGain), 1);
    EXPECT_EQ(zeros.size(), 0u);
    EXPECT_EQ(polesOut.size(), 2u);

    // More zeros than poles is refused before anything is applied (the
    // system was reset to 1, then the roots refused for want of a state space).
    user::SelectTab(d, CZerosPolesEditorDialog::kTabs, 0);
    // Three zeros against the two poles left: one more than a state space can hold.
    for (int i = 0; i < 3; ++i) user::Click(d, CZerosPolesEditorDialog::kAddButton);
    ASSERT_EQ(editor->GetZeros().GetCount(), 3);
    MessageWatch refusal;
    user::Click(d, CZerosPolesEditorDialog::kApplyButton);
    // The whole list is compared, so a second box after the refusal would fail the test too.
    EXPECT_EQ(refusal.Boxes(),
              (std::vector<std::wstring>{L"Veltra Error: A system must not have more zeros than poles"}));
    ASSERT_EQ(plain->GetZerosPoles(zeros, polesOut, systemGain, rootLocusGain), 1);
    EXPECT_EQ(zeros.size(), 0u);
    EXPECT_EQ(polesOut.size(), 2u);
    EXPECT_EQ(plain->GetOrder(0), 2);
}

// The real and imaginary edits start hidden in the template and are shown by
// the dialog's set-up; as children of the dialog they carry no popup style.
TEST_F(LinearEditors, ZerosPolesEditorPartEditsStartHiddenAndAreShownAsChildren) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    const double poleRe[] = {-1}, poleIm[] = {0};
    ASSERT_EQ(plain->SetPolesZeros(poleRe, poleIm, 1, nullptr, nullptr, 0, 1.0, 0, 0), 1);
    // No host window and no message: an editor opens without anyone to notify.
    ASSERT_EQ(plain->ZerosPolesEditDialog(nullptr, 0), 1);
    CZerosPolesEditorDialog* editor = plain->GetZerosPolesEditor();
    ASSERT_NE(editor, nullptr);
    // The template of the module that holds the dialog class, as the dialog finds it.
    const platform::DialogTemplate* tmpl = platform::FindDialogTemplate(
        platform::ModuleOfAddress(*reinterpret_cast<void* const*>(editor)), CZerosPolesEditorDialog::IDD);
    // The first word of the editor object is its vtable pointer, and that address lies in the
    // module which defines the class, so the lookup above searches the right module's templates.
    ASSERT_NE(tmpl, nullptr);
    HWND d = editor->GetSafeHwnd();
    for (int id : {CZerosPolesEditorDialog::kRealEdit, CZerosPolesEditorDialog::kImaginaryEdit}) {
        const platform::DialogItemTemplate* item = nullptr;
        for (size_t i = 0; i < tmpl->itemCount; ++i) {
            if (static_cast<int>(tmpl->items[i].id) == id) item = &tmpl->items[i];
        }
        ASSERT_NE(item, nullptr) << id;
        // This check and the visibility check below belong together: hidden in the template but
        // visible in the window means that the set-up code showed the edit.
        EXPECT_NE(item->exStyle & PLATFORM_ITEM_HIDDEN, 0u) << id << " starts hidden";
        HWND edit = user::Control(d, id);
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_TRUE(IsWindowVisible(edit)) << id;
        // WS_POPUP is the top bit of the 32-bit style, so the value is cut to a DWORD first to
        // keep the sign extension of LONG_PTR out of the test.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE)) & WS_POPUP, 0u) << id;
    }
}

// Each tab's list lies above the tab control that frames it: the dialog's
// picture shows the list's empty rows in the window colour, not the tab's
// face, and a click on the list's last row selects that row.
TEST_F(LinearEditors, ZerosPolesEditorListsShowAndTakeClicksAboveTheTabControl) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    // Four poles with one conjugate pair make three rows, and two real zeros make two, so the last
    // rows are 2 and 1.
    const double poleRe[] = {-1, -2, -2, -7}, poleIm[] = {0, 3, -3, 0}, zeroRe[] = {-4, -5}, zeroIm[] = {0, 0};
    ASSERT_EQ(plain->SetPolesZeros(poleRe, poleIm, 4, zeroRe, zeroIm, 2, 1.0, 0, 0), 1);
    ASSERT_EQ(plain->ZerosPolesEditDialog(nullptr, 0), 1);
    CZerosPolesEditorDialog* editor = plain->GetZerosPolesEditor();
    ASSERT_NE(editor, nullptr);
    HWND d = editor->GetSafeHwnd();
    // The editor opens on the Poles tab, so that tab is examined first and only the second pass
    // has to switch.
    for (int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        if (tab == 0) ASSERT_TRUE(user::SelectTab(d, CZerosPolesEditorDialog::kTabs, 0));
        const int id = tab == 0 ? CZerosPolesEditorDialog::kZerosList : CZerosPolesEditorDialog::kPolesList;
        HWND list = user::Control(d, id);
        ASSERT_TRUE(IsWindowVisible(list));
        RECT dialogRect, listRect;
        GetWindowRect(d, &dialogRect);
        GetWindowRect(list, &listRect);
        // The rendered picture starts at the corner of the dialog's window, so screen positions
        // become picture positions by subtracting that corner.
        const int left = listRect.left - dialogRect.left, top = listRect.top - dialogRect.top;
        CBitmap shown;
        ASSERT_TRUE(platform::RenderWindow(d, &shown));
        // A point close to the bottom of the list, below its few rows. If the tab control were
        // painted over the list, its face colour would be found here.
        EXPECT_EQ(shown.GetPixel(left + 30, listRect.bottom - dialogRect.top - 10), GetSysColor(COLOR_WINDOW));
        const int last = user::ListRowCount(d, id) - 1;
        ASSERT_EQ(last, tab == 0 ? 1 : 2);
        // Row 0 is selected before the click, so the change to the last row can only come from the
        // click.
        EXPECT_EQ(editor->GetSelectedRow(), 0);
        // LVM_GETITEMRECT reads from the left field which part of the row is wanted and then
        // overwrites it with the answer, relative to the list's client area.
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&row)));
        EXPECT_TRUE(user::ClickWindowPoint(d, POINT{left + row.left + 20, top + (row.top + row.bottom) / 2 + 2}));
        EXPECT_EQ(editor->GetSelectedRow(), last);
        EXPECT_EQ(user::Text(d, CZerosPolesEditorDialog::kRealEdit), tab == 0 ? L"-5" : L"-7");
    }
}

// A root selected with the keys shows its parts as a clicked one does, and
// what was typed for the root left stays with it.
TEST_F(LinearEditors, ZerosPolesEditorFollowsARootSelectedByTheKeys) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    const double poleRe[] = {-1, -2, -2, -7}, poleIm[] = {0, 3, -3, 0};
    ASSERT_EQ(plain->SetPolesZeros(poleRe, poleIm, 4, nullptr, nullptr, 0, 13.0, 0, 0), 1);
    ASSERT_EQ(plain->ZerosPolesEditDialog(nullptr, 0), 1);
    CZerosPolesEditorDialog* editor = plain->GetZerosPolesEditor();
    ASSERT_NE(editor, nullptr);
    HWND d = editor->GetSafeHwnd();
    ASSERT_EQ(editor->GetPoles().GetCount(), 3);
    // A key goes to the control with the focus. Moving the focus to the list also takes it from
    // the edit, so a typed part is stored in its own row before the key selects another.
    auto press = [&](UINT key) {
        ASSERT_TRUE(user::Focus(d, CZerosPolesEditorDialog::kPolesList));
        ASSERT_TRUE(user::PressKey(d, key));
    };
    press(VK_DOWN);
    EXPECT_EQ(editor->GetSelectedRow(), 1);
    EXPECT_EQ(user::Text(d, CZerosPolesEditorDialog::kRealEdit), L"-2");
    EXPECT_EQ(user::Text(d, CZerosPolesEditorDialog::kImaginaryEdit), L"3");
    // Typed for row 1 and left without Apply; End then selects row 2.
    user::SetText(d, CZerosPolesEditorDialog::kRealEdit, L"-5");
    press(VK_END);
    EXPECT_EQ(user::Text(d, CZerosPolesEditorDialog::kRealEdit), L"-7");
    user::SetText(d, CZerosPolesEditorDialog::kRealEdit, L"-8");
    press(VK_HOME);
    EXPECT_EQ(user::Text(d, CZerosPolesEditorDialog::kRealEdit), L"-1");
    // Each typed value must sit in the row that was selected when it was typed, and row 0, which
    // was only shown, must be unchanged.
    EXPECT_EQ(editor->GetPoles()[0]->re, -1.0);
    EXPECT_EQ(editor->GetPoles()[1]->re, -5.0);
    EXPECT_EQ(editor->GetPoles()[2]->re, -8.0);
    user::Click(d, CZerosPolesEditorDialog::kDeleteButton);
    ASSERT_EQ(editor->GetPoles().GetCount(), 2);
    EXPECT_EQ(editor->GetPoles()[0]->re, -5.0) << "the root left by the refill keeps its part";
    EXPECT_EQ(editor->GetPoles()[1]->re, -8.0);
}

// Covers when an editor may open and when it may write, on a model whose subsystem has to be
// selected first.
TEST_F(LinearEditors, OneEditorAtATimeReadOnlyRolesAndABusyModel) {
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    design->SetSelectedSubSystem(Plant);
    ASSERT_EQ(design->ABCDEditDialog(nullptr, 0), 1);
    CABCDEditorDialog* first = design->GetABCDEditor();
    // Taken now because the first editor object is gone once the second one opens; only the handle
    // can still be asked about.
    HWND firstWindow = first->GetSafeHwnd();
    ASSERT_EQ(design->TransferFunctionEditDialog(nullptr, 0), 1);
    EXPECT_EQ(design->GetABCDEditor(), nullptr);
    EXPECT_FALSE(IsWindow(firstWindow)) << "the second request closed the first";
    EXPECT_EQ(design->GetTransferFunctionEditor()->readOnly, 0);

    // The expected read-only flag for each role. It must agree with the state of the Apply button,
    // so both are checked against the same entry.
    const struct {
        int role, readOnly;
    } roles[] = {{PreFilter, 0}, {LoopTransferFunction, 1}, {SensitivityFunction, 1}, {ComplSensitivityFunction, 1},
                 {CommandResponse, 1}, {PlantSensitivityFunction, 0}, {ControlSensitivityFunction, 0}};
    for (const auto& r : roles) {
        design->SetSelectedSubSystem(r.role);
        EXPECT_EQ(design->GetTransferFunctionEditor(), nullptr) << "a new selection closes the editors";
        ASSERT_EQ(design->ZerosPolesEditDialog(nullptr, 0), 1) << r.role;
        CZerosPolesEditorDialog* editor = design->GetZerosPolesEditor();
        EXPECT_EQ(editor->readOnly, r.readOnly) << r.role;
        EXPECT_EQ(user::IsEnabled(editor->GetSafeHwnd(), CZerosPolesEditorDialog::kApplyButton), r.readOnly == 0)
            << r.role;
        // Going back to Plant closes this round's editor, so that the next role starts without
        // one.
        design->SetSelectedSubSystem(Plant);
    }
    // A read-only editor applies nothing on OK.
    design->SetSelectedSubSystem(CommandResponse);
    ASSERT_EQ(design->ABCDEditDialog(nullptr, 0), 1);
    const std::vector<double> before = Abcd(*design);
    HWND d = design->GetABCDEditor()->GetSafeHwnd();
    // OK on a read-only editor still hides the window; it only leaves out the applying.
    user::Click(d, IDOK);
    EXPECT_EQ(Abcd(*design), before);
    EXPECT_FALSE(IsWindowVisible(d));

    // Nothing selected, or a run that holds the model: no editor, silently.
    design->SetSelectedSubSystem(kNoSubSystem);
    EXPECT_EQ(design->ABCDEditDialog(nullptr, 0), 0);
    // A valid selection is restored so that the held lock is the only reason left for the next
    // refusal.
    design->SetSelectedSubSystem(Plant);
    {
        MessageWatch watch;
        RunHoldingTheLock run;
        // The request returns 0 at once instead of waiting for the run to let go of the model, and
        // no box is shown.
        EXPECT_EQ(design->TransferFunctionEditDialog(nullptr, 0), 0);
        EXPECT_TRUE(watch.Boxes().empty());
    }
    EXPECT_EQ(design->GetTransferFunctionEditor(), nullptr);
    // The model's sample time is shown while the model is continuous, the
    // Plant's once it is discrete.
    ASSERT_EQ(design->SetSampleTimeOfAll(0.25, Tustin), 1);
    design->SetSelectedSubSystem(Compensator);
    ASSERT_EQ(design->TransferFunctionEditDialog(nullptr, 0), 1);
    // The Compensator is opened, but the sample time must be the one given to the whole model.
    EXPECT_EQ(design->GetTransferFunctionEditor()->sampleTime, 0.25);
    EXPECT_EQ(design->GetTransferFunctionEditor()->discrete, 1);
    design->CloseDialogs();
    EXPECT_EQ(design->GetTransferFunctionEditor(), nullptr);
}

TEST_F(LinearEditors, EditorsRenderWithoutADisplay) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    testing_support::TempDir dir;
    // The three opening methods share one signature, so pointers to them let one loop drive all
    // the editors.
    int (LinearSystemModel::*open[])(HWND, UINT) = {&LinearSystemModel::ABCDEditDialog,
                                                   &LinearSystemModel::TransferFunctionEditDialog,
                                                   &LinearSystemModel::ZerosPolesEditDialog};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(((*plain).*open[i])(nullptr, 0), 1);
        // The getters return unrelated pointer types as far as the conditional operator is
        // concerned; the casts to the shared base give it one type.
        CLinearEditorDialog* editor = i == 0   ? static_cast<CLinearEditorDialog*>(plain->GetABCDEditor())
                                      : i == 1 ? static_cast<CLinearEditorDialog*>(plain->GetTransferFunctionEditor())
                                               : static_cast<CLinearEditorDialog*>(plain->GetZerosPolesEditor());
        ASSERT_NE(editor, nullptr);
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(editor->GetSafeHwnd(), &image));
        const std::string png = dir.path() + "/editor" + std::to_string(i) + ".png";
        ASSERT_TRUE(image.SavePng(png));
        // The file is read back to show that it holds a real picture of a dialog's size, not just
        // that writing reported success.
        CBitmap back;
        ASSERT_TRUE(back.LoadPng(png));
        EXPECT_GT(back.GetSize().cx, 300);
    }
}

// The C locale reads the typed numbers whatever the user's locale.
TEST_F(LinearEditors, NumbersReadTheSameUnderADecimalCommaLocale) {
    // The returned string belongs to the C library and a later setlocale may overwrite it, so it
    // is copied before the locale changes.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    ASSERT_EQ(plain->TransferFunctionEditDialog(nullptr, 0), 1);
    HWND d = plain->GetTransferFunctionEditor()->GetSafeHwnd();
    // Under this locale the C library's own number reading expects a comma and would stop at the
    // point, taking 2.5 as 2.
    user::SetText(d, CTransferFunctionEditorDialog::kNumeratorEdit, L"2.5");
    user::SetText(d, CTransferFunctionEditorDialog::kDenominatorEdit, L"1 0.5");
    user::SetText(d, CLinearEditorDialog::kDeadTimeEdit, L"0.125");
    user::Click(d, CTransferFunctionEditorDialog::kApplyButton);
    std::vector<double> n, dd;
    ASSERT_EQ(plain->GetTransferPolynoms(n, dd), 1);
    // Exact comparison works because 2.5, 0.5 and 0.125 have exact binary forms.
    EXPECT_EQ(n, (std::vector<double>{0, 2.5}));
    EXPECT_EQ(dd, (std::vector<double>{1, 0.5}));
    EXPECT_EQ(plain->GetDeadTime(), 0.125);
    EXPECT_EQ(user::Text(d, CTransferFunctionEditorDialog::kNumeratorEdit), L"2.5");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

// Follows the page's two values without a window: Load fills them from the plot and the profile,
// Save writes them back.
TEST_F(LinearEditors, PoleZeroPageStoresThicknessAndDefault) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    PoleZeroPlot* plot = plain.MakePoleZeroPlot();
    ASSERT_NE(plot, nullptr);
    // Writing a null string removes the entry, so the first Load finds no stored choice.
    SimulatorProfile().WriteProfileString(L"DialogProps", L"PoleZeroSetAsDefault", nullptr);
    CPoleZeroPage page;
    plot->SetPoleZeroThickness(4);
    page.Load(nullptr, plot);
    EXPECT_EQ(page.thickness, 4);
    EXPECT_EQ(page.setAsDefault, 1) << "ticked without a stored choice";
    page.thickness = 7;
    page.setAsDefault = 0;
    page.Save(plot);
    EXPECT_EQ(plot->GetPoleZeroThickness(), 7);
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(SimulatorProfile().GetProfileInt(L"DialogProps", L"PoleZeroSetAsDefault", -1), 0);
    CPoleZeroPage again;
    again.Load(nullptr, plot);
    EXPECT_EQ(again.setAsDefault, 0);
    // Loading without a plot leaves the thickness read before, here 7.
    again.Load(nullptr, nullptr);
    EXPECT_EQ(again.thickness, 7) << "nothing without a plot";
    SimulatorProfile().WriteProfileString(L"DialogProps", L"PoleZeroSetAsDefault", nullptr);
}

// Ticking the discrete box gives the root-locus gain; spins step a root's
// parts and the gains (the gains applied at once).
TEST_F(LinearEditors, ZerosPolesEditorDiscreteTickAndSpins) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    const double poleRe[] = {-1}, poleIm[] = {0};
    ASSERT_EQ(plain->SetPolesZeros(poleRe, poleIm, 1, nullptr, nullptr, 0, 1.0, 1, 0), 1);
    ASSERT_EQ(plain->ZerosPolesEditDialog(nullptr, 0), 1);
    CZerosPolesEditorDialog* editor = plain->GetZerosPolesEditor();
    HWND d = editor->GetSafeHwnd();
    user::Click(d, CZerosPolesEditorDialog::kSystemGainRadio);
    EXPECT_TRUE(user::IsEnabled(d, CZerosPolesEditorDialog::kSystemGainEdit));
    user::Click(d, CLinearEditorDialog::kDiscreteCheck);
    // The value 1 is the root-locus choice. The system gain was chosen just before, so the tick
    // must have changed it.
    EXPECT_EQ(editor->gainChoice, 1);
    EXPECT_FALSE(user::IsEnabled(d, CZerosPolesEditorDialog::kSystemGainRadio));
    EXPECT_FALSE(user::IsEnabled(d, CZerosPolesEditorDialog::kSystemGainEdit));
    EXPECT_TRUE(user::IsEnabled(d, CZerosPolesEditorDialog::kRootLocusGainEdit));
    // Cleared again, because the rest of the test works on the continuous system.
    user::Click(d, CLinearEditorDialog::kDiscreteCheck);

    // The pole -1 stepped up to -0.9 (the spin rule: a round -1 steps up by
    // a tenth), stored in its row; two steps down give -1, then -2.
    user::Spin(d, CZerosPolesEditorDialog::kRealSpin, 1);
    EXPECT_NEAR(editor->GetPoles()[0]->re, -0.9, 1e-12);
    // The step depends on the direction: up from -1 is a tenth, down from -1 a whole unit, so the
    // path is -0.9, -1, -2.
    user::Spin(d, CZerosPolesEditorDialog::kRealSpin, -1);
    user::Spin(d, CZerosPolesEditorDialog::kRealSpin, -1);
    EXPECT_EQ(editor->GetPoles()[0]->re, -2.0);
    // The root-locus gain 1 of the opened system stepped to 2 and applied
    // with the moved pole: 2/(s + 2).
    user::Spin(d, CZerosPolesEditorDialog::kRootLocusGainSpin, 1);
    EXPECT_NEAR(plain->GetRootLocusGain(), 2.0, 1e-12);
    // For 2/(s + 2) the system gain is 2/2 = 1.
    EXPECT_NEAR(plain->GetSystemGain(), 1.0, 1e-12);
    std::vector<Complex> zeros, poles;
    double systemGain = 0, rootLocusGain = 0;
    // Stepping the pole only changed its row. It reached the model when the gain's spin applied
    // the whole editor, which is what the pole read here shows.
    ASSERT_EQ(plain->GetZerosPoles(zeros, poles, systemGain, rootLocusGain), 1);
    ASSERT_EQ(poles.size(), 1u);
    EXPECT_EQ(poles[0].re, -2.0);
}

// The page in a sheet: its thickness range-checked by the platform.
TEST_F(LinearEditors, PoleZeroPageChecksItsThicknessRange) {
    LinearModelHost plain(1);
    ASSERT_TRUE(plain.Valid());
    PoleZeroPlot* plot = plain.MakePoleZeroPlot();
    ASSERT_NE(plot, nullptr);
    plot->SetPoleZeroThickness(2);
    CPoleZeroPage page;
    page.Load(nullptr, plot);
    CPropertySheet sheet(L"Pole Zero Plot");
    sheet.AddPage(&page);
    std::wstring shown;
    // DoModal does not return until the sheet closes, so what the user does is scripted
    // beforehand. The first step enters 12 and is kept in the sheet by the range prompt; the
    // second runs on the same sheet with 5.
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"", {[&](HWND s) {
                          // Read inside the step, as the window no longer exists when DoModal
                          // returns.
                          shown = user::Text(s, CPoleZeroPage::kThicknessEdit);
                          user::SetText(s, CPoleZeroPage::kThicknessEdit, L"12");
                          user::Click(s, IDOK);
                      },
                      [&](HWND s) {
                          user::SetText(s, CPoleZeroPage::kThicknessEdit, L"5");
                          user::Click(s, IDOK);
                      }})
        .MessageBox(IDOK);
    {
        // The driver serves dialogs and boxes only within this scope, so the modal call has to sit
        // inside it.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    // No problems means that the sheet and the box came as scripted; the loop below then checks
    // which prompt the box showed.
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(shown, L"2");
    bool prompted = false;
    for (const platform::UiEvent& e : driver.Events()) {
        if (e.kind == platform::UiEvent::Kind::MessageBox &&
            e.text.find(L"Please enter an integer between 1 and 10.") != std::wstring::npos)
            prompted = true;
    }
    EXPECT_TRUE(prompted);
    // OK moves the text into the page only. The plot keeps its old thickness until Save is called.
    EXPECT_EQ(page.thickness, 5);
    page.Save(plot);
    EXPECT_EQ(plot->GetPoleZeroThickness(), 5);
    // Save also stored the default choice, which is removed here so that it does not reach other
    // tests.
    SimulatorProfile().WriteProfileString(L"DialogProps", L"PoleZeroSetAsDefault", nullptr);
}

}  // namespace
