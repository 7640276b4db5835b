// Faults thrown while plots draw.
#include "plot/PlotFault.h"

#include <exception>

#include "foundation/FaultText.h"
#include "platform/log.h"
#include "plot/Plot.h"

// The bare throw rethrows the exception being handled so that the handlers below can sort it by
// type. Call this only from inside a catch block: with no exception active, throw ends the
// program.
std::wstring CurrentFaultText() {
    try {
        throw;
    } catch (const wchar_t* message) {
        return message ? message : L"";
    } catch (const std::exception& error) {
        std::string what = error.what();
        return std::wstring(what.begin(), what.end());
    } catch (...) {
        return UnknownFaultText();
    }
}

void Plot::ReportDrawingFault() noexcept {
    try {
        std::wstring text = CurrentFaultText();
        // exchange sets the flag and hands back its old value, so a plot that fails at each
        // repaint logs one line.
        if (drawingFaultLogged.exchange(true)) return;
        MyString shown;
        GetTitle(shown);
        std::wstring line = L"Drawing Error: plot " + std::to_wstring(plotId);
        if (shown.GetString() && *shown.GetString()) line += L" \"" + std::wstring(shown.GetString()) + L"\"";
        platform::Log(platform::LogLevel::Error, line + L": " + text);
    } catch (...) {
        // Nothing more can be said about it.
    }
}
