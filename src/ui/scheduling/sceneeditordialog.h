#pragma once

#include "ui/widgets/formdialog.h"

#include <QElapsedTimer>
#include <QStringList>

#include <vector>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kv {

class ColumnMenu;
class IniStore;
class Questions;
class Schedule;
class ElementEditorDialog;
struct ScenePage;

// The scene breakdown editor: adds a scene at the end (SceneEditMode 1), inserts one before
// the selected strip (9) or edits the selected scene (4). The element grid shows the working
// assignments, changed through the pop-up of each category's column; they reach the strip
// only when the scene is recorded.
class SceneEditorDialog : public FormDialog {
    Q_OBJECT
public:
    SceneEditorDialog(Schedule &schedule, Questions &questions, IniStore &ini, ElementEditorDialog *elementEditor,
              QWidget *parent = nullptr);

    void formShow() override;
    void okClicked();
    // Cancel, Close, Escape and the close box. After an Apply, changes made since are asked
    // about first (Yes records them, No drops them, Cancel keeps the dialog open).
    void reject() override;
    // False when the scene was refused (and the error shown).
    bool applyClicked();
    void prevClicked();
    void nextClicked();
    // The right button released over the grid at this point of its viewport.
    void elementGridMouseUp(QPoint pos);
    // The element pop-up of a grid column, opened at a point on the screen.
    void openElementPopup(int column, QPoint globalPos);

    // InitAll empties the remembered location and set lists.
    void clearSceneLists();

    const std::vector<bool> &workingFlags() const { return m_flags; }
    const std::vector<int> &popupMap() const { return m_popupMap; }
    bool changed() const { return m_changed; }
    ColumnMenu *elementPopup() const { return m_popup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildFields();
    void buildGrid();
    QGridLayout *layoutFields();
    QHBoxLayout *buildButtons();
    void connectChanges();
    void fillPage();
    void clearAllData();
    void showPage(const ScenePage &page);
    ScenePage readPage() const;
    void refreshLists(bool keepChanged = false);
    void setLists(const QStringList &locations, const QStringList &sets);
    void rememberLists();
    void moveToScene(bool forward);
    void addNewElement();
    // Every change of the page or of the working flags, but not the filling of the page. A
    // change after an Apply can be recorded with OK again.
    void markChanged();

    Schedule &m_schedule;
    Questions &m_questions;
    IniStore &m_ini;
    ElementEditorDialog *m_elementEditor = nullptr;
    int m_mode = 0;

    QLineEdit *m_scene = nullptr;
    QLineEdit *m_page = nullptr;
    QSpinBox *m_whole = nullptr;
    QSpinBox *m_eighths = nullptr;
    QComboBox *m_intExt = nullptr;
    QComboBox *m_time = nullptr;
    // Letters typed into one of the two lists, for choosing an entry by its beginning.
    QString m_typed;
    QComboBox *m_typedIn = nullptr;
    QElapsedTimer m_typedClock;
    QComboBox *m_location = nullptr;
    QComboBox *m_set = nullptr;
    QLineEdit *m_sequence = nullptr;
    QLineEdit *m_synopsis = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    ColumnMenu *m_popup = nullptr;

    std::vector<bool> m_flags;     // working assignment flags by element number
    std::vector<int> m_popupMap;   // element number of each element item of the pop-up
    QStringList m_locations;       // the item lists of LocEdit and SetEdit
    QStringList m_sets;
    bool m_changed = false;
    bool m_filling = false;  // the page is being filled: its signals are no change
    bool m_applied = false;  // Apply has recorded since the dialog was shown
};

// The caption of the check box of the question asked before moving to another scene.
QString SceneChangeCheckText();

} // namespace kv
