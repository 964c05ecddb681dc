/*
 * Drives the conversion dialog of one slot through its control ids and checks the slot, the
 * instrument manager and the texts on screen. A test picks a model, opens the dialog on slot 0 and
 * then presses the obtain button, OK or Cancel. The dialog works on the channel that m_cfg hands
 * out, so results are read straight from m_slot. Where a message box is expected, a UiScript is
 * created before the press that raises it and collects the box texts.
 */
#include "../SetupFixture.h"

#include "setup/sheet/CGDAParamDlg.h"

#include "app/session/CGDACfg.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExEdit.h"
#include "instrument/CBkgndAcqProcess.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QApplication>

#include <cmath>
#include <set>

namespace {

constexpr double kMissing = CDataInfo::kMissingDouble;

// A background test that holds the instrument and never wants to stop.
class HoldingProcess : public CBkgndAcqProcess {
public:
    // The set stays the caller's: the test passes the address of a local and has the manager
    // release it before that local ends.
    explicit HoldingProcess(CAcqSet* set) : CBkgndAcqProcess(nullptr, set) {}
    int ProcessData() override { return 0; }
    int Begin() override { return 1; }
    int End() override { return 1; }
    int IsComplete() override { return 0; }
    int AskStop() override { return 0; }
    std::string GetBusyText() override { return "busy"; }
};

class GdaParamDlgTest : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        // No file has been written to the directory yet, so Missing is the expected answer here
        // and not a failure.
        ASSERT_EQ(m_cfg.Load(m_dir + "/"), GdaCfgLoad::Missing);
        m_slot = m_cfg.GetSlot(0);
        m_slot->SetLabel("[4]  AUX 1 (?)");
        // An offset of 0 and a slope of 1 make an identity line, so the conversion does not change
        // the signal's value.
        m_slot->SetCoefficient(0, 0.0);
        m_slot->SetCoefficient(1, 1.0);
        m_slot->SetSignalUnits("V");
    }
    // A second call replaces the dialog of the first, so a pointer returned earlier is dead from
    // then on. With normalized 1 the raw unit reads "mV/V", with 0 it reads "V".
    CGDAParamDlg* Open(int normalized)
    {
        m_dlg = std::make_unique<CGDAParamDlg>(m_slot, normalized, nullptr);
        EXPECT_TRUE(m_dlg->Create(nullptr));
        m_dlg->GetWidget()->show();
        QApplication::processEvents();
        return m_dlg.get();
    }
    void TearDown() override
    {
        // The dialog points into the slot and may still be live, so it goes before the base
        // fixture is taken down.
        m_dlg.reset();
        SetupFixture::TearDown();
    }
    void Type(int id, const std::string& text)
    {
        // An ASSERT in a helper returns from the helper only; the test body goes on after the
        // failure.
        auto* edit = dynamic_cast<CExEdit*>(m_dlg->GetDlgItem(id));
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText(text);
        ASSERT_TRUE(edit->Commit(1, 1));
    }
    // Sends the click to the dialog as its button would report it, without going through the
    // button, so the button's own enabled state is not tested here.
    void Press(int id) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), 0); }
    std::string Text(int id) const { return m_dlg->GetDlgItem(id)->GetWindowText(); }

    // Declared before m_dlg, so it is destroyed after it: the dialog never outlives the channel it
    // edits.
    CGDACfg m_cfg;
    CChannel* m_slot = nullptr;
    std::unique_ptr<CGDAParamDlg> m_dlg;
};

TEST_F(GdaParamDlgTest, OkWritesTheConversionAndTheUnitsShowAtOnce)
{
    UseModel("Model K3", false);
    CGDAParamDlg* dlg = Open(1);
    EXPECT_EQ(Text(CGDAParamDlg::IDC_RAW_UNIT), "mV/V");
    Type(CGDAParamDlg::IDC_C1, "0.5");
    Type(CGDAParamDlg::IDC_C2, "2");
    Type(CGDAParamDlg::IDC_C3, "0.1");
    Type(CGDAParamDlg::IDC_MULTI, "3");
    Type(CGDAParamDlg::IDC_UNITS, "psi");
    // The units callback runs on a committed change as Enter gives it.
    MSG key{};
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    dynamic_cast<CExEdit*>(dlg->GetDlgItem(CGDAParamDlg::IDC_UNITS))->SetWindowText("kPa");
    dlg->GetDlgItem(CGDAParamDlg::IDC_UNITS)->PreTranslateMessage(&key);
    // Both labels must follow the committed text before OK is pressed.
    EXPECT_EQ(Text(CGDAParamDlg::IDC_ENG_UNIT), "kPa");
    EXPECT_EQ(Text(CGDAParamDlg::IDC_OFFSET_UNIT), "kPa");
    SaveIn(dlg->GetWidget(), "setup-plift-gda", "CGDAParamDlg");
    Press(IDOK);
    // The typed texts must come back as the very doubles of the literals, hence no tolerance.
    EXPECT_EQ(m_slot->GetCoefficient(0), 0.5);
    EXPECT_EQ(m_slot->GetCoefficient(1), 2.0);
    EXPECT_EQ(m_slot->GetCoefficient(2), 0.1);
    EXPECT_EQ(m_slot->GetCalScale(), 3.0);
    EXPECT_EQ(m_slot->GetSignalUnits(), "kPa");
    EXPECT_EQ(m_cfg.GetSlotUnits(0), "kPa");

    Open(0);
    EXPECT_EQ(Text(CGDAParamDlg::IDC_RAW_UNIT), "V");
}

