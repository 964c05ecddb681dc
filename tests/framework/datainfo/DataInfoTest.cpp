// Typed cell stores: missing marks bit for bit, per-type conversions, the column-after-column
// layout, outside storage, copies, and cells outside the bound counts.
#include "framework/datainfo/CDataInfoDouble.h"
#include "framework/datainfo/CDataInfoFloat.h"
#include "framework/datainfo/CDataInfoInt.h"
#include "framework/datainfo/CDataInfoShort.h"
#include "framework/datainfo/CDataInfoDateTime.h"
#include "framework/datainfo/CDataInfoStr.h"
#include "framework/datainfo/CDataInfoStrArray.h"
#include "framework/datainfo/CDataInfoStrPtrArray.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the typed cell stores through their shared interface and through their concrete classes.
// MakeStore turns a type code into an empty store, which holds no cells until Bind gives it the
// caller's memory or, for a null pointer, storage of its own. The table-driven tests loop over
// codes and so put the same demands on different stores, while the later tests each build one kind
// of store for its layout, copying, growth or comparison rules. An unknown code yields null and
// the loops don't check for it, so the code lists below must hold only codes that the switch
// knows.
std::unique_ptr<CDataInfoCommon> MakeStore(int code) {
    switch (code) {
    case CDataInfo::kTypeDouble: return std::make_unique<CDataInfoDouble>();
    case CDataInfo::kTypeFloat: return std::make_unique<CDataInfoFloat>();
    case CDataInfo::kTypeInt: return std::make_unique<CDataInfoInt>();
    case CDataInfo::kTypeShort: return std::make_unique<CDataInfoShort>();
    case CDataInfo::kTypeStr: return std::make_unique<CDataInfoStr>();
    case CDataInfo::kTypeStrArray: return std::make_unique<CDataInfoStrArray>();
    case CDataInfo::kTypeStrPtrArray: return std::make_unique<CDataInfoStrPtrArray>();
    case CDataInfo::kTypeDateTime: return std::make_unique<CDataInfoDateTime>();
    default: return nullptr;
    }
}

// A store added to MakeStore is covered by the loops only once its code is listed here, and in the
// second list too if its outside storage is a plain block of cells.
const int kAllCodes[] = {1, 2, 3, 4, 5, 6, 7, 8};
// Codes 5 and 6 are left out because their outside storage is one string or one CStringArray, not
// a block of rows times columns cells.
const int kBlockCodes[] = {1, 2, 3, 4, 7, 8};

// The marks are compared as bits because stored data depends on the exact pattern. The double mark
// ends in FB, four steps short of the lowest finite double, so code that tests against -DBL_MAX
// would miss it. The float mark is exactly -FLT_MAX. The integer marks lie one above the type's
// minimum, which leaves -2147483648 and -32768 as ordinary values.
TEST(DataInfo, MarksAreBitExact) {
    EXPECT_EQ(std::bit_cast<uint64_t>(CDataInfo::kMissingDouble), 0xFFEFFFFFFFFFFFFBull);
    EXPECT_EQ(std::bit_cast<uint32_t>(CDataInfo::kMissingFloat), 0xFF7FFFFFu);
    EXPECT_EQ(static_cast<uint32_t>(CDataInfo::kMissingInt), 0x80000001u);
    EXPECT_EQ(static_cast<uint16_t>(CDataInfo::kMissingShort), 0x8001u);
    // The 16-digit decimal rounds to the same bits as the hex pattern above, so either spelling
    // names the mark. Dropping a digit would give another double.
    EXPECT_EQ(CDataInfo::kMissingDouble, -1.797693134862315e308);
}

// One expected row per type code. An elementSize of 0 means that the store has no fixed cell
// width, so it can't be used to compute a buffer size.
struct StoreShape {
    int code;
    int elementSize;
    const char* format;
};

// The sizes matter beyond this test: OutsideTheCountsNothingChanges allocates its buffers from
// GetElementSize. The pointer store's width follows the platform's pointer size, hence the sizeof
// in its row.
TEST(DataInfo, TypeCodesSizesAndFormats) {
    const StoreShape shapes[] = {
        {1, 8, "%lg"}, {2, 4, "%g"}, {3, 4, "%d"}, {4, 2, "%d"},
        {5, 0, ""}, {6, 0, ""}, {7, static_cast<int>(sizeof(void*)), ""}, {8, 8, ""},
    };
    for (const auto& s : shapes) {
        auto store = MakeStore(s.code);
        EXPECT_EQ(store->GetTypeCode(), s.code);
        EXPECT_EQ(store->GetElementSize(), s.elementSize) << s.code;
        EXPECT_EQ(store->GetFormat(), s.format) << s.code;
    }
}

