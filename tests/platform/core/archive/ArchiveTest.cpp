#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CFileException.h"
#include "platform/core/collections/CMapStringToString.h"
#include "platform/core/collections/CObArray.h"
#include "platform/core/CObject.h"
#include "platform/core/collections/CStringArray.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// A small record tree shaped like the stored files: a test holds sets, a set holds channels.
class CGoldChannel : public CObject {
    DECLARE_SERIAL(CGoldChannel)
public:
    int32_t m_number = 0;
    std::string m_name;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_number << m_name;
        else
            ar >> m_number >> m_name;
    }
};

void DeleteAll(CObArray& a)
{
    for (CObject* p : a)
        delete p;
    a.RemoveAll();
}

class CGoldSet : public CObject {
    DECLARE_SERIAL(CGoldSet)
public:
    CObArray m_channels;
    std::string m_name;
    ~CGoldSet() override { DeleteAll(m_channels); }
    void Serialize(CArchive& ar) override
    {
        m_channels.Serialize(ar, RUNTIME_CLASS(CGoldChannel));
        if (ar.IsStoring())
            ar << m_name;
        else
            ar >> m_name;
    }
};

class CGoldTest : public CObject {
    DECLARE_SERIAL(CGoldTest)
public:
    uint32_t m_version = 4;
    CTime m_time;
    CObArray m_sets;
    ~CGoldTest() override { DeleteAll(m_sets); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_version << m_time;
        else
            ar >> m_version >> m_time;
        m_sets.Serialize(ar, RUNTIME_CLASS(CGoldSet));
    }
};

} // namespace

IMPLEMENT_SERIAL(CGoldChannel, CObject, 1)
IMPLEMENT_SERIAL(CGoldSet, CObject, 1)
IMPLEMENT_SERIAL(CGoldTest, CObject, 1)

