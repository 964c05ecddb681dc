// The two conversion wizards driven page by page on a DOS folder of mixed-case names, then the
// conversion their Finish starts; every page is kept as a picture.
#include "io/convert/CBatchImporBWFSheet.h"
#include "io/dos/CConvert_Mgr.h"
#include "io/convert/CImportOldFmt_PS.h"
#include "../DOSFixtures.h"
#include "../WorkAreaFixture.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CProfileMgr.h"
#include "model/test/CDataSet.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

using namespace dosfixture;

namespace {

// The name files means two things here: before "::" it is the namespace of file functions,
// elsewhere it is the fixture's path of the DOS folder. The compiler keeps them apart because only
// namespaces and types are considered before "::".
class ConvertWizardTest : public WorkAreaFixture {
protected:
    void SetUp() override
    {
        SetUpWorkArea("wizard_", "Imported", "dos");
        // A second group beside "Imported", so the group page offers a real choice.
        ASSERT_TRUE(files::CreateFolder(ws + "Other"));
        convert = CConvert_Mgr::CreateConvert_Mgr();
        // The wizards and the conversions share this one manager, so its folder, group and
        // description are set anew for each test.
        convert->SetDOSPath(files);
        convert->SetGroup("");
        convert->SetDescription("");
    }
    void TearDown() override
    {
        // Deleted before the base class takes the work area down, so the manager does not outlive
        // the folders it points to.
        CConvert_Mgr::DeleteConvert_Mgr();
        WorkAreaFixture::TearDown();
    }
    // Writes a file into the DOS folder. The path is joined without a separator, so the folder's
    // path has to end with one.
    void Put(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(files::WriteFileAtomic(files + name, bytes)) << name;
    }
    // Writes a well file of 80 lines: the well name on the first, then 79 empty ones, since the
    // loop counts from 2 to 80.
    void WellFile(const std::string& fileName, const std::string& well) const
    {
        std::string text = well + "\r\n";
        for (int i = 2; i <= 80; ++i)
            text += "\r\n";
        Put(fileName, text);
    }
    // Copies by range and not through a C string, so zero bytes in the binary data do not cut it
    // short.
    static std::string Text(const Bytes& b) { return std::string(b.b.begin(), b.b.end()); }
    // A failed save is reported as a test failure, but the wizard script that called this carries
    // on.
    static void Picture(CPropertySheet& sheet, const std::string& name)
    {
        const std::filesystem::path dir = testsupport::SharedDir("dos");
        ASSERT_TRUE(sheet.GetWidget()->grab().toImage().save(
            QString::fromStdString((dir / ("dos_" + name + ".png")).string())));
    }
    // Delivers the notification alone. Text, selection and check marks have to be set on the
    // control first, because the page's handler reads them.
    static void Click(CWnd* page, int id, WORD code = BN_CLICKED)
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }

    // Set by SetUp and valid until TearDown deletes the manager; the tests must not delete it.
    CConvert_Mgr* convert = nullptr;
};

} // namespace

