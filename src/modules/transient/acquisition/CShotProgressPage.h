#pragma once
// The base of the two "Progress" pages of a shot series (pressure transient and liquid-level
// tracking): the start, stop and manual-shot buttons, the clock labels and their half-second
// timer, the shot list with its state images and its row marks, and the scheduler keys 552
// (refresh) and 550 (a shot has ended) that the worker posts. Each page adds its own columns,
// its own start and its own extras; what reads the manager is a template over it.
#include "app/sheets/CBase_Page.h"
#include "modules/transient/acquisition/ShotListRows.h"
#include "platform/ui/lists/CImageList.h"
#include "platform/ui/lists/CListCtrl.h"

#include <span>
#include <string>
#include <vector>

class QImage;

class CShotProgressPage : public CBase_Page {
public:
    static constexpr UINT kTimerId = 3812;
    enum {
        IDC_START = 3054,
        IDC_STOP = 3088,
        IDC_MANUAL = 3076,
        IDC_LIST = 3047,
        IDC_NOW = 2647,
        IDC_TO_NEXT = 2656,
        IDC_ELAPSED = 2652,
        IDC_COUNT = 3046,
        IDC_BATTERY = 3044,
    };

    explicit CShotProgressPage(int templateId);
    ~CShotProgressPage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    virtual void OnManualShot() = 0;
    virtual void OnRefresh() = 0;
    virtual void OnShotDone() = 0;
    virtual int FillShotList() = 0;
    virtual void SelectCurrentShotRow() = 0;
    virtual void UpdateRowMarks() = 0;
    virtual void UpdateStartStopButtons() = 0;
    virtual void UpdateManualShotButton() = 0;
    virtual void OnTimerTick() = 0;
    static int OnRefreshCallback(void* page);
    static int OnShotDoneCallback(void* page);

    CListCtrl* GetList() const;
    // The three state images: unselected, selected, shot in progress (24 pixels each).
    static QImage StateBitmap();

protected:
    struct Column {
        const char* header;
        double width;  // share of the list's width less a vertical scroll bar
    };
    struct ClockTexts {
        std::string now;
        std::string elapsed;
        std::string toNext;
    };

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The state images and the columns of the shot list.
    void InitShotList(std::span<const Column> columns);
    // Starts the half-second timer and shows the first clock texts.
    void StartClock(const ClockTexts& texts, const std::string& count);
    void StopClock();
    void UnregisterShotKeys();
    // The start button's text, and start and stop enabled as the series runs or not.
    void ShowStartStop(const std::string& startText, bool running);
    static std::string Now();

    // Puts the clock texts of the manager's series into the labels and keeps them.
    template <class Manager>
    void TickClock(Manager* mgr)
    {
        if (!mgr)
            return;
        m_clock.toNext = mgr->FormatTimeToNextShot();
        m_clock.elapsed = mgr->FormatElapsedTime();
        if (const auto* analysis = mgr->GetTestAnalysis())
            m_nMeasurements = analysis->GetShotCount();
        m_clock.now = Now();
        SetDlgItemText(IDC_TO_NEXT, m_clock.toNext);
        SetDlgItemText(IDC_ELAPSED, m_clock.elapsed);
        SetDlgItemText(IDC_COUNT, std::to_string(m_nMeasurements));
        SetDlgItemText(IDC_NOW, m_clock.now);
    }

    // One row for every shot of the manager's analysis: the label, then cellsOf(shot, analysis)
    // from the second column on; the last row is brought into view and the last shot's battery
    // voltage shown. The number of rows made.
    template <class Manager, class Cells>
    int FillShotRows(Manager* mgr, Cells cellsOf)
    {
        CListCtrl* list = GetList();
        if (!list)
            return 0;
        list->DeleteAllItems();
        auto* analysis = mgr ? mgr->GetTestAnalysis() : nullptr;
        if (!analysis || analysis->GetShotCount() == 0)
            return 0;
        const int count = analysis->GetShotCount();
        int row = 0;
        for (int i = 0; i < count; ++i) {
            auto* shot = analysis->GetShotEntry(i);
            if (!shot)
                continue;
            const int at = list->InsertItem(row++, shot->FormatShotLabel(i), 0);
            list->SetItemData(at, static_cast<DWORD_PTR>(i));
            const std::vector<std::string> cells = cellsOf(*shot, *analysis);
            for (int c = 0; c < static_cast<int>(cells.size()); ++c)
                list->SetItemText(at, c + 1, cells[c]);
        }
        m_nLastRow = count - 1;
        list->EnsureVisible(m_nLastRow);
        if (const auto* last = analysis->GetShotEntry(count - 1))
            SetDlgItemText(IDC_BATTERY, last->FormatBatteryVoltage());
        return row;
    }

    template <class Manager>
    void SelectRowOf(Manager* mgr)
    {
        CListCtrl* list = GetList();
        if (list && mgr)
            shotlistrows::SelectCurrent(*list, *mgr);
        UpdateRowMarks();
    }

    template <class Manager>
    void MarkRowsOf(Manager* mgr)
    {
        CListCtrl* list = GetList();
        if (list && mgr)
            shotlistrows::Mark(*list, *mgr);
    }

    ClockTexts m_clock{"", "00:00:00", "00:00:00"};
    int m_nMeasurements = 0;
    UINT_PTR m_nTimer = 0;
    int m_nLastRow = -1;
    CImageList m_StateImages;
};
