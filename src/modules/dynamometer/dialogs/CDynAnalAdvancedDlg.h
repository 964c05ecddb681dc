#pragma once
// "Advanced Dynamometer Analysis Parameters": how the dynamometer analysis cuts its record
// into strokes (the location method, the smoothing filter and the moving average's width as a
// fraction of a second), kept in the user's preferences. OK stores and saves them and asks the
// open analyses to be worked out again; Cancel changes nothing.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CDataObject;
class CExCombo;
class CExEdit;
class CGroupObject;
class CProfileMgr;
class CSession_Mgr;

class CDynAnalAdvancedDlg : public CDialog {
public:
    enum {
        IDD = 3696,
        IDC_EXPLANATION = 3931,
        IDC_METHOD_LABEL = 3933,
        IDC_METHOD = 3932,
        IDC_FILTER_GROUP = 3937,
        IDC_LOW_PASS = 3938,
        IDC_MOVING_AVERAGE = 3939,
        IDC_FRACTION_LABEL = 3935,
        IDC_FRACTION = 3934,
        IDC_FRACTION_NOTE = 3936,
        IDC_OK = 3324,
        IDC_RESET = 2142,
    };
    // A width below one sample is one sample; more than a minute is no stroke filter.
    static constexpr double kMaxFraction = 60.0;

    // The program's preferences and session unless others are given.
    explicit CDynAnalAdvancedDlg(CWnd* parent = nullptr, CProfileMgr* profile = nullptr, CSession_Mgr* session = nullptr);
    // Deletes its bound controls and its data-object group.
    ~CDynAnalAdvancedDlg() override;

    static DialogTemplate MakeTemplate();

    const std::string& GetMethod() const { return m_strMethod; }
    const std::string& GetFilter() const { return m_strFilter; }
    double GetFraction() const { return m_dFraction; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateFractionEnabled();
    void Refresh();

    CProfileMgr* m_pProfile;
    CSession_Mgr* m_pSession;
    std::string m_strMethod;
    std::string m_strFilter;
    double m_dFraction = 0.5;
    CGroupObject* m_pGroup = nullptr;
    CDataObject* m_pdoStrokeProcMethod = nullptr;
    CDataObject* m_pdoFractionSampleRate = nullptr;
    CExEdit* m_pFractionEdit = nullptr;
    CExCombo* m_pMethodCombo = nullptr;
};
