// The acquisition manager with a driver: creation by model name, forwarding, the instrument
// jobs it runs itself, and the background activity it hosts.
#include "instrument/CBaseDrvr.h"
#include "instrument/CBkgndAcqProcess.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CDriverRegistry.h"
#include "instrument/CSCH_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "model/MissingValue.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CDriverInfoSource.h"
#include "model/test/CXData.h"
#include "platform/sys/files/CProfileFile.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records every operation; acquisition writes the given excitation samples into channel 11.
class FakeDrvr : public CBaseDrvr {
public:
    void SetCapturing(int on) { m_bDataCapture = on; }
    // Channel 3 gets factors that differ from the base's 1.0, so a test can tell that a value came
    // from this driver. The channel count has to be set as well, because the getters refuse
    // channels beyond it.
    explicit FakeDrvr(const WindowHandle& window) : CBaseDrvr(window)
    {
        m_strDescription = "Fake - TestDrvr";
        m_nInstrumentChannels = 16;
        m_dGain[3] = 100.0;
        m_dVoltsPerCount[3] = 0.25;
        m_dRatioFactor[3] = 0.5;
    }

    const WindowHandle& Window() const { return m_hNotifyWnd; }
    double Excitation() const { return m_dExcitationVolts; }
    int ExcitationKnown() const { return m_bExcitationKnown; }
    void SetThresholds(double low, double tooLow)
    {
        m_dBattLowVolts = low;
        m_dBattTooLowVolts = tooLow;
    }

    int LoadSettings() override { return Note("LoadSettings"); }
    int SaveSettings() override { return Note("SaveSettings"); }
    // The two overloads leave different notes, so a test can tell whether the manager used the
    // given profile or the driver's own storage. The mark read here shows that the very same
    // profile arrived.
    int LoadSettings(const CProfileFile& profile) override
    {
        loadedMark = profile.GetProfileString("FAKE", "Mark", "");
        return Note("LoadSettings(profile)");
    }
    int SaveSettings(CProfileFile& profile) override
    {
        profile.WriteProfileString("FAKE", "Mark", "written here");
        return Note("SaveSettings(profile)");
    }
    std::string loadedMark;
    // Keeps the pointer without owning the set. StartAcq later looks up its channels there, so the
    // set must still exist at that moment.
    int ProgramAcqInfo(CAcqSet* set) override
    {
        m_pAcqSet = set;
        return Note("ProgramAcqInfo");
    }
    // The link flag is what the base's IsConnectionActive returns, so this and StopQZ are enough
    // to make the manager see a link come and go.
    int StartQZ() override
    {
        m_bConnectionActive = 1;
        return Note("StartQZ");
    }
    int StopQZ() override
    {
        m_bConnectionActive = 0;
        return Note("StopQZ");
    }
    int ResetQZ() override { return Note("ResetQZ"); }
    // Answers 1 whatever the acquisition state is, and leaves a note like the other operations.
    int IsAcqMode() override { return Note("IsAcqMode"); }
    std::string GetVersionQZ() override { return version; }
    // Delivers the whole acquisition at once, before it returns, so the tests need no worker
    // thread. A channel that is not in the set, or has no signal data, is passed over. The result
    // is separate from the note, so a refused start can be imitated.
    int StartAcq() override
    {
        CChannel* excitation = m_pAcqSet ? m_pAcqSet->FindChannelById(11) : nullptr;
        if (excitation && excitation->GetSignalData())
            excitation->GetSignalData()->UpdateDoubles(excitationSamples.data(),
                                                       static_cast<int32_t>(excitationSamples.size()));
        CChannel* pressure = m_pAcqSet ? m_pAcqSet->FindChannelById(4) : nullptr;
        if (pressure && pressure->GetSignalData())
            pressure->GetSignalData()->UpdateDoubles(pressureSamples.data(), static_cast<int32_t>(pressureSamples.size()));
        Note("StartAcq");
        return startAcqResult;
    }
    int StopAcq() override { return Note("StopAcq"); }
    int StartAcqDataCapture(int target) override { return Note("StartAcqDataCapture " + std::to_string(target)); }
    int StopAcqDataCapture() override { return Note("StopAcqDataCapture"); }
    int OpenSolenoid() override { return Note("OpenSolenoid"); }
    int CloseSolenoid() override { return Note("CloseSolenoid"); }
    int OpenRelay() override { return Note("OpenRelay"); }
    int CloseRelay() override { return Note("CloseRelay"); }
    int ZeroHardware() override { return Note("ZeroHardware"); }
    int GetAutoOffMinutes() override { return 17; }
    // The note carries the kind and the duration, which shows what the manager filled in for
    // callers that gave neither.
    int GetBattVAndTemp(double& volts, double& temperature, int kind, int durationMs) override
    {
        volts = battVolts;
        temperature = 301.5;
        return Note("GetBattVAndTemp " + std::to_string(kind) + " " + std::to_string(durationMs));
    }

