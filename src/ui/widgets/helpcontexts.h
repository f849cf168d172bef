#pragma once

namespace kv {

// Help context numbers of the windows that have a help topic. help/contexts.txt maps them to
// topic files; F1 in a window opens the help at its number.
namespace HelpContext {
enum Id : int {
    MainWindow = 1000,
    FileCommands = 1001,
    BoardEditing = 1002,
    SceneEditor = 1010,
    ElementEditor = 1011,
    Banner = 1012,
    AutoPages = 1013,
    SortStrips = 1014,
    Conform = 1015,
    StartDate = 1016,
    RestDays = 1017,
    HoldDays = 1018,
    Preferences = 1019,
    ProductionDetails = 1020,
    BreakdownSheets = 1021,
    CallSheet = 1022,
    ShootingSchedule = 1023,
    DayOutOfDays = 1024,
    ElementSummary = 1025,
    BoardPrinting = 1026,
    ImportScript = 1027,
    DayOrder = 1028,
    RevisedScript = 1029,
};

// True when the number is one of the contexts above. The switch has no default, so a context
// added above and left out here is a compiler warning (-Wswitch).
constexpr bool IsKnown(int number)
{
    switch (static_cast<Id>(number)) {
    case MainWindow:
    case FileCommands:
    case BoardEditing:
    case SceneEditor:
    case ElementEditor:
    case Banner:
    case AutoPages:
    case SortStrips:
    case Conform:
    case StartDate:
    case RestDays:
    case HoldDays:
    case Preferences:
    case ProductionDetails:
    case BreakdownSheets:
    case CallSheet:
    case ShootingSchedule:
    case DayOutOfDays:
    case ElementSummary:
    case BoardPrinting:
    case ImportScript:
    case DayOrder:
    case RevisedScript:
        return true;
    }
    return false;
}

} // namespace HelpContext

} // namespace kv
