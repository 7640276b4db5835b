// The texts shown inside plots: a translation is shown as it stands, with
// "%%" as "%", whatever conversions it seems to hold.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/LanguageToggle.h"
#include "plot/PlotText.h"
#include "testing/TempDir.h"

namespace {

// A language file whose German texts are the given messages.
std::wstring LanguageFile(const std::string& messages) {
    // The path is fixed, so each call overwrites the file of the call before.
    const std::string path = testing_support::TestHome() + "/plot_text.lan";
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
           " <Language name=\"English\" code=\"EN\"/>\n"
           " <Language name=\"German-Deutsch\" code=\"DE\">\n"
        << messages << " </Language>\n</Languages>\n";
    // The stream is closed when the function returns, so the text is complete on disk before the
    // caller loads the file.
    return std::wstring(path.begin(), path.end());
}

// The first message is full of conversions and ends in a lone percent sign; passed to a formatter,
// it would ask for arguments that don't exist. The second checks that pairs shrink to one sign.
TEST(PlotMessage, ATranslationWithPercentSignsIsShownAsItStands) {
    const std::wstring file = LanguageFile(
        "  <Message name=\"Conversions\">%s %d %S %n %ls %</Message>\n"
        "  <Message name=\"Escaped\">100%% fertig, 5 %% mehr</Message>\n"
        "  <Message name=\"Plain\">Keine Skalierung</Message>\n");
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"DE", L""), file.c_str()));
    const struct {
        const wchar_t* key;
        const wchar_t* shown;
    } cases[] = {
        {L"Conversions", L"%s %d %S %n %ls %"},
        {L"Escaped", L"100% fertig, 5 % mehr"},
        {L"Plain", L"Keine Skalierung"},
        {L"Untranslated", L"English %s as it stands"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, PlotMessage(c.key, L"English %s as it stands")) << c.key;
    // The toggle is global, so it is set back to English for later tests. The English entry has no
    // messages, so the next line gets the English text, whose "%%" is not shortened.
    g_languageToggle.SetLanguage(LanguageIdentity(L"EN", L""), file.c_str());
    EXPECT_EQ(L"English 100%% text", PlotMessage(L"Escaped", L"English 100%% text"));
}

} // namespace
