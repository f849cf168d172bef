// The board commands of the Edit, Strips and Elements menus, the toolbar and the pop-up menu.
#include "main/tfrmmain.h"

namespace kv {

// To be wired to the board rules (boardclipboard.h, boardcommands.h, dividers.h, autopages.h)
// and their dialogs; until then the items are enabled as the board allows but do nothing.
void TfrmMain::Cut1Click() {}
void TfrmMain::Copy1Click() {}
void TfrmMain::Paste1Click() {}
void TfrmMain::Delete1Click() {}
void TfrmMain::AdddaydividerClick() {}
void TfrmMain::InsertdaydividerClick() {}
void TfrmMain::Removealldaydividers1Click() {}
void TfrmMain::Addbanner1Click() {}
void TfrmMain::Insertbanner1Click() {}
void TfrmMain::EditBanner1Click() {}
void TfrmMain::Removeallbanners1Click() {}
void TfrmMain::AutomaticdaydividersClick() {}
void TfrmMain::Convertautorestdaystobanners1Click() {}
void TfrmMain::Resetbreakdownnumbering1Click() {}
void TfrmMain::Resetcastnumbering1Click() {}
void TfrmMain::Sortelementsbycategory1Click() {}

// The scene editor, the element editor, strip sorting, conform and the rest-day dialog are not
// in the program yet; their items stay disabled (markNotYetAvailable).
void TfrmMain::Addsceneatend1Click() {}
void TfrmMain::Insertscene1Click() {}
void TfrmMain::Editscene1Click() {}
void TfrmMain::Autorestdays1Click() {}
void TfrmMain::SortStrips1Click() {}
void TfrmMain::Conformstriporder1Click() {}
void TfrmMain::Addelement1Click() {}
void TfrmMain::Editelement1Click() {}

} // namespace kv
