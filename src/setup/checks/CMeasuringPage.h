#pragma once
// A trouble-shooting page that measures while it is in front: every way of leaving it (Back,
// Next, Cancel, Finish, closing) stops its acquisition first. Derived pages start theirs on
// activation, stop it in StopMeasuring, and call StopMeasuring from their own destructor.
#include "setup/checks/CCheckAcquisition.h"

#include "platform/ui/dialogs/CPropertyPage.h"

class CMeasuringPage : public CPropertyPage {
public:
    BOOL OnKillActive() override;
    BOOL OnWizardFinish() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const CAcqSet* GetSet() const { return m_acq.GetSet(); }

protected:
    explicit CMeasuringPage(DialogTemplate dialogTemplate);

    virtual void StopMeasuring() = 0;
    void OnCancel() override;
    // The wizard buttons the page offers in front.
    void OfferButtons(DWORD buttons);
    // The trouble-shooting pages' common frame: caption "Tarnivo Troubleshooting", the
    // wizard's size.
    static DialogTemplate Frame(int templateId);

    CCheckAcquisition m_acq;
};
