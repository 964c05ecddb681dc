// The counterweight dialog on a synthetic "ovc_cw.lib" of fictitious makers, over the
// configuration of the session's well record.
#include "welleditor/dialogs/CCounterWeightDlg.h"

#include "../DialogDriver.h"
#include "../WellFileFixture.h"

#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "library/CAuxEntry.h"
#include "library/CCWDB.h"
#include "library/CCrankEntry.h"
#include "library/CLibMgr.h"
#include "library/CMasterEntry.h"

#include <cstdlib>

namespace {

using namespace dialogdriver;
using D = CCounterWeightDlg;

// Runs the counterweight dialog over a library that SetUp builds in memory and a well record whose
// counterweights start as NONE. A test first saves the library with WriteLibrary, because the
// dialog looks for it on disk, then may set the record up with Configure, and then passes Run a
// lambda that works the open dialog. After the dialog has closed, the record, or the one read back
// by Reload, is compared with what was chosen. The library entries and the folders are fixture
// members, so Configure and the dialog draw on the same names and weights.
class CounterWeightDlgTest : public WellFileFixture {
protected:
    void SetUp() override
    {
        WellFileFixture::SetUp();
        lib = CLibMgr::CreateLibMgr();
        // Two separate folders beside the working folder itself give the library search three
        // different places to find the file.
        programFolder = ws + "program/";
        libraryFolder = ws + "library/";
        ASSERT_TRUE(files::CreateFolder(programFolder));
        ASSERT_TRUE(files::CreateFolder(libraryFolder));
        // FindLibraryFolder is expected to return "program/" and not "program/kov", so the last
        // part of this path does not count as a folder.
        session->SetAppFolder(programFolder + "kov");
        lib->SetDatabasePath(libraryFolder);
        // "120" stands before "12", so a search by beginning would take it for "12".
        CCWEntry* fictive = db.AddManufacturer("FICTIVE");
        // Both cranks carry the same masters and auxiliaries and differ in their own weight, 1200
        // against 500, so a mix-up of the two shows in their names and numbers.
        for (auto [name, weight] : {std::pair{"120", 1200.0}, std::pair{"12", 500.0}}) {
            CCrankEntry* crank = fictive->AddCrank(name, weight, 10);
            for (auto [master, mw] : {std::pair{"OA", 800.0}, std::pair{"OB", 900.0}}) {
                CMasterEntry* m = crank->AddMaster(master, mw, 40, 0, 0, 0);
                m->AddAux("A1", 100, 40, 0, 0, 0);
                m->AddAux("A2", 150, 40, 0, 0, 0);
            }
        }
        // A second maker with one crank and one master gives the tests something to switch to that
        // shares no name with FICTIVE.
        db.AddManufacturer("OTHER")->AddCrank("9", 300, 5)->AddMaster("X", 100, 20, 0, 0, 0);
        Well()->GetCounterweights().InitNone();
    }
    void TearDown() override
    {
        // The manager made in SetUp goes before the base fixture is torn down, the reverse of the
        // order in which they were set up.
        CLibMgr::DeleteLibMgr();
        WellFileFixture::TearDown();
    }
    // A failed save is reported here, but the ASSERT leaves just this helper and the calling test
    // runs on.
    void WriteLibrary(const std::string& folder) { ASSERT_TRUE(db.Save(folder + CCWDB::kFileName, true)); }
    // The well configured on FICTIVE crank "12" with master OA and auxiliary A1 on every position.
    void Configure(const std::string& crank = "12")
    {
        // The record is filled directly, before the dialog opens, with entries looked up in the
        // in-memory library. The second auxiliary of each position is NONE, which leaves a free
        // place for a test to fill, and the distance of 10 is the base for the moment test.
        CCWEntry& cw = Well()->GetCounterweights();
        cw.SetName("FICTIVE");
        for (int c = 0; c < 2; ++c) {
            cw.SetCrank(c, db.FindCrank("FICTIVE", crank));
            for (int m = 0; m < 2; ++m) {
                cw.SetMaster(c, m, db.FindMaster("FICTIVE", crank, "OA"));
                cw.SetAux(c, m, 0, db.FindAux("FICTIVE", crank, "OA", "A1"));
                cw.SetAux(c, m, 1, db.FindAux("FICTIVE", crank, "OA", "NONE"));
                cw.SetDistance(c, m, 10);
            }
        }
    }
    int Run(std::function<void(CDialog&)> inside) { return WellFileFixture::Run<D>(std::move(inside)); }
    static D& Dlg(CDialog& d) { return static_cast<D&>(d); }
    double Stored(CDataObject* o)
    {
        // Starting from the missing value makes a data object that delivers nothing show up as
        // missing instead of as a random number.
        double v = CDataInfo::kMissingDouble;
        o->GetDataInfo()->GetDouble(v, 0, 0);
        return v;
    }