    // Compares the whole note, so counting "SaveSettings" does not include
    // "SaveSettings(profile)".
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<double> excitationSamples{9.0, 5.0, 5.2, 5.4};
    std::vector<double> pressureSamples{0.2, 0.2, 0.2, 0.2};
    std::string version;
    double battVolts = 12.0;
    int startAcqResult = 1;

private:
    // Returns 1 where the base's defaults return 0, so a forwarded result can be told from a base
    // answer.
    int Note(const std::string& call)
    {
        calls.push_back(call);
        return 1;
    }
};

// Kept outside the process, because the manager deletes the process and the counts, including the
// deletion itself, are read afterwards.
struct ProcessLog {
    int processed = 0, begun = 0, ended = 0, asked = 0, deleted = 0;
    WindowHandle window;
};

class FakeProcess : public CBkgndAcqProcess {
public:
    FakeProcess(ProcessLog& log, CAcqSet* set) : CBkgndAcqProcess(nullptr, set), m_log(log) {}
    ~FakeProcess() override { ++m_log.deleted; }

    int ProcessData() override
    {
        ++m_log.processed;
        return 1;
    }
    int Begin() override
    {
        ++m_log.begun;
        return beginResult;
    }
    int End() override
    {
        ++m_log.ended;
        return 1;
    }
    // Completion follows from the number of ProcessData calls: with completeAfter at 3, the third
    // call makes this true.
    int IsComplete() override { return m_log.processed >= completeAfter; }
    // Stands for the question to the user: 0 keeps the process running, 1 gives the instrument up.
    // The window is noted at the time of asking, to show that the manager had passed its own one
    // on.
    int AskStop() override
    {
        ++m_log.asked;
        m_log.window = GetNotifyWindow();
        return stopAnswer;
    }
    std::string GetBusyText() override { return "Pressure build-up in progress"; }

    int beginResult = 1;
    int stopAnswer = 0;
    int completeAfter = 3;

private:
    ProcessLog& m_log;
};

// Puts fake drivers under the three model names for the test, and what was there back after.
class DA_MgrDriverTest : public ::testing::Test {
protected:
    // Exchanging with nullptr empties the registration and returns the former factory, so each
    // test starts with no driver under the three names. The wait function notes the requested time
    // and returns at once, which keeps the tests fast and the waits checkable.
    void SetUp() override
    {
        for (const char* name : {CDA_Mgr::kModelK1, CDA_Mgr::kModelK2, CDA_Mgr::kModelK3})
            m_saved[name] = CDriverRegistry::Exchange(name, nullptr);
        m_mgr.SetWaitFunction([this](uint32_t ms) { waits.push_back(ms); });
        CreateSampleHeap();
    }
    // The registered factories capture this fixture, so they must be out of the registry before it
    // is destroyed. Putting the saved ones back also undoes the change for tests that run later.
    void TearDown() override
    {
        DestroySampleHeap();
        for (auto& [name, factory] : m_saved)
            CDriverRegistry::Exchange(name, factory);
    }

    // Registers the fake under a model name; created tells which driver was made last.
    void RegisterFake(const std::string& name, bool serial)
    {
        // The factory hands ownership to the manager, and created is just a look at the latest
        // driver. It goes stale once the manager replaces or drops that driver.
        CDriverRegistry::Exchange(name, [this, serial](const WindowHandle& window) {
            auto driver = std::make_unique<FakeDrvr>(window);
            if (serial) {
                // Turning off the measured excitation channel is what makes StartQZ run its own
                // excitation measurement. The limits of 10.0 and 9.5 V replace the base's 10.5 and
                // 6.9 V.
                driver->SetUseVecterExcitationVoltage(0);
                driver->SetThresholds(10.0, 9.5);
            }
            created = driver.get();
            return driver;
        });
    }

