#pragma once
// The plunger-lift page of the Setup sheet: the tubing ("PLIFTTUB") and casing ("PLIFTCAS")
// pressure transducers of a plunger-lift test, wired by a Y-cable (tubing on 10, casing on 12)
// or by a normal cable (the one chosen role on 10). The operator chooses, creates and deletes
// them, edits their coefficients and the gun's serial number, and records their field zero
// from a live one-second average at atmospheric pressure; leaving the page writes
// "sensor.cfg".
#include "setup/sheet/CSetupPage.h"
#include "framework/datainfo/CDataInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAcqSet;
class CDataObject;
class CGroupObject;
class CMutex;
class CSensor;

class CPlungerSensorPage : public CSetupPage {
public:
    static constexpr int kTemplate = 372;
    static constexpr UINT kCaption = 21534;
    static constexpr int kHelpContext = 67;
    enum : UINT { IDS_ZERO_IDLE = 1676, IDS_ZERO_LIVE = 1678, IDS_ZERO_NOTE = 1629, IDS_OFFSET_HIGH = 1697 };
    enum : int {
        IDC_CABLE = 3335, IDC_TRANS_TYPE = 3709, IDC_TRANS_TYPE_LABEL = 3710, IDC_GUN_SERIAL = 1824,
        IDC_ZERO = 2634, IDC_ZERO_NOTE = 2435, IDC_CASING_C1_LABEL = 1795,
    };
    // The controls of one role's group.
    struct GroupIds {
        int serial, create, remove;
        std::array<int, 6> coefficients;
        int rating, ratingUnit, series, offset, offsetUnit, date, reading, readingUnit;
    };
    static constexpr GroupIds kTubingIds{2226, 1756, 1757, {1764, 3466, 3468, 3470, 3472, 3474},
                                         3478, 3479, 3476, 3481, 2024, 3483, 3485, 2026};
    static constexpr GroupIds kCasingIds{2228, 1759, 1779, {1782, 1784, 1786, 1788, 1790, 1792},
                                         1813, 1815, 1820, 2016, 2028, 2018, 2020, 2030};
    static constexpr const char* kMutexName = "PlungerSensorPage_ACQ_DATA";
    static constexpr const char* kYCable = "Y-Cable";
    static constexpr const char* kNormal = "Normal";
    static constexpr const char* kTubing = "Tubing";
    static constexpr const char* kCasing = "Casing";
    static constexpr const char* kNotCalibrated = "Unable to Calculate Pressure Offset\n\nCheck for Invalid Coefficients";
    static constexpr const char* kTenPercent = "Warning:  Present Zero Offset is greater\r\nthan 10% of Pressure rating.";
    static constexpr const char* kFiftyPercent =
        "Severe Problem:  Present Zero Offset is greater\r\nthan 50% of Pressure rating.";
    static constexpr int32_t kReadMost = 1500;

    // The rate the plunger-lift test records at, which the live zero takes; the plunger-lift
    // module gives it (30 samples a second until it does, or when it gives none).
    using SampleRateSource = std::function<double()>;
    static void SetSampleRateSource(SampleRateSource source);

    explicit CPlungerSensorPage(int templateId = kTemplate, UINT captionId = kCaption);
    ~CPlungerSensorPage() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void OnZeroButton();
    void OnLiveTick();
    void StopLiveZero();
    void BuildZeroAcqSet();
    void ProcessLiveData();
    void Reselect();

    int IsLive() const { return m_bLive; }
    bool IsTubingInUse() const { return m_tubing.inUse; }
    bool IsCasingInUse() const { return m_casing.inUse; }
    double GetTubingReading() const { return m_tubing.reading; }
    double GetCasingReading() const { return m_casing.reading; }
    double GetZeroSampleRate() const { return m_dZeroRate; }
    const CAcqSet* GetZeroSet() const { return m_pZeroSet.get(); }
    const std::vector<std::string>& GetShownList(bool tubing) const { return tubing ? m_tubing.shown : m_casing.shown; }

    static void LiveCallback(void* page);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The page's end: the live zero stops, and the cabling and "sensor.cfg" are written when
    // the page was in front.
    void OnEnd(bool inFront) override;

private:
    struct Role {
        Role(const char* roleKey, const char* roleSuffix, const GroupIds& groupIds, int32_t zeroFlag)
            : key(roleKey), suffix(roleSuffix), ids(groupIds), flag(zeroFlag)
        {
        }
        const char* key;
        const char* suffix;
        const GroupIds& ids;
        int32_t flag; // the field-zero record's role: 1 tubing, 0 casing
        CSensor* sensor = nullptr;
        bool inUse = false;
        int32_t series = CDataInfo::kMissingInt;
        double reading = CDataInfo::kMissingDouble;
        double sum = 0.0;
        int count = 0;
        CDataObject* serial = nullptr;
        CDataObject* coefficients = nullptr;
        CDataObject* rating = nullptr;
        CDataObject* seriesObject = nullptr;
        CDataObject* offset = nullptr;
        CDataObject* readingObject = nullptr;
        CDataObject* date = nullptr;
        std::vector<std::string> shown;
        std::vector<std::string> values;
    };

    void CreateDataObjects();
    void CreateControls();
    void FillSerialLists();
    void EnableByCabling();
    void EnableControls();
    void LoadFromSensors();
    void StoreToSensors();
    void Rating();
    void UpdateInUse();
    void SetInitialFocus();
    void CopyTypesToManager();
    void UpdateZeroOffsets();
    void StartLiveZero();
    void OnCreateNew(Role& role);
    void OnDelete();
    void RefreshAll();
    void Refresh(CDataObject* object);
    std::string Text(const CDataObject* object) const;
    void ProcessRole(Role& role, int32_t channelId, double threshold);

    static int ReselectCallback(intptr_t page, int reason);
    static int RatingCallback(intptr_t page, int reason);
    static int StoreCallback(intptr_t page, int reason);

    Role m_tubing;
    Role m_casing;
    int m_bWarned = 0;
    int m_bLive = 0;
    double m_dZeroRate = 30.0;
    std::unique_ptr<CGroupObject> m_pGroup;
    CDataObject* m_pdoCableType = nullptr;
    CDataObject* m_pdoTransType = nullptr;
    CDataObject* m_pdoGunSerial = nullptr;
    std::unique_ptr<CMutex> m_pMutex;
    std::unique_ptr<CAcqSet> m_pZeroSet;
};
