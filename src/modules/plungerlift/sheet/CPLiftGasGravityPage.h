#pragma once
// "Gas Properties": the gas gravity of the cycle by one of three methods: entered in the gas
// dialog, taken from the acoustic test of another data set, or worked out from the echoes
// the operator marks after the collars of the plunger fall on the acoustic trace. The
// gravity of the chosen method is the result at once.
#include "app/sheets/CBase_Page.h"
#include "platform/ui/controls/CSliderCtrl.h"

#include <memory>
#include <string>
#include <vector>

class CPLiftTestAnalysis;
class CPlungerEchoGraph;

class CPLiftGasGravityPage : public CBase_Page {
public:
    static constexpr const char* kClassName = "CPLiftGasGravityPage";
    static constexpr int kTemplate = 396;
    static constexpr UINT kCaption = 21546;
    static constexpr int kHelpContext = 74;
    enum : int {
        IDC_METHOD_ENTER = 3803, IDC_METHOD_RETRIEVE = 3804, IDC_METHOD_ECHOES = 3805, IDC_GAS_DIALOG = 3806,
        IDC_AV_ENTERED = 3839, IDC_AV_ENTERED_UNIT = 3843, IDC_FILE = 3807, IDC_RETRIEVE = 3810,
        IDC_AV_RETRIEVED = 3840, IDC_AV_RETRIEVED_UNIT = 3844, IDC_AV_ECHOES = 3842, IDC_AV_ECHOES_UNIT = 3951,
        IDC_RESULT_GROUP = 3808, IDC_RESULT = 3809, IDC_RESULT_LABEL = 3845, IDC_GRAPH_FRAME = 1103,
        IDC_ECHO_LIST = 3779, IDC_BACK = 2051, IDC_FORWARD = 2052, IDC_SLIDER = 3778, IDC_SLIDER_PLACE = 33778,
        IDC_ADD = 3776, IDC_DELETE = 1757, IDC_CURSOR = 3811, IDC_VIEW_LEFT = 2707, IDC_VIEW_RIGHT = 2708,
        IDC_VIEW_START = 2710, IDC_VIEW_END = 2712, IDC_RESET = 1974, IDC_NOTE = 1175,
    };
    static constexpr const char* kIncompleteText =
        "To determine a Gas Specific Gravity a complete plunger cycle needs to be selected.";
    static constexpr const char* kNoAcousticText =
        "Can not display graph because there is no Acoustic Information in the data set.";
    static constexpr const char* kResetQuestion = "Are you sure that you want to Reset Gas Properties?";
    static constexpr const char* kRetrieveFailedText = "Could Not Retrieve Gas Gravity From the DataSet that was selected";

    CPLiftGasGravityPage();
    ~CPLiftGasGravityPage() override;
    static void RegisterPage();

    BOOL OnSetActive() override;
    void Refresh();
    void OnReset();
    void OnGasDialog();
    void OnRetrieve();
    // Row of the echo list chosen: that echo is edited.
    void OnSelectEcho(int row);
    void OnStep(bool forward);
    void OnAdd();
    void OnDelete();
    void OnCursor();
    void RedrawGraph();

    int GetCursorMode() const { return m_nCursorMode; }
    // Acoustic samples and a plunger fall to show them over.
    bool HasFallView() const;
    std::vector<std::string> GetEchoRows() const;
    CPlungerEchoGraph* GetGraph() const { return m_pGraph.get(); }
    CSliderCtrl& GetSlider() { return m_Slider; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowControls(bool defined);
    void EnableByMethod();
    void FillEchoList();
    void RefreshControls();
    void Enable(const std::vector<int>& ids, bool enable);

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // not owned
    std::unique_ptr<CPlungerEchoGraph> m_pGraph;
    CSliderCtrl m_Slider;
    int m_nCursorMode = 1;
};
