/*
 * Operates the sensor page inside a property sheet and checks its controls, the session's
 * configuration and the "gda.cfg" it writes to the workspace. Edits on the page reach the
 * configuration at once; the file is written when the page is left, the sheet is closed with OK,
 * or the page ends. The helpers work on the page m_shown points to, so that pointer has to be set
 * before they are used. Expected files are either built byte by byte or read back with a separate
 * configuration object.
 */
#include "../SetupFixture.h"

#include "setup/sheet/CGDAParamDlg.h"
#include "setup/sheet/CGdaSensorPage.h"
#include "setup/sheet/CSetupSheet.h"

#include "app/session/CGDACfg.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CChannel.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/dialogs/CPropertySheet.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/GdaCfgBytes.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

using testsupport::GdaFileBytes;
using testsupport::GdaHeaderBytes;
using testsupport::GdaSlotBytes;

class GdaSensorPageTest : public SetupFixture {
protected:
    // The order matters: the session owns the configuration, and the workspace folder must exist
    // and be set before anything is loaded from it or written to it.
    void SetUp() override
    {
        SetupFixture::SetUp();
        m_session = CSession_Mgr::CreateSession_Mgr();
        m_work = m_dir + "/work/";
        std::filesystem::create_directories(m_work);
        m_session->GetWS_Mgr()->SetWorkSpace(m_work);
        ASSERT_EQ(Config()->Load(m_work), GdaCfgLoad::Missing);
    }
    // The page can write the configuration when it ends, so sheet and pages go while the session
    // that owns the configuration still exists.
    void TearDown() override
    {
        Close();
        CSession_Mgr::DeleteSession_Mgr();
        SetupFixture::TearDown();
    }
    CGDACfg* Config() const { return m_session->GetGDACfg(); }
    // Call Close() before showing again: the sheet holds plain pointers to the pages, and the
    // first assignment would delete a page that an open sheet still uses. The blank second page
    // gives a test somewhere to switch to, which is how the sensor page is left.
    CGdaSensorPage* Show()
    {
        m_page = std::make_unique<CGdaSensorPage>();
        m_other = std::make_unique<BlankPage>();
        m_sheet = ShowInSheet({m_page.get(), m_other.get()});
        m_shown = m_page.get();
        return m_page.get();
    }
    // The sheet goes first because it refers to both pages. TearDown also comes here when Show()
    // was never called, so empty pointers are a normal case. Afterwards m_shown is stale until it
    // is set again.
    void Close()
    {
        CloseSheet(m_sheet);
        m_page.reset();
        m_other.reset();
    }
    std::string Text(int id) const { return m_shown->GetDlgItem(id)->GetWindowText(); }
    bool Enabled(int id) const { return m_shown->GetDlgItem(id)->IsWindowEnabled(); }
    // QAbstractButton::click() does nothing on a disabled button, so clicking a greyed control
    // leaves the page as it was. On a check box each call toggles, so two clicks cancel out.
    void Click(int id)
    {
        // As the operator clicks it.
        auto* button = qobject_cast<QAbstractButton*>(m_shown->GetDlgItem(id)->GetWidget());
        ASSERT_TRUE(button) << id;
        button->click();
        QApplication::processEvents();
    }
    void Choose(int id, const std::string& text)
    {
        auto* combo = dynamic_cast<CExCombo*>(m_shown->GetDlgItem(id));
        ASSERT_NE(combo, nullptr);
        // The search starts at the top with -1 and gives a negative index when the text is not in
        // the list, for example a channel that the chosen driver does not offer.
        const int index = combo->FindStringExact(-1, text);
        ASSERT_GE(index, 0) << text;
        combo->SetCurSel(index);
        // Setting the selection from code does not tell the parent, as in Win32; without this
        // notification the page would not take the choice over.
        combo->NotifyParent(CBN_SELCHANGE);
    }
    void Type(int id, const std::string& text)
    {
        auto* edit = dynamic_cast<CExEdit*>(m_shown->GetDlgItem(id));
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText(text);
        // Setting the text alone is not an operator's edit; the commit is what hands the value on.
        ASSERT_TRUE(edit->Commit(1, 1));
    }
    // Reads the file from disk at each call. If it cannot be read, the expectation fails and the
    // result is whatever was read, so the byte comparison that follows fails as well.
    std::vector<uint8_t> Written() const
    {
        std::string bytes;
        EXPECT_TRUE(files::ReadFile(m_work + "gda.cfg", bytes));
        return {bytes.begin(), bytes.end()};
    }

