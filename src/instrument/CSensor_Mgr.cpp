#include "instrument/CSensor_Mgr.h"

#include "framework/CLogFile.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CException.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/core/FailureText.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/sys/files/CProfileFile.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <cstdio>

namespace {

CSensor_Mgr* g_pSensor_Mgr = nullptr;

constexpr LogLevel kLog = CSensor_Mgr::kLogLevel;

} // namespace

CSensor_Mgr::CSensor_Mgr() = default;

CSensor_Mgr::~CSensor_Mgr()
{
    DeleteAll();
}

CSensor_Mgr* CSensor_Mgr::CreateSensor_Mgr()
{
    if (!g_pSensor_Mgr)
        g_pSensor_Mgr = new CSensor_Mgr;
    return g_pSensor_Mgr;
}

void CSensor_Mgr::DeleteSensor_Mgr()
{
    delete g_pSensor_Mgr;
    g_pSensor_Mgr = nullptr;
}

CSensor_Mgr* CSensor_Mgr::GetSensor_Mgr()
{
    return g_pSensor_Mgr;
}

void CSensor_Mgr::LoadSettings()
{
    LoadSettings(CProfileFile(CProfileFile::DefaultPath()), files::WorkspaceFolder());
}

void CSensor_Mgr::LoadSettings(const CProfileFile& profile, const std::string& defaultFolder)
{
    SetPath(profile.GetProfileString(kSection, kPathKey, defaultFolder));
    m_gunType = profile.GetProfileInt(kSection, kGunTypeKey, 0);
    m_gunSerialNo = profile.GetProfileString(kSection, kGunSerialNoKey, "");
    m_pliftCableType = profile.GetProfileString(kSection, kPLiftCableTypeKey, kDefaultPLiftCableType);
    m_pliftTransType = profile.GetProfileString(kSection, kPLiftTransTypeKey, kDefaultPLiftTransType);
}

bool CSensor_Mgr::SaveSettings()
{
    CProfileFile profile(CProfileFile::DefaultPath());
    return SaveSettings(profile);
}

bool CSensor_Mgr::SaveSettings(CProfileFile& profile)
{
    return profile.WriteProfileStrings({
        {kSection, kPathKey, m_folder},
        {kSection, kGunTypeKey, std::to_string(m_gunType)},
        {kSection, kGunSerialNoKey, m_gunSerialNo},
        {kSection, kPLiftCableTypeKey, m_pliftCableType},
        {kSection, kPLiftTransTypeKey, m_pliftTransType},
    });
}

int CSensor_Mgr::SetPath(const char* folder)
{
    if (!folder || !*folder) {
        m_folder.clear();
        return 0;
    }
    m_folder = path::WithSeparator(folder);
    return 1;
}

std::string CSensor_Mgr::GetFilePath() const
{
    return path::Join(m_folder, m_fileName);
}

std::string CSensor_Mgr::GetBackupPath() const
{
    return path::Join(m_folder, kBackupName);
}

void CSensor_Mgr::DeleteObjects(CObArray& sensors)
{
    for (CObject* object : sensors)
        delete object;
    sensors.RemoveAll();
}

CSensor_Mgr::ReadResult CSensor_Mgr::ReadFile(const std::string& path, CMapStringToString& roles,
                                              CObArray& sensors, std::string& reason)
{
    roles.RemoveAll();
    DeleteObjects(sensors);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return ReadResult::missing;
    if (files::Size(path) == 0) {
        std::fclose(file);
        return ReadResult::empty;
    }
    ReadResult result = ReadResult::read;
    try {
        CArchive ar(file, CArchive::load, kArchiveBuffer, path);
        roles.Serialize(ar);
        sensors.Serialize(ar, RUNTIME_CLASS(CSensor));
        for (CObject* object : sensors) {
            if (!object) {
                reason = "a sensor entry is empty";
                result = ReadResult::damaged;
            }
        }
    } catch (const CException& e) {
        reason = e.what();
        result = ReadResult::damaged;
    } catch (...) {
        // Not the file's fault (say, out of memory): reported as unreadable, never raised.
        reason = CurrentFailureText();
        result = ReadResult::damaged;
    }
    std::fclose(file);
    if (result != ReadResult::read) {
        roles.RemoveAll();
        DeleteObjects(sensors);
    }
    return result;
}

