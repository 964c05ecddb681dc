/*
 * Checks the helpers that move and remove selected list items, enable buttons from a list's state
 * and fill a combo box from a string resource. The list tests share two list controls on real Qt
 * widgets, which the fixture sets up empty; a test fills them, selects by index, calls a helper
 * and compares the remaining texts in order. The combo test stands apart from the fixture, because
 * it needs the data framework started before it and shut down after it.
 */
#include "app/controls/ListBoxHelpers.h"

#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/data/DataFramework.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/resources/StringTable.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ListBoxHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without extended selection a list would hold one selected item at a time, and the tests
        // that select two or three items by index could not run.
        for (CListBox* list : {&source, &target}) {
            list->Own(new QListWidget);
            list->ModifyStyle(0, LBS_EXTENDEDSEL);
        }
    }

    static void Fill(CListBox& list, std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            list.AddString(text);
    }
    static std::vector<std::string> TextsOf(const CListBox& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetText(i));
        return texts;
    }

    CListBox source, target;
};

using Texts = std::vector<std::string>;

TEST_F(ListBoxHelpersTest, MovingSelectedItemsAddsNoSecondCopy)
{
    Fill(source, {"Well 1", "Well 2", "Well 3", "Well 4"});
    Fill(target, {"WELL 3"});
    // Index 2 is "Well 3", which the target holds as "WELL 3". It leaves the source all the same,
    // so a duplicate ends up once in the target, in the spelling already there.
    source.SetSel(0);
    source.SetSel(2);
    source.SetSel(3);
    MoveSelectedListItems(source, target);
    EXPECT_EQ(TextsOf(source), (Texts{"Well 2"}));
    EXPECT_EQ(TextsOf(target), (Texts{"WELL 3", "Well 1", "Well 4"})) << "the held text (without case) is not added again";
    EXPECT_EQ(source.GetSelCount(), 0);
}

TEST_F(ListBoxHelpersTest, MovingAllItemsEmptiesTheSource)
{
    Fill(source, {"a", "B", "c"});
    Fill(target, {"b"});
    // "B" counts as the held "b", so three source items become two additions, and the source is
    // still left empty.
    MoveAllListItems(source, target);
    EXPECT_EQ(source.GetCount(), 0);
    EXPECT_EQ(TextsOf(target), (Texts{"b", "a", "c"}));
}

TEST_F(ListBoxHelpersTest, RemovingSelectedItemsKeepsTheOthersInOrder)
{
    Fill(source, {"a", "b", "c", "d", "e"});
    source.SetSel(1);
    source.SetSel(2);
    source.SetSel(4);
    // The indexes 1, 2 and 4 refer to the list before any removal. Deleting 1 first shifts "c" to
    // 1 and "e" to 3, so deleting upwards without correcting the indexes would hit the wrong
    // items.
    RemoveSelectedListItems(source);
    EXPECT_EQ(TextsOf(source), (Texts{"a", "d"}));
    RemoveSelectedListItems(source);
    EXPECT_EQ(TextsOf(source), (Texts{"a", "d"})) << "nothing selected";
}

TEST_F(ListBoxHelpersTest, ButtonsFollowTheSelectionAndTheContents)
{
    CButton move, clear;
    move.Own(new QPushButton("Move"));
    clear.Own(new QPushButton("Clear"));
    EnableIfListSelection(source, move);
    EXPECT_FALSE(move.IsWindowEnabled());
    EnableIfListNotEmpty(source, move, &clear);
    EXPECT_FALSE(move.IsWindowEnabled());
    EXPECT_FALSE(clear.IsWindowEnabled());

    Fill(source, {"a", "b"});
    EnableIfListSelection(source, move);
    EXPECT_FALSE(move.IsWindowEnabled()) << "items but none selected";
    source.SetSel(1);
    EnableIfListSelection(source, move);
    EXPECT_TRUE(move.IsWindowEnabled());
    EnableIfListNotEmpty(source, clear);
    EXPECT_TRUE(clear.IsWindowEnabled());
    source.ResetContent();
    EnableIfListSelection(source, move);
    EXPECT_FALSE(move.IsWindowEnabled());

    // A list longer than the indexes read still counts as selected.
    for (int i = 0; i < 600; ++i)
        source.AddString("item " + std::to_string(i));
    // Index -1 selects the whole list, here 600 items.
    source.SetSel(-1, TRUE);
    EnableIfListSelection(source, move);
    EXPECT_TRUE(move.IsWindowEnabled());
}

TEST(FillComboFromStringResource, GivesTheComboOneChoicePerLine)
{
    InitDataFramework();
    StringTable::Add({{61001, "Casing\nTubing\nAnnulus"}, {61002, "Gas"}, {61003, "Oil\n"}});
    struct Case {
        UINT id;
        Texts lines;
    };
    const Case cases[] = {
        {61001, {"Casing", "Tubing", "Annulus"}},
        {61002, {"Gas"}},
        {61003, {"Oil", ""}}, // the piece after the last line feed counts too
    };
    for (const Case& c : cases) {
        CExCombo combo;
        combo.Own(new QComboBox);
        FillComboFromStringResource(combo, c.id);
        const CDataObject* list = combo.GetListObject();
        ASSERT_NE(list, nullptr);
        Texts choices;
        for (int i = 0; i < list->GetCount(0); ++i)
            choices.push_back(list->GetText(i));
        EXPECT_EQ(choices, c.lines) << c.id;
    }
    ShutdownDataFramework();
}

} // namespace
