// Everything of the platform's windows in one include: windows and message
// maps, dialogs and data exchange, property sheets, controls, menus, common
// dialogs, the application object, the UI driver and rendering.
#pragma once

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/commctrl.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "platform/docview.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/propsheet.h"
#include "platform/treectrl.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"
