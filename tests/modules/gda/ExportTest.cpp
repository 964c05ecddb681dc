// The text export of a general-acquisition recording: entries, the file's exact text, the
// dialog's answers, and the file read back by Python's csv module (also with a German
// locale in force while writing).
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CXData.h"
#include "modules/gda/sheet/CGDAXFerSelectDlg.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a channel inside the set, which keeps ownership; the returned pointer is only borrowed.
// Signal samples are stored first because the engineering values are converted from them. Without
// engUnits the channel holds volts alone and exports as one column instead of two.
CChannel* AddChannel(CAcqSet& set, int id, const std::string& name, const std::vector<double>& values,
                     const std::string& engUnits = {})
{
    CChannel* channel = set.AddChannel(id, name, 30.0, 1.0, 1.0, 1.0);
    channel->SetLabel(id == 9 ? "Channel [9]  Current" : "Channel [" + std::to_string(id) + "]");
    // An empty vector passes a count of 0, so the channel has a signal buffer but no samples in
    // it.
    channel->CreateSignalData(0, CXData::kDouble, CXData::kGrowingMode)
        ->UpdateDoubles(values.data(), static_cast<int32_t>(values.size()));
    if (!engUnits.empty()) {
        channel->SetEngUnits(engUnits);
        // Coefficient 1 is the factor on the reading, so a stored 0.5 V becomes 500 lbs. It has to
        // be set before the conversion below.
        channel->SetCoefficient(1, 1000.0);
        channel->SetUseEngUnits(true);
        channel->CreateEngineeringData(0, CXData::kDouble, CXData::kGrowingMode);
        channel->ConvertSignalToEngineering();
    }
    return channel;
}

// Each test gets a new set of three channels of unequal length, plus a script that answers the
// dialogs. Reading counts of 0, 4 and 2 cover the skipped channel and the padding of short
// columns.
class GdaExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        set = std::make_unique<CAcqSet>("GDA");
        AddChannel(*set, 11, "EXCITATION", {});  // nothing recorded: no entry
        AddChannel(*set, 10, "Load", {0.5, 1.25, -2.0, 0.001}, "lbs");
        AddChannel(*set, 12, "Accel", {0.1, 0.2});
    }
    void TearDown() override
    {
        // The set goes before the sample heap it was created under. Left to the member's
        // destructor, it would outlive the heap.
        set.reset();
        DestroySampleHeap();
    }
    // Opens the dialog: checks everything and presses OK.
    INT_PTR RunDialog(const std::optional<std::string>& file)
    {
        script.QueueFile(file);
        // Answers are queued before DoModal, which does not return until the dialog ends. The
        // lambda may capture this because it runs during that call.
        script.QueueDialog([this](CDialog& dialog) {
            auto& d = static_cast<CGDAXFerSelectDlg&>(dialog);
            shownItems = d.GetList().GetItemCount();
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CGDAXFerSelectDlg::IDC_SELECT_ALL, BN_CLICKED), 0);
            // The flag limits the picture to one per fixture object; a later test saves over the
            // same file name.
            if (!pictured) {
                const QImage image = d.GetWidget()->grab().toImage();
                image.save(QString::fromStdString(testsupport::SharedDir("gda") + "/gda_export_dialog.png"));
                pictured = true;
            }
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        CGDAXFerSelectDlg dialog;
        dialog.SetAcqSet(set.get());
        return dialog.DoModal();
    }

    UiScript script;
    std::unique_ptr<CAcqSet> set;
    int shownItems = 0;
    bool pictured = false;
};

// Values carry six decimals and lines end in CR LF. The longest column sets four data rows, so
// Accel, with two samples, leaves its field empty in the last two while the comma stays.
const char* kExpected =
    "Channel [10] : Load (V),Channel [10] : Load (lbs),Channel [12] : Accel (V)\r\n"
    "0.500000,500.000000,0.100000\r\n"
    "1.250000,1250.000000,0.200000\r\n"
    "-2.000000,-2000.000000,\r\n"
    "0.001000,1.000000,\r\n";

} // namespace

