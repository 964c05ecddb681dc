#pragma once
// A progress bar over a QProgressBar. A long step on the user-interface thread moves it
// while no events run, so every move paints the bar at once.
#include "platform/ui/windows/CWnd.h"

class QProgressBar;

class CProgressCtrl : public CWnd {
public:
    CProgressCtrl() = default;
    ~CProgressCtrl() override = default;

    std::string GetClassName() const override { return "msctls_progress32"; }

    // A new child of the parent at rect (client coordinates); range 0 to 100, step 10.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // The previous position; kept inside the range.
    int SetPos(int position);
    int GetPos() const;
    int SetStep(int step);  // returns the previous step
    // Moves by the step; past the upper end it starts again from the lower, as the
    // platform's bar does. Returns the previous position.
    int StepIt();

private:
    QProgressBar* Bar() const;
    void Paint() const;

    int m_step = 10;
};
