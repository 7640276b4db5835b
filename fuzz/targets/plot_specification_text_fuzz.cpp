// Plot specifications in the text form of older experiment files: the
// settings text creates plots (graph plots in panels of their own), the
// block text is read into them; what was read is written again and reads
// back.
#include <cstdint>
#include <sstream>
#include <string>

#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterGraphPlotKinds(), true);
    (void)registered;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The settings text and the block text from the two halves of the input
    // (split at the first form feed, else both from the whole input).
    size_t split = input.find('\f');
    std::string settings = split == std::string::npos ? input : input.substr(0, split);
    std::string blocks = split == std::string::npos ? input : input.substr(split + 1);
    PlotManager manager;
    MyArray<Plot*> read;
    std::istringstream settingsIn(settings), blocksIn(blocks);
    manager.ReadSettingsText(settingsIn, read, 4.6);
    manager.ReadText(blocksIn, read, 4.6);

    std::ostringstream settingsOut, blocksOut;
    manager.WriteSettingsText(settingsOut, 4.6, MyString());
    manager.WriteText(blocksOut, 4.6);
    PlotManager again;
    MyArray<Plot*> readAgain;
    std::istringstream settingsBack(settingsOut.str()), blocksBack(blocksOut.str());
    again.ReadSettingsText(settingsBack, readAgain, 4.6);
    again.ReadText(blocksBack, readAgain, 4.6);
    return 0;
}