TEST_F(GdaParamDlgTest, ARowWithoutAChannelStartsNothingAndKeepsItsEdits)
{
    UseModel("Model K3");
    // This label carries no "[n]" channel number, so the obtain button has nothing to read.
    m_slot->SetLabel("-- NONE --");
    CGDAParamDlg* dlg = Open(0);
    UiScript script;
    Press(CGDAParamDlg::IDC_OBTAIN);
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{CGDAParamDlg::kNoChannel});
    EXPECT_FALSE(dlg->IsLive());
    EXPECT_FALSE(m_da->IsConnected());
    EXPECT_TRUE(dlg->GetDlgItem(CGDAParamDlg::IDC_C1)->IsWindowEnabled());
    EXPECT_EQ(Text(CGDAParamDlg::IDC_OBTAIN), "Obtain Zero Offset");
}

TEST_F(GdaParamDlgTest, TheLiveOffsetFollowsTheSignalAndCancelKeepsTheChannel)
{
    // Channel 4 swings between two levels every two seconds.
    m_profile->WriteProfileString("Simulator", "NoiseVolts", "0");
    m_profile->WriteProfileString("Simulator", "Channel4", "square:0.1,0.6,0.25");
    UseModel("Model K3");
    // 0.75 differs from both signal levels, 0.1 and 0.6, so an offset taken over by mistake would
    // show after Cancel.
    m_slot->SetCalOffset(0.75);
    CGDAParamDlg* dlg = Open(0);
    UiScript script;
    Press(CGDAParamDlg::IDC_OBTAIN);
    ASSERT_TRUE(dlg->IsLive());
    EXPECT_TRUE(m_da->IsConnected());
    EXPECT_FALSE(dlg->GetDlgItem(CGDAParamDlg::IDC_C1)->IsWindowEnabled());
    EXPECT_EQ(Text(CGDAParamDlg::IDC_OBTAIN), "Update Channel Offset with current reading");
    // The reading moves with the signal: both levels are seen.
    std::set<long> seen;
    EXPECT_TRUE(PumpUntil([&] {
        // Before the first reading the offset is the missing marker, which would otherwise count
        // as a level of its own.
        if (dlg->GetEngOffset() != kMissing)
            seen.insert(std::lround(dlg->GetEngOffset() * 10.0));
        return seen.size() >= 2;
    }, std::chrono::seconds(15)));
    EXPECT_NE(dlg->GetRawOffset(), kMissing);
    SaveIn(dlg->GetWidget(), "setup-plift-gda", "CGDAParamDlg-Live");
    // While live, the same button takes the current reading as the offset and unlocks the edits.
    // The value stays in the dialog until OK, which is why Cancel can still drop it.
    Press(CGDAParamDlg::IDC_OBTAIN);
    EXPECT_EQ(dlg->GetOffset(), dlg->GetEngOffset());
    EXPECT_TRUE(dlg->GetDlgItem(CGDAParamDlg::IDC_C1)->IsWindowEnabled());
    Press(IDCANCEL);
    EXPECT_EQ(m_slot->GetCalOffset(), 0.75) << "Cancel leaves the channel as it was";
    EXPECT_FALSE(m_da->IsAcqRunning());
    EXPECT_FALSE(m_da->IsConnected()) << "the link it opened is closed again";
}

TEST_F(GdaParamDlgTest, ABackgroundTestKeepsTheInstrument)
{
    UseModel("Model K3");
    // The link is up before the dialog opens, so it is not the dialog's to close.
    ASSERT_TRUE(m_da->StartQZ());
    CAcqSet held("BKGND_ACQSET_PRESSURE");
    // The held set reads channel 4, the same number as in the slot's label.
    CChannel* pressure = held.AddChannel(4, "PRESSURE", 30.0, 0, 0, 0);
    pressure->CreateSignalData(2000, CXData::kDouble, CXData::kRingMode);
    pressure->SetVoltsMode();
    m_da->SetBkgndProcess(std::make_unique<HoldingProcess>(&held));
    ASSERT_EQ(m_da->StartBkgnd(CDA_Mgr::kBkgndPressureBuildUp), 1);
    CGDAParamDlg* dlg = Open(0);
    UiScript script;
    Press(CGDAParamDlg::IDC_OBTAIN);
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    // rfind with position 0 is a starts-with check; the rest of the box text is left open.
    EXPECT_EQ(script.BoxTexts()[0].rfind("NOTE:\n Tarnivo is currently acquiring data.", 0), 0u);
    EXPECT_FALSE(dlg->IsLive());
    Press(IDOK);
    EXPECT_TRUE(m_da->IsBkgndActive()) << "the dialog stops nothing it did not start";
    EXPECT_TRUE(m_da->IsAcqRunning());
    EXPECT_TRUE(m_da->IsConnected());
    m_da->StopBkgnd();
    // The set is a local, so the manager must let go of it, after the stop, before the test body
    // ends.
    m_da->ReleaseAcqSet(&held);
}

} // namespace
