// The time-unit popup over a unit label: the label texts of the six units, and a menu choice
// posted to the owner (message 1125) that the owner answers by setting the unit.
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page with one unit label; it keeps the units posted to it and answers as the pages do.
class Owner : public CDialog {
public:
    static DialogTemplate Template()
    {
        DialogTemplate t;
        t.id = 9390;
        t.cx = 100;
        t.cy = 30;
        t.items = {{3854, DialogItemKind::Static, "units", 0, 5, 5, 40, 10}};
        return t;
    }
    Owner() : CDialog(Template()) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CUnitChange::kUnitMessage) {
            posted.push_back(static_cast<int>(wParam));
            if (popup)
                popup->SetUnit(static_cast<int>(wParam));
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    std::vector<int> posted;
    CUnitChange* popup = nullptr;
};

} // namespace

TEST(UnitChange, TheClockChoiceIsPostedAndTheLabelReadsHms)
{
    UiScript script;
    Owner owner;
    ASSERT_TRUE(owner.Create());
    CUnitChange popup(&owner, 3854, 2);
    EXPECT_EQ(owner.GetDlgItemText(3854), "mins");
    for (int u = 0; u < 6; ++u) {
        popup.SetUnit(u);
        EXPECT_EQ(owner.GetDlgItemText(3854), CUnitChange::LabelText(u)) << u;
    }
    popup.SetUnit(7);  // not a unit: the text stays
    EXPECT_EQ(owner.GetDlgItemText(3854), "h:m:s");
    popup.SetUnit(2);
    owner.popup = &popup;
    script.QueueMenuChoice(CUnitChange::kFirstCommand + 5);
    popup.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_EQ(script.Menus().size(), 1u);
    EXPECT_EQ(script.Menus()[0].items.size(), 6u);
    EXPECT_EQ(script.Menus()[0].items.back().second, "h:m:s clock");
    EXPECT_EQ(popup.GetUnit(), 2);  // the popup waits for its owner
    PumpPostedMessages();
    EXPECT_EQ(owner.posted, std::vector<int>({5}));
    EXPECT_EQ(popup.GetUnit(), 5);
    EXPECT_EQ(owner.GetDlgItemText(3854), "h:m:s");
    owner.popup = nullptr;
}
