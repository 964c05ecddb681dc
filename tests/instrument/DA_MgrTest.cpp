// The acquisition manager's driver name: read from and written to the profile, and what the
// sensor record sees of it while the manager exists.
#include "instrument/CDA_Mgr.h"
#include "instrument/LostSamples.h"

#include "instrument/serial/CBaseModelKLDrvr.h"
#include "instrument/usb/CUSBDrvr.h"
#include "platform/usb/CUsbSimulatedBus.h"
#include "platform/usb/UsbResult.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDriverInfoSource.h"
#include "model/test/CXData.h"
#include "model/test/CSensor.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/files/CProfileFile.h"
#include "support/ArchiveBytes.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests that use this pass different directory names, so a driver name written by one is not
// read back by another.
CProfileFile FreshProfile(const std::string& name)
{
    return CProfileFile(testsupport::FreshDir(name) + "/brindlemark.ini");
}

TEST(DA_MgrTest, DriverNameComesFromTheProfileWithModelK3ByDefault)
{
    CProfileFile profile = FreshProfile("damgr_load");
    CDA_Mgr mgr;
    EXPECT_EQ(mgr.GetDriverName(), "Model K3");
    // The profile has no entry yet, so loading must leave the default in place rather than replace
    // it with an empty name.
    mgr.LoadSettings(profile);
    EXPECT_EQ(mgr.GetDriverName(), "Model K3");

    // The other tests write this same entry as DAMGR and DriverName; the lower-case spelling here
    // therefore also requires section and key to be matched without regard to case.
    ASSERT_TRUE(profile.WriteProfileString("damgr", "drivername", "Model K1"));
    mgr.LoadSettings(profile);
    EXPECT_EQ(mgr.GetDriverName(), "Model K1");
}

TEST(DA_MgrTest, SaveSettingsWritesTheDriverName)
{
    CProfileFile profile = FreshProfile("damgr_save");
    ASSERT_TRUE(profile.WriteProfileString("DAMGR", "DriverName", "Model K2"));
    {
        CDA_Mgr mgr;
        mgr.LoadSettings(profile);
        // Overwrites the entry behind the manager's back. After this, Model K2 can return to the
        // profile only from the name the manager holds in memory; without this line the last check
        // would pass even if SaveSettings wrote nothing.
        ASSERT_TRUE(profile.WriteProfileString("DAMGR", "DriverName", "Model K1"));
        EXPECT_TRUE(mgr.SaveSettings(profile));
    }
    EXPECT_EQ(profile.GetProfileString("DAMGR", "DriverName"), "Model K2");
}

TEST(DA_MgrTest, SamplesTheRecordedSetCouldNotStoreAreCountedIntoItsDescription)
{
    // The heap is created before any channel gets its signal data, and the inner block ends the
    // sets and the manager before DestroySampleHeap runs. Keep that nesting when adding objects
    // here.
    CreateSampleHeap();
    {
        CAcqSet set("PLIFT");
        CChannel* full = set.AddChannel(9, "Tubing Pressure", 30.0, 1.0, 1.0, 1.0);
        full->CreateSignalData(10, CXData::kFloat, CXData::kFixedMode);
        CChannel* roomy = set.AddChannel(10, "Casing Pressure", 30.0, 1.0, 1.0, 1.0);
        roomy->CreateSignalData(100, CXData::kFloat, CXData::kGrowingMode);
        CChannel* live = set.AddChannel(11, "Excitation", 30.0, 1.0, 1.0, 1.0);
        live->CreateSignalData(10, CXData::kFloat, CXData::kRingMode);  // drops unread samples by design
        const std::vector<float> block(16, 1.0f);
        for (CChannel* ch : {full, roomy, live})
            (void)ch->GetSignalData()->UpdateFloats(block.data(), 16);
        // Only the fixed buffer's count: the growing one took everything, the ring does not count.
        const int64_t dropped = full->GetSignalData()->GetDroppedCount();
        // Sixteen samples are offered to a buffer created for ten, so some must be lost. The test
        // asks only for a count above zero and uses the measured value from here on.
        ASSERT_GT(dropped, 0);
        // The ring must have lost samples too, or the equality below could not show that Record
        // leaves rings out of its total.
        ASSERT_GT(live->GetSignalData()->GetDroppedCount(), 0);
        CDA_Mgr mgr;
        // Record returns the total and also writes it into the set's description: a total of 6
        // would give "6 samples lost".
        EXPECT_EQ(lostsamples::Record(mgr, set, "Plunger-lift recording"), dropped);
        const std::string text = std::to_string(dropped) + " samples lost";
        EXPECT_EQ(set.GetDescription(), text);
        // The description is what the saved test keeps.
        CAcqSet back;
        (void)testsupport::LoadBody(back, testsupport::StoreBody(set));
        EXPECT_EQ(back.GetDescription(), text);
    }
    DestroySampleHeap();
}