// Every store bound to own storage starts with every cell missing, and every getter hands out
// the mark of its own type.
TEST(DataInfo, OwnStorageStartsMissing) {
    for (int code : kAllCodes) {
        SCOPED_TRACE(code);
        auto store = MakeStore(code);
        ASSERT_EQ(store->Bind(nullptr, 3, 1), 1);
        // The one-string store keeps a single cell whatever counts Bind is given, so only row 0 is
        // looked at for it.
        const int rows = code == 5 ? 1 : 3;
        EXPECT_EQ(store->GetCount(0), rows);
        EXPECT_EQ(store->GetCount(1), 1);
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(store->HasValue(i, 0), 0);
            // The outputs start with something other than the expected result, so a getter that
            // returned 0 without writing its output would be caught.
            std::string t = "x";
            EXPECT_EQ(store->GetCellText(t, i, 0), 0);
            EXPECT_EQ(t, "");
            double d = 0;
            EXPECT_EQ(store->GetDouble(d, i, 0), 0);
            EXPECT_EQ(std::bit_cast<uint64_t>(d), 0xFFEFFFFFFFFFFFFBull);
            int32_t n = 0;
            EXPECT_EQ(store->GetInt(n, i, 0), 0);
            EXPECT_EQ(n, -2147483647);
            // Only the four numeric stores are asked for floats and shorts. Other stores may
            // refuse these getters and leave the output as it was, as OneStringStore and
            // DateStoreFormatsAndBinds show for GetFloat.
            if (code <= 4) {
                float f = 0;
                int16_t s = 0;
                EXPECT_EQ(store->GetFloat(f, i, 0), 0);
                EXPECT_EQ(std::bit_cast<uint32_t>(f), 0xFF7FFFFFu);
                EXPECT_EQ(store->GetShort(s, i, 0), 0);
                EXPECT_EQ(static_cast<uint16_t>(s), 0x8001u);
            }
        }
    }
}

// The mark a store writes into the caller's memory, byte for byte.
TEST(DataInfo, MissingMarkWrittenIntoOutsideStorage) {
    {
        // An unsigned integer stands in for the double so that the raw bits can be compared. It
        // starts at 0, which reads as the valid number 0.0, so the mark can only come from the
        // store.
        uint64_t cell = 0;
        CDataInfoDouble s;
        s.Bind(&cell, 1, 1);
        s.SetMissing(0, 0);
        EXPECT_EQ(cell, 0xFFEFFFFFFFFFFFFBull);
        // A real value goes in first; otherwise the mark left by SetMissing would still be there
        // and the next check would pass even if SetDouble wrote nothing.
        s.SetCellText("1", 0, 0);
        s.SetDouble(CDataInfo::kMissingDouble, 0, 0);
        EXPECT_EQ(cell, 0xFFEFFFFFFFFFFFFBull);
    }
    {
        uint32_t cell = 0;
        CDataInfoFloat s;
        s.Bind(&cell, 1, 1);
        // Empty text is a way to clear a numeric cell: it stores the mark, not 0.
        s.SetCellText("", 0, 0);
        EXPECT_EQ(cell, 0xFF7FFFFFu);
    }
    {
        uint32_t cell = 0;
        CDataInfoInt s;
        s.Bind(&cell, 1, 1);
        // The mark passed as a plain value is stored unchanged, so a caller can't keep -2147483647
        // as a real number.
        s.SetInt(-2147483647, 0, 0);
        EXPECT_EQ(cell, 0x80000001u);
    }
    {
        uint16_t cell = 0;
        CDataInfoShort s;
        s.Bind(&cell, 1, 1);
        s.SetMissing(0, 0);
        EXPECT_EQ(cell, 0x8001u);
    }
}

// One case of ConversionTable: set writes the cell, and the other fields say what each getter must
// then give back.
struct Conversion {
    int code;
    const char* what;
    std::function<void(CDataInfo&)> set;   // writes cell (1, 0)
    // Expected return value of HasValue, GetCellText and GetDouble alike, so the three must agree
    // on whether the cell is missing.
    int has;
    const char* text;
    double asDouble;    // NaN: not checked
    // Checked unless it is 0 in a row whose asDouble is also unchecked.
    int32_t asInt;
    // Needs its own flag because 0 is a valid expected short. It is off for stores or rows where
    // GetShort isn't part of the case.
    bool checkShort;
    int16_t asShort;
};

// NaN equals nothing, itself included, so it can never be a real expectation for EXPECT_EQ. The
// test must look for it with isnan, not with ==.
const double kNoCheck = std::nan("");

// Writes to row 1, the middle of the three rows ConversionTable binds, so the rows on both sides
// can be checked for stray writes.
void Text(CDataInfo& s, const char* t) { s.SetCellText(t, 1, 0); }

