#pragma once

#include "core/reports/callsheet.h"
#include "core/reports/report.h"
#include "ui/widgets/formdialog.h"

#include <optional>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace kv {

class IniStore;
class Questions;
class Schedule;

// "Print Call Sheet": the sheet of a picked date, proposed from the schedule, edited freely,
// saved to and opened from a call sheet file, previewed and printed. It never changes the
// schedule (it recalculates the days when it opens).
class CallSheetWindow : public FormDialog {
    Q_OBJECT
public:
    CallSheetWindow(Schedule &schedule, Questions &questions, IniStore &ini, QWidget *parent = nullptr);

    // The call times, empty notes and weather, the next shooting day from tomorrow on, and the
    // proposal for it.
    void formShow() override;

    void datePickerChanged();
    // The drop-down calendar closed: the warning when an automatic rest day was picked.
    void datePickerClosedUp();
    void netClicked();
    void previewClicked();
    void printClicked();
    void saveClicked();
    void openClicked();
    // The pick lists: the scene list at a row of the scene grid, CList, OList.
    void doScenePopup();
    void sceneListPicked(int row);
    void castListPicked(int row);
    void otherListPicked(int row);
    // A row of the scene or cast grid dragged from one data row to another.
    void moveGridRow(QTableWidget *grid, int from, int to);

    // The sheet as the controls hold it.
    const CallSheet &sheet();

    // Where the "templates" folder is looked for; empty: beside the running program.
    QString ProgramDir;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QGridLayout *buildDateRow();
    QHBoxLayout *buildCallRow();
    QVBoxLayout *buildSceneColumn();
    QVBoxLayout *buildListColumn();
    void buildPickLists();
    QHBoxLayout *buildButtonRow();
    void connectControls();
    QTableWidget *makeGrid(const char *name, const QStringList &headings, const QList<int> &widths);
    void showSheet();   // the sheet into the controls
    void readSheet();   // the controls into the sheet
    void showGrid(QTableWidget *grid, const CallSheetGrid &data);
    void readGrid(QTableWidget *grid, CallSheetGrid &data);
    CallSheetGrid &gridData(QTableWidget *grid);
    void gridKey(QTableWidget *grid, int key);
    void closeLists();
    // The scene, cast, extras, crew or other grid that watched is or belongs to.
    QTableWidget *sheetGridOf(QObject *watched) const;
    bool gridKeyPressed(QObject *watched, QTableWidget *grid, int key);
    bool gridClicked(QTableWidget *grid, const QMouseEvent &mouse);
    void pickRow(QTableWidget *grid, int y);
    void showList(QWidget *list, const QRect &geometry);
    void showCastList(int y);
    void showOtherList();
    // The sheet filled into its template; nothing (the message shown) when it cannot be.
    std::optional<ReportDocument> createDocument();

    Schedule &m_schedule;
    Questions &m_questions;
    IniStore &m_ini;
    CallSheet m_sheet;
    bool m_filling = false;

    QDateEdit *m_date = nullptr;
    QLineEdit *m_weather = nullptr, *m_unit = nullptr, *m_costume = nullptr, *m_makeup = nullptr, *m_wrap = nullptr;
    QTableWidget *m_scenes = nullptr, *m_cast = nullptr, *m_extras = nullptr, *m_crew = nullptr, *m_other = nullptr;
    QLabel *m_pages = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_net = nullptr;
    QTableWidget *m_sList = nullptr, *m_cList = nullptr;
    QListWidget *m_oList = nullptr;
    QCheckBox *m_unshotOnly = nullptr;
};

} // namespace kv
