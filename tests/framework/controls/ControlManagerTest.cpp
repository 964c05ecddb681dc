/*
 * Checks the registry that maps key addresses to sets of bound controls, and the start and stop of
 * the framework that carries it. A control created through the manager gets a bind message,
 * answers it by registering itself under its keys, and then counts the messages that broadcasts
 * bring it. The tests compare those counts with the sets each key should reach. Controls have to
 * go before the framework does, because their destructor calls back into the registry.
 */
#include "framework/controls/CControlManager.h"

#include "framework/data/CDataManager.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "platform/ui/dialogs/CDialog.h"

#include "support/UiTestUtil.h"

#include <gtest/gtest.h>

namespace {

// A bound control that registers under its parent, a key standing for its data object and a
// second key standing for its category, and counts the refreshes it receives.
class CountingControl : public CWnd, public CObject {
    // Supplies the runtime class record that RUNTIME_CLASS hands to CreateBoundControl, which
    // builds the control from it.
    DECLARE_DYNCREATE(CountingControl)
public:
    // The address is the category key and the value is never read. Being static, it gives
    // instances on different pages the same key.
    static inline int s_category = 0;
    int updates = 0;
    int commits = 0;
    // Returned for WM_DO_COMMIT; a test sets it to 0 to see that the manager hands the control's
    // own answer back.
    LRESULT commitAnswer = 1;
    // Takes the control out of the registry so that no set keeps a dangling pointer. A control on
    // a test's stack is destroyed before TearDown, while the framework is still up.
    ~CountingControl() override { CControlManager::RemoveControl(this); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_DO_BIND: {
            const auto* info = reinterpret_cast<const BindInfo*>(lParam);
            // A null key is not ignored by the registry: it puts the control among those that hear
            // every keyed broadcast. A missing parent must therefore skip the registration.
            if (info->pParent)
                CControlManager::RegisterControl(info->pParent, this);
            CControlManager::RegisterControl(info->pDataObject, this);
            CControlManager::RegisterControl(&s_category, this);
            return 0;
        }
        case WM_DO_UPDATE:
            ++updates;
            return 0;
        case WM_DO_COMMIT:
            ++commits;
            return commitAnswer;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};
IMPLEMENT_DYNCREATE(CountingControl, CObject)

DialogTemplate Page()
{
    DialogTemplate t;
    t.id = 900;
    t.caption = "Page";
    for (int id = 1001; id <= 1003; ++id)
        t.items.push_back({id, DialogItemKind::Edit, ""});
    return t;
}

// Distinct ints give distinct keys. The result points at no real CDataObject, so nothing may
// dereference it.
CDataObject* Key(int& anything)
{
    // Only the address matters to the registry.
    return reinterpret_cast<CDataObject*>(&anything);
}

class ControlManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        page.Create();
        other.Create();
    }
    // Deletes the controls while the manager still exists, since each destructor calls
    // RemoveControl. Repeating this for a page that a test has already emptied does no harm.
    void TearDown() override
    {
        CControlManager::DeleteControlsOf(&page);
        CControlManager::DeleteControlsOf(&other);
        ShutdownDataFramework();
    }
    // The manager owns the control, so tests never delete the pointer. The cast gives null when
    // creation failed.
    CountingControl* Make(CDialog& parent, int id, CDataObject* object)
    {
        return dynamic_cast<CountingControl*>(CControlManager::CreateBoundControl(
            RUNTIME_CLASS(CountingControl), object, id, &parent, 0));
    }
    CDialog page{Page()};
    CDialog other{Page()};
    // Nothing registers under the address of nobody, which makes it the key without a set.
    int objectA = 0, objectB = 0, nobody = 0;
};

} // namespace

// Uses no fixture because it starts and stops the framework itself. Two starts are undone by one
// stop, so starts are not counted.
TEST(DataFramework, StartBringsUpTreeCatalogueAndManagerAndStopTakesThemDown)
{
    InitDataFramework();
    EXPECT_NE(CDataManager::GetRoot(), nullptr);
    EXPECT_NE(CUnitsManager::GetUnitsManager(), nullptr);
    CControlManager* manager = CControlManager::GetControlManager();
    ASSERT_NE(manager, nullptr);
    InitDataFramework();
    EXPECT_EQ(CControlManager::GetControlManager(), manager) << "one manager only";
    ShutdownDataFramework();
    EXPECT_EQ(CDataManager::GetRoot(), nullptr);
    EXPECT_EQ(CDataManager::GetDataManager(), nullptr);
    EXPECT_EQ(CUnitsManager::GetUnitsManager(), nullptr);
    EXPECT_EQ(CControlManager::GetControlManager(), nullptr);
}