    CSession_Mgr* m_session = nullptr;
    std::string m_work;
    std::unique_ptr<CGdaSensorPage> m_page;
    CGdaSensorPage* m_shown = nullptr; // the page the helpers work on
    std::unique_ptr<BlankPage> m_other;
    std::unique_ptr<CPropertySheet> m_sheet;
};

TEST_F(GdaSensorPageTest, TheDriverDecidesTheChannelNamesAndTheEighthRow)
{
    // The USB list leaves out numbers 1, 2, 3 and 14, so the list position is not the channel
    // number: entry 2 is "[4]". The serial list has "-- NONE --" and then 0 to 15 without gaps, 17
    // entries, so channel n stands at n + 1 and entry 15 is "[14]".
    const std::vector<std::string> usb = {"-- NONE --", "[0]  Power", "[4]  AUX 1 (?)", "[5]  AUX 2 (?)",
                                          "[6]  AUX 3 (?)", "[7]  Supply (-15V)", "[8]  T Ref (?)", "[9]  Current",
                                          "[10] Pres./Load", "[11] Excitation", "[12] Temp./Accel.", "[13] Aux. (?)",
                                          "[15] Acoustic"};
    EXPECT_EQ(CGdaSensorPage::ChannelNames(CGdaSensorPage::kUsbDriver), usb);
    const std::vector<std::string> serial = CGdaSensorPage::ChannelNames("Model K2 - Serial");
    ASSERT_EQ(serial.size(), 17u);
    EXPECT_EQ(serial[1], "[0]  Power");
    EXPECT_EQ(serial[2], "[1]  Battery Volt");
    EXPECT_EQ(serial[15], "[14] Analog Gnd (?)");

    struct Case {
        const char* model;
        size_t names;
        bool rowEight;
    };
    for (const Case& c : {Case{"Model K3", 13, false}, Case{"Model K2", 17, true}}) {
        SCOPED_TRACE(c.model);
        // The model is chosen before the page is made, so the page fills its lists for the right
        // driver.
        UseModel(c.model, false);
        CGdaSensorPage* page = Show();
        auto* combo = dynamic_cast<CExCombo*>(page->GetDlgItem(CGdaSensorPage::kChannelIds[0]));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(static_cast<size_t>(combo->GetCount()), c.names);
        EXPECT_EQ(Text(CGdaSensorPage::IDC_DRIVER), m_da->GetDriverDescription());
        // Index 7 is the eighth row. The int{} conversions give the braced list a single element
        // type, without which the loop could not deduce it.
        for (int id : {CGdaSensorPage::kStreamIds[7], CGdaSensorPage::kChannelIds[7], CGdaSensorPage::kParamIds[7],
                       int{CGdaSensorPage::IDC_MAXMIN}, int{CGdaSensorPage::IDC_AVERAGED},
                       int{CGdaSensorPage::IDC_EXCITATION}})
            EXPECT_EQ(Enabled(id), c.rowEight) << id;
        // Row seven stays usable with both models; only the row after it depends on the driver.
        EXPECT_TRUE(Enabled(CGdaSensorPage::kChannelIds[6]));
        EXPECT_EQ(Text(CGdaSensorPage::IDC_EXCITATION_NAME), "EXCIT");
        if (c.rowEight)
            SaveIn(m_sheet->GetWidget(), "setup-plift-gda", "CGdaSensorPage-Serial");
        // The page and sheet of this model must be gone before the next pass builds its own.
        Close();
    }
}

