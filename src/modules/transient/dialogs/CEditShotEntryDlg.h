#pragma once
// The shot-entry editor: each entry's readings shown one at a time, the casing pressure, the
// time to liquid and the acoustic velocity corrected or reset to their measured values, and a
// save question before moving on or closing. The table page reads how many entries were
// saved.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CDataObject;
class CDRAVTestAnalysis;
class CGroupObject;
class CShotEntry;

class CEditShotEntryDlg : public CDialog {
public:
    enum {
        IDD = 312,
        IDC_ENTRY = 3204,
        IDC_DELTA_TIME = 1406,
        IDC_TYPE = 1409,
        IDC_PATH = 1408,
        IDC_STATUS = 2268,
        IDC_BATTERY = 3192,
        IDC_CASING = 3194,
        IDC_CASING_UNIT = 3196,
        IDC_TEMPERATURE = 3197,
        IDC_TEMPERATURE_UNIT = 3199,
        IDC_TIME = 3200,
        IDC_TIME_UNIT = 3202,
        IDC_VELOCITY = 3123,
        IDC_VELOCITY_UNIT = 2561,
        IDC_DEPTH = 2736,
        IDC_DEPTH_UNIT = 2741,
        IDC_BHP = 3128,
        IDC_BHP_UNIT = 2564,
        IDC_PREV = 3214,
        IDC_NEXT = 3215,
        IDC_RESET_CASING = 3205,
        IDC_RESET_TIME = 3207,
        IDC_RESET_VELOCITY = 3209,
        IDC_ACQ_INFO = 3237,
    };
    static constexpr const char* kGroupName = "CEditShotEntryDlg";
    static constexpr const char* kSaveQuestion = "Data for this shot entry was changed\nSave before proceeding?";

    explicit CEditShotEntryDlg(CDRAVTestAnalysis* analysis, CWnd* parent = nullptr);
    ~CEditShotEntryDlg() override;
    static DialogTemplate MakeTemplate();

    int GetSaveCount() const { return m_nSaveCount; }
    int GetEntryIndex() const { return m_nEntry; }
    // The entry saved last; -1 before a save.
    int GetLastSavedIndex() const { return m_nLastSaved; }
    void ShowEntry();
    // Asks to save an entry that was edited or reset; Yes writes it. The changed state is
    // cleared whatever the answer.
    void ConfirmSave();
    void OnPrevEntry();
    void OnNextEntry();
    void OnResetCasingPressure();
    void OnResetTimeToLiquid();
    void OnResetVelocity();
    // The transducer of the entry's shot and the series' instrument, read-only.
    void OnAcqInfo();
    // The type text of an entry and its file path ("  (NOT FOUND)" after a missing file).
    static std::string TypeText(const CShotEntry& entry);
    static std::string PathText(const CShotEntry& entry);

    // The values shown.
    double m_dBattery = 0.0, m_dCasing = 0.0, m_dTemperature = 0.0, m_dTime = 0.0, m_dVelocity = 0.0,
           m_dDepth = 0.0, m_dBHP = 0.0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void CreateDataObjects();
    bool Edited() const;
    void Refresh();

    CDRAVTestAnalysis* m_pAnalysis;
    CGroupObject* m_pGroup = nullptr;  // owned; deleted with the dialog
    CShotEntry* m_pEntry = nullptr;
    int m_nSaveCount = 0;
    int m_nLastSaved = -1;
    int m_nEntry = -1;
    int m_bChanged = 0;
    double m_dShownCasing = 0.0, m_dShownTime = 0.0, m_dShownVelocity = 0.0;
};