int CSensor_Mgr::Load()
{
    DeleteAll();
    CMapStringToString roles;
    CObArray sensors;
    std::string reason;
    CLogFile& log = CLogFile::GetLogFile();

    const std::string cfg = GetFilePath();
    ReadResult result = ReadFile(cfg, roles, sensors, reason);
    if (result != ReadResult::read) {
        if (result == ReadResult::empty) {
            files::Delete(cfg);
            log.Print(kLog, "File Empty: Sensor.cfg\n");
        } else if (result == ReadResult::missing) {
            log.Print(kLog, "Failed Open: Sensor.cfg\n");
        } else {
            // Kept as it is for support to look at; Save will not copy it over the backup.
            log.Print(kLog, "File Damaged: Sensor.cfg (%s), reading Sensor.bak\n", reason.c_str());
        }
        const std::string bak = GetBackupPath();
        result = ReadFile(bak, roles, sensors, reason);
        if (result == ReadResult::empty) {
            files::Delete(bak);
            log.Print(kLog, "File Empty: sensor.bak\n");
        } else if (result == ReadResult::missing) {
            log.Print(kLog, "Failed Open: Sensor.bak\n");
        } else if (result == ReadResult::damaged) {
            log.Print(kLog, "File Damaged: Sensor.bak (%s)\n", reason.c_str());
        }
        if (result != ReadResult::read)
            return 0;
    }
    m_roles = roles;
    for (CObject* object : sensors)
        Add(object);
    return 1;
}

int CSensor_Mgr::Save()
{
    CLogFile& log = CLogFile::GetLogFile();
    const std::string cfg = GetFilePath();
    const std::string bak = GetBackupPath();
    m_strLastFailure.clear();
    // The folder of a first start may not be there yet: the transducers go into it all the same.
    if (!m_folder.empty() && !files::IsFolder(m_folder) && !files::CreateFolder(m_folder)) {
        m_strLastFailure = "its folder " + m_folder + " could not be created";
        log.Print(kLog, "Failed Open: Sensor.cfg (%s)\n", m_strLastFailure.c_str());
        return 0;
    }

    // The previous contents become the backup, but only when they are a good sensor file: a
    // damaged one must not replace the backup Load fell back on.
    bool oldWasDamaged = false;
    bool oldWasGood = false;
    if (files::Size(cfg) > 0) {
        CMapStringToString roles;
        CObArray sensors;
        std::string reason;
        const ReadResult old = ReadFile(cfg, roles, sensors, reason);
        DeleteObjects(sensors);
        if (old == ReadResult::read) {
            log.Print(kLog, "CopyFile Sensor.cfg -> Sensor.bak\n");
            // Written beside the backup and renamed: a crash leaves the old backup or the copy.
            files::Copy(cfg, bak, false, files::LinkAtTarget::Replace);
            oldWasGood = true;
        } else {
            oldWasDamaged = true;
        }
    }

    std::unique_ptr<CAtomicFile> out;
    try {
        out = std::make_unique<CAtomicFile>(cfg);
    } catch (...) {
        m_strLastFailure = CurrentFailureText();
        log.Print(kLog, "Failed Open: Sensor.cfg (%s)\n", m_strLastFailure.c_str());
        return 0;
    }
    try {
        CArchive ar(out->GetFile(), CArchive::store, kArchiveBuffer, cfg);
        m_roles.Serialize(ar);
        CObArray::Serialize(ar);
        ar.Close();
        out->Commit();
    } catch (...) {
        // The earlier file stays in place; any failure, running out of memory too, is
        // returned here, never raised.
        m_strLastFailure = CurrentFailureText();
        log.Print(kLog, "Failed Write: Sensor.cfg (%s)\n", m_strLastFailure.c_str());
        return 0;
    }

    if (!oldWasGood) {
        // No earlier file: the new one is the backup too. After a damaged one, the backup
        // stays unless it is not a good file either.
        bool needBackup = true;
        if (oldWasDamaged) {
            CMapStringToString roles;
            CObArray sensors;
            std::string reason;
            needBackup = ReadFile(bak, roles, sensors, reason) != ReadResult::read;
            DeleteObjects(sensors);
        }
        if (needBackup)
            files::Copy(cfg, bak, false, files::LinkAtTarget::Replace);
    }
    return 1;
}