    // The factory and the name have to be in place before the window is set, because the manager
    // creates its driver when it receives the window. The check is an EXPECT, since an ASSERT
    // cannot be used in a function that returns a value.
    FakeDrvr* Connect(const std::string& name, bool serial)
    {
        RegisterFake(name, serial);
        m_mgr.SetDriverName(name);
        m_mgr.SetNotifyWindow(window);
        EXPECT_EQ(m_mgr.GetDriver(), created);
        return created;
    }

    std::map<std::string, CDriverRegistry::Factory> m_saved;
    WindowHandle window{std::make_shared<uidetail::WindowLink>()};
    FakeDrvr* created = nullptr;
    std::vector<uint32_t> waits;
    // Declared last and so destroyed first among these members, while the list of waits that its
    // wait function writes to still exists.
    CDA_Mgr m_mgr;
};

TEST_F(DA_MgrDriverTest, CreatesTheNamedDriverForTheNotifyWindowAndLoadsItsSettings)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK1, true);
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->Window() == window);
    // The list must match exactly: creation loads the settings once and calls no other recorded
    // operation.
    EXPECT_EQ(driver->calls, std::vector<std::string>{"LoadSettings"});
    EXPECT_EQ(m_mgr.GetDriverName(), "Model K1");

    // Names compare exactly: another spelling is not a model and becomes "Model K2".
    m_mgr.SetDriverName("model k1");
    // Clearing the pointer shows whether a factory runs. No factory is registered under Model K2
    // in this test, so CreateDriver succeeds with the base driver and created stays null.
    created = nullptr;
    EXPECT_EQ(m_mgr.CreateDriver(), 1);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(m_mgr.GetDriverName(), "Model K2");
}

TEST_F(DA_MgrDriverTest, AnUnknownNameBecomesModelK2AndIsSavedSo)
{
    CProfileFile profile(testsupport::FreshDir("damgr_unknown") + "/brindlemark.ini");
    // The bad name comes in through the profile while there is no driver yet. It is corrected by
    // the time the driver exists, and the save then writes the corrected name back.
    ASSERT_TRUE(profile.WriteProfileString("DAMGR", "DriverName", "Model X9"));
    m_mgr.LoadSettings(profile);
    RegisterFake(CDA_Mgr::kModelK2, true);
    m_mgr.SetNotifyWindow(window);
    EXPECT_EQ(m_mgr.GetDriverName(), "Model K2");
    ASSERT_EQ(m_mgr.GetDriver(), created);

    ASSERT_TRUE(m_mgr.SaveSettings(profile));
    EXPECT_EQ(profile.GetProfileString("DAMGR", "DriverName"), "Model K2");
    // The driver's settings go to the profile given, not to the driver's own file.
    EXPECT_EQ(created->Count("SaveSettings(profile)"), 1);
    EXPECT_EQ(created->Count("SaveSettings"), 0);
    EXPECT_EQ(profile.GetProfileString("FAKE", "Mark"), "written here");
    // Now that a driver exists, loading reaches it too. The mark makes the round trip:
    // SaveSettings wrote it to the profile, and LoadSettings finds it there.
    m_mgr.LoadSettings(profile);
    EXPECT_EQ(created->Count("LoadSettings(profile)"), 1);
    EXPECT_EQ(created->loadedMark, "written here");
}

TEST_F(DA_MgrDriverTest, AModelWithoutARegisteredDriverGetsTheBaseDriver)
{
    // No name was chosen, so this also pins the manager's default, Model K3. Its registration was
    // emptied in SetUp; the operations then answer the base's 0, with a driver present all the
    // same.
    m_mgr.SetNotifyWindow(window);
    ASSERT_NE(m_mgr.GetDriver(), nullptr);
    EXPECT_EQ(m_mgr.GetDriverName(), "Model K3");
    EXPECT_EQ(m_mgr.StartQZ(), 0);
    EXPECT_EQ(m_mgr.StartAcq(), 0);
    EXPECT_EQ(m_mgr.IsConnected(), 0);
    EXPECT_EQ(m_mgr.GetDriverDescription(), "");
}

