#pragma once

#include <QString>

#include <array>

namespace kv {

constexpr int MaxStrips = 1000;
constexpr int MaxElements = 500;
// Longest day change one banner may make; larger values in a file would run the dates off.
constexpr int MaxBannerDays = 365;
constexpr int FieldCount = 20;
constexpr int ContactRows = 50;
constexpr int ContactValues = 4;
constexpr int UndoLevels = 10;

// One strip or element record: 20 text fields numbered 0 to 19.
using Record = std::array<QString, FieldCount>;

// Field numbers of a strip record; their meaning depends on StripType.
namespace StripField {
enum : int {
    ProductionDay = 0,
    SceneNo = 1,
    DayNight = 2,
    IntExt = 3,
    ScriptPage = 4,
    Pages = 5,
    Synopsis = 6,
    StripType = 7,
    ScriptLine = 8,
    ShootDay = 9,
    Sequence = 10,
    Location = 11,
    BreakdownNo = 14,
    Set = 15,
    BannerColours = 16,
    BannerDays = 17,
    Notes = 18,
    Elements = 19,
};
}

// Field numbers of an element record.
namespace ElementField {
enum : int {
    Description = 0,
    Category = 1,
    ShowOnBoard = 2,
    ElementID = 3,
    ActorName = 4,
    Union = 6,
    Info = 7,
    DailyRate = 8,    // decimal; empty means 1
    Unavailable = 9,  // comma text of ISO dates and FROM..TO ranges
};
}

// The texts held in StripType.
namespace StripKind {
inline const QString Scene = QStringLiteral("1");
inline const QString Divider = QStringLiteral("2");
inline const QString RestDay = QStringLiteral("3");
inline const QString Banner = QStringLiteral("4");
}

} // namespace kv
