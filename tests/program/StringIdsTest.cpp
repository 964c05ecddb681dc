// Every part's string table in the running program: no number is given two texts (a tab
// caption showing another module's text once that module's table came first).
#include "ProgramTestUtil.h"

#include "app/dialogs/ToolsStrings.h"
#include "model/ModelStrings.h"
#include "modules/acoustic/sheet/AcousticTemplates.h"
#include "modules/dynamometer/DynamometerStrings.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/power/acquisition/PowerAcqTexts.h"
#include "modules/dynamometer/power/sheet/PowerAnalTexts.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"
#include "modules/gda/GdaTemplates.h"
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"
#include "modules/plungerlift/acquisition/PLiftTemplates.h"
#include "modules/transient/sheet/TransientAnalTemplates.h"
#include "modules/transient/acquisition/TransientTemplates.h"
#include "platform/ui/resources/StringTable.h"
#include "selection/filemgmt/FileMgmtTexts.h"
#include "selection/selecttest/SelectTestTemplates.h"
#include "selection/wellfile/WellFileTexts.h"
#include "setup/sheet/SetupTemplates.h"
#include "welleditor/pumplib/LibraryStrings.h"
#include "welleditor/pagekit/WellDataPageSet.h"

#include <gtest/gtest.h>

using namespace programtest;

TEST(StringIds, NoNumberIsGivenTwoTexts)
{
    StartedProgram run("string-ids", {}, QDate(2026, 6, 1));
    ASSERT_EQ(run.started, 1);
    // The tables the program registers only when a sheet first needs them, in both orders.
    for (int pass = 0; pass < 2; ++pass) {
        toolsstrings::Add();
        modelstrings::Add();
        acoustictemplates::Register();
        dynacq::Register();
        poweracq::Register();
        pwranal::Register();
        dynanaltemplates::Register();
        gdatemplates::Register();
        pliftanaltemplates::Register();
        plifttemplates::Register();
        transientanaltemplates::Register();
        transienttemplates::Register();
        filemgmt::Register();
        selecttesttemplates::Register();
        wellfiletexts::Register();
        setuptemplates::Register();
        welldatapageset::Register();
        (void)dynastrings::Load(0);
        (void)libstrings::Load(0);
    }
    for (const StringTable::Collision& c : StringTable::Collisions())
        ADD_FAILURE() << "string " << c.id << " is \"" << c.kept << "\" and \"" << c.other << "\"";
    // The two captions that once shared a number.
    EXPECT_EQ(StringTable::Load(transientanaltemplates::kLogLogCaption), "Log-Log Plot");
    EXPECT_EQ(StringTable::Load(21540), "Select Cycle");
    run.app->ExitInstance();
}
