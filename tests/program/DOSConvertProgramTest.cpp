// "Convert DOS Format..." from the running program's Tools menu: the wizard on a DOS folder of
// mixed-case names, the base well file and data set it stores, opened again in recall mode.
#include "ProgramTestUtil.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "app/shell/CMainFrame.h"
#include "io/dos/CConvert_Mgr.h"
#include "io/convert/CDOSFileListPage.h"
#include "io/convert/CDOSGroupPage.h"
#include "io/convert/CImportOldFmt_Page2.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <gtest/gtest.h>

namespace {

using namespace programtest;

// Runs a DOS conversion end to end: two helpers build the bytes of a well file and a valve file,
// and the test writes them to disk, scripts the wizard and reads the result back through the
// session. The answers are queued before the menu command is sent, because the wizard runs inside
// that call. The stored files are then opened as a data set to check what was converted.
const QDate kDay(2026, 6, 1);

// A DOS well file of one line (the well's name) and the rest empty.
std::string WellFileText(const std::string& well)
{
    std::string text = well + "\r\n";
    // Counting from 2 makes 79 empty lines after the name, 80 in all; "Well 7" gives 8 + 79 * 2 =
    // 166 bytes.
    for (int i = 2; i <= 80; ++i)
        text += "\r\n";
    return text;
}

// A valve file of the DOS layout: header, body, two load counts.
std::string ValveFile()
{
    std::string f = "0100 KOV";
    // Padding comes first: replace at offset 130 would throw on the 8-character string. The four
    // bytes then end the header exactly at 134.
    f.resize(134, ' ');
    f.replace(130, 4, std::string("\xC8\x0F\x38\x47", 4));
    f += std::string(12, '\0') + std::string(196, ' ');
    // The explicit lengths keep the zero bytes, which would otherwise end the literal early. The
    // counts start at offset 134 + 12 + 196 = 342, and the whole file is 352 bytes.
    f += std::string("\x02\x00", 2);
    f += std::string("\x10\x00\x00\x00\x20\x00\x00\x00", 8);
    return f;
}

} // namespace

TEST(DOSConvertProgram, ConvertFilesStoresAWellFileAndADataSetThatOpensInRecallMode)
{
    StartedProgram p("dos_convert_program", {}, kDay, CMode_Mgr::kRecallMode);
    ASSERT_EQ(p.started, 1);
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    const std::string ws = session->GetWS_Mgr()->GetWorkSpace();
    // The group must exist before the wizard runs, since its group page is searched for this name.
    ASSERT_TRUE(files::CreateFolder(ws + "Imported"));
    const std::string dos = p.user.root + "/dos/";
    ASSERT_TRUE(files::CreateFolder(dos));
    ASSERT_TRUE(files::WriteFileAtomic(dos + "Well7.WF", WellFileText("Well 7")));
    ASSERT_TRUE(files::WriteFileAtomic(dos + "WELL7.t01", ValveFile()));
    CConvert_Mgr::GetConvert_Mgr()->SetDOSPath(dos);

    p.script.QueueFile(dos + "Well7.WF");
    p.script.QueueSheet([](CPropertySheet& sheet) {
        const auto click = [](CWnd* page, int id, WORD code = BN_CLICKED) {
            page->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
        };
        sheet.PressButton(PSBTN_NEXT);
        click(sheet.GetActivePage(), CImportOldFmt_Page2::IDC_LOCATE);
        sheet.PressButton(PSBTN_NEXT);
        click(sheet.GetActivePage(), CDOSFileListPage::IDC_ADD_ALL);
        sheet.PressButton(PSBTN_NEXT);
        auto* groups = static_cast<CDOSGroupPage*>(sheet.GetActivePage());
        groups->GetGroupList().SetCurSel(groups->GetGroupList().FindStringExact(-1, "Imported"));
        // Selecting by code sends no notification in MFC, so the change is reported to the page by
        // hand.
        click(groups, CDOSGroupPage::IDC_GROUPS, LBN_SELCHANGE);
        sheet.PressButton(PSBTN_NEXT);
        sheet.PressButton(PSBTN_FINISH);
    });
    p.app->GetMainFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(CMainFrame::ID_CONVERT_DOS, 0), 0);
    ASSERT_EQ(p.script.Sheets().size(), 1u);
    EXPECT_TRUE(files::Exists(ws + "Imported/Well7.bwf"));
    ASSERT_TRUE(files::Exists(ws + "Imported/Well7.001"));

    ASSERT_EQ(session->OpenDataSetPath(ws + "Imported/Well7.001"), 1);
    CDataSet* ds = session->GetDataSet();
    ASSERT_TRUE(ds);
    ASSERT_EQ(ds->GetTestCount(), 1);
    EXPECT_EQ(ds->GetTest(0)->GetSubType(), "VALVE");
    // The description keeps the DOS name's own case, while the stored file takes the well file's
    // spelling, Well7.
    EXPECT_EQ(ds->GetTest(0)->GetDescription(), "WELL7.t01 Traveling Valve");
    EXPECT_EQ(session->GetWellData()->m_strWellName, "Well 7");
}