TEST_F(ConvertWizardTest, ConvertDOSFormatFromLocateToConvertFiles)
{
    WellFile("WELL1.WF", "Well One");
    Put("WELL1.D01", Text(Dynamometer(2, 2, 0.0f, 0)));
    Put("well1.pwr", "0100 KOV\nW\n03-15-2004\n13:45\n1\n20\nDATABEGIN\n5.0    6.0\n");
    // Belongs to another well, so it must not turn up in the file list of WELL1.
    Put("OTHER.D01", Text(Dynamometer(2, 2, 0.0f, 0)));

    UiScript script;
    // The answer for the file dialog that Locate opens on the second page.
    script.QueueFile(files + "WELL1.WF");
    std::vector<std::string> available, chosen;
    DWORD page2Buttons = 0, page4Before = 0, page4After = 0;
    std::string typedName;
    script.QueueSheet([&](CPropertySheet& sheet) {
        Picture(sheet, "ImportOldFmt_Page1");
        EXPECT_EQ(sheet.GetWizardButtons(), static_cast<DWORD>(PSWIZB_NEXT));
        sheet.PressButton(PSBTN_NEXT);
        auto* page2 = static_cast<CImportOldFmt_Page2*>(sheet.GetActivePage());
        // Next is withheld until a well file has been located.
        EXPECT_EQ(sheet.GetWizardButtons(), static_cast<DWORD>(PSWIZB_BACK));
        Click(page2, CImportOldFmt_Page2::IDC_LOCATE);
        page2Buttons = sheet.GetWizardButtons();
        // A typed extension is cut off.
        static_cast<CEdit*>(page2->GetDlgItem(CImportOldFmt_Page2::IDC_NEW_NAME))->SetWindowText("Well One.bwf");
        // The test sends the change notification itself, so that the page takes the new text over
        // into the manager.
        Click(page2, CImportOldFmt_Page2::IDC_NEW_NAME, EN_CHANGE);
        typedName = convert->GetBaseWellFileName();
        Picture(sheet, "ImportOldFmt_Page2");
        sheet.PressButton(PSBTN_NEXT);
        auto* page3 = static_cast<CImportOldFmt_Page3*>(sheet.GetActivePage());
        // The expected order is WELL1.D01, well1.pwr, WELL1.WF. By plain byte order the lower-case
        // name would come last, so the list is sorted without regard to case.
        available = page3->GetAvailable();
        Click(page3, CDOSFileListPage::IDC_ADD_ALL);
        chosen = page3->GetChosen();
        Picture(sheet, "ImportOldFmt_Page3");
        sheet.PressButton(PSBTN_NEXT);
        auto* page4 = static_cast<CImportOldFmt_Page4*>(sheet.GetActivePage());
        page4Before = sheet.GetWizardButtons();
        CListBox& groups = page4->GetGroupList();
        // Searching from -1 starts at the top of the list. Selecting the row is not enough: the
        // notification below is what lets the page see it and turn Next on.
        groups.SetCurSel(groups.FindStringExact(-1, "Imported"));
        Click(page4, CDOSGroupPage::IDC_GROUPS, LBN_SELCHANGE);
        page4After = sheet.GetWizardButtons();
        Picture(sheet, "ImportOldFmt_Page4");
        sheet.PressButton(PSBTN_NEXT);
        Picture(sheet, "ImportOldFmt_Page5");
        sheet.PressButton(PSBTN_FINISH);
    });
    CImportOldFmt_PS wizard(*convert);
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(page2Buttons, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_NEXT));
    EXPECT_EQ(typedName, "Well One");
    // The well's files, whatever their case, and no other well's.
    EXPECT_EQ(available, (std::vector<std::string>{"WELL1.D01", "well1.pwr", "WELL1.WF"}));
    EXPECT_EQ(chosen, available);
    EXPECT_EQ(page4Before, static_cast<DWORD>(PSWIZB_BACK));
    EXPECT_EQ(page4After, static_cast<DWORD>(PSWIZB_BACK | PSWIZB_NEXT));
    EXPECT_EQ(convert->GetGroup(), "Imported");
    // No description was typed, so the manager ends up with its standard text.
    EXPECT_EQ(convert->GetDescription(), CConvert_Mgr::kImportedDescription);
    EXPECT_EQ(convert->GetFiles(), chosen);

    // The wizard only leaves its choices in the manager; the conversion itself is this separate
    // call.
    ASSERT_EQ(convert->ConvertDOSFiles(), 1);
    // A manager of its own, so the check reads what was written to disk.
    CDataSet_Mgr reader;
    // The typed name without its extension becomes the well's name, and the first data set gets
    // the number 001.
    const auto ds = reader.LoadDataSet(ws, "Imported", "Well One.001");
    ASSERT_TRUE(ds);
    // The two tests come from the dynamometer file and the power file; the well file becomes the
    // .bwf checked below.
    EXPECT_EQ(ds->GetTestCount(), 2);
    EXPECT_TRUE(files::Exists(ws + "Imported/Well One.bwf"));
}

