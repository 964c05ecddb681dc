// Copying and zipping a well's files from the open dialog into a folder the operator chooses.
#include "SelectionFixture.h"
#include "ZipReader.h"

#include "selection/COpenDataSetDlg.h"

#include "platform/ui/UiScript.h"

namespace {

class TransferTest : public seltest::WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        WellFile("MyWells", "Hawk 7");
        DataSet("MyWells", "Hawk 7", CTime(2024, 3, 5, 10, 0, 0), "Before workover");
        DataSet("MyWells", "Hawk 7", CTime(2024, 3, 9, 16, 45, 12), "After workover");
        target = ws + "Outbox";
        ASSERT_TRUE(files::CreateFolder(target));
    }
    std::string group() const { return Folder("MyWells"); }

    const std::vector<std::string> names{"Hawk 7.001", "Hawk 7.002", "Hawk 7.bwf"};
    std::string target;
    UiScript script;
};

TEST_F(TransferTest, ZipAndSaveWritesOneArchiveOfBareNames)
{
    script.QueueFolder(target);
    COpenDataSetDlg dlg;
    dlg.ZipAndSaveFiles(group(), names);
    EXPECT_TRUE(script.Boxes().empty());
    const auto entries = ziptest::ReadBack(path::Join(target, "Hawk 7.zip"));
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].bytes, Bytes(PathOf("MyWells", names[i])));
    }
    EXPECT_EQ(COpenDataSetDlg::ArchiveNameOf("Hawk 7.bwf"), "Hawk 7.zip");
    EXPECT_EQ(COpenDataSetDlg::ArchiveNameOf("Hawk"), "Hawk.zip");
}

TEST_F(TransferTest, SaveCopiesReplacesAndNamesWhatFailed)
{
    Write(path::Join(target, "Hawk 7.001"), "old copy");
    script.QueueFolder(target);
    COpenDataSetDlg dlg;
    dlg.SaveFiles(group(), {"Hawk 7.001", "Hawk 7.009", "Hawk 7.bwf"});
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{"Failed to save file: Hawk 7.009"});
    EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.001")), Bytes(PathOf("MyWells", "Hawk 7.001")));
    EXPECT_EQ(Bytes(path::Join(target, "Hawk 7.bwf")), Bytes(PathOf("MyWells", "Hawk 7.bwf")));
}

TEST_F(TransferTest, NothingIsWrittenOnACancelledChoiceOrIntoTheFilesOwnFolder)
{
    const std::string before = Bytes(PathOf("MyWells", "Hawk 7.001"));
    COpenDataSetDlg dlg;
    script.QueueFolder(std::nullopt);
    dlg.ZipAndSaveFiles(group(), names);
    script.QueueFolder(std::nullopt);
    dlg.SaveFiles(group(), names);
    EXPECT_TRUE(files::ListFiles(target, "*").empty());
    // The group folder spelled another way: the files are already there and stay whole.
    for (const std::string& spelling : {group(), group() + "/", group() + "/./", ws + "Outbox/../MyWells"}) {
        script.QueueFolder(spelling);
        dlg.SaveFiles(group(), names);
        EXPECT_EQ(Bytes(PathOf("MyWells", "Hawk 7.001")), before) << spelling;
    }
    EXPECT_TRUE(script.Boxes().empty());
}

} // namespace
