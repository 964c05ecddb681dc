#pragma once
// The dialog templates and texts of the select-test pages (150, 151, 154, 157, 202), added to
// the program's tables once.
#include "platform/ui/dialogs/DialogTemplate.h"

namespace selecttesttemplates {

// The tab texts of the select-test sheets.
enum : UINT {
    IDS_TAB_ACOUSTIC = 21458, IDS_TAB_DYNAMOMETER = 21457, IDS_TAB_POWER = 21459, IDS_TAB_LLT = 1156,
    IDS_TAB_DRAV = 21530, IDS_TAB_PLIFT = 21539, IDS_TAB_GDA = 21460,
};

void Register();
DialogTemplate ListPage(int id, const char* editText, const char* deleteText);
DialogTemplate DynamometerPage();

} // namespace selecttesttemplates
