#pragma once
// A general-acquisition test's channel table: label, name, unit and, for a channel that
// converts to engineering units, its three coefficients, real unit and offset.
#include "selection/dialogs/CAcqInfoDlg.h"

#include "platform/ui/lists/CListCtrl.h"

class CGDAAcqInfoDlg : public CAcqInfoDlg {
public:
    enum : int { IDD = 410, IDC_CHANNELS = 3764 };
    static constexpr char kNoConversion[] = "-------";

    explicit CGDAAcqInfoDlg(CWnd* parent = nullptr);

    CListCtrl& GetChannelList() { return m_Channels; }

protected:
    BOOL OnInitDialog() override;
    void FillDetails() override;
    void AppendDetails(std::string& text) const override;

private:
    CListCtrl m_Channels;
};