CSensor* CSensor_Mgr::CreateSensor(const std::string& serial, const std::string& type)
{
    auto* sensor = new CSensor(serial, type);
    Add(sensor);
    return sensor;
}

int CSensor_Mgr::DeleteSensor(const std::string& serial)
{
    for (int i = 0; i < GetSize(); ++i) {
        CSensor* sensor = GetSensor(i);
        if (sensor && sensor->GetSerialNumber() == serial) {
            RemoveAt(i);
            delete sensor;
            return 1;
        }
    }
    return 0;
}

void CSensor_Mgr::DeleteAll()
{
    DeleteObjects(*this);
}

CSensor* CSensor_Mgr::GetSensor(int index) const
{
    return static_cast<CSensor*>(GetAt(index));
}

CSensor* CSensor_Mgr::FindSensor(const std::string& serial) const
{
    for (int i = 0; i < GetSize(); ++i) {
        CSensor* sensor = GetSensor(i);
        if (sensor && sensor->GetSerialNumber() == serial)
            return sensor;
    }
    return nullptr;
}

int CSensor_Mgr::GetSensorNames(const std::string& type, CStringArray& names) const
{
    names.RemoveAll();
    for (int i = 0; i < GetSize(); ++i) {
        const CSensor* sensor = GetSensor(i);
        if (sensor && sensor->GetType() == type)
            names.Add(sensor->GetSerialNumber());
    }
    return names.GetSize();
}

CSensor* CSensor_Mgr::SelectSensor(const char* role, const char* serial)
{
    if (role && serial && *serial) {
        m_roles.SetAt(role, serial);
        return FindSensor(serial);
    }
    if (role)
        RemoveRole(role);
    return nullptr;
}

CSensor* CSensor_Mgr::GetSelectedSensor(const std::string& role)
{
    std::string serial;
    CSensor* sensor = m_roles.Lookup(role, serial) ? FindSensor(serial) : nullptr;
    if (!sensor)
        RemoveRole(role);
    return sensor;
}

std::string CSensor_Mgr::GetSelectedSensorName(const std::string& role)
{
    const CSensor* sensor = GetSelectedSensor(role);
    return sensor ? sensor->GetSerialNumber() : std::string();
}

std::unique_ptr<CSensor> CSensor_Mgr::CloneSelectedSensor(const std::string& role)
{
    const CSensor* sensor = GetSelectedSensor(role);
    return sensor ? sensor->Clone() : nullptr;
}

void CSensor_Mgr::RemoveRole(const std::string& role)
{
    m_roles.RemoveKey(role);
}

int CSensor_Mgr::ApplyLoadCalibration(const CSensor* sensor, CChannel* channel)
{
    if (!sensor || !channel)
        return 0;
    if (sensor->IsPRTSensor()) {
        channel->SetCoefficient(1, sensor->GetCoefficient(0) * sensor->GetCoefficient(1));
    } else {
        channel->SetCoefficient(0, sensor->GetCoefficient(0));
        channel->SetCoefficient(1, sensor->GetCoefficient(1));
    }
    channel->SetCalOffset(sensor->GetZeroOffset());
    channel->SetEngUnits("Klbs");
    return 1;
}
