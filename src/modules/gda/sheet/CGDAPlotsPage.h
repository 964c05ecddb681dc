#pragma once
// "All Channels", the last page of the general-acquisition analysis: any two recorded
// channels on one time axis, the first against the left value axis and the second against
// the right, a cursor that reads both at one instant, a zoomable and scrollable window, and
// "Save As Text".
#include "app/sheets/CBase_Page.h"
#include "modules/gda/CGdaBoundGroup.h"
#include "modules/gda/sheet/CGdaRecordWindow.h"
#include "modules/gda/FormattingData.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>
#include <string>
#include <vector>

class CAcqSet;
class CChannel;
class CGDAPlotsGraph;

class CGDAPlotsPage : public CBase_Page {
public:
    static constexpr int kTemplate = 3693;
    static constexpr UINT kCaption = 21537;  // "All Channels"
    enum : int {
        IDC_GRAPH = 1103,
        IDC_RANGE = 1406,
        IDC_LEFT = 3411,
        IDC_RIGHT = 3412,
        IDC_FULL_TRACE = 3721,
        IDC_SCROLL = 3450,
        IDC_CURSOR_LEFT = 3719,
        IDC_CURSOR_RIGHT = 3720,
        IDC_SAVE_TEXT = 3746,
        IDC_STEP = 2604,
        IDC_LEFT_VALUE = 3869,
        IDC_LEFT_NAME = 3867,
        IDC_LEFT_UNIT = 3870,
        IDC_RIGHT_VALUE = 3796,
        IDC_RIGHT_NAME = 3868,
        IDC_RIGHT_UNIT = 3858,
        IDC_ELAPSED_VALUE = 3713,
        IDC_ELAPSED_NAME = 3714,
        IDC_ELAPSED_UNIT = 3860,
        // Where the template puts the scroll bar, which is made over it.
        IDC_SCROLL_PLACE = 13450,
    };

    explicit CGDAPlotsPage(CAcqSet* set);
    ~CGDAPlotsPage() override;

    // Choose an entry by key on a side (0 "NONE"), as the combo's selection does.
    void ChooseLeft(int key);
    void ChooseRight(int key);
    void UpdateLengths();
    void UpdateAll();
    void ValidateLength();
    static int LengthCallback(intptr_t page, int reason);
    void OnScroll(CGdaRecordWindow::Scroll request, int position = 0);
    void OnFullTrace();
    void OnCursorLeft();
    void OnCursorRight();
    void OnSaveAsText();
    // The samples "<" and ">" move the cursor by: 1, 10, 100, 1000 or 10000 for the step
    // slider's positions 0 to 4.
    int GetCursorStep() const;
    CSliderCtrl& GetStepSlider() { return m_StepSlider; }
    void SetCursorTime(double seconds) { m_dCursorTime = seconds; }
    // A click in the plot: the cursor to the time, kept within the record, and the values read.
    void MoveCursorTo(double seconds);

    const std::vector<FormattingData>& GetEntries() const { return m_entries; }
    const FormattingData* Left() const { return Entry(m_nLeftKey); }
    const FormattingData* Right() const { return Entry(m_nRightKey); }
    CChannel* ChannelOf(const FormattingData* entry) const;
    const CGdaRecordWindow& GetWindow() const { return m_window; }
    double GetRate() const { return m_dRate; }
    double GetCursorTime() const { return m_dCursorTime; }
    double GetLeftValue() const { return m_dLeftValue; }
    double GetRightValue() const { return m_dRightValue; }
    const std::string& GetLeftName() const { return m_strLeftName; }
    const std::string& GetRightName() const { return m_strRightName; }
    const std::string& GetLeftUnit() const { return m_strLeftUnit; }
    const std::string& GetElapsedText() const { return m_strElapsed; }
    CComboBox& GetLeftCombo() { return m_Left; }
    CComboBox& GetRightCombo() { return m_Right; }
    CScrollBar& GetScrollBar() { return m_Scroll; }
    CGDAPlotsGraph* GetGraph() const { return m_pGraph.get(); }
    // The names without units of an entry: "Channel [n] : name", or the label.
    std::string NameOf(const FormattingData& entry) const;
    std::string UnitOf(const FormattingData& entry) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const FormattingData* Entry(int key) const;
    void FillAxisCombo(CComboBox& combo, int key, int excludedKey);
    void UpdateCursorValues();
    void UpdateNames();
    void Redraw();
    void ShowValues();
    double ValueAt(const FormattingData* entry) const;

    CAcqSet* m_pAcqSet;  // the sheet's
    std::unique_ptr<CGDAPlotsGraph> m_pGraph;
    std::vector<FormattingData> m_entries;
    int m_nLeftKey = 0;
    int m_nRightKey = 0;
    double m_dRate = 0.0;
    CGdaRecordWindow m_window;
    double m_dCursorTime = 0.0;
    double m_dLeftValue;
    double m_dRightValue;
    std::string m_strLeftName = "NONE", m_strRightName = "NONE", m_strLeftUnit, m_strRightUnit, m_strElapsed;
    std::string m_strElapsedName = "Elapsed Time", m_strElapsedUnit = "secs";
    int m_nStep = 0;  // the slider's position
    CSliderCtrl m_StepSlider;
    CComboBox m_Left;
    CComboBox m_Right;
    CScrollBar m_Scroll;
    // The group "GDA AllChannels": the range edit and the values at the cursor.
    CGdaBoundGroup m_group;
};
