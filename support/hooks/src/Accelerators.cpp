// The accelerator tables of the host's editors, as resources of the library.
// Every entry is a virtual key with Ctrl unless stated; the commands are those
// of the editors' menus (menu resources 143, 145 and 146).
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winconst.h"

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

const ACCEL kGraphEditorKeys[] = {
    {kCtrl, 'O', 57601},  // &Open
    {kCtrl, 'P', 57607},  // &Print
    {kCtrl, 'S', 57603},  // &Save
};

const ACCEL kSimulatorKeys[] = {
    {kCtrl, 'A', 32900},  // Next Camera
    {kCtrl, 'D', 32922},  // Data File
    {kCtrl, 'E', 32912},  // All Runs (clear)
    {kCtrl, 'F', 32917},  // All Responses
    {kCtrl, 'H', 32879},  // Contents
    {kCtrl, 'O', 32885},  // Open Experiment
    {kCtrl, 'R', 32909},  // Run
    {kCtrl, 'S', 32886},  // Save Experiment
    {kCtrl, 'T', 32910},  // Stop
    {kCtrl, 'W', 32915},  // One Step
    {kCtrl, 'W', 32921},  // RealTime 3D Animation: the key above is found first
};

const ACCEL kIconEditorKeys[] = {
    {kCtrl, 'A', 32937},       // Select All
    {kCtrl, 'C', 57634},       // Copy
    {kCtrl, 'D', 32784},       // Duplicate
    {kCtrl, 'E', 32947},       // Center To Grid
    {kCtrl, 'G', 32941},       // Group
    {kCtrl, 'H', 32879},       // Contents
    {kCtrl, 'N', 57600},       // New
    {kCtrl, 'O', 57601},       // Open
    {kCtrl, 'P', 57607},       // Print
    {kCtrl, 'Q', 57665},       // Exit
    {kCtrl, 'R', 32938},       // Refresh
    {kCtrl, 'S', 57603},       // Save
    {kCtrl, 'T', 32948},       // Topleft To Grid
    {kCtrl, 'U', 32942},       // Ungroup
    {kCtrl, 'V', 57637},       // Paste
    {FVIRTKEY, VK_DELETE, 32787},  // Delete, no modifier
    {kCtrl, 'X', 57665},       // Exit as well, not Cut
    {kCtrl, 'Z', 57643},       // Undo
};

const platform::AcceleratorTemplate kGraphEditorAccelerators = {181, kGraphEditorKeys,
                                                                sizeof kGraphEditorKeys / sizeof kGraphEditorKeys[0]};
const platform::AcceleratorTemplate kSimulatorAccelerators = {182, kSimulatorKeys,
                                                              sizeof kSimulatorKeys / sizeof kSimulatorKeys[0]};
const platform::AcceleratorTemplate kIconEditorAccelerators = {183, kIconEditorKeys,
                                                               sizeof kIconEditorKeys / sizeof kIconEditorKeys[0]};

const platform::ResourceEntry kAcceleratorResources[] = {
    PLATFORM_ACCELERATORS(kGraphEditorAccelerators),
    PLATFORM_ACCELERATORS(kSimulatorAccelerators),
    PLATFORM_ACCELERATORS(kIconEditorAccelerators),
};
PLATFORM_MODULE_RESOURCES(kAcceleratorResources);

}  // namespace
