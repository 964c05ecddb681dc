#pragma once
// The "Shot Entries" tab of the pressure-transient analysis: every shot entry of the test in
// a table (label, elapsed time, run, battery, casing pressure, temperature, time to liquid,
// velocity, depth, correction factor, BHP), the shot picked for the acoustic pages, the omit
// flags, the three calculation options and the commands that rework the series. The table
// is recalculated and refilled each time the tab is shown.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/lists/CImageList.h"
#include "platform/ui/controls/CProgressCtrl.h"

#include <string>

class CDRAVTestAnalysis;
class CListCtrl;
class QImage;

class CShotEntryTablePage : public CBase_Page {
public:
    static constexpr int kTemplate = 300;
    static constexpr int kColumnCount = 11;
    enum {
        IDC_LIST = 3047,
        IDC_OMIT = 3100,
        IDC_OPTIONS = 3223,
        IDC_GAS_CORRECTION = 3057,
        IDC_INCREMENTAL = 3094,
        IDC_DRY_WELLBORE = 3210,
        IDC_RECALCULATE = 3093,
        IDC_REPROCESS = 3174,
        IDC_INTERPOLATE = 3177,
        IDC_EDIT_ENTRY = 3190,
        IDC_EXPORT = 3092,
        IDC_WORKSHEET = 3151,
        IDC_PROGRESS = 3184,
        IDC_CALC_OPTIONS_GROUP = 3211,
        IDC_CALCULATIONS_GROUP = 3225,
        IDC_ADVANCED_GROUP = 3226,
    };
    // State images: 2 a row that cannot be or is not picked, 3 the picked shot.
    enum : int { kImagePlain = 2, kImagePicked = 3 };

    CShotEntryTablePage();

    CListCtrl* GetList() const;
    CDRAVTestAnalysis* GetAnalysis() const { return m_pAnalysis; }

    void InsertColumns();
    void FillTable();
    void InsertRow(int shot);
    void FillRow(int row, int shot);
    void SetItemText(int row, int column, const std::string& text);
    void SyncSelection();
    void UpdateStateImages();
    // The text of a cell as the table shows it.
    std::string CellText(int shot, int column) const;
    std::string ColumnTitle(int column) const;

    void OnClick() { UpdateStateImages(); }
    void OnColumnClick(int column);
    void OnOmit();
    void OnOptions();
    // What Options does with the choice of its dialog (0 remove every omit, 1 include the
    // soft shots, 2 omit them); the pre shot is never changed.
    void ApplyOmitChoice(int choice);
    void OnGasCorrection();
    void OnIncrementalResults();
    void OnDryWellBore();
    void OnRecalculateBHP();
    void OnInterpolateSoftShots();
    void OnPressureWorksheet();
    void OnExportBHP();
    void OnReprocessTraces();
    void OnEditEntry();
    int GetLastRow() const { return m_nLastRow; }
    // Shown only while the shot traces are reprocessed.
    const CProgressCtrl& GetProgress() const { return m_Progress; }

    static QImage StateBitmap();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RetitleColumn(int column);
    void RefillAndSync();

    CDRAVTestAnalysis* m_pAnalysis = nullptr;
    CImageList m_StateImages;
    CProgressCtrl m_Progress;
    int m_nLastRow = -1;
};