TEST_F(GdaSensorPageTest, TheRowsFollowTheirBoxesAndResetAllBringsTheDefaults)
{
    UseModel("Model K3", false);
    // The units are put on the slot before the page is shown, so the row has a text to show once
    // its engineering units are switched on.
    Config()->GetSlot(2)->SetSignalUnits("psi");
    CGdaSensorPage* page = Show();
    EXPECT_EQ(Text(CGdaSensorPage::kUnitIds[2]), "(V)");
    Click(CGdaSensorPage::kNormIds[2]);
    EXPECT_EQ(Text(CGdaSensorPage::kUnitIds[2]), "(mV/V)");
    EXPECT_EQ(Text(CGdaSensorPage::kEngIds[2]), "---");
    Click(CGdaSensorPage::kEngIds[2]);
    EXPECT_EQ(Text(CGdaSensorPage::kEngIds[2]), "psi");
    // The test sets no coefficients for this slot, yet it must count as having them.
    EXPECT_EQ(Config()->HasCoefficients(2), 1);
    Click(CGdaSensorPage::kEngIds[2]);
    EXPECT_EQ(Text(CGdaSensorPage::kEngIds[2]), "---");

    EXPECT_FALSE(Enabled(CGdaSensorPage::IDC_MINUTES)) << "auto-save starts off";
    Click(CGdaSensorPage::IDC_AUTOSAVE);
    EXPECT_TRUE(Enabled(CGdaSensorPage::IDC_MINUTES));
    EXPECT_TRUE(Enabled(CGdaSensorPage::IDC_MINUTES_LABEL));
    Choose(CGdaSensorPage::kChannelIds[0], "[10] Pres./Load");
    Type(CGdaSensorPage::kNameIds[0], "Tubing");
    Type(CGdaSensorPage::IDC_AXIS, "12");
    Type(CGdaSensorPage::IDC_MINUTES, "3");
    SaveIn(m_sheet->GetWidget(), "setup-plift-gda", "CGdaSensorPage-K3");

    // Esc (the sheet's Cancel) changes nothing of the configuration.
    m_sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // The display is refreshed before the checks, so a refresh after Cancel may not lose the edits
    // either. They were already in the configuration when Cancel came, and Cancel does not take
    // them back.
    page->UpdateDisplay();
    EXPECT_EQ(Config()->GetSlotChannelText(0), "[10] Pres./Load");
    EXPECT_EQ(Config()->GetSlotName(0), "Tubing");
    EXPECT_EQ(Config()->GetDeltaTimeAxis(), 12);
    EXPECT_EQ(Config()->GetSaveMinutes(), 3);

    page->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaSensorPage::IDC_RESET_ALL, BN_CLICKED), 0);
    // Reset brings the axis from 12 back to 5 and the minutes from 3 to 10. It also turns
    // auto-save off, which locks the minutes box again.
    EXPECT_EQ(Config()->GetSampleRate(), 30);
    EXPECT_EQ(Config()->GetDeltaTimeAxis(), 5);
    EXPECT_EQ(Config()->GetSaveMinutes(), 10);
    EXPECT_EQ(Config()->GetAutoSave(), 0);
    EXPECT_FALSE(Enabled(CGdaSensorPage::IDC_MINUTES));
    for (int r = 0; r < CGdaSensorPage::kRows; ++r) {
        EXPECT_EQ(Text(CGdaSensorPage::kChannelIds[r]), "-- NONE --") << r;
        EXPECT_EQ(Text(CGdaSensorPage::kNameIds[r]), "") << r;
        // Row 2 was left on "(mV/V)" above, so this also shows that its normalize box was cleared.
        EXPECT_EQ(Text(CGdaSensorPage::kUnitIds[r]), "(V)") << r;
    }
    EXPECT_EQ(Text(CGdaSensorPage::IDC_AXIS), "5");
}