TEST_F(DA_MgrDriverTest, WithoutADriverEveryForwarderAnswersItsDefault)
{
    // The fixture gives no window by itself, so no driver has been created at this point.
    ASSERT_EQ(m_mgr.GetDriver(), nullptr);
    double volts = -1.0, temperature = -1.0;
    // Adding the results lets one check cover all these calls. When it fails, it does not say
    // which of them gave something other than 0.
    EXPECT_EQ(m_mgr.ProgramAcqInfo(nullptr) + m_mgr.IsConnected() + m_mgr.IsAcqRunning() + m_mgr.IsCapturing() +
                  m_mgr.StartQZ() + m_mgr.StopQZ() + m_mgr.ResetQZ() + m_mgr.StartAcq() + m_mgr.StopAcq() +
                  m_mgr.StartAcqDataCapture(5) + m_mgr.StopAcqDataCapture() + m_mgr.OpenSolenoid() +
                  m_mgr.CloseSolenoid() + m_mgr.OpenRelay() + m_mgr.CloseRelay() + m_mgr.ZeroHardware() +
                  m_mgr.GetBattVolts(volts) + m_mgr.GetBattVAndTemp(volts, temperature) +
                  m_mgr.GetAutoOffMinutes() + m_mgr.GetSampleRateCount() + m_mgr.UsesMeasuredExcitation() +
                  m_mgr.MeasureExcitation(),
              0);
    EXPECT_EQ(m_mgr.GetSampleRates(), nullptr);
    EXPECT_EQ(m_mgr.GetBattLowVolts(), 0.0);
    EXPECT_EQ(m_mgr.GetConnectedModel(), "");
    EXPECT_EQ(m_mgr.GetAcqSeconds(), 0.0);
    EXPECT_EQ(CDriverInfoSource::ConfiguredChannelGain(3), 0.0);
    EXPECT_EQ(CDriverInfoSource::ConfiguredDriverDescription(), "");
}

TEST_F(DA_MgrDriverTest, ForwardsEachOperationToTheDriver)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK3, false);
    // Drops the note that creation left, so that the list compared below holds just the forwarded
    // calls, in order.
    driver->calls.clear();
    m_mgr.StopQZ();
    m_mgr.ResetQZ();
    m_mgr.IsAcqRunning();
    m_mgr.StartAcqDataCapture(1500);
    m_mgr.StopAcqDataCapture();
    EXPECT_EQ(m_mgr.OpenSolenoid(), 1);  // the fake driver's result, passed on
    m_mgr.CloseSolenoid();
    EXPECT_EQ(m_mgr.OpenRelay(), 1);
    m_mgr.CloseRelay();
    m_mgr.ZeroHardware();
    double volts = 0.0, temperature = 0.0;
    driver->battVolts = 11.25;
    EXPECT_EQ(m_mgr.GetBattVolts(volts), 1);
    EXPECT_EQ(volts, 11.25);
    EXPECT_EQ(m_mgr.GetBattVAndTemp(volts, temperature), 1);
    EXPECT_EQ(temperature, 301.5);
    // Two things differ from plain forwarding: IsAcqRunning arrives as IsAcqMode, and both battery
    // calls arrive as GetBattVAndTemp for 1000 ms, with kind 0 for volts alone and kind 2 when the
    // temperature is wanted.
    EXPECT_EQ(driver->calls, (std::vector<std::string>{"StopQZ", "ResetQZ", "IsAcqMode", "StartAcqDataCapture 1500",
                                                       "StopAcqDataCapture", "OpenSolenoid", "CloseSolenoid",
                                                       "OpenRelay", "CloseRelay", "ZeroHardware",
                                                       "GetBattVAndTemp 0 1000", "GetBattVAndTemp 2 1000"}));
    EXPECT_EQ(m_mgr.GetAutoOffMinutes(), 17);
    EXPECT_EQ(m_mgr.GetSampleRateCount(), 8);
    EXPECT_EQ(m_mgr.GetSampleRates()[1], 30.0);
}