TEST_F(ConvertWizardTest, PressureTransientModeKeepsOneFileAndGoingBackKeepsTheLists)
{
    WellFile("W.wf", "W");
    Put("W.D01", Text(Dynamometer(2, 2, 0.0f, 0)));
    // Two pressure files with names in different case. They belong to no well and must appear only
    // in the pressure transient mode.
    Put("a.dae", "x\n");
    Put("B.DAE", "x\n");
    UiScript script;
    script.QueueFile(files + "W.wf");
    std::vector<std::string> normal, again, dravChosen;
    script.QueueSheet([&](CPropertySheet& sheet) {
        sheet.PressButton(PSBTN_NEXT);
        // Kept in a variable because the page is used again after the wizard has moved on and come
        // back.
        CPropertyPage* page2 = sheet.GetActivePage();
        Click(page2, CImportOldFmt_Page2::IDC_LOCATE);
        sheet.PressButton(PSBTN_NEXT);
        auto* page3 = static_cast<CImportOldFmt_Page3*>(sheet.GetActivePage());
        normal = page3->GetAvailable();
        Click(page3, CDOSFileListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_BACK);
        sheet.PressButton(PSBTN_NEXT);  // back and forth without a new well: kept
        again = page3->GetChosen();
        sheet.PressButton(PSBTN_BACK);
        // The tick is set first and then announced, so that the page's handler finds the new
        // state.
        static_cast<CDialog*>(page2)->CheckDlgButton(CImportOldFmt_Page2::IDC_DRAV_ONLY, 1);
        Click(page2, CImportOldFmt_Page2::IDC_DRAV_ONLY);
        sheet.PressButton(PSBTN_NEXT);
        CListBox& list = page3->GetAvailableList();
        for (const char* name : {"a.dae", "B.DAE"}) {
            // Index -1 clears the whole selection, so each Add moves just the one file selected
            // next.
            list.SetSel(-1, FALSE);
            list.SetSel(list.FindStringExact(-1, name), TRUE);
            Click(page3, CDOSFileListPage::IDC_ADD);
        }
        dravChosen = page3->GetChosen();
        Picture(sheet, "ImportOldFmt_Page3_dae");
        // Cancel is enough here: the lists have been copied out, and no conversion is wanted.
        sheet.PressButton(PSBTN_CANCEL);
    });
    CImportOldFmt_PS wizard(*convert);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(normal, (std::vector<std::string>{"W.D01", "W.wf"}));
    EXPECT_EQ(again, normal);
    // a.dae was added first and B.DAE second; one name is left, so the later choice replaces the
    // earlier one.
    EXPECT_EQ(dravChosen, std::vector<std::string>{"B.DAE"});
}