namespace {

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The data-set shape written out by hand from the format: an array of a test and a null
// entry; the test holds two sets of one channel each. Indexes: CGoldTest class 1, test 2,
// CGoldSet class 3, set 4, CGoldChannel class 5, channel 6, set 7 (class ref 0x8003),
// channel 8 (class ref 0x8005).
const Bytes& GoldenTree()
{
    static const Bytes bytes = Cat({
        {0x02, 0x00},                                           // two entries
        {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Str("CGoldTest"),  // new class, schema 1
        {0x04, 0x00, 0x00, 0x00},                               // version 4
        {0x78, 0x56, 0x34, 0x12},                               // time, 32-bit seconds
        {0x02, 0x00},                                           // two sets
        {0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}, Str("CGoldSet"),
        {0x01, 0x00},                                           // one channel
        {0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Str("CGoldChannel"),
        {0x01, 0x00, 0x00, 0x00, 0x02}, Str("P1"),              // number 1, "P1"
        {0x04}, Str("DYNA"),                                    // set name
        {0x03, 0x80},                                           // CGoldSet again
        {0x01, 0x00},
        {0x05, 0x80},                                           // CGoldChannel again
        {0x02, 0x00, 0x00, 0x00, 0x00},                         // number 2, ""
        {0x00},                                                 // set name ""
        {0x00, 0x00},                                           // null entry
    });
    return bytes;
}

std::unique_ptr<CGoldTest> MakeTree()
{
    auto test = std::make_unique<CGoldTest>();
    test->m_time = CTime(int64_t{0x12345678});
    auto* s1 = new CGoldSet;
    s1->m_name = "DYNA";
    auto* c1 = new CGoldChannel;
    c1->m_number = 1;
    c1->m_name = "P1";
    s1->m_channels.Add(c1);
    auto* s2 = new CGoldSet;
    auto* c2 = new CGoldChannel;
    c2->m_number = 2;
    s2->m_channels.Add(c2);
    test->m_sets.Add(s1);
    test->m_sets.Add(s2);
    return test;
}

void LoadTree(const Bytes& bytes, CObArray& out)
{
    CArchive ar(bytes.data(), bytes.size());
    out.Serialize(ar);
}

template <typename F>
Bytes Store(F write)
{
    Bytes out;
    {
        CArchive ar(out);
        write(ar);
        ar.Close();
    }
    return out;
}

CArchiveException::Cause LoadCause(const Bytes& bytes)
{
    CObArray arr;
    try {
        LoadTree(bytes, arr);
    } catch (const CArchiveException& e) {
        DeleteAll(arr);
        return e.m_cause;
    }
    DeleteAll(arr);
    return CArchiveException::none;
}

TEST(ArchiveTest, GoldenTreeLoadsAndOurWriterGivesTheSameBytes)
{
    CObArray arr;
    LoadTree(GoldenTree(), arr);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[1], nullptr);
    auto* test = dynamic_cast<CGoldTest*>(arr[0]);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->m_version, 4u);
    EXPECT_EQ(test->m_time.GetTime(), 0x12345678);
    ASSERT_EQ(test->m_sets.GetSize(), 2);
    auto* s1 = static_cast<CGoldSet*>(test->m_sets[0]);
    auto* s2 = static_cast<CGoldSet*>(test->m_sets[1]);
    EXPECT_EQ(s1->m_name, "DYNA");
    EXPECT_EQ(s2->m_name, "");
    ASSERT_EQ(s1->m_channels.GetSize(), 1);
    ASSERT_EQ(s2->m_channels.GetSize(), 1);
    EXPECT_EQ(static_cast<CGoldChannel*>(s1->m_channels[0])->m_name, "P1");
    EXPECT_EQ(static_cast<CGoldChannel*>(s2->m_channels[0])->m_number, 2);
    DeleteAll(arr);

    auto tree = MakeTree();
    CObArray top;
    top.Add(tree.get());
    top.Add(nullptr);
    EXPECT_EQ(Store([&](CArchive& ar) { top.Serialize(ar); }), GoldenTree());
}

TEST(ArchiveTest, GoldenTreeThroughAFile)
{
    const std::string path = testsupport::FreshDir("archive") + "/tree.bin";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        auto tree = MakeTree();
        CObArray top;
        top.Add(tree.get());
        top.Add(nullptr);
        CArchive ar(f, CArchive::store, 16, path);  // a tiny buffer crosses every boundary
        top.Serialize(ar);
        ar.Close();
        std::fclose(f);
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes onDisk(GoldenTree().size() + 10);
    onDisk.resize(std::fread(onDisk.data(), 1, onDisk.size(), f));
    EXPECT_EQ(onDisk, GoldenTree());
    std::rewind(f);
    CObArray arr;
    {
        CArchive ar(f, CArchive::load, 16, path);
        EXPECT_EQ(ar.GetRemaining(), GoldenTree().size());
        arr.Serialize(ar);
        EXPECT_EQ(ar.GetRemaining(), 0u);
        uint8_t extra = 0;
        EXPECT_THROW(ar >> extra, CArchiveException);
    }
    std::fclose(f);
    EXPECT_EQ(arr.GetSize(), 2);
    DeleteAll(arr);
}

TEST(ArchiveTest, EveryTruncationRaises)
{
    const Bytes& full = GoldenTree();
    for (size_t n = 0; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(LoadCause(cut), CArchiveException::endOfFile) << "cut at " << n;
    }
    // The same through a file, where the archive refills its buffer.
    const std::string path = testsupport::FreshDir("archive-cut") + "/cut.bin";
    for (size_t n : {size_t{0}, size_t{7}, full.size() / 2, full.size() - 1}) {
        std::FILE* f = std::fopen(path.c_str(), "w+b");
        ASSERT_NE(f, nullptr);
        std::fwrite(full.data(), 1, n, f);
        std::rewind(f);
        CObArray arr;
        try {
            CArchive ar(f, CArchive::load, 8, path);
            arr.Serialize(ar);
            ADD_FAILURE() << "no exception at " << n;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            EXPECT_EQ(e.m_strFileName, path);
        }
        DeleteAll(arr);
        std::fclose(f);
    }
}

TEST(ArchiveTest, DamagedTagsRaiseTheirCauses)
{
    const Bytes channelClass = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Str("CGoldChannel")});
    const Bytes channelBody = {0x01, 0x00, 0x00, 0x00, 0x00};
    struct Case { const char* what; Bytes bytes; CArchiveException::Cause cause; };
    const Case cases[] = {
        {"unknown class", Cat({{0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Str("CNoSuch")}),
         CArchiveException::badClass},
        {"wrong schema", Cat({{0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00}, Str("CGoldChannel")}),
         CArchiveException::badSchema},
        {"class name too long", Cat({{0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x50, 0x00}, Bytes(0x50, 'C')}),
         CArchiveException::badClass},
        {"class reference before any class", {0x01, 0x00, 0x01, 0x80}, CArchiveException::badIndex},
        {"class reference to an object",
         Cat({{0x02, 0x00}, channelClass, channelBody, {0x02, 0x80}}), CArchiveException::badIndex},
        {"object reference out of range", {0x01, 0x00, 0x05, 0x00}, CArchiveException::badIndex},
        {"shared object reference", Cat({{0x02, 0x00}, channelClass, channelBody, {0x02, 0x00}}),
         CArchiveException::badIndex},
        {"big class reference out of range", {0x01, 0x00, 0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80},
         CArchiveException::badIndex},
        {"any class in an untyped array", Cat({{0x01, 0x00}, channelClass, channelBody}),
         CArchiveException::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadCause(c.bytes), c.cause) << c.what;

    // A typed array refuses another class.
    const Bytes wrong = Cat({{0x01, 0x00}, channelClass, channelBody});
    CArchive ar(wrong.data(), wrong.size());
    CObArray arr;
    try {
        arr.Serialize(ar, RUNTIME_CLASS(CGoldSet));
        ADD_FAILURE();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    EXPECT_TRUE(arr.IsEmpty());
}

TEST(ArchiveTest, AbsurdCountsRaiseAtOnce)
{
    // 0xFFFFFFFF objects, strings, or characters in a few bytes: refused before allocating.
    const Bytes objects = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(LoadCause(objects), CArchiveException::endOfFile);
    CStringArray strings;
    CArchive ar1(objects.data(), objects.size());
    EXPECT_THROW(strings.Serialize(ar1), CArchiveException);
    const Bytes text = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    CArchive ar2(text.data(), text.size());
    std::string s;
    EXPECT_THROW(ar2 >> s, CArchiveException);
    const Bytes wide = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
    CArchive ar3(wide.data(), wide.size());
    EXPECT_THROW(ar3 >> s, CArchiveException);
}

TEST(ArchiveTest, StringLengthForms)
{
    struct Case { size_t length; Bytes prefix; };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string value(c.length, 'x');
        const Bytes golden = Cat({c.prefix, Bytes(c.length, 'x')});
        EXPECT_EQ(Store([&](CArchive& ar) { ar << value; }), golden) << c.length;
        CArchive ar(golden.data(), golden.size());
        std::string back;
        ar >> back;
        EXPECT_EQ(back, value) << c.length;
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
}

TEST(ArchiveTest, TextsAreWindows1252AndTheWideFormIsRead)
{
    const std::string text = "A\xC2\xA3\xE2\x82\xAC";  // "A£€"
    EXPECT_EQ(Store([&](CArchive& ar) { ar << text; }), (Bytes{0x03, 'A', 0xA3, 0x80}));
    const Bytes wide = {0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0xA3, 0x00, 0xAC, 0x20};
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteStringWide(text); }), wide);
    CArchive ar(wide.data(), wide.size());
    std::string back;
    ar >> back;
    EXPECT_EQ(back, text);
    // The wide form with a WORD length.
    Bytes longWide = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
    for (int i = 0; i < 300; ++i) {
        longWide.push_back('z');
        longWide.push_back(0);
    }
    CArchive ar2(longWide.data(), longWide.size());
    ar2 >> back;
    EXPECT_EQ(back, std::string(300, 'z'));
}