TEST_F(DA_MgrDriverTest, TheModelLayerGetsTheDriversFactorsAndDescription)
{
    Connect(CDA_Mgr::kModelK3, false);
    // These static functions are given neither the manager nor the driver, yet answer with the
    // fake's channel 3 factors. That is how the model code reaches driver values without holding a
    // driver.
    EXPECT_EQ(CDriverInfoSource::ConfiguredChannelGain(3), 100.0);
    EXPECT_EQ(CDriverInfoSource::ConfiguredChannelVoltsPerCount(3), 0.25);
    EXPECT_EQ(CDriverInfoSource::ConfiguredChannelRatioFactor(3), 0.5);
    EXPECT_EQ(CDriverInfoSource::ConfiguredChannelVoltsPerCount(40), 0.0); // beyond the instrument's channels
    EXPECT_EQ(CDriverInfoSource::ConfiguredDriverDescription(), "Fake - TestDrvr");

    // A channel added with no factors of its own takes the driver's.
    CAcqSet set("T");
    // The three trailing zeros stand for factors not given. The gain then comes from the driver,
    // 100.0 for channel 3.
    CChannel* channel = set.AddChannel(3, "PRESSURE", 30.0, 0.0, 0.0, 0.0);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetGain(), 100.0);
}

TEST_F(DA_MgrDriverTest, StartQZOnASerialModelMeasuresTheExcitationOnce)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK1, true);
    // The serial fake has the measured excitation channel switched off and its voltage is not yet
    // known, so opening the link also runs a short acquisition and stops it again. With the first
    // sample, 9.0, included, the mean would be 6.15 and not 5.2.
    EXPECT_EQ(m_mgr.StartQZ(), 1);
    // The first sample is dropped: mean of 5.0, 5.2, 5.4.
    EXPECT_NEAR(driver->Excitation(), 5.2, 1e-12);
    EXPECT_EQ(driver->ExcitationKnown(), 1);
    EXPECT_EQ(driver->Count("StartAcq"), 1);
    EXPECT_EQ(driver->Count("StopAcq"), 1);
    EXPECT_EQ(waits, std::vector<uint32_t>{1000});

    // The known flag is now 1, so a second StartQZ opens the link without measuring.
    EXPECT_EQ(m_mgr.StartQZ(), 1);
    EXPECT_EQ(driver->Count("StartAcq"), 1);

    // Too few samples: 1.0 V and unknown, so the next link measures again.
    driver->excitationSamples = {4.0};
    // Dropping the first sample leaves none to average, so the measurement fails and clears the
    // known flag.
    EXPECT_EQ(m_mgr.MeasureExcitation(), 0);
    EXPECT_EQ(driver->Excitation(), 1.0);
    EXPECT_EQ(driver->ExcitationKnown(), 0);
    m_mgr.StartQZ();
    // The three starts are the first StartQZ, the direct MeasureExcitation and this last StartQZ.
    // The one in between added none.
    EXPECT_EQ(driver->Count("StartAcq"), 3);
}

TEST_F(DA_MgrDriverTest, NoExcitationAcquisitionWithTheMeasuredChannelOrOnTheUsbModel)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK2, true);
    // Undoes what the serial registration set. With the measured channel in use, opening the link
    // has no need of an acquisition.
    driver->SetUseVecterExcitationVoltage(1);
    m_mgr.StartQZ();
    EXPECT_EQ(driver->Count("StartAcq"), 0);

    driver = Connect(CDA_Mgr::kModelK3, false);
    // On Model K3 the measurement succeeds without an acquisition: the excitation is simply set to
    // 2.5 V and marked as known.
    EXPECT_EQ(m_mgr.MeasureExcitation(), 1);
    EXPECT_EQ(driver->Excitation(), 2.5);
    EXPECT_EQ(driver->ExcitationKnown(), 1);
    EXPECT_EQ(driver->Count("StartAcq"), 0);
}

