#pragma once
// The sheet of the Setup step of acquire mode: the transducer page of each module the user
// shows, then always the equipment check. Leaving the step refreshes the main frame's Acquire
// Data button, whose picture follows the dynamometer transducer chosen here.
#include "app/sheets/CBasePropertySheet.h"

class CkovView;

class CSetupSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CSetupSheet";

    // The parent is the view; the first page the one the mode manager remembers.
    CSetupSheet(CWnd* parent, UINT selectPage);
    ~CSetupSheet() override;
    // The frame shows the Acquire Data button as the chosen transducers allow.
    void RefreshAcquireButton() const;

    // Adds the maker of the sheet to the view's registry.
    static void RegisterSheet();

private:
    CkovView* m_pView; // outlives the sheet; none when the parent is not the view
};
