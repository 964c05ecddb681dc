/*
 * Keeps one process-wide pointer to the installed source and forwards each static query to it
 * through the virtual getters, answering an empty string or 0.0 while none is installed. The
 * pointer is never deleted here.
 */
#include "model/test/CDriverInfoSource.h"

#include <atomic>

namespace {
// Read by archive loads that may run off the interface thread.
std::atomic<CDriverInfoSource*> g_source{nullptr};
} // namespace

CDriverInfoSource* CDriverInfoSource::Get()
{
    return g_source.load();
}

void CDriverInfoSource::Install(CDriverInfoSource* source)
{
    g_source.store(source);
}

void CDriverInfoSource::Withdraw(CDriverInfoSource* source)
{
    CDriverInfoSource* expected = source;
    // Clears the pointer only if it still equals the caller's, so a source withdrawn after another
    // was installed leaves the newer one in place. A mismatch overwrites expected, hence the local
    // copy.
    g_source.compare_exchange_strong(expected, nullptr);
}

std::string CDriverInfoSource::ConfiguredDriverName()
{
    const CDriverInfoSource* source = Get();
    return source ? source->GetDriverName() : std::string();
}

std::string CDriverInfoSource::ConfiguredDriverDescription()
{
    const CDriverInfoSource* source = Get();
    return source ? source->GetDriverDescription() : std::string();
}

double CDriverInfoSource::ConfiguredChannelGain(int32_t number)
{
    const CDriverInfoSource* source = Get();
    return source ? source->GetChannelGain(number) : 0.0;
}

double CDriverInfoSource::ConfiguredChannelVoltsPerCount(int32_t number)
{
    const CDriverInfoSource* source = Get();
    return source ? source->GetChannelVoltsPerCount(number) : 0.0;
}

double CDriverInfoSource::ConfiguredChannelRatioFactor(int32_t number)
{
    const CDriverInfoSource* source = Get();
    return source ? source->GetChannelRatioFactor(number) : 0.0;
}