TEST_F(DA_MgrDriverTest, BatteryStateFollowsTheDriversThresholds)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK2, true);
    // The limits are 10.0 and 9.5 V, and a reading equal to a limit still belongs to the better
    // state: 10.0 gives 0, 9.5 gives 1, and 9.4 falls to 2.
    const struct {
        double volts;
        int state;
    } cases[] = {{12.0, 0}, {10.0, 0}, {9.7, 1}, {9.5, 1}, {9.4, 2}};
    for (const auto& c : cases) {
        driver->battVolts = c.volts;
        EXPECT_EQ(m_mgr.CheckBattery(), c.state) << c.volts;
        EXPECT_EQ(m_mgr.GetBatteryState(), c.state) << c.volts;
    }
    // SetBatteryState returns the state it replaces, here the 2 left by the last reading of 9.4 V.
    EXPECT_EQ(m_mgr.SetBatteryState(0), 2);
}

TEST_F(DA_MgrDriverTest, ConnectedModelFromTheVersionText)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK3, false);
    // The leading zeros decide between the serial models: "007" is Model K1, while "7" is Model K2
    // with or without blanks in front. An error text comes back with its blanks removed, in place
    // of a model name.
    const struct {
        const char* version;
        const char* model;
    } cases[] = {{"007", "Model K1"}, {"  7", "Model K2"}, {"7", "Model K2"}, {"3.21", "Model K3"},
                 {"", "Model K3"}, {"    ERROR", "ERROR"}, {"ERROR", "ERROR"}};
    for (const auto& c : cases) {
        driver->version = c.version;
        EXPECT_EQ(m_mgr.GetConnectedModel(), c.model) << c.version;
    }
}

// A casing-pressure transducer without a temperature bridge (range class 1) measures no
// temperature: the sample gives its pressure and leaves the temperature not entered, never 0 F.
TEST_F(DA_MgrDriverTest, APressureSampleOfATransducerWithoutATemperatureBridgeHasNoTemperature)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK3, false);
    ASSERT_NE(driver, nullptr);
    CSensor_Mgr* sensors = CSensor_Mgr::CreateSensor_Mgr();
    sensors->SetPath(testsupport::FreshDir(testsupport::TestName()));
    CSensor* qf = sensors->CreateSensor("PT500", "QF");
    qf->SetCoefficient(0, 0.0);
    qf->SetCoefficient(1, 500.0);
    qf->SetCoefficient(2, 0.0);
    sensors->SelectSensor(CSensor_Mgr::kRoleQF, "PT500");
    // Checks the premise first: with these coefficients the sensor must fall in range class 1, or
    // the missing temperature below would prove nothing.
    ASSERT_EQ(qf->GetRangeClass(), 1);
    double psi = 0.0, temperature = 0.0;
    // The call still succeeds, because a pressure alone is a complete answer for this sensor.
    // Callers must compare the temperature with kMissingValue before they use it.
    EXPECT_EQ(m_mgr.SamplePressureSensor(psi, temperature), 1);
    EXPECT_NE(psi, kMissingValue);
    EXPECT_EQ(temperature, kMissingValue);
    CSensor_Mgr::DeleteSensor_Mgr();
}

TEST_F(DA_MgrDriverTest, AcqSecondsCountTheFirstChannelsSamplesWhileCapturing)
{
    FakeDrvr* driver = Connect(CDA_Mgr::kModelK3, false);
    CAcqSet set("SHOT");
    CChannel* channel = set.AddChannel(2, "ACOUSTIC", 250.0, 0.0, 0.0, 0.0);
    std::vector<double> samples(500, 1.0);
    // 500 samples at the channel's rate of 250 per second make the 2.0 seconds expected below.
    channel->CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode)->UpdateDoubles(samples.data(), 500);
    m_mgr.ProgramAcqInfo(&set);
    // The samples are already there, yet the answer is 0 until the driver says that it is
    // capturing.
    EXPECT_EQ(m_mgr.GetAcqSeconds(), 0.0); // not capturing
    driver->SetCapturing(1);
    EXPECT_DOUBLE_EQ(m_mgr.GetAcqSeconds(), 2.0);
}

