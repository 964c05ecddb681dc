#include "instrument/CDA_Mgr.h"

#include "platform/sys/CProfileFile.h"

CDA_Mgr::CDA_Mgr()
{
    CDriverInfoSource::Install(this);
}

CDA_Mgr::~CDA_Mgr()
{
    CDriverInfoSource::Withdraw(this);
}

void CDA_Mgr::LoadSettings()
{
    LoadSettings(CProfileFile(CProfileFile::DefaultPath()));
}

void CDA_Mgr::LoadSettings(const CProfileFile& profile)
{
    m_driverName = profile.GetProfileString(kSection, kDriverNameKey, kDefaultDriverName);
}

bool CDA_Mgr::SaveSettings()
{
    CProfileFile profile(CProfileFile::DefaultPath());
    return SaveSettings(profile);
}

bool CDA_Mgr::SaveSettings(CProfileFile& profile)
{
    return profile.WriteProfileString(kSection, kDriverNameKey, m_driverName);
}
