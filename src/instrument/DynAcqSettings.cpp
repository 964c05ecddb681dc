#include "instrument/DynAcqSettings.h"

DynAcqSettings& DynAcqSettings::Get()
{
    static DynAcqSettings settings;  // one for the run of the program
    return settings;
}

void DynAcqSettings::CheckRate()
{
    if (sampleRate < kMinRate || sampleRate > kMaxRate)
        sampleRate = kDefaultRate;
}
