#include "platform/core/collections/CMapStringToOb.h"
#include "platform/core/collections/CObArray.h"
#include "platform/core/CObject.h"
#include "platform/core/collections/CStringArray.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTestShape : public CObject {
    DECLARE_SERIAL(CTestShape)
public:
    int m_value = 7;
};

class CTestCircle : public CTestShape {
    DECLARE_SERIAL(CTestCircle)
};

class CTestAbstractish : public CObject {
    DECLARE_DYNAMIC(CTestAbstractish)
};

} // namespace

IMPLEMENT_SERIAL(CTestShape, CObject, 1)
IMPLEMENT_SERIAL(CTestCircle, CTestShape, 3)
IMPLEMENT_DYNAMIC(CTestAbstractish, CObject)

namespace {

TEST(CObjectTest, CreationByNameGivesTheRightClassAndSchema)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("CTestCircle");
    ASSERT_EQ(cls, RUNTIME_CLASS(CTestCircle));
    EXPECT_EQ(cls->m_wSchema, 3u);
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CTestShape));

    std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject("CTestCircle"));
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->GetRuntimeClass(), RUNTIME_CLASS(CTestCircle));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CTestAbstractish)));
    EXPECT_EQ(static_cast<CTestShape*>(obj.get())->m_value, 7);

    std::unique_ptr<CObject> shape(RUNTIME_CLASS(CTestShape)->CreateObject());
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->IsKindOf(RUNTIME_CLASS(CTestCircle)));
    EXPECT_EQ(shape->GetRuntimeClass()->m_wSchema, 1u);
}

TEST(CObjectTest, UnknownOrUncreatableNamesGiveNone)
{
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("ctestcircle"), nullptr);  // names match with case
    EXPECT_EQ(CRuntimeClass::FromName(""), nullptr);
    // A record without a factory is not registered for creation by name.
    EXPECT_EQ(CRuntimeClass::FromName("CTestAbstractish"), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CTestAbstractish)->CreateObject(), nullptr);
    EXPECT_FALSE(RUNTIME_CLASS(CTestAbstractish)->IsSerializable());
}

TEST(CObjectTest, RegistrationIsIdempotentAndNamesAreUnique)
{
    EXPECT_TRUE(CRuntimeClass::Register(RUNTIME_CLASS(CTestShape)));
    static const CRuntimeClass impostor = {"CTestShape", 9, nullptr, RUNTIME_CLASS(CObject)};
    EXPECT_FALSE(CRuntimeClass::Register(&impostor));
    EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), RUNTIME_CLASS(CTestShape));
}

TEST(CollectionsTest, ObjectArrayEditsAndOutOfRange)
{
    CTestShape a, b, c;
    CObArray arr;
    EXPECT_EQ(arr.Add(&a), 0);
    EXPECT_EQ(arr.Add(&c), 1);
    arr.InsertAt(1, &b);
    ASSERT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(arr[0], &a);
    EXPECT_EQ(arr[1], &b);
    EXPECT_EQ(arr[2], &c);
    EXPECT_EQ(arr.GetAt(3), nullptr);
    EXPECT_EQ(arr.GetAt(-1), nullptr);
    EXPECT_FALSE(arr.SetAt(3, &a));
    arr.RemoveAt(1, 10);  // clipped
    EXPECT_EQ(arr.GetSize(), 1);
    arr.RemoveAt(5);      // ignored
    arr.SetSize(3);
    EXPECT_EQ(arr.GetAt(2), nullptr);
    EXPECT_EQ(arr.Find(&a), 0);
    EXPECT_EQ(arr.Find(&b), -1);
    arr.InsertAt(5, &c);  // past the end: grows with nulls
    EXPECT_EQ(arr.GetSize(), 6);
    EXPECT_EQ(arr.GetAt(5), &c);
}

TEST(CollectionsTest, StringArrayReportsIndexesOutsideItsRange)
{
    CStringArray s;
    s.SetSize(2);
    EXPECT_TRUE(s.SetAt(1, "b"));
    EXPECT_FALSE(s.SetAt(2, "x"));
    s.Add("c");
    s.InsertAt(0, "a");
    EXPECT_EQ(s.Items(), (std::vector<std::string>{"a", "", "b", "c"}));
    std::string out = "untouched";
    EXPECT_FALSE(s.TryGetAt(4, out));
    EXPECT_FALSE(s.TryGetAt(-1, out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(s.TryGetAt(3, out));
    EXPECT_EQ(out, "c");
    EXPECT_EQ(s.GetAt(4), "");
    EXPECT_EQ(s[-7], "");
    s.RemoveAt(1, 2);
    EXPECT_EQ(s.Items(), (std::vector<std::string>{"a", "c"}));
    s.SetAtGrow(3, "d");
    EXPECT_EQ(s.GetSize(), 4);
    EXPECT_EQ(s.Find("d"), 3);
}

TEST(CollectionsTest, MapIteratesInKeyOrderAndMatchesWithCase)
{
    CTestShape x, y, z;
    CMapStringToOb m;
    m.SetAt("b", &y);
    m.SetAt("a", &x);
    m.SetAt("C", &z);
    std::string keys;
    for (const auto& [k, v] : m)
        keys += k;
    EXPECT_EQ(keys, "Cab");
    CObject* found = nullptr;
    EXPECT_TRUE(m.Lookup("a", found));
    EXPECT_EQ(found, &x);
    EXPECT_FALSE(m.Lookup("A", found));
    EXPECT_TRUE(m.RemoveKey("C"));
    EXPECT_FALSE(m.RemoveKey("C"));
    std::string first;
    ASSERT_TRUE(m.First(first, found));
    EXPECT_EQ(first, "a");
    EXPECT_EQ(m.GetCount(), 2);
}

} // namespace