TEST_F(GdaExport, TwoChannelsOneConvertingGiveThreeEntriesAndTheseLines)
{
    // Channel 11 gives nothing, channel 10 gives volts and lbs, and channel 12 gives volts: three
    // entries.
    const auto entries = CGDAXFerSelectDlg::BuildEntries(*set);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].engineering, 1);
    EXPECT_EQ(entries[2].key, 2);
    EXPECT_EQ(CGDAXFerSelectDlg::FormatCsv(*set, entries), kExpected);
    // A short column first: its fields stay empty while the others go on.
    const std::vector<FormattingData> shortFirst{entries[2], entries[0]};
    EXPECT_EQ(CGDAXFerSelectDlg::FormatCsv(*set, shortFirst),
              "Channel [12] : Accel (V),Channel [10] : Load (V)\r\n0.100000,0.500000\r\n0.200000,1.250000\r\n"
              ",-2.000000\r\n,0.001000\r\n");
}

TEST_F(GdaExport, CaptionsOfUnnamedChannelsAndCommasInNames)
{
    // With an empty name the caption is the label and unit alone, without the " : " separator.
    CChannel* current = AddChannel(*set, 9, "", {1.0});
    EXPECT_EQ(CGDAXFerSelectDlg::GetChannelText(*current, false), "Channel [9]  Current (V)");
    set->FindChannelById(12)->SetName("Accel, top \"A\"");
    const auto entries = CGDAXFerSelectDlg::BuildEntries(*set);
    // Channel 9 was added last, so entry 2 is still Accel. Its comma forces quotes around the
    // field, and each inner quote is doubled.
    const std::string text = CGDAXFerSelectDlg::FormatCsv(*set, {entries[2]});
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "\"Channel [12] : Accel, top \"\"A\"\" (V)\"");
}

TEST_F(GdaExport, TheDialogWritesTheFileThatPythonReadsBack)
{
    const std::string dir = testsupport::FreshDir("gda_export") + "/";
    // Null means the locale is not installed; the test then runs on in the current one. In a
    // German locale printf-style output writes a decimal comma, which would split a value into two
    // fields.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // A failed EXPECT continues, so the locale is still put back on the next line.
    EXPECT_EQ(RunDialog(dir + "data"), IDOK);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(shownItems, 3);
    std::string written;
    ASSERT_TRUE(files::ReadFile(dir + "data.csv", written));  // the default extension added
    EXPECT_EQ(written, kExpected);

    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(dir + "check.py") << "import csv, sys\n"
                                       "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                                       "assert len(rows) == 5, rows\n"
                                       "assert all(len(r) == len(rows[0]) for r in rows), rows\n"
                                       "assert [float(r[1]) for r in rows[1:]] == [500.0, 1250.0, -2000.0, 1.0]\n"
                                       "assert rows[3][2] == ''\n";
    const std::string command = "LC_ALL=" + std::string(german ? "de_DE.UTF-8" : "C") + " python3 " + dir +
                                "check.py " + dir + "data.csv";
    // A failed assert in the script makes Python exit with a nonzero status, which shows up here.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(GdaExport, NothingCheckedOrAnUnwritableFolderKeepTheDialogOpen)
{
    script.QueueDialog([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    CGDAXFerSelectDlg empty;
    empty.SetAcqSet(set.get());
    // An accepted OK would return IDOK, so IDCANCEL shows that the press did not close the dialog.
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts()[0], "No files selected!");

    EXPECT_EQ(RunDialog(std::string("/nonexistent-folder/out.csv")), IDCANCEL);
    // The script object is shared by both dialogs and its box texts accumulate, so the second
    // message is at index 1.
    ASSERT_EQ(script.BoxTexts().size(), 2u);
    EXPECT_NE(script.BoxTexts()[1].find("/nonexistent-folder/out.csv"), std::string::npos);
    EXPECT_FALSE(files::Exists("/nonexistent-folder"));
}
