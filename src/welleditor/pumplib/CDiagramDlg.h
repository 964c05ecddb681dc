#pragma once
// "Pumping Unit Library": the shown unit's linkage dimensions and crank-hole radii beside a
// drawing of its geometry. Its fields are bound to the editor's data objects, so a change is
// made in the library manager's current unit at once; the editor reads IsChanged afterwards.
#include "platform/ui/dialogs/CDialog.h"
#include "welleditor/pumplib/CUnitDiagram.h"

#include <memory>

class CDiagramDlg : public CDialog {
public:
    static constexpr int IDD = 220;
    static constexpr int IDC_MFG = 1010;
    static constexpr int IDC_CLASS = 1017;
    static constexpr int IDC_API = 1449;
    static constexpr int IDC_PICTURE = 1425;
    static constexpr int kREdits[6] = {1081, 1097, 1115, 1126, 1257, 1276};
    static constexpr int kRUnits[6] = {1444, 1457, 1462, 1467, 1473, 1476};

    explicit CDiagramDlg(CWnd* parent = nullptr);
    ~CDiagramDlg() override;

    bool IsChanged() const { return m_bChanged; }
    bool IsReadOnly() const { return m_bReadOnly; }
    // The drawing shown: 130 for a Mark II, else 129.
    int GetDiagramResource() const { return m_nResource; }

    void LoadDiagram();
    void CheckCrankHoles();

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DialogTemplate MakeTemplate();
    static int OnDimensionChanged(intptr_t self, int reason);
    static int OnRadiusChanged(intptr_t self, int reason);
    void SetEditReadOnly(int id, bool readOnly);
    void OnDestroy();

    std::unique_ptr<CMetaFilePicture> m_pPicture;
    bool m_bReadOnly = false;
    bool m_bChanged = false;
    int m_nResource = 0;
    bool m_bOwnsDataObjects = false;
};