TEST(ArchiveTest, NumbersCountsAndTimes)
{
    const Bytes bytes = Store([](CArchive& ar) {
        ar << uint8_t{0xAB} << int16_t{-2} << uint32_t{0x01020304} << int32_t{-1} << 1.5f << 2.0
           << CTime(int64_t{0x1'0000'0010}) << COleDateTime(2003, 1, 2, 0, 0, 0);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
    });
    const Bytes golden = {
        0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
        0x00, 0x00, 0xC0, 0x3F,                               // 1.5f
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,       // 2.0
        0x10, 0x00, 0x00, 0x00,                               // low 32 bits of the time
        0x00, 0x00, 0x00, 0x00,                               // status valid
        0x00, 0x00, 0x00, 0x00, 0xE0, 0x5E, 0xE2, 0x40,       // 37623.0
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
    };
    EXPECT_EQ(bytes, golden);

    CArchive ar(golden.data(), golden.size());
    uint8_t b;
    int16_t s;
    uint32_t u;
    int32_t i;
    float f;
    double d;
    CTime t;
    COleDateTime o;
    ar >> b >> s >> u >> i >> f >> d >> t >> o;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(t.GetTime(), 0x10);
    EXPECT_EQ(o.GetValue(), 37623.0);
    EXPECT_EQ(o.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
    EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
    char buf[4];
    EXPECT_THROW(ar.Read(buf, 1), CArchiveException);  // a short read raises
}

// A run of numbers is the bytes of its values in turn, whether it fits the buffer, straddles
// its end or is larger than the whole buffer; a run the archive cannot hold raises.
TEST(ArchiveTest, RunsOfNumbersAreTheBytesOfEachValueInTurn)
{
    const double doubles[] = {1.5, -2.0};
    const int32_t ints[] = {0x01020304, -1};
    const Bytes golden = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // -2.0
        0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
    };
    for (size_t buffer : {size_t{4096}, size_t{12}, size_t{4}}) {
        Bytes out;
        {
            CArchive ar(out, buffer);
            ar.WriteNumbers(doubles, 2);
            ar.WriteNumbers(ints, 2);
            ar.Close();
        }
        EXPECT_EQ(out, golden) << buffer;
    }
    std::vector<double> many(1000);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = 0.25 * static_cast<double>(i) - 7.0;
    Bytes oneByOne, run;
    {
        CArchive a(oneByOne, 100), b(run, 100);
        a << uint8_t{1};
        b << uint8_t{1};  // the run starts off the buffer's boundaries
        for (double d : many)
            a << d;
        b.WriteNumbers(many.data(), many.size());
        a.Close();
        b.Close();
    }
    EXPECT_EQ(run, oneByOne);

    CArchive ar(golden.data(), golden.size());
    double d[2] = {};
    int32_t i[2] = {};
    ar.ReadNumbers(d, 2);
    ar.ReadNumbers(i, 2);
    EXPECT_EQ(d[0], 1.5);
    EXPECT_EQ(d[1], -2.0);
    EXPECT_EQ(i[0], 0x01020304);
    EXPECT_EQ(i[1], -1);
    CArchive shorter(golden.data(), golden.size() - 1);
    shorter.ReadNumbers(d, 2);
    EXPECT_THROW(shorter.ReadNumbers(i, 2), CArchiveException);
}

