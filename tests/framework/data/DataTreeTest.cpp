// The data-object tree: the root and the data manager, names within a group, deletion of
// whole subtrees, and the modified flag over a subtree.
#include "framework/data/CBaseObject.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CGroupObject.h"

#include <gtest/gtest.h>

namespace {

int g_liveNodes = 0;

// Nodes that count themselves, so a test can see every deletion.
class CountedNode : public CBaseObject {
    DECLARE_DYNCREATE(CountedNode)
public:
    CountedNode() { ++g_liveNodes; }
    ~CountedNode() override { --g_liveNodes; }
};
IMPLEMENT_DYNCREATE(CountedNode, CBaseObject)

class CountedGroup : public CGroupObject {
    DECLARE_DYNCREATE(CountedGroup)
public:
    CountedGroup() { ++g_liveNodes; }
    ~CountedGroup() override { --g_liveNodes; }
};
IMPLEMENT_DYNCREATE(CountedGroup, CGroupObject)

class DataTree : public ::testing::Test {
protected:
    void SetUp() override {
        g_liveNodes = 0;
        CDataManager::CreateRoot();
        root = CDataManager::GetRoot();
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        CDataManager::DeleteDataManager();
        EXPECT_EQ(g_liveNodes, 0);
    }
    CBaseObject* Leaf(CGroupObject* parent, const char* name) {
        return CDataManager::CreateNode(parent, RUNTIME_CLASS(CountedNode), name, "");
    }
    CGroupObject* Group(CGroupObject* parent, const char* name) {
        return static_cast<CGroupObject*>(CDataManager::CreateNode(parent, RUNTIME_CLASS(CountedGroup), name, ""));
    }
    CGroupObject* root = nullptr;
};

TEST_F(DataTree, RootIsCreatedOnce) {
    CDataManager* manager = CDataManager::GetDataManager();
    CDataManager::CreateRoot();
    EXPECT_EQ(CDataManager::GetDataManager(), manager);
    EXPECT_EQ(CDataManager::GetRoot(), root);
    EXPECT_EQ(root->GetName(), "Root");
    EXPECT_EQ(root->GetCaption(), "Root");
    EXPECT_EQ(root->GetParent(), nullptr);
}

TEST_F(DataTree, NamesAreExactAndUnique) {
    CGroupObject* a = CDataManager::CreateGroup(nullptr, "A", "");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(root->FindChild("A"), a);
    EXPECT_EQ(root->FindChild("a"), nullptr);
    EXPECT_EQ(root->FindChild("B"), nullptr);

    // A second "A" is refused: the new node stays parentless and the caller's.
    CGroupObject* second = CDataManager::CreateGroup(root, "A", "Second");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, a);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(second->GetCaption(), "Second");
    EXPECT_EQ(root->FindChild("A"), a);
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->AddChild(second), 0);
    delete second;
    EXPECT_EQ(root->FindChild("A"), a);

    // Only the group itself is searched.
    Leaf(a, "inner");
    EXPECT_EQ(root->FindChild("inner"), nullptr);
    EXPECT_NE(a->FindChild("inner"), nullptr);
}

TEST_F(DataTree, DeletingANodeLeavesItsGroup) {
    CGroupObject* g = CDataManager::CreateGroup(nullptr, "G", "");
    CBaseObject* x = Leaf(g, "x");
    Leaf(g, "y");
    EXPECT_EQ(g->GetChildCount(), 2);
    delete x;
    EXPECT_EQ(g->GetChildCount(), 1);
    EXPECT_EQ(g->FindChild("x"), nullptr);
    EXPECT_EQ(g_liveNodes, 1);
}