TEST_F(ConvertWizardTest, BatchWizardTurnsThreeWellFilesIntoThreeOfEach)
{
    for (const char* well : {"ALPHA", "Beta", "gamma"}) {
        WellFile(std::string(well) + ".WF", well);
        Put(std::string(well) + ".D01", Text(Dynamometer(2, 2, 0.0f, 0)));
    }
    const std::string empty = ws + "../empty/";
    ASSERT_TRUE(files::CreateFolder(empty));
    // The wizard starts on an empty folder, so the names seen later can only come from the folder
    // located on the first page.
    convert->SetDOSPath(empty);
    UiScript script;
    // The answer for the folder dialog that Locate opens.
    script.QueueFolder(files);
    std::vector<std::string> listed;
    script.QueueSheet([&](CPropertySheet& sheet) {
        sheet.PressButton(PSBTN_NEXT);
        auto* page2 = static_cast<CBatchImporBWFPage2*>(sheet.GetActivePage());
        EXPECT_TRUE(page2->GetAvailable().empty());
        // The second page has now been shown once with an empty list. Going back and changing the
        // folder checks that it is filled again and does not keep its first state.
        sheet.PressButton(PSBTN_BACK);
        Click(sheet.GetActivePage(), CBatchImporBWFPage1::IDC_LOCATE);
        Picture(sheet, "BatchImporBWFPage1");
        sheet.PressButton(PSBTN_NEXT);
        listed = page2->GetAvailable();  // filled again from the new folder
        Click(page2, CDOSFileListPage::IDC_ADD_ALL);
        Picture(sheet, "BatchImporBWFPage2");
        sheet.PressButton(PSBTN_NEXT);
        auto* page3 = static_cast<CBatchImporBWFPage3*>(sheet.GetActivePage());
        CListBox& groups = page3->GetGroupList();
        groups.SetCurSel(groups.FindStringExact(-1, "Imported"));
        Click(page3, CDOSGroupPage::IDC_GROUPS, LBN_SELCHANGE);
        // The group page is the last one of this wizard, so a selected group turns on Finish where
        // the other wizard has Next.
        EXPECT_EQ(sheet.GetWizardButtons(), static_cast<DWORD>(PSWIZB_BACK | PSWIZB_FINISH));
        Picture(sheet, "BatchImporBWFPage3");
        sheet.PressButton(PSBTN_FINISH);
    });
    CBatchImporBWFSheet wizard(*convert);
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH);
    // Only well files are offered; the .D01 files beside them are not listed but are converted
    // along with their wells.
    EXPECT_EQ(listed, (std::vector<std::string>{"ALPHA.WF", "Beta.WF", "gamma.WF"}));
    // The 1 reports success and is not a count, since three wells go in.
    ASSERT_EQ(convert->ConvertWellFiles(), 1);
    EXPECT_EQ(files::ListFiles(ws + "Imported", "*.bwf").size(), 3u);
    // One data set for each well. All three are numbered 001, because numbering starts anew for
    // each well.
    EXPECT_EQ(files::ListFiles(ws + "Imported", "*.001").size(), 3u);
}

TEST_F(ConvertWizardTest, ATypedExtensionIsNotedOnlyWithExtraWarnings)
{
    WellFile("W.wf", "W");
    CProfileMgr* profile = CProfileMgr::CreateProfileMgr(ws + "profile.ini");
    // The same steps run twice, first with the setting on and then with it off, so it is the only
    // difference between the passes.
    for (const int extraWarnings : {1, 0}) {
        profile->SetExtraWarnings(extraWarnings);
        // A new script for each pass, so the boxes counted below belong to that pass alone.
        UiScript script;
        script.QueueFile(files + "W.wf");
        std::string name;
        script.QueueSheet([&](CPropertySheet& sheet) {
            sheet.PressButton(PSBTN_NEXT);
            auto* page2 = static_cast<CImportOldFmt_Page2*>(sheet.GetActivePage());
            Click(page2, CImportOldFmt_Page2::IDC_LOCATE);
            static_cast<CEdit*>(page2->GetDlgItem(CImportOldFmt_Page2::IDC_NEW_NAME))->SetWindowText("Kept.bwf");
            Click(page2, CImportOldFmt_Page2::IDC_NEW_NAME, EN_CHANGE);
            name = convert->GetBaseWellFileName();
            sheet.PressButton(PSBTN_CANCEL);
        });
        CImportOldFmt_PS wizard(*convert);
        wizard.DoModal();
        // The extension is cut off in both passes; the setting decides only whether a note says
        // so.
        EXPECT_EQ(name, "Kept") << extraWarnings;
        const std::vector<std::string> boxes = script.BoxTexts();
        EXPECT_EQ(boxes.size(), extraWarnings ? 1u : 0u);
        // The size check above does not stop the test, so the list is tested for being empty
        // before its first entry is read.
        if (extraWarnings && !boxes.empty()) {
            EXPECT_EQ(boxes[0], CImportOldFmt_Page2::kExtensionNote);
        }
    }
    // The profile manager is shared by the whole process. Left in place, its last setting would
    // reach the tests that run afterwards.
    CProfileMgr::DeleteProfileMgr();
}
