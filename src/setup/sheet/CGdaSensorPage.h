#pragma once
// The general-acquisition page of the Setup sheet: the session's configuration of the eight
// channel rows (data stream, A/D channel, name, mV/V or volts, engineering units and their
// conversion), the rate, the live window's length, the special channel's sampling and the
// automatic save. Leaving the page writes "gda.cfg" in the work area; named "*.GDA" copies are
// recalled and saved through the file choosers, and only "Reset All" resets.
#include "setup/sheet/CSetupPage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataObject;
class CGDACfg;
class CGroupObject;

class CGdaSensorPage : public CSetupPage {
public:
    static constexpr int kTemplate = 156;
    static constexpr UINT kCaption = 21460;
    static constexpr int kHelpContext = 48;
    static constexpr int kRows = 8;
    enum : int {
        IDC_RATE = 3317, IDC_AXIS = 3318, IDC_MAXMIN = 2517, IDC_AVERAGED = 2519, IDC_SPECIAL_LABEL = 2458,
        IDC_AUTOSAVE = 3929, IDC_MINUTES = 3930, IDC_MINUTES_LABEL = 3931, IDC_RECALL = 3443, IDC_SAVE_AS = 3327,
        IDC_RESET_ALL = 1974, IDC_DRIVER = 1220, IDC_EXCITATION = 1181, IDC_EXCITATION_LABEL = 2341,
        IDC_EXCITATION_NAME = 1853, IDC_FILE = 3666, IDC_ENG_HEADING = 2347,
    };
    static constexpr int kStreamIds[kRows] = {1848, 1875, 1880, 1896, 1932, 1936, 1940, 1944};
    static constexpr int kChannelIds[kRows] = {1147, 1151, 1157, 1161, 1165, 1169, 1173, 1178};
    static constexpr int kNameIds[kRows] = {1852, 1874, 1878, 1892, 1930, 1934, 1938, 1942};
    static constexpr int kNormIds[kRows] = {1850, 1851, 1858, 1861, 1864, 1867, 1870, 1871};
    static constexpr int kUnitIds[kRows] = {2345, 2349, 2351, 2353, 2355, 2357, 2359, 2362};
    static constexpr int kEngIds[kRows] = {1855, 1857, 1860, 1863, 1866, 1869, 1873, 1877};
    static constexpr int kParamIds[kRows] = {2321, 2323, 2325, 2327, 2330, 2332, 2335, 2338};
    static constexpr const char* kUsbDriver = "Model K3 - USBDrvr";
    // Followed by the file's path.
    static constexpr const char* kNotRecalled = "ERROR:\n The file does not hold a GDA configuration:\n";
    static constexpr const char* kNotWritten = "ERROR:\n The GDA configuration could not be written to\n";

    explicit CGdaSensorPage(int templateId = kTemplate, UINT captionId = kCaption);
    ~CGdaSensorPage() override;

    // The A/D channel names a row offers for the driver's description.
    static std::vector<std::string> ChannelNames(const std::string& driverDescription);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // "Reset All": the session's configuration back to its defaults.
    void ResetAll();
    void UpdateDisplay();
    // Writes "gda.cfg" in the work area; false (said in a box) when it could not be written.
    bool SaveCurrent();
    void OnRecall();
    void OnSaveAs();
    void OnParameters(int row);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The page's end: what was edited since the page was last brought to the front is written;
    // after the controls, the data objects go.
    void OnEnd(bool inFront) override;
    void OnControlsGone() override;

private:
    CGDACfg* Config() const;
    void CreateDataObjects();
    // The configuration into the page's fields (after start, Recall and Reset) ...
    void Bind();
    // ... and what the operator changed back into it.
    void Store();
    // The configuration into "gda.cfg"; false when it could not be written.
    bool WriteFile(std::string& path);
    void CreateControls();
    void Refresh();
    static int ChangeCallback(intptr_t page, int reason);

    std::unique_ptr<CGroupObject> m_pGroup;
    int32_t m_nSampleRate = 30;
    int32_t m_nDeltaTimeAxis = 5;
    int32_t m_nSpecialChnl = 0;
    int32_t m_bAutoSave = 0;
    int32_t m_nMinutes = 10;
    std::array<int32_t, kRows> m_bStream{};
    std::array<int32_t, kRows> m_bNormalize{};
    std::array<int32_t, kRows> m_bEngUnits{};
    std::array<std::string, kRows> m_strChannel;
    std::array<std::string, kRows> m_strName;
    bool m_bStoring = false;
};