TEST_F(GdaSensorPageTest, LeavingWritesTheFileAndACopyIsSavedAndRecalled)
{
    UseModel("Model K2", false);
    // What the page does not show is set on the configuration itself.
    CChannel* slot0 = Config()->GetSlot(0);
    slot0->SetSignalUnits("lbs");
    slot0->SetCoefficient(0, 0.5);
    slot0->SetCoefficient(1, 2.0);
    slot0->SetCalOffset(0.25);
    slot0->SetCalScale(3.0);
    Config()->SetSampleRate(50);
    Show();
    Choose(CGdaSensorPage::kChannelIds[0], "[10] Pres./Load");
    Type(CGdaSensorPage::kNameIds[0], "Load");
    Click(CGdaSensorPage::kStreamIds[0]);
    Click(CGdaSensorPage::kStreamIds[1]);
    Choose(CGdaSensorPage::kChannelIds[1], "[12] Temp./Accel.");
    Click(CGdaSensorPage::kNormIds[0]);
    Click(CGdaSensorPage::kEngIds[0]);
    Type(CGdaSensorPage::IDC_AXIS, "10");
    // This box is enabled with the serial model but not with the USB one, where the click would do
    // nothing; it appears as special = 1 in the header below.
    Click(CGdaSensorPage::IDC_AVERAGED);
    Click(CGdaSensorPage::IDC_AUTOSAVE);
    Type(CGdaSensorPage::IDC_MINUTES, "7");
    // Switching to the blank page is what makes the sensor page write its file.
    ASSERT_TRUE(m_sheet->SetActivePage(1));

    // Only what the test changed is filled in; the remaining fields keep the defaults of the
    // helper structures, which must match those of a fresh configuration.
    GdaHeaderBytes header;
    header.rate = 50;
    header.axis = 10;
    header.special = 1;
    header.streams = {1, 1, 0, 0, 0, 0, 0, 0};
    header.normalize = {1, 0, 0, 0, 0, 0, 0, 0};
    header.engUnits = {1, 0, 0, 0, 0, 0, 0, 0};
    header.autoSave = 1;
    header.minutes = 7;
    std::vector<GdaSlotBytes> slotBytes(8);
    // Normalize is on for this row, yet the slot still records volts mode: the choice is kept in
    // the header's normalize list, not in the slot.
    slotBytes[0] = {"Load", "[10] Pres./Load", CChannel::kVoltsMode, "lbs", "", 0.5, 2.0, 0.0, 0.25, 3.0};
    slotBytes[1].label = "[12] Temp./Accel.";
    // The whole file is compared, so a field that is added, dropped or moved fails here even if
    // the program can still read its own output.
    EXPECT_EQ(Written(), GdaFileBytes(2, header, slotBytes).Bytes());

    // Save As, Reset All, then Recall: the copy comes back.
    UiScript script;
    const std::string copy = m_dir + "/copy.GDA";
    ASSERT_TRUE(m_sheet->SetActivePage(0));
    // The name is queued without an extension and the page must add ".GDA" itself. Each file
    // dialog uses up one queued name, so a name is queued before each press.
    script.QueueFile(m_dir + "/copy");
    m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaSensorPage::IDC_SAVE_AS, BN_CLICKED), 0);
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(Text(CGdaSensorPage::IDC_FILE), copy);
    m_page->ResetAll();
    // Shows that the name is really gone, so that "Load" after the recall can only come from the
    // copy.
    EXPECT_EQ(Config()->GetSlotName(0), "");
    script.QueueFile(copy);
    m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaSensorPage::IDC_RECALL, BN_CLICKED), 0);
    EXPECT_EQ(Config()->GetSlotName(0), "Load");
    EXPECT_EQ(Text(CGdaSensorPage::kNameIds[0]), "Load");
    EXPECT_EQ(Config()->GetSaveMinutes(), 7);

    // A cut-short copy is refused and the configuration kept.
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(copy, bytes));
    const std::string cut = m_dir + "/cut.GDA";
    // Half of a valid file begins correctly and then ends early, so the load fails only after part
    // of it could have been read.
    ASSERT_TRUE(files::WriteFileAtomic(cut, bytes.substr(0, bytes.size() / 2)));
    script.QueueFile(cut);
    m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CGdaSensorPage::IDC_RECALL, BN_CLICKED), 0);
    // The script has collected boxes since before Save As, so a count of one also shows that the
    // save and the good recall raised none.
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts()[0].rfind(CGdaSensorPage::kNotRecalled, 0), 0u);
    EXPECT_EQ(Config()->GetSlotName(0), "Load");
    // Both rows are checked because a load that stopped half way must not leave a mix of old and
    // new slots.
    EXPECT_EQ(Config()->GetSlotChannelText(1), "[12] Temp./Accel.");
}

