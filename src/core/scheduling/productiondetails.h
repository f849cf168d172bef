#pragma once

#include "core/scheduling/memotext.h"

#include "core/document/record.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kv {

class Schedule;

// The logo box of the production details: the picture is shown centred in it, scaled down in
// proportion.
constexpr int LogoBoxWidth = 161;
constexpr int LogoBoxHeight = 97;

// The values a contact row shows: position, name and contact. The fourth value is not edited.
constexpr int ShownContactValues = 3;
using ContactRow = std::array<QString, ShownContactValues>;

// What the production details dialog edits.
struct ProductionDetails {
    QString ProdTitle, Company;
    QStringList Address;  // the memo's lines
    QString Producer, Director, FirstAD, ProdManager, ScriptBy, Reference, PreparedBy;
    QString LogoFile;
    QString UnitCall, CostumeCall, MakeupCall, WrapTime;
    std::array<ContactRow, ContactRows + 1> Contacts;  // rows 1 to 50
};

// The values of the schedule; the address split from its comma text.
ProductionDetails ReadProductionDetails(const Schedule &s);

inline const QString ProductionDetailsCaption = QStringLiteral("production details");

// OK: the undo step "production details", then every value goes back into the schedule (the
// address as comma text, all 50 contact rows, each keeping its fourth value), then the caption,
// SetModified and a board repaint.
void ApplyProductionDetails(Schedule &s, const ProductionDetails &details);


inline const QString BrokenLogoText = QStringLiteral(
    "Error opening logo image file. The link to the file might have been broken - try re-loading it.");
inline const QString BadLogoText = QStringLiteral(
    "Error opening logo image file. Make sure this is a valid graphic file.");
inline const QString LogoDialogTitle = QStringLiteral("Open company logo graphic");

// A logo as the dialog shows it: the picture fitted to the logo box, or the error to show.
struct LogoPicture {
    QImage Fitted;   // null when there is no picture
    QString Error;   // empty unless loading failed
    bool loaded() const { return !Fitted.isNull(); }
};

// Loads the logo at a path and fits it to the box; `failure` is the message when the file
// cannot be read as a picture. An empty path is no logo and no error.
LogoPicture LoadLogo(const QString &path, const QString &failure);

// The logo when the dialog opens: a link that no longer leads to a picture gives the broken-link
// message and is dropped from the schedule.
LogoPicture OpenLogo(Schedule &s);

} // namespace kv
