// Resource and control ids of the "Port Connection" dialog.
#pragma once

#define IDD_PORT_CONNECTION 130
// The free ports of a cell, and those of them that may be connected to the
// one chosen there in the adjacent cell.
#define IDC_PORT_CONNECTION_FREE 1027
#define IDC_PORT_CONNECTION_ADJACENT 1028