TEST_F(ControlManagerTest, EachKeyedBroadcastReachesAControlOnceAndNoKeyReachesAll)
{
    CountingControl* a = Make(page, 1001, Key(objectA));
    CountingControl* b = Make(page, 1002, Key(objectB));
    CountingControl* c = Make(other, 1001, Key(objectA));
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(a->IsWindow());
    EXPECT_EQ(CControlManager::GetControlCount(&page), 2u);
    // The category set spans both pages: a and b on page, c on other.
    EXPECT_EQ(CControlManager::GetControlCount(&CountingControl::s_category), 3u);

    // The last three numbers are the updates expected at a, b and c. Key(objectA) with a skipped
    // gives 0, 0, 1, because b stands for objectB and c shares objectA.
    struct Case {
        const void* key;
        CWnd* skip;
        int a, b, c;
    } cases[] = {
        {&page, nullptr, 1, 1, 0},
        {Key(objectA), nullptr, 1, 0, 1},
        {&CountingControl::s_category, nullptr, 1, 1, 1},
        {Key(objectA), a, 0, 0, 1},
        {nullptr, a, 1, 1, 1}, // no key: every control, the one to skip included
        {Key(nobody), nullptr, 0, 0, 0},
    };
    for (const Case& k : cases) {
        a->updates = b->updates = c->updates = 0;
        // A last argument of 1 delivers before Broadcast returns, so the counters can be read at
        // once; 0 posts the message instead.
        CControlManager::Broadcast(k.key, WM_DO_UPDATE, k.skip, 1);
        EXPECT_EQ(a->updates, k.a);
        EXPECT_EQ(b->updates, k.b);
        EXPECT_EQ(c->updates, k.c);
    }

    // Posted broadcasts arrive from the message loop.
    a->updates = 0;
    CControlManager::Broadcast(&page, WM_DO_UPDATE, nullptr, 0);
    EXPECT_EQ(a->updates, 0);
    PumpPostedMessages();
    EXPECT_EQ(a->updates, 1);
}

TEST_F(ControlManagerTest, ControlsUnderNoKeyReceiveEveryKeyedBroadcast)
{
    CountingControl* a = Make(page, 1001, Key(objectA));
    // Never passes through CreateBoundControl, so it joins no page, object or category set. It
    // needs a widget of its own to count as a live window.
    CountingControl loose;
    loose.Own(new QWidget);
    CControlManager::RegisterControl(nullptr, &loose);
    // Registering the same pair again adds nothing: the count stays 1 and a broadcast arrives
    // once.
    CControlManager::RegisterControl(nullptr, &loose);
    EXPECT_EQ(CControlManager::GetControlCount(nullptr), 1u);
    CControlManager::Broadcast(Key(nobody), WM_DO_UPDATE, nullptr, 1);
    EXPECT_EQ(loose.updates, 1);
    EXPECT_EQ(a->updates, 0);
    CControlManager::Broadcast(&page, WM_DO_UPDATE, nullptr, 1);
    EXPECT_EQ(loose.updates, 2);
    EXPECT_EQ(a->updates, 1);
    // A registered control whose window is gone is skipped.
    loose.DestroyWindow();
    CControlManager::Broadcast(&page, WM_DO_UPDATE, nullptr, 1);
    CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1);
    EXPECT_EQ(loose.updates, 2);
    // One update from before, then one through the page key and one without a key. The destroyed
    // control stays at 2 in both broadcasts.
    EXPECT_EQ(a->updates, 3);
}

TEST_F(ControlManagerTest, DeleteControlsOfEmptiesThePagesEntriesAndLeavesNoEmptySets)
{
    CountingControl* a = Make(page, 1001, Key(objectA));
    Make(page, 1002, Key(objectB));
    CountingControl* c = Make(other, 1001, Key(objectA));
    EXPECT_EQ(CControlManager::GetOwnedCount(), 3u);
    (void)a;

    CControlManager::DeleteControlsOf(&page);
    EXPECT_EQ(CControlManager::GetOwnedCount(), 1u);
    EXPECT_EQ(CControlManager::GetControlCount(&page), 0u);
    EXPECT_EQ(CControlManager::GetControlCount(Key(objectB)), 0u);
    EXPECT_EQ(CControlManager::GetControlCount(Key(objectA)), 1u);
    // Counts controls, not entries: c stands under three keys and still counts once. The set for
    // objectB held b alone, so it vanished with it.
    EXPECT_EQ(CControlManager::GetRegisteredCount(), 1u);
    EXPECT_FALSE(CControlManager::HasEmptySets());
    // other, objectA and the category
    EXPECT_EQ(CControlManager::GetKeyCount(), 3u);

    CControlManager::Broadcast(&page, WM_DO_UPDATE, nullptr, 1);
    EXPECT_EQ(c->updates, 0);
    CControlManager::Broadcast(Key(objectA), WM_DO_UPDATE, nullptr, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(ControlManagerTest, CommitFocusControlAsksOnlyALiveFocusControlOutsideACommit)
{
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 1) << "no focus control";
    CountingControl* a = Make(page, 1001, Key(objectA));
    CControlManager::SetFocusControl(a);
    a->commitAnswer = 0;
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 0);
    EXPECT_EQ(a->commits, 1);

    // The control would still answer 0, so a result of 1 shows that it was not asked while the
    // manager is busy.
    CControlManager::SetBusy(1);
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 1);
    EXPECT_EQ(a->commits, 1) << "nothing sent during a commit";
    CControlManager::SetBusy(0);

    // Destroying the focus control leaves none.
    CControlManager::DeleteControlsOf(&page);
    EXPECT_EQ(CControlManager::GetFocusControl(), nullptr);
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 1);
}

// CDataManager has a runtime class but is no CWnd. The refusal returns null and leaves nothing in
// the manager's ownership.
TEST_F(ControlManagerTest, CreateBoundControlRefusesAClassThatIsNoWindow)
{
    EXPECT_EQ(CControlManager::CreateBoundControl(RUNTIME_CLASS(CDataManager), nullptr, 1001, &page, 0), nullptr);
    EXPECT_EQ(CControlManager::GetOwnedCount(), 0u);
}
