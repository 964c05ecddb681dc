#pragma once
// "Deviated Wellbore Profile": the deviation survey of the session's well record, up to 15
// pairs of measured and true vertical depth typed in place, the vertical depths of the pump and
// the formation that follow from them, and the drawn profile of the hole. Pairs that cannot be
// used are kept but marked with an arrow and left out of the drawing; "&Done" offers to remove
// them. The edits write the well record as they commit, so closing copies nothing back.
#include "platform/ui/dialogs/CDialog.h"
#include "welleditor/dialogs/CDeviatedWellboreGraph.h"

#include <array>
#include <cstdint>
#include <memory>

class CDataObject;
class CGroupObject;

class CDeviatedWellboreDlg : public CDialog {
public:
    static constexpr int IDD = 253;
    static constexpr int kRows = 15;
    static constexpr int kMDEdits[kRows] = {1681, 1671, 1640, 1646, 1652, 1658, 1663, 1667,
                                            1679, 1677, 1675, 1673, 1655, 1684, 1669};
    static constexpr int kTVDEdits[kRows] = {1725, 1714, 1689, 1692, 1695, 1701, 1704, 1707,
                                             1723, 1721, 1719, 1716, 1698, 1726, 1710};
    static constexpr int kArrows[kRows] = {2997, 2998, 2999, 3000, 3001, 3002, 3003, 3004,
                                           3005, 3006, 3007, 3008, 3009, 3010, 3011};
    static constexpr int IDC_PICTURE = 1103;
    static constexpr int IDC_PUMP_MD = 1728;
    static constexpr int IDC_PUMP_TVD = 1727;
    static constexpr int IDC_PUMP_UNIT = 1812;
    static constexpr int IDC_DATUM_MD = 1730;
    static constexpr int IDC_DATUM_TVD = 1731;
    static constexpr int IDC_DATUM_UNIT = 1814;
    static constexpr int IDC_DEPTH_UNIT = 2993;
    static constexpr int IDC_MAX_X = 2985;
    static constexpr int IDC_MAX_Y = 2995;
    static constexpr int IDC_LEGEND = 3012;
    static constexpr int IDC_RESET = 1002;
    static constexpr int kHelpContext = 53;
    static constexpr const char* kInvalidPairsQuestion =
        "You have entered one or more invalid depth pairs.  Entries in question\t\t\nappear with an arrow (<--) "
        "next to them.\n\n\tClick Cancel to edit the depth entries.\n\tClick Ok to have invalid entries removed.";

    explicit CDeviatedWellboreDlg(CWnd* parent = nullptr);
    ~CDeviatedWellboreDlg() override;

    // Recomputes the flags, which rows can be edited, the two vertical depths, and redraws.
    void ValidatePairs();
    void OnReset();
    // F1: the survey's page of the help.
    BOOL OnHelp();
    bool IsUsed(int row) const { return m_flags[static_cast<size_t>(row)] != 0; }
    CDeviatedWellboreGraph& GetGraph() { return m_graph; }
    CDataObject* GetMD() const { return m_pMD; }
    CDataObject* GetTVD() const { return m_pTVD; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    static int OnFirstDepth(intptr_t self, int reason);
    static int OnDepth(intptr_t self, int reason);
    double Value(const CDataObject* o, int row) const;
    bool IsComplete(int row) const;
    void UpdateRows();
    void UpdateResults();
    void ClearRow(int row);
    void MarkChanged();
    void Redraw();
    void OnDestroy();

    CDeviatedWellboreGraph m_graph;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pMD = nullptr;
    CDataObject* m_pTVD = nullptr;
    CDataObject* m_pDatumTVD = nullptr;
    CDataObject* m_pPumpTVD = nullptr;
    CDataObject* m_pMaxX = nullptr;
    CDataObject* m_pMaxY = nullptr;
    std::array<uint8_t, kRows> m_flags{};
    int m_nRows = 0;  // survey slots shown (the record's, at most 15)
};