TEST(ArchiveTest, NullAndInvalidDateStatusesRoundTrip)
{
    COleDateTime n, bad;
    n.SetStatus(COleDateTime::null);
    bad.SetValue(0.0, COleDateTime::invalid);
    const Bytes bytes = Store([&](CArchive& ar) { ar << n << bad; });
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[12], 1);
    CArchive ar(bytes.data(), bytes.size());
    COleDateTime a, b;
    ar >> a >> b;
    EXPECT_EQ(a.GetStatus(), COleDateTime::null);
    EXPECT_EQ(b.GetStatus(), COleDateTime::invalid);
}

TEST(ArchiveTest, BigIndexesUseTheLongTag)
{
    // 0x8000 distinct channels push the index past 0x7FFF; writing the last one again needs
    // the 0x7FFF + DWORD form.
    std::vector<std::unique_ptr<CGoldChannel>> owned;
    CObArray arr;
    for (int k = 0; k < 0x8000; ++k) {
        owned.push_back(std::make_unique<CGoldChannel>());
        arr.Add(owned.back().get());
    }
    arr.Add(owned.back().get());
    const Bytes bytes = Store([&](CArchive& ar) { arr.Serialize(ar); });
    // Last object index: class 1, objects 2 .. 0x8001.
    const Bytes tail(bytes.end() - 6, bytes.end());
    EXPECT_EQ(tail, (Bytes{0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00}));

    CArchive ar(bytes.data(), bytes.size());
    ar.SetSharedObjectsAllowed(true);
    CObArray back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetSize(), 0x8001);
    EXPECT_EQ(back[0x8000], back[0x7FFF]);
    back.RemoveAt(0x8000);
    DeleteAll(back);

    // A big class reference by hand: 0x7FFF + DWORD 0x80000001 names class 1.
    const Bytes big = Cat({{0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Str("CGoldChannel"),
                           {0x01, 0x00, 0x00, 0x00, 0x00},
                           {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80, 0x07, 0x00, 0x00, 0x00, 0x00}});
    CArchive ar2(big.data(), big.size());
    back.Serialize(ar2, RUNTIME_CLASS(CGoldChannel));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(static_cast<CGoldChannel*>(back[1])->m_number, 7);
    DeleteAll(back);
}