TEST_F(DataTree, DeletingAGroupDeletesItsSubtree) {
    CGroupObject* g = CDataManager::CreateGroup(nullptr, "page", "");
    Leaf(g, "one");
    Leaf(g, "two");
    Leaf(g, "three");
    CGroupObject* sub = Group(g, "sub");
    Leaf(sub, "four");
    Leaf(sub, "five");
    EXPECT_EQ(g_liveNodes, 6);
    delete g;
    EXPECT_EQ(g_liveNodes, 0);
    EXPECT_EQ(root->FindChild("page"), nullptr);
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(DataTree, DeletingTheManagerDeletesTheTree) {
    CGroupObject* g = Group(root, "g");
    Leaf(g, "a");
    Leaf(root, "b");
    EXPECT_EQ(g_liveNodes, 3);
    CDataManager::DeleteDataManager();
    EXPECT_EQ(g_liveNodes, 0);
    EXPECT_EQ(CDataManager::GetRoot(), nullptr);
    EXPECT_EQ(CDataManager::GetDataManager(), nullptr);
    // Without a root a group has nowhere to go: it is the caller's.
    CGroupObject* orphan = CDataManager::CreateGroup(nullptr, "x", "");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GetParent(), nullptr);
    delete orphan;
}

TEST_F(DataTree, ModifiedFlagOverASubtree) {
    CGroupObject* g = Group(root, "g");
    CGroupObject* sub = Group(g, "sub");
    CBaseObject* leaf = Leaf(sub, "leaf");
    CBaseObject* other = Leaf(g, "other");
    EXPECT_EQ(root->IsModified(), 0);

    leaf->SetModified(1);
    EXPECT_EQ(root->IsModified(), 1);
    EXPECT_EQ(g->IsModified(), 1);
    EXPECT_EQ(other->IsModified(), 0);

    // Setting the root's flag marks the root only.
    root->SetModified(1);
    other->SetModified(0);
    EXPECT_EQ(leaf->IsModified(), 1);
    EXPECT_EQ(other->IsModified(), 0);
    EXPECT_EQ(static_cast<CBaseObject*>(sub)->CBaseObject::IsModified(), 0);

    // Clearing it clears every node below.
    other->SetModified(1);
    root->SetModified(0);
    for (CBaseObject* node : {static_cast<CBaseObject*>(root), static_cast<CBaseObject*>(g),
                              static_cast<CBaseObject*>(sub), leaf, other}) {
        EXPECT_EQ(node->IsModified(), 0) << node->GetName();
    }
    // A group's own flag counts even when its children are clean.
    sub->SetModified(1);
    EXPECT_EQ(root->IsModified(), 1);
}

TEST_F(DataTree, CreateNodeNeedsANodeClass) {
    EXPECT_EQ(CDataManager::CreateNode(root, RUNTIME_CLASS(CDataManager), "m", ""), nullptr);
    EXPECT_EQ(CDataManager::CreateNode(root, nullptr, "m", ""), nullptr);
    CBaseObject* plain = CDataManager::CreateNode(root, RUNTIME_CLASS(CBaseObject), "plain", "Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetCaption(), "Plain");
    EXPECT_EQ(root->FindChild("plain"), plain);
    EXPECT_EQ(root->GetChildCount(), 1);
}

// A node belongs to one group; misuse of the group operations never leaves a group holding a
// deleted node.
TEST_F(DataTree, OneOwnerPerNode) {
    CGroupObject* a = Group(root, "a");
    CGroupObject* b = Group(root, "b");
    CBaseObject* x = Leaf(a, "x");
    EXPECT_EQ(b->AddChild(x), 0);                 // already held by a
    EXPECT_EQ(x->GetParent(), a);
    EXPECT_EQ(b->FindChild("x"), nullptr);
    EXPECT_EQ(a->AddChild(root), 0);              // a group never holds a group above it
    EXPECT_EQ(a->AddChild(a), 0);
    EXPECT_EQ(a->AddChild(nullptr), 0);

    // A stranger of the same name does not remove the child.
    CountedNode stranger;
    stranger.SetName("x");
    EXPECT_EQ(a->RemoveChild(&stranger), 0);
    EXPECT_EQ(a->FindChild("x"), x);

    // A node renamed while held still leaves its group when deleted.
    x->SetName("renamed");
    delete x;
    EXPECT_EQ(a->GetChildCount(), 0);

    // A node taken out of its group no longer points at it.
    CBaseObject* y = Leaf(b, "y");
    EXPECT_EQ(b->RemoveChild(y), 1);
    EXPECT_EQ(y->GetParent(), nullptr);
    delete b;
    delete y;
}

} // namespace