    CCWDB db;
    CLibMgr* lib = nullptr;
    std::string programFolder, libraryFolder;
};

TEST_F(CounterWeightDlgTest, LibraryFolderOrder)
{
    // The file is added from the last place searched to the first, and the earlier copies stay, so
    // each step proves that the new place wins over those before it. With no file at all the
    // program folder is the answer.
    EXPECT_EQ(D::FindLibraryFolder(), programFolder);  // in none of them
    WriteLibrary(ws);
    EXPECT_EQ(D::FindLibraryFolder(), ws);
    WriteLibrary(libraryFolder);
    EXPECT_EQ(D::FindLibraryFolder(), libraryFolder);
    WriteLibrary(programFolder);
    EXPECT_EQ(D::FindLibraryFolder(), programFolder);
}

TEST_F(CounterWeightDlgTest, AllNoneConfiguration)
{
    WriteLibrary(libraryFolder);
    Run([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Counter Balance Moment Calculation");
        EXPECT_EQ(Chosen(d, D::IDC_MFG), "NONE");
        // NONE and the two makers, FICTIVE and OTHER.
        EXPECT_EQ(ItemCount(d, D::IDC_MFG), 3);
        // Without a maker there are no cranks to offer, so the list is empty and lacks even a NONE
        // line.
        EXPECT_EQ(ItemCount(d, D::kCrankCombos[0]), 0);
        EXPECT_EQ(ItemCount(d, D::kMasterCombos[1][1]), 0);
        EXPECT_EQ(Dlg(d).GetWeight(), 0);
        EXPECT_EQ(Dlg(d).GetMoment(), 0);
        for (int f = 0; f < 4; ++f)
            EXPECT_FALSE(Dlg(d).IsSet(f)) << f;
        Press(d, IDOK);
    });
}

TEST_F(CounterWeightDlgTest, ExactNameAheadOfALongerOne)
{
    WriteLibrary(libraryFolder);
    Configure("12");
    // The expected weight comes from the record before the dialog opens, so the check does not
    // lean on the dialog's own sum.
    double weight = 0, moment = 0;
    Well()->GetCounterweights().CalcWeightAndMoment(weight, moment);
    Run([&](CDialog& d) {
        EXPECT_EQ(Chosen(d, D::kCrankCombos[0]), "12");
        EXPECT_EQ(Chosen(d, D::kCrankCombos[1]), "12");
        EXPECT_EQ(Chosen(d, D::kMasterCombos[1][1]), "OA");
        EXPECT_EQ(Chosen(d, D::kAuxCombos[0][0][0]), "A1");
        EXPECT_TRUE(Dlg(d).IsSet(0) && Dlg(d).IsSet(3));
        // An auxiliary change takes the numbers of crank "12"'s records, not "120"'s.
        Pick(d, D::kAuxCombos[0][0][1], "A2");
        // The second auxiliary was NONE, so choosing A2 adds its full 150 and nothing else may
        // move.
        EXPECT_DOUBLE_EQ(Dlg(d).GetWeight(), weight + 150);
        EXPECT_EQ(Well()->GetCounterweights().GetCrank(0)->m_strName, "12");
        SavePicture(d, "welleditor", "CCounterWeightDlg");
        Press(d, IDOK);
    });
}

TEST_F(CounterWeightDlgTest, ChoosingAManufacturerResetsThePositions)
{
    WriteLibrary(libraryFolder);
    Configure();
    Run([&](CDialog& d) {
        EXPECT_GT(Dlg(d).GetWeight(), 0);
        Pick(d, D::IDC_MFG, "OTHER");
        EXPECT_EQ(Chosen(d, D::kCrankCombos[0]), "NONE");
        // With crank NONE the master list has no choice at all, which is an empty text and not
        // "NONE".
        EXPECT_EQ(Chosen(d, D::kMasterCombos[0][0]), "");
        EXPECT_EQ(Dlg(d).GetWeight(), 0);
        EXPECT_EQ(Dlg(d).GetMoment(), 0);
        Press(d, IDOK);
    });
    // Read back from the saved file, so the reset is shown to reach it and not just the controls.
    const CCWEntry& cw = Reload()->GetCounterweights();
    EXPECT_EQ(cw.GetName(), "OTHER");
    EXPECT_EQ(cw.GetCrank(1)->m_strName, "NONE");
    EXPECT_EQ(cw.GetDistance(1, 1), 10);  // the distances stay
}

TEST_F(CounterWeightDlgTest, CrankAndMasterChoicesFillTheUnsetPositions)
{
    WriteLibrary(libraryFolder);
    // Crank 2 names no crank of the maker, so its lists open empty and nothing counts as set.
    Well()->GetCounterweights().SetName("FICTIVE");
    // The name is written straight into the record's crank entry, which gets past the library
    // lookup and yields a name the library lacks.
    Well()->GetCounterweights().GetCrank(1)->m_strName = "ZZ";
    Run([&](CDialog& d) {
        ASSERT_EQ(Chosen(d, D::IDC_MFG), "FICTIVE");
        EXPECT_EQ(Chosen(d, D::kCrankCombos[1]), "");
        EXPECT_FALSE(Dlg(d).IsSet(0));
        Pick(d, D::kCrankCombos[0], "120");
        EXPECT_EQ(Chosen(d, D::kCrankCombos[1]), "120");  // crank 2 not chosen yet
        Pick(d, D::kCrankCombos[1], "12");
        // Position 0 belongs to crank 1, yet it counts as set only now that crank 2 has a valid
        // choice too.
        EXPECT_TRUE(Dlg(d).IsSet(0));
        // Two changes in a row, so crank 2 would show it if either of them were copied over.
        Pick(d, D::kCrankCombos[0], "12");
        Pick(d, D::kCrankCombos[0], "120");
        EXPECT_EQ(Chosen(d, D::kCrankCombos[1]), "12");  // the operator's crank 2 stays
        Pick(d, D::kCrankCombos[0], "NONE");
        EXPECT_EQ(Chosen(d, D::kCrankCombos[1]), "NONE");  // NONE reaches crank 2 all the same

        Pick(d, D::kCrankCombos[0], "120");
        // Crank 2 is picked by hand so that it has masters to offer whatever the NONE before it
        // left behind.
        Pick(d, D::kCrankCombos[1], "120");
        Pick(d, D::kMasterCombos[1][0], "OB");  // crank 2 master 1 chosen by the operator
        // The first master choice spreads to the positions still open, crank 1 master 2 and crank
        // 2 master 2, and passes over the OB picked by hand.
        Pick(d, D::kMasterCombos[0][0], "OA");
        EXPECT_EQ(Chosen(d, D::kMasterCombos[0][1]), "OA");
        EXPECT_EQ(Chosen(d, D::kMasterCombos[1][0]), "OB");
        EXPECT_EQ(Chosen(d, D::kMasterCombos[1][1]), "OA");
        Press(d, IDOK);
    });
    const CCWEntry& cw = Well()->GetCounterweights();
    EXPECT_EQ(cw.GetMaster(1, 0)->m_strName, "OB");
    EXPECT_EQ(cw.GetMaster(1, 1)->m_strName, "OA");
}

TEST_F(CounterWeightDlgTest, DistanceChangesTheMomentAndEscapeStores)
{
    WriteLibrary(libraryFolder);
    Configure();
    Run([&](CDialog& d) {
        const double weight = Dlg(d).GetWeight(), moment = Dlg(d).GetMoment();
        // The edits are numbered crank by crank, two masters to a crank, so index 2 is the
        // record's position (1, 0). Going from 10 to 20 takes 10 * 900 = 9000 off the moment and
        // leaves the weight alone.
        Type(d, D::kDistanceEdits[2], "20");  // crank 2 master 1: 800 lb + 100 lb aux, 10 in nearer
        EXPECT_DOUBLE_EQ(Dlg(d).GetMoment(), moment - 10 * (800 + 100));
        EXPECT_DOUBLE_EQ(Dlg(d).GetWeight(), weight);
        // Sent as the command itself, as no button is pressed here; leaving this way must still
        // store the totals.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // Escape
    });
    double weight = 0, moment = 0;
    // The expected totals are worked out from the record before Reload, and the stored ones are
    // read after it, so they have been through the file.
    Well()->GetCounterweights().CalcWeightAndMoment(weight, moment);
    ASSERT_NE(Reload(), nullptr);
    EXPECT_DOUBLE_EQ(Stored(catalogue->CBM), moment);
    EXPECT_DOUBLE_EQ(Stored(catalogue->m_pdoWeightOfCounterBalance), weight);
    EXPECT_EQ(Well()->GetCounterweights().GetDistance(1, 0), 20);
}

TEST_F(CounterWeightDlgTest, TruncatedLibraryKeepsTheConfiguration)
{
    WriteLibrary(libraryFolder);
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(libraryFolder + CCWDB::kFileName, bytes));
    // Half of a valid file still exists and opens, so the failure comes from reading its contents
    // and not from a missing file.
    ASSERT_TRUE(files::WriteFileAtomic(libraryFolder + CCWDB::kFileName, bytes.substr(0, bytes.size() / 2)));
    Configure();
    double weight = 0, moment = 0;
    Well()->GetCounterweights().CalcWeightAndMoment(weight, moment);
    Run([&](CDialog& d) {
        EXPECT_NE(LastBox(script).find("could not be read"), std::string::npos) << LastBox(script);
        // Even NONE is absent after a failed read, so OK has no list choice that could overwrite
        // the record.
        EXPECT_EQ(ItemCount(d, D::IDC_MFG), 0);
        EXPECT_EQ(ItemCount(d, D::kCrankCombos[0]), 0);
        // The weight still comes from the entries held in the record, which need no library.
        EXPECT_DOUBLE_EQ(Dlg(d).GetWeight(), weight);
        Press(d, IDOK);
    });
    EXPECT_EQ(Well()->GetCounterweights().GetCrank(0)->m_strName, "12");
    EXPECT_DOUBLE_EQ(Stored(catalogue->CBM), moment);
}

}  // namespace