class DA_MgrBkgndTest : public DA_MgrDriverTest {
protected:
    void SetUp() override
    {
        // The base fixture must run first, since it empties the registry and sets up the sample
        // heap. The link is opened here too, and the notes are then cleared so that each test sees
        // just its own driver calls.
        DA_MgrDriverTest::SetUp();
        scheduler = CSCH_Mgr::CreateSCH_Mgr();
        driver = Connect(CDA_Mgr::kModelK3, false);
        m_mgr.StartQZ();
        driver->calls.clear();
    }
    void TearDown() override
    {
        CSCH_Mgr::DeleteSCH_Mgr();
        DA_MgrDriverTest::TearDown();
    }
    // The pointer is taken before the move and stays usable as long as the manager holds the
    // process, which lets a test change its answers after handing it over.
    FakeProcess* Give()
    {
        auto process = std::make_unique<FakeProcess>(log, &set);
        FakeProcess* p = process.get();
        m_mgr.SetBkgndProcess(std::move(process));
        return p;
    }

    CSCH_Mgr* scheduler = nullptr;
    FakeDrvr* driver = nullptr;
    CAcqSet set{"BKGND_ACQSET_PRESSURE"};
    ProcessLog log;
};

TEST_F(DA_MgrBkgndTest, ABuildUpRunsOnNewDataUntilComplete)
{
    Give();
    EXPECT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 1);
    // Starting programs the driver with the process's set first and then starts the acquisition.
    // The fake's StartAcq relies on that order, because it writes into the programmed set.
    EXPECT_EQ(driver->calls, (std::vector<std::string>{"ProgramAcqInfo", "StartAcq"}));
    EXPECT_TRUE(scheduler->IsKeyUsed(CSCH_Mgr::kKeyNewData));
    EXPECT_EQ(m_mgr.GetBkgndStatus(), "Pressure build-up in progress");

    // The user keeps it running.
    EXPECT_TRUE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(log.asked, 1);
    EXPECT_TRUE(log.window == window);
    EXPECT_EQ(log.deleted, 0);

    // Dispatching the key plays the arrival of new data, and each dispatch leads to one
    // ProcessData call.
    scheduler->Dispatch(CSCH_Mgr::kKeyNewData);
    scheduler->Dispatch(CSCH_Mgr::kKeyNewData);
    EXPECT_EQ(log.ended, 0);
    // The third call completes the process, and the same dispatch takes everything down: End is
    // called, the process deleted, its registration removed, and the acquisition and the link are
    // stopped. A raw pointer to the process is no longer valid after this.
    scheduler->Dispatch(CSCH_Mgr::kKeyNewData);
    EXPECT_EQ(log.processed, 3);
    EXPECT_EQ(log.ended, 1);
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(m_mgr.GetBkgndProcess(), nullptr);
    EXPECT_EQ(scheduler->GetCount(), 0);
    EXPECT_EQ(driver->Count("StopAcq"), 1);
    EXPECT_EQ(driver->Count("StopQZ"), 1);
    EXPECT_EQ(m_mgr.GetBkgndMode(), 0);
    EXPECT_EQ(m_mgr.IsBkgndActive(), 0);
    EXPECT_EQ(m_mgr.GetBkgndStatus(), "NO BKGND PROC ACTIVE");
}

TEST_F(DA_MgrBkgndTest, AYesFreesTheInstrument)
{
    FakeProcess* process = Give();
    // With a yes, the same IsBkgndRunning call that asks also ends the process and closes the
    // link, so its false means that the instrument is free now.
    process->stopAnswer = 1;
    ASSERT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 1);
    EXPECT_FALSE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(log.ended, 1);
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(driver->Count("StopQZ"), 1);
    EXPECT_FALSE(m_mgr.IsBkgndRunning()); // nothing left to ask about
    EXPECT_EQ(log.asked, 1);
}

TEST_F(DA_MgrBkgndTest, NoStartWithoutAProcessOrWhenBeginRefuses)
{
    EXPECT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 0);
    FakeProcess* process = Give();
    // Begin is asked before the driver is touched, so a refusal leaves no driver call and no
    // scheduler registration to undo.
    process->beginResult = 0;
    EXPECT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 0);
    EXPECT_EQ(log.begun, 1);
    EXPECT_TRUE(driver->calls.empty());
    EXPECT_EQ(scheduler->GetCount(), 0);
    EXPECT_FALSE(m_mgr.IsBkgndRunning());
    // StopBkgnd reports whether there was something to stop: 1 for the process that was held but
    // not started, then 0 once it is gone.
    EXPECT_EQ(m_mgr.StopBkgnd(), 1); // the process is still held, and goes
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(m_mgr.StopBkgnd(), 0);
}

