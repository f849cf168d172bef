// Commands of the File, Print and Production menus that open dialogs of their own.
#include "ui/main/tfrmmain.h"

namespace kv {

// These dialogs are not in the program yet; their items stay disabled (markNotYetAvailable).
// Preferences, once it exists: after the dialog the autosave interval becomes
// AutosaveMinutes * 60000 ms and the board is repainted.
void TfrmMain::Importscript1Click() {}
void TfrmMain::Preferences1Click() {}
void TfrmMain::Breakdownsheets1Click() {}
void TfrmMain::Callsheet1Click() {}
void TfrmMain::Dayoutofdays1Click() {}
void TfrmMain::Elementsummary1Click() {}
void TfrmMain::Shootingschedule1Click() {}
void TfrmMain::Startdate1Click() {}
void TfrmMain::Holddays1Click() {}
void TfrmMain::Maindetails1Click() {}

} // namespace kv
