#pragma once
// What the transducer pages of the Setup sheet share about their end: a page knows whether it
// was brought to the front and not left since, and ends once, whichever comes first of its
// window's destruction and its own deletion (a sheet can go without destroying its pages'
// windows). At its end the page writes what was edited while it was in front (OnEnd), then its
// bound controls go, then what they were bound to (OnControlsGone).
#include "app/sheets/CBase_Page.h"

class CSetupPage : public CBase_Page {
public:
    CSetupPage(int templateId, UINT captionId);
    // A derived page calls End from its own destructor, while its hooks still reach it.
    ~CSetupPage() override;

    BOOL OnSetActive() override;
    // Left only when the base lets it go (a field that fails validation keeps it in front).
    BOOL OnKillActive() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The page's end, once.
    void End();

protected:
    // The page's own end before its controls go; `inFront` when the page was brought to the
    // front and not left since.
    virtual void OnEnd(bool inFront);
    // After the controls: what they were bound to.
    virtual void OnControlsGone();
    // Writes the transducer list; a failed write is told in the box of every failed save
    // (the file and the cause), once until a write succeeds again. True when written.
    bool SaveSensors();

private:
    bool m_bSensorSaveTold = false;
    bool m_bInFront = false;
    bool m_bEnded = false;
};
