#pragma once
// The operator's transducers: the list of sensor records, which sensor plays which role in
// the acquisitions, the gas-gun settings and the plunger-lift cabling choices.
//
// The sensors and roles live in "sensor.cfg" in a folder of their own, with "sensor.bak"
// holding the previous contents: one archive of the role map (string to string) followed by
// the sensor array (objects of class CSensor). The scalar settings live in the profile
// section "SensorMGR".
//
// The file is replaced whole (never half-written) and the backup is copied whole before, so a
// crash leaves at least one good file. A damaged "sensor.cfg" is read from the backup instead,
// and is never copied over a good backup.
//
// The program keeps one manager (CreateSensor_Mgr), made after the acquisition manager.
// User-interface thread only. The list owns its sensors.
#include "framework/CLogFile.h"
#include "platform/core/collections/CMapStringToString.h"
#include "platform/core/collections/CObArray.h"

#include <cstdint>
#include <memory>
#include <string>

class CChannel;
class CProfileFile;
class CSensor;
class CStringArray;

class CSensor_Mgr : public CObArray {
public:
    static constexpr const char* kSection = "SensorMGR";
    static constexpr const char* kPathKey = "Path";
    static constexpr const char* kGunTypeKey = "GunType";
    static constexpr const char* kGunSerialNoKey = "GunSerialNo";
    static constexpr const char* kPLiftCableTypeKey = "PLiftCableType";
    static constexpr const char* kPLiftTransTypeKey = "PLiftTransType";
    static constexpr const char* kDefaultPLiftCableType = "Y-Cable";
    static constexpr const char* kDefaultPLiftTransType = "Tubing";

    static constexpr const char* kFileName = "sensor.cfg";
    static constexpr const char* kBackupName = "sensor.bak";
    static constexpr size_t kArchiveBuffer = 4096;

    // Role keys.
    static constexpr const char* kRoleQF = "QF";              // acoustic gas-gun / casing-pressure transducer
    static constexpr const char* kRoleDYNA = "DYNA";          // dynamometer load transducer
    static constexpr const char* kRolePLIFTCAS = "PLIFTCAS";  // plunger-lift casing pressure
    static constexpr const char* kRolePLIFTTUB = "PLIFTTUB";  // plunger-lift tubing pressure

    // The diagnostic-log level of the file messages.
    static constexpr LogLevel kLogLevel = LogLevel::Trace;

    CSensor_Mgr();
    virtual ~CSensor_Mgr();  // deletes every sensor
    CSensor_Mgr(const CSensor_Mgr&) = delete;
    CSensor_Mgr& operator=(const CSensor_Mgr&) = delete;

    // The program's manager; GetSensor_Mgr() is none before creation and after deletion.
    static CSensor_Mgr* CreateSensor_Mgr();
    static void DeleteSensor_Mgr();
    static CSensor_Mgr* GetSensor_Mgr();

    // The profile keys: the program's profile (the folder defaulting to the user's workspace
    // folder), or the given one with the given default folder.
    void LoadSettings();
    void LoadSettings(const CProfileFile& profile, const std::string& defaultFolder);
    // False when the profile could not be written.
    [[nodiscard]] bool SaveSettings();
    [[nodiscard]] bool SaveSettings(CProfileFile& profile);

    // 1 and the folder kept with a separator at its end; an empty or missing folder empties
    // it and returns 0.
    int SetPath(const char* folder);
    int SetPath(const std::string& folder) { return SetPath(folder.c_str()); }
    const std::string& GetPath() const { return m_folder; }
    const std::string& GetFileName() const { return m_fileName; }
    std::string GetFilePath() const;
    std::string GetBackupPath() const;

    // Reads "sensor.cfg", or "sensor.bak" when that is missing, empty or damaged. 1 when a file
    // was read; 0 leaves no sensors and the roles as they were.
    [[nodiscard]] int Load();
    // Writes "sensor.cfg" after copying the previous good one to "sensor.bak" (or, when there
    // was none, the new one). 1 when "sensor.cfg" was written.
    [[nodiscard]] int Save();
    // Why the last Save failed, in words for the operator; empty after a good one.
    const std::string& GetLastFailure() const { return m_strLastFailure; }

    // The new sensor, appended to the list (the list owns it).
    CSensor* CreateSensor(const std::string& serial, const std::string& type);
    // 1 when a sensor of that serial number was found, removed and deleted, else 0.
    int DeleteSensor(const std::string& serial);
    void DeleteAll();
    // The first sensor with that serial number (compared exactly), or none.
    CSensor* FindSensor(const std::string& serial) const;
    CSensor* GetSensor(int index) const;
    // Empties names, then appends the serial number of every sensor of the type key in list
    // order; returns the count.
    int GetSensorNames(const std::string& type, CStringArray& names) const;

    // With a role and a serial number: maps the role to it and returns that sensor (none when
    // it does not exist; the mapping stays). Otherwise forgets the role and returns none.
    CSensor* SelectSensor(const char* role, const char* serial);
    CSensor* SelectSensor(const std::string& role, const std::string& serial)
    {
        return SelectSensor(role.c_str(), serial.c_str());
    }
    // The sensor of the role; a role that is not mapped, or names a sensor that no longer
    // exists, is forgotten and gives none.
    CSensor* GetSelectedSensor(const std::string& role);
    std::string GetSelectedSensorName(const std::string& role);
    // A copy of the selected sensor for the caller, or none.
    std::unique_ptr<CSensor> CloneSelectedSensor(const std::string& role);
    void RemoveRole(const std::string& role);
    const CMapStringToString& GetRoles() const { return m_roles; }

    // Copies a load transducer's calibration into the channel: for a polished-rod transducer
    // coefficient 1 = the sensor's coefficients 0 x 1 (coefficient 0 kept), otherwise
    // coefficients 0 and 1; then the offset (the zero offset) and the units "Klbs". 1, or 0
    // without a sensor or a channel.
    static int ApplyLoadCalibration(const CSensor* sensor, CChannel* channel);

    // Gun type: 0 explosion gun, any other value implosion gun.
    int32_t GetGunType() const { return m_gunType; }
    void SetGunType(int32_t type) { m_gunType = type; }
    const std::string& GetGunSerialNo() const { return m_gunSerialNo; }
    void SetGunSerialNo(const std::string& serial) { m_gunSerialNo = serial; }
    const std::string& GetPLiftCableType() const { return m_pliftCableType; }
    void SetPLiftCableType(const std::string& type) { m_pliftCableType = type; }
    const std::string& GetPLiftTransType() const { return m_pliftTransType; }
    void SetPLiftTransType(const std::string& type) { m_pliftTransType = type; }

private:
    enum class ReadResult { read, missing, empty, damaged };
    // Reads one file into roles and sensors (both emptied first; on any failure they are
    // left empty); reason tells why a file was damaged.
    static ReadResult ReadFile(const std::string& path, CMapStringToString& roles, CObArray& sensors,
                               std::string& reason);
    static void DeleteObjects(CObArray& sensors);

    std::string m_fileName = kFileName;
    std::string m_folder;
    std::string m_strLastFailure;
    CMapStringToString m_roles;
    int32_t m_gunType = 0;
    std::string m_gunSerialNo;
    std::string m_pliftCableType = kDefaultPLiftCableType;
    std::string m_pliftTransType = kDefaultPLiftTransType;
};