// Narrowing to short drops the fraction and keeps the low 16 bits: 70000.7 becomes 70000, then
// 70000 - 65536 = 4464, and 40000.9 becomes 40000 - 65536 = -25536. A mark of one type written
// into a store of another type arrives as missing. Several mark rows store a value first, since a
// fresh cell is already missing and would hide a write that did nothing. Code 5 has no rows
// because its only cell is (0, 0).
const Conversion kConversions[] = {
    // doubles
    {1, "padded text", [](CDataInfo& s) { Text(s, " 12.5 "); }, 1, "12.5", 12.5, 12, true, 12},
    {1, "empty text", [](CDataInfo& s) { Text(s, "7"); Text(s, "   "); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, true, CDataInfo::kMissingShort},
    {1, "letters", [](CDataInfo& s) { Text(s, "abc"); }, 1, "0", 0.0, 0, true, 0},
    {1, "digits then letters", [](CDataInfo& s) { Text(s, "3.5ft"); }, 1, "3.5", 3.5, 3, true, 3},
    {1, "truncated and cut", [](CDataInfo& s) { s.SetDouble(70000.7, 1, 0); }, 1, "70000.7", 70000.7, 70000, true, 4464},
    {1, "negative truncates toward zero", [](CDataInfo& s) { s.SetDouble(-3.9, 1, 0); }, 1, "-3.9", -3.9, -3, true, -3},
    {1, "int mark", [](CDataInfo& s) { s.SetInt(-2147483647, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, false, 0},
    {1, "set float", [](CDataInfo& s) { s.SetFloat(2.5f, 1, 0); }, 1, "2.5", 2.5, 2, false, 0},
    {1, "float mark", [](CDataInfo& s) { s.SetDouble(1, 1, 0); s.SetFloat(CDataInfo::kMissingFloat, 1, 0); }, 0, "", kNoCheck, 0, false, 0},
    {1, "set short", [](CDataInfo& s) { s.SetShort(-7, 1, 0); }, 1, "-7", -7.0, -7, true, -7},
    {1, "short mark", [](CDataInfo& s) { s.SetDouble(1, 1, 0); s.SetShort(-32767, 1, 0); }, 0, "", kNoCheck, 0, false, 0},
    {1, "beyond int", [](CDataInfo& s) { s.SetDouble(3e9, 1, 0); }, 1, "3e+09", 3e9, INT32_MIN, false, 0},
    // floats
    {2, "text rounded to float", [](CDataInfo& s) { Text(s, "0.1"); }, 1, "0.1", static_cast<double>(0.1f), 0, true, 0},
    {2, "double mark", [](CDataInfo& s) { s.SetDouble(CDataInfo::kMissingDouble, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, false, 0},
    {2, "set float", [](CDataInfo& s) { s.SetFloat(-1.25f, 1, 0); }, 1, "-1.25", -1.25, -1, true, -1},
    {2, "set int", [](CDataInfo& s) { s.SetInt(70000, 1, 0); }, 1, "70000", 70000.0, 70000, true, 4464},
    {2, "set short", [](CDataInfo& s) { s.SetShort(12, 1, 0); }, 1, "12", 12.0, 12, true, 12},
    // ints
    {3, "text truncated", [](CDataInfo& s) { Text(s, "-3.9"); }, 1, "-3", -3.0, -3, true, -3},
    {3, "int mark", [](CDataInfo& s) { s.SetInt(5, 1, 0); s.SetInt(-2147483647, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, true, CDataInfo::kMissingShort},
    {3, "low 16 bits", [](CDataInfo& s) { s.SetInt(70000, 1, 0); }, 1, "70000", 70000.0, 70000, true, 4464},
    {3, "double truncated", [](CDataInfo& s) { s.SetDouble(2.9, 1, 0); }, 1, "2", 2.0, 2, true, 2},
    {3, "set float", [](CDataInfo& s) { s.SetFloat(-8.5f, 1, 0); }, 1, "-8", -8.0, -8, true, -8},
    {3, "set short", [](CDataInfo& s) { s.SetShort(-5, 1, 0); }, 1, "-5", -5.0, -5, true, -5},
    {3, "short mark", [](CDataInfo& s) { s.SetInt(5, 1, 0); s.SetShort(-32767, 1, 0); }, 0, "", kNoCheck, CDataInfo::kMissingInt, false, 0},
    // shorts
    {4, "int that cuts to the mark", [](CDataInfo& s) { s.SetInt(-32767, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, true, CDataInfo::kMissingShort},
    {4, "sign extended", [](CDataInfo& s) { s.SetInt(-1, 1, 0); }, 1, "-1", -1.0, -1, true, -1},
    {4, "text cut to 16 bits", [](CDataInfo& s) { Text(s, "70000"); }, 1, "4464", 4464.0, 4464, true, 4464},
    {4, "double cut", [](CDataInfo& s) { s.SetDouble(40000.9, 1, 0); }, 1, "-25536", -25536.0, -25536, true, -25536},
    {4, "set float", [](CDataInfo& s) { s.SetFloat(3.75f, 1, 0); }, 1, "3", 3.0, 3, true, 3},
    {4, "set short", [](CDataInfo& s) { s.SetShort(321, 1, 0); }, 1, "321", 321.0, 321, true, 321},
    // dates (en-US texts; 0.0 is no date)
    {8, "date text", [](CDataInfo& s) { Text(s, " 1/2/2003 "); }, 1, "1/2/2003", 37623.0, 37623, false, 0},
    {8, "date and time", [](CDataInfo& s) { Text(s, "1/2/2003 6:00:00 PM"); }, 1, "1/2/2003 6:00:00 PM", 37623.75, 37623, false, 0},
    {8, "no date", [](CDataInfo& s) { s.SetDouble(37623, 1, 0); Text(s, "no date"); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, false, 0},
    {8, "zero", [](CDataInfo& s) { s.SetDouble(0.0, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, false, 0},
    {8, "double mark", [](CDataInfo& s) { s.SetDouble(1, 1, 0); s.SetDouble(CDataInfo::kMissingDouble, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, false, 0},
    {8, "set int", [](CDataInfo& s) { s.SetInt(37624, 1, 0); }, 1, "1/3/2003", 37624.0, 37624, false, 0},
    // text stores (the one-string store works on cell (0, 0): see the rows' set functions)
    {7, "set double", [](CDataInfo& s) { s.SetDouble(2.5, 1, 0); }, 1, "2.5", 2.5, 2, false, 0},
    {7, "atof truncated", [](CDataInfo& s) { Text(s, "7.9"); }, 1, "7.9", 7.9, 7, false, 0},
    {7, "exponent", [](CDataInfo& s) { Text(s, "7e2"); }, 1, "7e2", 700.0, 700, false, 0},
    {7, "trimmed", [](CDataInfo& s) { Text(s, "  Well 4 \t"); }, 1, "Well 4", 0.0, 0, false, 0},
    {7, "double mark", [](CDataInfo& s) { Text(s, "x"); s.SetDouble(CDataInfo::kMissingDouble, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, false, 0},
    {7, "set int", [](CDataInfo& s) { s.SetInt(-12, 1, 0); }, 1, "-12", -12.0, -12, false, 0},
    {7, "set float and short", [](CDataInfo& s) { s.SetFloat(0.5f, 1, 0); s.SetShort(9, 1, 0); }, 1, "9", 9.0, 9, false, 0},
    {6, "set double", [](CDataInfo& s) { s.SetDouble(2.5, 1, 0); }, 1, "2.5", 2.5, 2, false, 0},
    {6, "atof truncated", [](CDataInfo& s) { Text(s, "7.9"); }, 1, "7.9", 7.9, 7, false, 0},
    {6, "exponent", [](CDataInfo& s) { Text(s, "7e2"); }, 1, "7e2", 700.0, 700, false, 0},
    {6, "trimmed", [](CDataInfo& s) { Text(s, "  Well 4 \t"); }, 1, "Well 4", 0.0, 0, false, 0},
    {6, "double mark", [](CDataInfo& s) { Text(s, "x"); s.SetDouble(CDataInfo::kMissingDouble, 1, 0); }, 0, "", CDataInfo::kMissingDouble, CDataInfo::kMissingInt, false, 0},
    {6, "set int", [](CDataInfo& s) { s.SetInt(-12, 1, 0); }, 1, "-12", -12.0, -12, false, 0},
    {6, "set float and short", [](CDataInfo& s) { s.SetFloat(0.5f, 1, 0); s.SetShort(9, 1, 0); }, 1, "9", 9.0, 9, false, 0},
};

TEST(DataInfo, ConversionTable) {
    for (const auto& c : kConversions) {
        // Names the row in a failure message; without it the many rows sharing this loop could not
        // be told apart.
        SCOPED_TRACE(std::string("code ") + std::to_string(c.code) + ": " + c.what);
        auto store = MakeStore(c.code);
        // Three rows give the written cell a neighbour on each side. Both start missing and must
        // still be missing at the end.
        store->Bind(nullptr, 3, 1);
        c.set(*store);
        EXPECT_EQ(store->HasValue(1, 0), c.has);
        std::string t;
        EXPECT_EQ(store->GetCellText(t, 1, 0), c.has);
        EXPECT_EQ(t, c.text);
        double d = 0;
        EXPECT_EQ(store->GetDouble(d, 1, 0), c.has);
        if (!std::isnan(c.asDouble)) {
            EXPECT_EQ(d, c.asDouble);
        }
        int32_t n = 0;
        store->GetInt(n, 1, 0);
        // Skips the int check only when a row gives neither a double nor a nonzero int. The row
        // "letters" expects 0.0 and 0 and is still checked, because its double is not NaN.
        if (!std::isnan(c.asDouble) || c.asInt != 0) {
            EXPECT_EQ(n, c.asInt);
        }
        if (c.checkShort) {
            int16_t s = 0;
            store->GetShort(s, 1, 0);
            EXPECT_EQ(s, c.asShort);
        }
        // The neighbours stay untouched.
        EXPECT_EQ(store->HasValue(0, 0), 0);
        EXPECT_EQ(store->HasValue(2, 0), 0);
    }
}

TEST(DataInfo, OneStringStore) {
    std::string bound = "before";
    CDataInfoStr s;
    // The counts 5 and 4 are ignored: the store reports one row and one column, and writes to (0,
    // 1) or (1, 0) leave the bound string alone.
    s.Bind(&bound, 5, 4);
    EXPECT_EQ(s.GetCount(0), 1);
    EXPECT_EQ(s.GetCount(1), 1);
    EXPECT_EQ(s.HasValue(0, 0), 1);
    EXPECT_EQ(s.HasValue(0, 1), 0);
    s.SetCellText("other", 0, 1);
    s.SetDouble(1.0, 1, 0);
    EXPECT_EQ(bound, "before");

    s.SetDouble(2.5, 0, 0);
    EXPECT_EQ(bound, "2.5");
    s.SetCellText(" 7.9 ", 0, 0);
    EXPECT_EQ(bound, "7.9");
    int32_t n = 0;
    EXPECT_EQ(s.GetInt(n, 0, 0), 1);
    EXPECT_EQ(n, 7);                       // atoi
    // Reading stops at the "e", so this store gives 7, while the string array and pointer stores
    // give 700 for the same text in the conversion table.
    s.SetCellText("7e2", 0, 0);
    s.GetInt(n, 0, 0);
    EXPECT_EQ(n, 7);
    float f = 42.0f;
    int16_t sh = 42;
    EXPECT_EQ(s.GetFloat(f, 0, 0), 0);     // not supported: output untouched
    EXPECT_EQ(f, 42.0f);
    EXPECT_EQ(s.GetShort(sh, 0, 0), 0);
    EXPECT_EQ(sh, 42);
    EXPECT_EQ(s.CompareCells(0, 0, 0, 0), 0);

    s.Bind(nullptr, 1, 1);                 // own string, emptied; the caller's stays
    EXPECT_EQ(s.HasValue(0, 0), 0);
    s.SetInt(12, 0, 0);
    EXPECT_EQ(bound, "7e2");
    std::string t;
    s.GetCellText(t, 0, 0);
    EXPECT_EQ(t, "12");
}

// Reads and writes outside the bound counts change nothing: the caller's memory is exactly
// R x C cells, so the address sanitizer sees any cell touched beyond it.
TEST(DataInfo, OutsideTheCountsNothingChanges) {
    for (int code : kBlockCodes) {
        SCOPED_TRACE(code);
        auto store = MakeStore(code);
        // The pointers taken next refer to these strings, so the vector must not grow or be
        // reassigned while the store is bound.
        std::vector<std::string> texts(3, "t");
        std::vector<std::string*> pointers = {&texts[0], &texts[1], &texts[2]};
        std::unique_ptr<unsigned char[]> cells;
        void* p = pointers.data();
        // The pointer store is bound to an array of string pointers. The other block stores get a
        // raw buffer of exactly three cells, with no slack in which a stray write could hide.
        if (code != 7) {
            cells = std::make_unique<unsigned char[]>(3 * store->GetElementSize());
            p = cells.get();
        }
        store->Bind(p, 3, 1);
        // Gives each cell a different value, so a swap, move or overwrite among the three cells
        // shows up as well.
        for (int i = 0; i < 3; ++i) store->SetInt(i + 1, i, 0);
        // For the pointer store cells is null and the length 0, which makes an empty snapshot; its
        // strings are compared directly further down.
        const std::vector<unsigned char> before(cells.get(), cells.get() + (cells ? 3 * store->GetElementSize() : 0));
        // Covers each side of the 3 x 1 block. With columns laid out one after the other, (0, 1)
        // would land on offset 3 and (0, -1) on offset -3, so checking only the row is not enough.
        const int outside[][2] = {{3, 0}, {-1, 0}, {0, 1}, {0, -1}, {1000000, 1000000}};
        for (const auto& o : outside) {
            store->SetDouble(7, o[0], o[1]);
            store->SetInt(7, o[0], o[1]);
            store->SetCellText("7", o[0], o[1]);
            store->SetMissing(o[0], o[1]);
            // The arguments are both rows, then both columns, so this pairs the real cell (0, 0)
            // with the outside one. The real cell must keep its value although its partner doesn't
            // exist.
            store->SwapCells(0, o[0], 0, o[1]);
            store->MoveCell(0, o[0], 0, o[1]);
            EXPECT_EQ(store->HasValue(o[0], o[1]), 0);
            double d = 0;
            EXPECT_EQ(store->GetDouble(d, o[0], o[1]), 0);
            EXPECT_EQ(d, CDataInfo::kMissingDouble);
            std::string t = "x";
            EXPECT_EQ(store->GetCellText(t, o[0], o[1]), 0);
            EXPECT_EQ(t, "");
        }
        // Asking for room fails too, and must leave the counts as they were: a store on the
        // caller's memory can't grow.
        EXPECT_EQ(store->EnsureCell(3, 0), 0);
        EXPECT_EQ(store->GetCount(0), 3);
        EXPECT_EQ(store->GetCount(1), 1);
        if (cells) {
            EXPECT_EQ(std::memcmp(before.data(), cells.get(), before.size()), 0);
        } else {
            EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3"}));
        }
        for (int i = 0; i < 3; ++i) {
            int32_t n = 0;
            EXPECT_EQ(store->GetInt(n, i, 0), 1);
            EXPECT_EQ(n, i + 1);
        }
    }
}

// A cell's offset is row + column * rows, counted in elements. With 3 rows, (2, 1) is 2 + 1 * 3 =
// 5, (0, 1) is 3 and (1, 0) is 1. Callers that hand in their own arrays rely on this order.
TEST(DataInfo, ColumnAfterColumnLayout) {
    double cells[6] = {0, 0, 0, 0, 0, 0};
    CDataInfoDouble s;
    s.Bind(cells, 3, 2);
    s.SetDouble(9, 2, 1);
    EXPECT_EQ(cells[5], 9.0);
    s.SetDouble(4, 0, 1);
    EXPECT_EQ(cells[3], 4.0);
    s.SetDouble(1, 1, 0);
    EXPECT_EQ(cells[1], 1.0);
    EXPECT_EQ(s.GetMaximum(0), 3);
    EXPECT_EQ(s.GetMaximum(1), 2);

    // The same index 5 holds for 2-byte elements, so the offset scales with the element width.
    int16_t shorts[6] = {};
    CDataInfoShort sh;
    sh.Bind(shorts, 3, 2);
    sh.SetInt(5, 2, 1);
    EXPECT_EQ(shorts[5], 5);
}

TEST(DataInfo, CopyFromMakesAnOwnCopy) {
    double caller[4] = {1.5, CDataInfo::kMissingDouble, -2.0, 8.0};
    CDataInfoDouble bound;
    bound.Bind(caller, 4, 1);
    CDataInfoDouble copy;
    copy.CopyFrom(bound);
    EXPECT_EQ(copy.OwnsStorage(), 1);
    // A copy owns its cells but isn't growable until SetGrowable is called, even though nothing
    // outside limits it.
    EXPECT_EQ(copy.IsGrowable(), 0);
    EXPECT_EQ(copy.GetCount(0), 4);
    for (int i = 0; i < 4; ++i) {
        double a = 0, b = 0;
        // Compares the return values as well as the numbers, so the missing cell in row 1 must be
        // reported missing by both stores.
        EXPECT_EQ(copy.GetDouble(a, i, 0), bound.GetDouble(b, i, 0));
        EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b));
    }
    copy.SetDouble(100, 0, 0);
    copy.SetMissing(3, 0);
    EXPECT_EQ(caller[0], 1.5);
    EXPECT_EQ(caller[3], 8.0);
    copy.CopyFrom(copy);                    // itself: unchanged
    double v = 0;
    copy.GetDouble(v, 0, 0);
    EXPECT_EQ(v, 100.0);

    // Copying across types converts cell by cell and keeps this store's type and width.
    CDataInfoInt ints;
    ints.CopyFrom(bound);
    EXPECT_EQ(ints.GetTypeCode(), 3);
    EXPECT_EQ(ints.GetElementSize(), 4);
    EXPECT_EQ(ints.GetFormat(), "%lg");     // the format is a setting and comes along
    int32_t n = 0;
    ints.GetInt(n, 2, 0);
    // The source value -2.0 in row 2 becomes the int -2, and the double mark in row 1 becomes the
    // int store's own mark, not a cut-off number.
    EXPECT_EQ(n, -2);
    EXPECT_EQ(ints.HasValue(1, 0), 0);
}

// The bound store holds pointers to the caller's strings, so the copy must duplicate the texts. If
// it copied only the pointers, changing a would change the copy too.
TEST(DataInfo, OwnTextCopiesSurviveTheirSource) {
    std::string a = "alpha", b;
    std::string* ptrs[2] = {&a, &b};
    CDataInfoStrPtrArray bound;
    bound.Bind(ptrs, 2, 1);
    CDataInfoStrPtrArray copy;
    copy.CopyFrom(bound);
    a = "changed";
    std::string t;
    EXPECT_EQ(copy.GetCellText(t, 0, 0), 1);
    EXPECT_EQ(t, "alpha");
    EXPECT_EQ(copy.HasValue(1, 0), 0);

    // A cell whose pointer is none holds nothing and ignores writes.
    ptrs[1] = nullptr;
    bound.SetCellText("x", 1, 0);
    EXPECT_EQ(bound.HasValue(1, 0), 0);
    EXPECT_EQ(b, "");
}

// Binding again to own storage drops the old cells: the 5 and 6 must not show up in the new 3 x 2
// block, whatever its size.
TEST(DataInfo, RebindingStartsFromMissingCells) {
    for (int code : kBlockCodes) {
        SCOPED_TRACE(code);
        auto store = MakeStore(code);
        store->Bind(nullptr, 2, 1);
        store->SetInt(5, 0, 0);
        store->SetInt(6, 1, 0);
        store->Bind(nullptr, 3, 2);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i) EXPECT_EQ(store->HasValue(i, j), 0);
        EXPECT_EQ(store->Bind(nullptr, -1, 1), 0);   // refused: no cells at all
        EXPECT_EQ(store->HasValue(0, 0), 0);
    }
}

// A bound store never changes its counts: inserting and deleting refuse and move nothing.
TEST(DataInfo, InsertAndDeleteOnBoundStores) {
    int32_t cells[4] = {10, 20, 30, 40};
    CDataInfoInt s;
    s.Bind(cells, 4, 1);
    // The arguments are index, count and direction, where 1 means rows and 0 columns. Inserting
    // nothing succeeds even here, because no count has to change.
    EXPECT_EQ(s.InsertCells(1, 0, 1), 1);
    EXPECT_EQ(s.InsertCells(1, 2, 1), 0);
    EXPECT_EQ(s.DeleteCells(1, 1, 1), 0);
    EXPECT_EQ(s.DeleteCells(4, 1, 1), 0);
    EXPECT_EQ(s.DeleteCells(3, 5, 1), 0);
    EXPECT_EQ(cells[0], 10);
    EXPECT_EQ(cells[1], 20);
    EXPECT_EQ(cells[2], 30);
    EXPECT_EQ(cells[3], 40);
    EXPECT_EQ(s.GetCount(0), 4);
    // Outside storage is the caller's: even a growable store does not reallocate it.
    s.SetGrowable(1);
    EXPECT_EQ(s.Resize(8, 1, 1, 1), 0);
    EXPECT_EQ(s.DeleteCells(1, 1, 1), 0);
    EXPECT_EQ(cells[1], 20);
}

TEST(DataInfo, GrowableOwnStoreInsertsDeletesAndMoves) {
    CDataInfoDouble s;
    s.Bind(nullptr, 0, 0);            // no maximum
    s.SetGrowable(1);
    ASSERT_EQ(s.Resize(3, 1, 2, 1), 1);
    // Each value spells out its place as 10 * column + row, so column 0 holds 0, 1, 2 and column 1
    // holds 10, 11, 12. The checks below can then tell which cell ended up where.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) s.SetDouble(10 * j + i, i, j);
    // Growing along one index keeps the other: no cell lost.
    ASSERT_EQ(s.EnsureCell(0, 2), 1);
    EXPECT_EQ(s.GetCount(0), 3);
    EXPECT_EQ(s.GetCount(1), 3);
    double v = 0;
    s.GetDouble(v, 2, 1);
    EXPECT_EQ(v, 12.0);
    EXPECT_EQ(s.HasValue(2, 2), 0);
    EXPECT_EQ(s.EnsureCell(-1, 0), 0);

    // Column 1 becomes 10, missing, 11, 12. Each column has to be shifted on its own, since one
    // longer column moves the start of those behind it.
    ASSERT_EQ(s.InsertCells(1, 1, 1), 1);        // a missing row at 1
    EXPECT_EQ(s.GetCount(0), 4);
    EXPECT_EQ(s.HasValue(1, 0), 0);
    s.GetDouble(v, 2, 1);
    EXPECT_EQ(v, 11.0);
    // Leaves 1, 2 in column 0 and 11, 12 in column 1, so both the inserted gap and the old first
    // row are gone.
    ASSERT_EQ(s.DeleteCells(0, 2, 1), 1);        // rows 0 and 1 go
    EXPECT_EQ(s.GetCount(0), 2);
    s.GetDouble(v, 0, 1);
    EXPECT_EQ(v, 11.0);
    s.GetDouble(v, 1, 0);
    EXPECT_EQ(v, 2.0);
    // The old column 1 becomes column 0, which is why (1, 0) now reads 12.
    ASSERT_EQ(s.DeleteCells(0, 1, 0), 1);        // column 0 goes
    EXPECT_EQ(s.GetCount(1), 2);
    s.GetDouble(v, 1, 0);
    EXPECT_EQ(v, 12.0);
    EXPECT_EQ(s.Resize(-1, 1, 1, 1), 0);

    // With fill, the cells a move vacates become missing.
    ASSERT_EQ(s.MoveCells(0, 1, 1, 1, 1), 1);
    EXPECT_EQ(s.HasValue(0, 0), 0);
    s.GetDouble(v, 1, 0);
    EXPECT_EQ(v, 11.0);
}

// In the pointer store a move could leave two cells pointing to the same string. The test deletes
// a row, changes one of the shifted cells and checks that its neighbour keeps its text.
TEST(DataInfo, OwnTextCellsMoveAsText) {
    CDataInfoStrPtrArray s;
    s.Bind(nullptr, 0, 0);
    s.SetGrowable(1);
    ASSERT_EQ(s.Resize(3, 1, 1, 1), 1);
    s.SetCellText("a", 0, 0);
    s.SetCellText("b", 1, 0);
    s.SetCellText("c", 2, 0);
    ASSERT_EQ(s.DeleteCells(0, 1, 1), 1);
    std::string t;
    s.GetCellText(t, 0, 0);
    EXPECT_EQ(t, "b");
    s.GetCellText(t, 1, 0);
    EXPECT_EQ(t, "c");
    s.SetCellText("changed", 0, 0);
    s.GetCellText(t, 1, 0);
    EXPECT_EQ(t, "c");                     // cells never share one string
    // Two empty rows in front turn "changed", "c" into four rows, so "c" moves from row 1 to row
    // 3, past the three rows first asked for.
    ASSERT_EQ(s.InsertCells(0, 2, 1), 1);
    EXPECT_EQ(s.GetCount(0), 4);
    s.GetCellText(t, 3, 0);
    EXPECT_EQ(t, "c");
    EXPECT_EQ(s.HasValue(0, 0), 0);
}

TEST(DataInfo, SwapAndCompare) {
    CDataInfoDouble s;
    s.Bind(nullptr, 3, 1);
    s.SetDouble(5, 0, 0);
    s.SetDouble(-1, 2, 0);
    // Swaps the 5 in row 0 with the missing row 1; the mark travels like a value.
    s.SwapCells(0, 1, 0, 0);
    EXPECT_EQ(s.HasValue(0, 0), 0);          // the missing cell stays missing in its new place
    double v = 0;
    s.GetDouble(v, 1, 0);
    EXPECT_EQ(v, 5.0);
    s.SwapCells(1, 5, 0, 0);                 // the other cell does not exist: nothing lost
    EXPECT_EQ(s.HasValue(1, 0), 1);
    EXPECT_EQ(s.CompareCells(1, 2, 0, 0), 1);
    EXPECT_EQ(s.CompareCells(2, 1, 0, 0), -1);
    // Missing cells sort before ordinary numbers, since the mark is close to the lowest double. A
    // sort that wants them last has to test HasValue itself.
    EXPECT_EQ(s.CompareCells(0, 2, 0, 0), -1);   // the mark compares as the number it is
    EXPECT_EQ(s.CompareCells(1, 1, 0, 0), 0);

    CDataInfoInt n;
    n.Bind(nullptr, 1, 1);
    n.SetInt(5, 0, 0);
    // The int cell is compared by value across types: 5.0 against 5 gives 0.
    EXPECT_EQ(s.CompareWithCell(1, 0, &n, 0, 0), 0);
    EXPECT_EQ(s.CompareWithCell(2, 0, &n, 0, 0), -1);

    CDataInfoStrPtrArray t;
    t.Bind(nullptr, 2, 1);
    t.SetCellText("b", 0, 0);
    t.SetCellText("B", 1, 0);
    EXPECT_EQ(t.CompareCells(0, 1, 0, 0), 1);       // case-sensitive
    // A 0 from CompareWithCell doesn't prove that two texts are equal: it is 0 here for "b" and
    // "B", and in StringArrayStore for "a" and "b". CompareCells is the call that orders texts.
    EXPECT_EQ(t.CompareWithCell(0, 0, &t, 1, 0), 0);
    t.SwapCells(0, 1, 0, 0);
    std::string text;
    t.GetCellText(text, 0, 0);
    EXPECT_EQ(text, "B");
}

// Here each cell is given as row then column, the target first and the source after its store.
// SwapCells and CompareCells instead take both rows and then both columns, so arguments can't be
// carried over between them.
TEST(DataInfo, CopyCellFromConverts) {
    CDataInfoDouble d;
    d.Bind(nullptr, 2, 1);
    d.SetDouble(70000.5, 0, 0);
    CDataInfoShort sh;
    sh.Bind(nullptr, 2, 1);
    // The value goes through the target's narrowing: 70000.5 is cut to 70000, and its low 16 bits
    // are 4464.
    sh.CopyCellFrom(0, 0, &d, 0, 0);
    int16_t s = 0;
    sh.GetShort(s, 0, 0);
    EXPECT_EQ(s, 4464);
    sh.SetInt(3, 1, 0);
    sh.CopyCellFrom(1, 0, &d, 1, 0);          // a missing cell copies as missing
    EXPECT_EQ(sh.HasValue(1, 0), 0);

    CDataInfoFloat f;
    f.Bind(nullptr, 1, 1);
    CDataInfoStr str;
    str.Bind(nullptr, 1, 1);
    str.SetCellText("2.5", 0, 0);
    // Puts a real number in the cell first, so the check shows that the failed conversion cleared
    // it and didn't merely leave a fresh cell alone.
    f.SetDouble(1, 0, 0);
    f.CopyCellFrom(0, 0, &str, 0, 0);          // no float from text: the cell becomes missing
    EXPECT_EQ(f.HasValue(0, 0), 0);
    d.CopyCellFrom(1, 0, &str, 0, 0);
    double v = 0;
    d.GetDouble(v, 1, 0);
    EXPECT_EQ(v, 2.5);
    str.CopyCellFrom(0, 0, &d, 0, 0);
    std::string t;
    str.GetCellText(t, 0, 0);
    EXPECT_EQ(t, "70000.5");
}

TEST(DataInfo, StringArrayStore) {
    CStringArray caller;
    caller.Add("a");
    caller.Add(" ");
    caller.Add("c");
    CDataInfoStrArray s;
    // With 2 rows, cell (row, column) maps to element row + 2 * column. So (0, 1) is element 2,
    // and (1, 1) would be element 3, which the array doesn't have.
    s.Bind(&caller, 2, 2);                  // four cells over three elements
    EXPECT_EQ(s.HasValue(0, 0), 1);
    s.SetCellText("  b ", 1, 0);
    EXPECT_EQ(caller.GetAt(1), "b");        // the caller's array itself
    s.SetInt(5, 0, 1);
    EXPECT_EQ(caller.GetAt(2), "5");
    // The element behind (1, 1) does not exist: no value, writes ignored, the array kept.
    EXPECT_EQ(s.HasValue(1, 1), 0);
    s.SetCellText("d", 1, 1);
    // Pairs (0, 0) with the absent (1, 1). The swap must do nothing at all: half of it would lose
    // "a", and growing the array would change the caller's data.
    s.SwapCells(0, 1, 0, 1);
    EXPECT_EQ(caller.GetSize(), 3);
    EXPECT_EQ(caller.GetAt(0), "a");
    std::string t;
    EXPECT_EQ(s.GetCellText(t, 1, 1), 0);
    EXPECT_EQ(s.CompareCells(0, 1, 0, 0), -1);
    EXPECT_EQ(s.CompareWithCell(0, 0, &s, 1, 0), 0);

    // The copy takes the 2 x 2 shape, not the three elements. It therefore has a place for (1, 1),
    // missing at first, where the caller's array has none.
    CDataInfoStrArray copy;
    copy.CopyFrom(s);
    EXPECT_EQ(copy.OwnsStorage(), 1);
    caller.SetAt(0, "changed");
    copy.GetCellText(t, 0, 0);
    EXPECT_EQ(t, "a");
    copy.GetCellText(t, 0, 1);
    EXPECT_EQ(t, "5");
    EXPECT_EQ(copy.HasValue(1, 1), 0);
    EXPECT_EQ(copy.GetCount(0), 2);
    EXPECT_EQ(copy.GetCount(1), 2);
    copy.SetCellText("own", 1, 1);          // the own array holds all R x C cells
    EXPECT_EQ(copy.HasValue(1, 1), 1);
    EXPECT_EQ(caller.GetSize(), 3);
}

TEST(DataInfo, DateStoreFormatsAndBinds) {
    // A date is a day number with the time as the fraction of a day: 37623 is 1/2/2003 and .5 is
    // noon. A value of 0.0 means that there is no date.
    double cells[2] = {37623.5, 0.0};
    CDataInfoDateTime s;
    s.Bind(cells, 2, 1);
    EXPECT_EQ(s.HasValue(1, 0), 0);
    std::string t;
    EXPECT_EQ(s.GetCellText(t, 0, 0), 1);
    EXPECT_EQ(t, "1/2/2003 12:00:00 PM");
    // A format set here replaces the default text form, which shows the time only when there is
    // one.
    s.SetFormat("%Y-%m-%d %H:%M");
    s.GetCellText(t, 0, 0);
    EXPECT_EQ(t, "2003-01-02 12:00");
    float f = 1.0f;
    EXPECT_EQ(s.GetFloat(f, 0, 0), 0);
    EXPECT_EQ(f, 1.0f);
    s.SetCellText("12/25/2010", 1, 0);
    EXPECT_EQ(cells[1], 40537.0);
    EXPECT_EQ(s.CompareCells(0, 1, 0, 0), -1);
    // Clearing a date writes 0.0 into the caller's memory, not the double mark that
    // CDataInfoDouble would store. GetDouble still reports such a cell with the mark.
    s.SetCellText("", 0, 0);
    EXPECT_EQ(cells[0], 0.0);
}

} // namespace