// The operator edits on the tab and closes the sheet with the tab still in front; what is read
// back from "gda.cfg" afterwards is what was typed.
TEST_F(GdaSensorPageTest, ClosingTheSheetWithTheTabInFrontWritesTheFile)
{
    UseModel("Model K2", false);
    // Works on m_shown, and its stream click toggles, so it must start from a configuration in
    // which row 0 is off.
    auto edit = [this](const std::string& name) {
        Choose(CGdaSensorPage::kChannelIds[0], "[10] Pres./Load");
        Type(CGdaSensorPage::kNameIds[0], name);
        Click(CGdaSensorPage::kStreamIds[0]);
        Type(CGdaSensorPage::IDC_AXIS, "10");
    };
    auto readBack = [this](const std::string& name) {
        SCOPED_TRACE(name);
        // A separate object loaded from disk: values that exist only in the session's
        // configuration cannot satisfy these checks.
        CGDACfg written;
        ASSERT_EQ(written.LoadFile(m_work + "gda.cfg"), GdaCfgLoad::Loaded);
        EXPECT_EQ(written.GetSlotName(0), name);
        EXPECT_EQ(written.GetSlotChannelText(0), "[10] Pres./Load");
        EXPECT_EQ(written.IsSlotEnabled(0), 1);
        EXPECT_EQ(written.GetDeltaTimeAxis(), 10);
    };

    // The Setup step's own sheet, left for another step: the view destroys it.
    m_prefs->SetShowAcousticModule(false);
    m_prefs->SetShowDynModule(false);
    m_prefs->SetShowGdaModule(true);
    auto setup = std::make_unique<CSetupSheet>(nullptr, 0);
    ASSERT_TRUE(setup->Create(nullptr));
    m_shown = dynamic_cast<CGdaSensorPage*>(setup->GetActivePage());
    ASSERT_NE(m_shown, nullptr);
    edit("Step");
    setup->DestroyWindow();
    // The page belongs to this sheet, so m_shown is stale from here until the loop below sets it.
    setup.reset();
    readBack("Step");

    // A dialog sheet closed with OK or Cancel while the tab is in front.
    struct Case {
        int button;
        const char* name;
    };
    // Each case types its own name, so a file left by an earlier step cannot pass for the one
    // expected now.
    for (const Case& c : {Case{PSBTN_OK, "Ok"}, Case{PSBTN_CANCEL, "Cancel"}}) {
        // Without the reset row 0 would still be on from the step before, and the stream click in
        // edit() would switch it off.
        Config()->Reset();
        m_page = std::make_unique<CGdaSensorPage>();
        m_other = std::make_unique<BlankPage>();
        CPropertySheet sheet(std::string("Setup"));
        sheet.AddPage(m_page.get());
        sheet.AddPage(m_other.get());
        m_shown = m_page.get();
        UiScript script;
        // DoModal() does not return until the sheet is closed, so the edits and the button press
        // are queued first and run from inside it. The captured references stay valid for that
        // time.
        script.QueueSheet([&](CPropertySheet& shown) {
            edit(c.name);
            shown.PressButton(c.button);
        });
        sheet.DoModal();
        if (c.button == PSBTN_OK) {
            // OK wrote it; deleting the page afterwards writes nothing more.
            readBack(c.name);
            // With the file removed, a second write at the page's end would show as the file
            // coming back.
            std::filesystem::remove(m_work + "gda.cfg");
            m_page.reset();
            EXPECT_FALSE(std::filesystem::exists(m_work + "gda.cfg"));
        } else {
            // Cancel keeps the edits in the configuration, and the page's end writes them.
            m_page.reset();
            readBack(c.name);
        }
    }
}

} // namespace
