#pragma once

#include "core/document/schedule.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv {

// Rules of the element editor: the next cast number and the default board IDs, the page shown
// for an element, the scene list with its ticks, the duplicate cast ID test and recording.

// Captions of the element editor's undo steps.
inline const QString AddElementCaption = QStringLiteral("add element");
inline const QString EditElementCaption = QStringLiteral("edit element");

inline const QString NoDescriptionText = QStringLiteral(
    "You need to enter a description for the element, or else click Cancel if you do not wish to "
    "change anything.");
inline const QString NoIdentifierText = QStringLiteral(
    "You need to enter an identifier for the element, or else click Cancel if you do not wish to "
    "change anything.");
inline const QString DuplicateCastIdQuestion = QStringLiteral(
    "The element ID you have entered is already being used by another cast element.\n\nAre you "
    "sure you want to have duplicate IDs?");
inline const QString NoElementToEditText =
    QStringLiteral("You need to select an element before you can edit it.");
QString ElementsFullText();

// Field limits of the page.
constexpr int MaxDescriptionLength = 25;
constexpr int MaxElementIdLength = 4;
constexpr int MaxActorNameLength = 25;

constexpr int CastCategory = 1;
inline const QString UnionHoldRule = QStringLiteral("SAG");
inline const QString UnionNone = QStringLiteral("NONE");

// The highest ElementID over the cast elements, read as whole numbers (others count as 0);
// 0 without cast (GetHighestCast).
int GetHighestCast(const Schedule &s);

// What the default-ID rule gives for a category (1..15): the next cast number for Cast, else
// the category's abbreviation; the print box is ticked for Cast only.
struct DefaultId {
    QString ElementID;
    bool ShowOnBoard = false;
};
DefaultId DefaultIdFor(const Schedule &s, int category);

// Everything the page of the editor shows, apart from the scene list.
struct ElementPage {
    QString Description, ElementID, ActorName;
    int Category = 0;  // 1..15; 0 = none chosen (recording keeps the element's own)
    bool ShowOnBoard = false;
    bool HoldRule = false;
    QStringList Info;  // the lines of the other-information memo
    // The dates the element is not available, as stored; nullopt leaves the field as it is.
    std::optional<QString> Unavailable;
};

// Does SelectedElement name an element to edit? (1 or more edits; less adds.)
bool ElementEditMode(const Schedule &s);
// The page of element e.
ElementPage ElementPageOf(const Schedule &s, int element);
// "Edit element "Bob"" for an element, "Add new element" otherwise.
QString ElementEditorCaption(const Schedule &s, int selectedElement);

// One item of the scene list: a scene strip in board order, its text and whether it is ticked.
struct SceneItem {
    int Strip = 0;
    QString Text;
    bool Ticked = false;
};
// The scene strips: "SceneNo - Location - Synopsis" (empty parts left out), ticked where the
// element is assigned (element 0 or less: none ticked).
std::vector<SceneItem> SceneItems(const Schedule &s, int element);

// Does a cast element other than `except` carry exactly this ID?
bool IsDuplicateCastId(const Schedule &s, const QString &id, int except);

// Why the page cannot be recorded, or empty when it can: no description, no ID, or a full
// element table when adding.
QString ElementRecordRefusal(const Schedule &s, int selectedElement, const ElementPage &page);

// Records the page (RecordElement): a new last element when selectedElement is below 1, else
// that element; then each scene item ticked assigns the element and unticked unassigns it. Asks
// for the board, lets pending messages run, SetModified. Takes no undo step. Returns the
// element written, 0 when refused.
int RecordElement(Schedule &s, int selectedElement, const ElementPage &page, const std::vector<SceneItem> &scenes);
// OK and "Apply / next": the undo step ("add element" when adding, else "edit element"), then
// RecordElement. A refusal takes no step. Returns the element written, 0 when refused.
int RecordElementStep(Schedule &s, int selectedElement, const ElementPage &page,
                      const std::vector<SceneItem> &scenes);

} // namespace kv
