// The owning array: who deletes an entry, and when.
#include "platform/core/collections/COwnedArray.h"
#include "platform/core/CObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

int g_alive = 0;

class Counted : public CObject {
public:
    explicit Counted(int id = 0) : m_id(id) { ++g_alive; }
    ~Counted() override { --g_alive; }
    static const CRuntimeClass* ThisClass() { return CObject::ThisClass(); }
    int m_id;
};

TEST(OwnedArray, DeletesWhatItHoldsAndHandsOverOnlyWhatIsTaken)
{
    g_alive = 0;
    std::unique_ptr<Counted> taken;
    {
        COwnedArray<Counted> items;
        for (int id = 1; id <= 4; ++id)
            items.Add(std::make_unique<Counted>(id));
        items.Add(static_cast<Counted*>(nullptr));  // a null entry is kept and harmless
        EXPECT_EQ(g_alive, 4);
        EXPECT_EQ(items.GetSize(), 5);

        items.DeleteAt(1);  // id 2 goes
        EXPECT_EQ(g_alive, 3);
        taken = items.TakeAt(0);  // id 1 leaves the array alive
        EXPECT_EQ(taken->m_id, 1);
        EXPECT_EQ(items.Find(taken.get()), -1);
        items.DeleteAt(99);  // outside: nothing
        EXPECT_EQ(items.TakeAt(-1), nullptr);

        std::vector<int> ids;
        for (Counted* item : items)
            ids.push_back(item ? item->m_id : 0);
        EXPECT_EQ(ids, (std::vector<int>{3, 4, 0}));
        EXPECT_EQ(items.Find(items[1]), 1);

        COwnedArray<Counted> moved = std::move(items);
        EXPECT_EQ(moved.GetSize(), 3);
        EXPECT_EQ(g_alive, 3);
    }
    EXPECT_EQ(g_alive, 1);  // only the one taken out
    taken.reset();
    EXPECT_EQ(g_alive, 0);
}

} // namespace