TEST(DA_MgrTest, TheManagerAnswersForTheModelWhileItExists)
{
    // Together with the last check this pins the lifetime: constructing a manager registers it as
    // the driver information source, and destroying it clears the registration. A manager left
    // alive by an earlier test would fail here.
    EXPECT_EQ(CDriverInfoSource::Get(), nullptr);
    CProfileFile profile = FreshProfile("damgr_sensor");

    // A version-4 sensor record with a field zero taken on 14 Nov 2023.
    std::vector<uint8_t> record;
    {
        CSensor s("PT3000", "QF");
        s.SetFieldZeroDate(CTime(1700000000));
        CArchive ar(record);
        s.Serialize(ar);
        ar.Close();
    }
    // Turns a record just written in the current layout into an older one: the first byte carries
    // the version, and the eight bytes cut from the end are the field-zero rate. The reader must
    // then find the rate elsewhere.
    record[0] = 4;
    record.resize(record.size() - 8); // version 4 ends before the field-zero rate

    // Reads the same bytes into a new sensor on each call, so a different result can come only
    // from the registered driver source.
    auto loadRate = [&record] {
        CSensor s;
        CArchive ar(record.data(), record.size());
        s.Serialize(ar);
        return s.GetFieldZeroSampleRate();
    };
    {
        CDA_Mgr mgr;
        EXPECT_EQ(CDriverInfoSource::Get(), &mgr);
        mgr.LoadSettings(profile);
        // The record carries no rate, so it is supplied for the manager's current model: 250.0 for
        // the default Model K3, then 30.0 once Model K2 has been loaded.
        EXPECT_EQ(loadRate(), 250.0);
        ASSERT_TRUE(profile.WriteProfileString("DAMGR", "DriverName", "Model K2"));
        mgr.LoadSettings(profile);
        EXPECT_EQ(loadRate(), 30.0);
    }
    EXPECT_EQ(CDriverInfoSource::Get(), nullptr);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Probe


namespace {

// A source that finds the device but may not open it, as libusb answers without a rule.
class RefusingSource : public CUsbDeviceSource {
public:
    // Failed alone does not tell why the open went wrong. The access error is set before returning
    // so that the probe can report NoPermission instead of a missing device; the device pointer is
    // left untouched.
    UsbStatus Open(uint16_t, uint16_t, std::unique_ptr<CUsbDevice>&) override
    {
        usb::SetLastError(usb::kErrorAccess);
        return UsbStatus::Failed;
    }
};

TEST(DA_MgrProbeTest, SaysWhatWasLookedForAndWhyItFailed)
{
    CDA_Mgr mgr;
    // No device is attached to this bus, so the search for the default model's USB device comes
    // back empty.
    CUSBDrvr::SetDeviceSource(std::make_shared<CUsbSimulatedBus>());
    InstrumentProbe probe = mgr.ProbeInstrument();
    EXPECT_EQ(probe.result, ProbeResult::NotPresent);
    EXPECT_EQ(probe.model, "Model K3");
    EXPECT_EQ(probe.lookedFor, "USB device 0547:410A");

    CUSBDrvr::SetDeviceSource(std::make_shared<RefusingSource>());
    probe = mgr.ProbeInstrument();
    EXPECT_EQ(probe.result, ProbeResult::NoPermission);
    // The detail has to contain the vendor match of a udev rule, which a user can apply, as well
    // as the plain error text.
    EXPECT_NE(probe.detail.find("ATTR{idVendor}==\"0547\""), std::string::npos) << probe.detail;
    EXPECT_NE(probe.detail.find("Access denied"), std::string::npos) << probe.detail;
    // The source is set through a static function and outlives the manager, so it is reset here to
    // keep the refusing one from reaching later tests.
    CUSBDrvr::SetDeviceSource(nullptr);

    // Changing the model moves the probe from USB to the serial port, which the lookedFor text
    // below confirms.
    mgr.SetDriverName("Model K2");
    mgr.SetNotifyWindow({});
    CBaseModelKLDrvr::SetPortOverride("/dev/brindlemark-no-such-port");
    probe = mgr.ProbeInstrument();
    // The override is static as well. It is cleared right after the probe, before the checks, and
    // the result stays in the local copy.
    CBaseModelKLDrvr::SetPortOverride({});
    EXPECT_EQ(probe.result, ProbeResult::NotPresent);
    EXPECT_EQ(probe.lookedFor, "serial port /dev/brindlemark-no-such-port");
    EXPECT_NE(probe.detail.find("No such file"), std::string::npos) << probe.detail;

    // A terminal device that is no serial line will not open as one.
    CBaseModelKLDrvr::SetPortOverride("/dev/null");
    probe = mgr.ProbeInstrument();
    CBaseModelKLDrvr::SetPortOverride({});
    // The path /dev/null exists, so the answer must differ from the NotPresent given for a path
    // that does not.
    EXPECT_EQ(probe.result, ProbeResult::PortWillNotOpen) << probe.detail;
}

} // namespace