TEST(ArchiveTest, SchemaAndDirectionRules)
{
    const Bytes bytes = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Str("CGoldChannel"), {0x09, 0, 0, 0, 0}});
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_EQ(ar.GetObjectSchema(), 0xFFFFFFFFu);
    std::unique_ptr<CGoldChannel> c(ar.ReadObjectAs<CGoldChannel>());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_number, 9);
    EXPECT_TRUE(ar.IsLoading());
    try {
        ar << uint8_t{1};
        ADD_FAILURE();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    Bytes out;
    CArchive st(out);
    EXPECT_TRUE(st.IsStoring());
    uint8_t x;
    try {
        st >> x;
        ADD_FAILURE();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
}

TEST(ArchiveTest, StringArrayForm)
{
    CStringArray a;
    a.Add("Rod Pump");
    a.Add("");
    const Bytes golden = Cat({{0x02, 0x00, 0x08}, Str("Rod Pump"), {0x00}});
    EXPECT_EQ(Store([&](CArchive& ar) { a.Serialize(ar); }), golden);
    CStringArray b;
    b.Add("old");
    CArchive ar(golden.data(), golden.size());
    b.Serialize(ar);
    EXPECT_EQ(b, a);
}

TEST(ArchiveTest, WriteFailureIsAFileException)
{
    std::FILE* f = std::fopen("/dev/full", "wb");
    if (!f)
        GTEST_SKIP() << "/dev/full not available";
    {
        CArchive ar(f, CArchive::store, 64, "/dev/full");
        const std::string big(10000, 'x');
        EXPECT_THROW({ ar << big; ar.Close(); }, CFileException);
    }
    std::fclose(f);
}

} // namespace

TEST(ArchiveTest, StringMapIsACountThenKeyValuePairs)
{
    CMapStringToString map;
    map.SetAt("QF", "G1234");
    map.SetAt("DYNA", "");
    // Key order; each text a length byte and Windows-1252 characters.
    const Bytes golden = {0x02, 0x00, 4, 'D', 'Y', 'N', 'A', 0, 2, 'Q', 'F', 5, 'G', '1', '2', '3', '4'};
    Bytes stored;
    {
        CArchive ar(stored);
        map.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(stored, golden);

    CMapStringToString loaded;
    loaded.SetAt("old", "gone");
    CArchive in(golden.data(), golden.size());
    loaded.Serialize(in);
    EXPECT_EQ(loaded, map);
    std::string value;
    EXPECT_TRUE(loaded.Lookup("QF", value));
    EXPECT_EQ(value, "G1234");
    EXPECT_FALSE(loaded.Lookup("qf", value));

    // A count beyond what the bytes can hold, and a pair cut short, raise.
    const Bytes absurd = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0};
    CArchive ar1(absurd.data(), absurd.size());
    EXPECT_THROW(loaded.Serialize(ar1), CArchiveException);
    const Bytes cut(golden.begin(), golden.end() - 3);
    CArchive ar2(cut.data(), cut.size());
    EXPECT_THROW(loaded.Serialize(ar2), CArchiveException);
}
