#pragma once

#include "ui/main/menucontroller.h"

namespace kv {

class ConformDialog;
class DayOrderDialog;
class HoldDaysDialog;
class PreferencesDialog;
class ProductionDetailsDialog;
class RestDaysDialog;
class SortDialog;
class StartDateDialog;

// The scheduling commands: strip sorting, conform strip order, the suggested day order and the
// automatic rest days of the Strips menu, the Production menu (start date, hold days, main details) and File | Preferences.
// Each opens its dialog; the dialogs run their rules themselves.
class SchedulingController : public MenuController {
    Q_OBJECT
public:
    explicit SchedulingController(MainWindow &window);

    void sortStrips();
    void conformStripOrder();
    void suggestDayOrder();
    void autoRestDays();
    void startDate();
    void holdDays();
    void productionDetails();
    void preferences();

    SortDialog *sortDialog();
    ConformDialog *conformDialog();
    DayOrderDialog *dayOrderDialog();
    RestDaysDialog *restDaysDialog();
    StartDateDialog *startDateDialog();
    HoldDaysDialog *holdDaysDialog();
    ProductionDetailsDialog *productionDetailsDialog();
    PreferencesDialog *preferencesDialog();

private:
    SortDialog *m_sort = nullptr;
    ConformDialog *m_conform = nullptr;
    DayOrderDialog *m_dayOrder = nullptr;
    RestDaysDialog *m_restDays = nullptr;
    StartDateDialog *m_startDate = nullptr;
    HoldDaysDialog *m_holdDays = nullptr;
    ProductionDetailsDialog *m_productionDetails = nullptr;
    PreferencesDialog *m_preferences = nullptr;
};

} // namespace kv
