#pragma once
// The acquisition manager: the single gateway between the program and the field instrument.
// It remembers which instrument model is in use (profile section "DAMGR", key "DriverName")
// and, while it exists, answers the data model's questions about the configured driver.
#include "model/CDriverInfoSource.h"

#include <string>

class CProfileFile;

class CDA_Mgr : public CDriverInfoSource {
public:
    static constexpr const char* kSection = "DAMGR";
    static constexpr const char* kDriverNameKey = "DriverName";
    static constexpr const char* kDefaultDriverName = "Model K3";

    // Named "Model K3" until the settings are loaded.
    CDA_Mgr();
    ~CDA_Mgr() override;
    CDA_Mgr(const CDA_Mgr&) = delete;
    CDA_Mgr& operator=(const CDA_Mgr&) = delete;

    // The program's profile, or the given one.
    void LoadSettings();
    void LoadSettings(const CProfileFile& profile);
    // False when the profile could not be written.
    bool SaveSettings();
    bool SaveSettings(CProfileFile& profile);

    // A copy of the configured driver's model name.
    std::string GetDriverName() const override { return m_driverName; }

private:
    std::string m_driverName = kDefaultDriverName;
};
