// The serial-line protocol of the server: a thread that opens the port of
// the settings' serial part, skips everything before the start bytes "X"
// "R", reads a call in the binary form, has it executed and writes the
// response. Between calls it looks at its stop request every 100 ms, so
// stopping never waits for a client; it releases its port when it ends.
#pragma once

#include <memory>

#include <wx/string.h>

#include "xrlServerState.h"
#include "xrlServerTask.h"

class xrlStruct;

class xrlServerSerial : public xrlServerTask {
public:
    xrlServerSerial(std::shared_ptr<xrlServerState> state, xrlStruct* settings);
    void RequestStop() override;

protected:
    void Run() override;
    void Release() override;

private:
    // Waits for "X" "R"; false when asked to stop or the port fails.
    bool WaitForStart();

    std::shared_ptr<xrlServerState> state;
    wxString portName;
    int baud = 115200;
    std::shared_ptr<class wxSerialPort> port;
};
