// The library's text utilities from their dialog: a DOS pump-library file imported without
// questions, the library exported as its text table, the dialog kept as a picture.
#include "io/dos/CDatabaseMgmtDlg.h"

#include "library/CLibMgr.h"
#include "library/CUnit.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

TEST(DatabaseMgmtDlg, ImportQuietlyThenExportTheTable)
{
    const std::string root = testsupport::FreshDir("dos_library");
    CLibMgr library;
    library.SetFolderSource({[root] { return root; }, [root] { return root; }});
    library.SetProfilePath(path::Join(root, "profile.ini"));
    library.SetDatabasePath(root);
    // A 19-field DOS record whose class code "c" is not "C": a Mark II unit; a short line is
    // passed over without a question.
    const std::string dbs = path::Join(root, "pumps.dbs");
    ASSERT_TRUE(files::WriteFileAtomic(
        dbs, "ACME,C-228-173-74,228000,17300,74,1,2,3,4,5,6,7,8,9,10,11,c,,\nshort,line\n"));
    const std::string table = path::Join(root, "table.txt");

    UiScript script;
    script.QueueFile(dbs);
    script.QueueFile(table);
    std::string shownFile;
    script.QueueDialog([&](CDialog& dlg) {
        shownFile = dlg.GetDlgItemText(CDatabaseMgmtDlg::IDC_FILE);
        const std::filesystem::path dir = testsupport::SharedDir("dos");
        EXPECT_TRUE(dlg.GetWidget()->grab().toImage().save(
            QString::fromStdString((dir / "dos_CDatabaseMgmtDlg.png").string())));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CDatabaseMgmtDlg::IDC_IMPORT, BN_CLICKED), 0);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CDatabaseMgmtDlg::IDC_EXPORT, BN_CLICKED), 0);
        dlg.EndDialog(IDOK);
    });
    CDatabaseMgmtDlg dlg(library);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownFile, library.GetUserLibraryPath(true));
    CUnit* unit = library.FindUnit("ACME", "Mark II", "C-228-173-74");
    ASSERT_TRUE(unit);
    // Only the export's completion note: the import asked nothing.
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts()[0], "File Export Complete.\n1 lines written to output file.");
    std::string text;
    ASSERT_TRUE(files::ReadFile(table, text));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}
