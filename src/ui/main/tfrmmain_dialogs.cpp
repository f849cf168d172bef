// Commands of the File, Print and Production menus that open dialogs of their own.
#include "ui/main/tfrmmain.h"

namespace kv {

// These dialogs are not in the program yet; their items stay disabled (markNotYetAvailable).
void TfrmMain::Callsheet1Click() {}

} // namespace kv
