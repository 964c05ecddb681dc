#pragma once
// What the transducer pages of the Setup sheet share: one kind of transducer ("DYNA", "QF")
// per page; the operator chooses the kind's entry from the sensor configuration, creates and
// deletes entries, edits the chosen entry through bound controls and runs a live reading from
// which its zero offset is taken. The base owns the choice, the list, the live reading's start
// and stop, its lock and the saving of "sensor.cfg"; the derived page shows, stores and
// acquires through the virtual operations.
#include "setup/sheet/CSetupPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAcqSet;
class CDataObject;
class CGroupObject;
class CExCombo;
class CMutex;
class CSensor;

class CBaseSensorPage : public CSetupPage {
public:
    enum : int {
        IDC_SENSOR = 2226,
        IDC_CREATE = 1756,
        IDC_DELETE = 1757,
        IDC_ZERO = 2634,
        IDC_ZERO_NOTE = 2435,
        IDC_FIRST_COEFFICIENT = 1764,
    };
    enum : UINT { IDS_NO_CONNECTION = 1204, IDS_ACQUIRING = 1216 };
    static constexpr const char* kNone = "NONE";
    static constexpr const char* kDefaultMutexName = "BaseSensorPage_ACQ_DATA";
    static constexpr uint32_t kTickLockMs = 10;

    CBaseSensorPage(int templateId, UINT captionId);
    ~CBaseSensorPage() override;

    // Told the page's transducer kind ("QF", "DYNA") just before a page opens the instrument
    // link for its live reading, so whoever supplies the instrument can put that transducer
    // on it. The program fills it; none by default.
    using CheckStartingHook = std::function<void(const std::string& sensorKind)>;
    static void SetCheckStartingHook(CheckStartingHook hook);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    virtual std::string GetZeroIdleText();
    virtual std::string GetZeroRunningText();
    virtual std::string GetZeroNoteText();
    virtual void EnableControls();
    virtual void ShowSensor();
    virtual void StoreSensor();
    virtual void CreateControls();
    virtual void CreateDataObjects();
    virtual void DeleteDataObjects();
    virtual void BuildZeroAcqSet();
    virtual void ProcessZeroData();
    virtual void SetInitialFocus();
    virtual void InitNewSensor();
    // One step of the live reading: ProcessZeroData under the page's lock, or nothing when
    // the lock is not free within 10 ms.
    virtual void OnLiveTick();
    // Stops the live reading (only this page's tick leaves the scheduler) and shows the idle
    // caption.
    virtual void StopLiveReading();
    virtual void OnSensorChosen();
    virtual void FillSensorList();

    static void LiveTickCallback(void* page);
    static int ComboCallback(intptr_t page, int reason);
    static int EditCallback(intptr_t page, int reason);

    void OnCreateNew();
    void OnDelete();

    const std::string& GetSensorKind() const { return m_strSensorKind; }
    CSensor* GetSensor() const { return m_pSensor; }
    int IsRunning() const { return m_bRunning; }
    const std::vector<std::string>& GetShownList() const { return m_shownList; }
    const CAcqSet* GetZeroSet() const { return m_pZeroSet.get(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The refresh message to every bound control of the page.
    void RefreshControls();
    // Opens the instrument link (message 1204 when it fails) and zeroes the hardware under the
    // wait cursor.
    bool ConnectAndZero();
    // Builds, programs and starts the zero set and puts the page's tick on the scheduler; an
    // instrument that refuses leaves the page idle without a word.
    void StartZeroAcquisition();
    void SetZeroCaption(const std::string& text);
    // Drops the zero set (the driver first lets go of its channels).
    void DropZeroSet();
    // The page's data-object group under the root, with the serial-number object in it (a
    // string of its own, caption "Serail Number"); DeletePageGroup deletes it with its objects.
    CGroupObject* CreatePageGroup(const std::string& name, const std::string& caption);
    void DeletePageGroup();
    // The page's end: the live reading stops and the sensor file is written when the page was
    // in front; after the controls, the data objects go.
    void OnEnd(bool inFront) override;
    void OnControlsGone() override;

    std::string m_strSensorKind;
    std::string m_strMutexName = kDefaultMutexName;
    std::unique_ptr<CMutex> m_pMutex;
    CSensor* m_pSensor = nullptr;
    std::unique_ptr<CAcqSet> m_pZeroSet;
    double m_dSampleRate = 30.0;
    int m_bRunning = 0;
    std::vector<std::string> m_shownList;
    std::vector<std::string> m_valueList;
    // Made by the derived CreateDataObjects: the chosen entry's name behind the combo.
    CDataObject* m_pdoSerialNumber = nullptr;
    CExCombo* m_pCombo = nullptr;
    std::unique_ptr<CGroupObject> m_pGroup;
};