TEST_F(DA_MgrBkgndTest, OneProcessAtATime)
{
    Give();
    ASSERT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 1);
    ProcessLog second;
    // Giving a new process while one runs deletes the old one and ends its mode. The new one waits
    // for its own StartBkgnd, so it counts as not running and is not asked.
    m_mgr.SetBkgndProcess(std::make_unique<FakeProcess>(second, &set));
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(m_mgr.IsBkgndActive(), 0);
    EXPECT_FALSE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(second.asked, 0);
}

TEST_F(DA_MgrBkgndTest, ModuleModesOnlyMarkTheInstrumentAsHeld)
{
    int keep = 0;
    // A registration that does not belong to the background activity. It is there to show that
    // ending a module mode leaves other users of the scheduler alone.
    scheduler->Register([](void* p) { ++*static_cast<int*>(p); }, &keep, CSCH_Mgr::kKeyPeriod1000);
    // Unlike the pressure build-up, this mode starts without a process having been given.
    EXPECT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPressureTransient), 1);
    EXPECT_EQ(m_mgr.GetBkgndStatus(), "DRAV Acquisition in progress!");
    EXPECT_TRUE(m_mgr.IsBkgndRunning()); // no one to ask: stays held

    bool answer = false;
    int asked = 0;
    // The function captures answer by reference, so the test can change the user's mind later
    // without setting a new function.
    m_mgr.SetStopConfirm(CDA_Mgr::kBkgndPressureTransient, [&] {
        ++asked;
        return answer;
    });
    EXPECT_TRUE(m_mgr.IsBkgndRunning());
    answer = true;
    EXPECT_FALSE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(m_mgr.GetBkgndMode(), 0);
    EXPECT_EQ(driver->Count("StopQZ"), 1);
    EXPECT_EQ(scheduler->GetCount(), 1); // registrations survive

    // A shot series holds the instrument between its shots, with its link down, and is
    // asked before it is taken; liquid-level tracking the same way.
    EXPECT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPressureTransient), 1);
    answer = false;
    // The yes above closed the link. For this mode a missing link does not end the hold, so the
    // question is still put.
    EXPECT_EQ(m_mgr.IsConnected(), 0);
    EXPECT_TRUE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(m_mgr.StopBkgnd(), 1);
    EXPECT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndLiquidLevelTracking), 1);
    EXPECT_EQ(m_mgr.GetBkgndStatus(), "LLT Acquisition in progress!");
    EXPECT_TRUE(m_mgr.IsBkgndRunning());  // no one to ask yet
    // Setting the function while the mode is already active is enough: the next IsBkgndRunning
    // call uses it, and its yes ends the hold.
    m_mgr.SetStopConfirm(CDA_Mgr::kBkgndLiquidLevelTracking, [&] {
        ++asked;
        return true;
    });
    EXPECT_FALSE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(m_mgr.GetBkgndMode(), 0);

    // Plunger lift: a lost link ends the hold without a question.
    m_mgr.SetStopConfirm(CDA_Mgr::kBkgndPlungerLift, [&] {
        ++asked;
        return false;
    });
    // The link is opened again first, because this mode, unlike the two before, is held just as
    // long as the link is up.
    m_mgr.StartQZ();
    EXPECT_EQ(m_mgr.StartBkgnd(CDA_Mgr::kBkgndPlungerLift), 1);
    EXPECT_TRUE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(asked, 5);
    // The confirm function would say no and keep the hold. The count staying at 5 shows that it
    // was not consulted once the link was gone.
    m_mgr.StopQZ();
    EXPECT_FALSE(m_mgr.IsBkgndRunning());
    EXPECT_EQ(m_mgr.IsBkgndActive(), 0);
    EXPECT_EQ(asked, 5);
}

} // namespace

TEST(DA_MgrBuiltInDrivers, TheSerialModelsAreKnownOnceAManagerExists)
{
    // The manager has to exist before the registry is queried, since the names are promised as
    // known from then on. No driver is created here; knowing the name is all that is checked.
    CDA_Mgr manager;
    EXPECT_TRUE(CDriverRegistry::IsKnown("Model K1"));
    EXPECT_TRUE(CDriverRegistry::IsKnown("Model K2"));
}
