// The pumping-unit library editor opened from the running program through Tools > Library,
// on a synthetic user library of a fictitious maker.
#include "ProgramTestUtil.h"

#include "app/dialogs/CDatabaseDlg.h"
#include "app/shell/CMainFrame.h"
#include "platform/ui/controls/CEdit.h"
#include "library/CLibMgr.h"
#include "platform/sys/files/PathUtil.h"
#include "welleditor/pumplib/CPumpLibDlg.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const QDate kLibraryDay(2026, 3, 4);

void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Returns the same manager it was given, now reading and writing in the folder but keeping its
// settings in a profile of its own, so the seeding and the reading manager share only the library
// files.
CLibMgr& PointAt(CLibMgr& lib, const std::string& folder, const std::string& profile)
{
    // The lambdas capture the folder by value, so they do not depend on the caller's string
    // staying alive.
    lib.SetFolderSource({[folder] { return folder; }, [folder] { return folder; }});
    lib.SetProfilePath(profile);
    lib.SetDatabasePath(folder);
    return lib;
}

TEST(CkovAppLibrary, EditLibraryFromTheRunningProgramWritesTheUserFileAfterDone)
{
    programtest::FreshUser user("program_library");
    const std::string ws = path::WithSeparator(files::WorkspaceFolder());
    ASSERT_TRUE(files::CreateFolder(ws));
    {
        // The inner scope destroys this manager before the program starts, leaving the unit to be
        // found through the saved files alone.
        CLibMgr seed;
        PointAt(seed, ws, user.root + "/seed.ini");
        CUnit u;
        u.m_strManufacturer = "FICTIVE WORKS", u.m_strClass = "Conventional", u.m_strAPI = "C-1-1-1";
        u.m_dStrokeLength = 64, u.m_dR[0] = 30, u.m_dGearboxRating = 1000;
        u.m_nLibraryFlag = 0;
        u.SetInLibrary(true);
        seed.AddUnit(u.m_strManufacturer, u.m_strClass, u.m_strAPI, u);
        seed.SaveLibraries();
    }

    UiScript script;
    // Queued ahead of InitInstance, which runs with nobody there to answer a box.
    programtest::AnswerNotice(script, IDOK);
    std::vector<std::string> steps;
    CkovApp app(programtest::HiddenOn(kLibraryDay, &steps));
    ASSERT_EQ(app.InitInstance({}), 1);
    CLibMgr* lib = CLibMgr::GetLibMgr();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->GetDatabasePath(), ws);
    ASSERT_TRUE(lib->FindUnit("FICTIVE WORKS", "Conventional", "C-1-1-1"));

    CDatabaseDlg tools(app.GetToolsHost(), app.GetMainFrame());
    // Handlers are queued before the step that opens their dialog: a modal call returns only once
    // its dialog has closed, so the editor's handler must be waiting before Edit is pressed.
    script.QueueDialog([&](CDialog& t) {
        EXPECT_EQ(t.GetDlgItemText(CDatabaseDlg::IDC_LIBRARY_FILE), ws + "UnitLib.upl");
        script.QueueDialog([&](CDialog& d) {
            EXPECT_EQ(lib->GetInUseBy(), "Pump Unit Library Editor");
            auto* edit = dynamic_cast<CEdit*>(d.GetDlgItem(CPumpLibDlg::IDC_GEARBOX));
            // A failed ASSERT here leaves only this lambda, not the test, so the lines after
            // DoModal still run.
            ASSERT_TRUE(edit);
            edit->Edit()->setText("2000");
            MSG msg{};
            msg.message = WM_KEYDOWN;
            msg.wParam = VK_RETURN;
            edit->PreTranslateMessage(&msg);
            // Must precede the press of OK, because the question comes up while that press is
            // being handled.
            script.QueueAnswer(IDYES);  // save the change
            Press(d, IDOK);
        });
        Press(t, CDatabaseDlg::IDC_EDIT);
        Press(t, IDOK);
    });
    tools.DoModal();
    EXPECT_FALSE(lib->IsInUse());
    EXPECT_EQ(app.ExitInstance(), 0);

    // A fresh manager loads from disk after the program has exited, so a rating of 2000 instead of
    // the seeded 1000 proves the edit reached the file, not just the program's memory.
    CLibMgr reader;
    PointAt(reader, ws, user.root + "/reader.ini");
    reader.LoadLibraries();
    ASSERT_TRUE(reader.FindUnit("FICTIVE WORKS", "Conventional", "C-1-1-1"));
    EXPECT_DOUBLE_EQ(reader.FindUnit("FICTIVE WORKS", "Conventional", "C-1-1-1")->m_dGearboxRating, 2000);
}

}  // namespace
