#include "platform/core/TextUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

struct FormatCase { std::string got, want; };

void CheckFormatting()
{
    const FormatCase cases[] = {
        {text::Format("%g", 12.50), "12.5"},
        {text::Format("%lg", 0.1), "0.1"},
        {text::Format("%g", 1.0e20), "1e+20"},
        {text::Format("%f", 1.5), "1.500000"},
        {text::Format("%.3f", 2.0 / 3.0), "0.667"},
        {text::Format("%d", -42), "-42"},
        {text::Format("%03d", 7), "007"},
        {text::Format("%-d", 1000), "1000"},
        {text::Format("%s.%03d", "Well", 12), "Well.012"},
        {text::Format("%s", std::string(400, 'x').c_str()), std::string(400, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

void CheckParsing()
{
    struct Leading { const char* in; double d; int i; };
    const Leading leading[] = {
        {"1e-", 1, 1}, {"0x10", 0, 0}, {"  12.5abc", 12.5, 12}, {"-3", -3, -3}, {"", 0, 0},
        {"abc", 0, 0}, {".5", 0.5, 0}, {"inf", 0, 0}, {"nan", 0, 0}, {"1.5e3x", 1500, 1},
        {"+7", 7, 7}, {"99999999999", 99999999999.0, INT32_MAX},
    };
    for (const auto& c : leading) {
        EXPECT_DOUBLE_EQ(text::LeadingDouble(c.in), c.d) << c.in;
        EXPECT_EQ(text::LeadingInt(c.in), c.i) << c.in;
    }

    for (const char* bad : {"", "   ", "1e-", "+-+", "--5", "1.2.3", "0x10", "inf", "nan", "1,5", ".", "1 2", "e5"}) {
        double d = 0;
        EXPECT_FALSE(text::ParseDouble(bad, d)) << "'" << bad << "'";
    }
    struct Strict { const char* in; double want; };
    const Strict good[] = {{" 12.50 ", 12.5}, {"-0.25", -0.25}, {"1e3", 1000}, {"5.", 5}, {".5", 0.5}, {"+2E-2", 0.02}};
    for (const auto& c : good) {
        double d = 0;
        ASSERT_TRUE(text::ParseDouble(c.in, d)) << c.in;
        EXPECT_DOUBLE_EQ(d, c.want) << c.in;
    }
    int32_t i = 0;
    EXPECT_TRUE(text::ParseInt(" -12 ", i));
    EXPECT_EQ(i, -12);
    EXPECT_FALSE(text::ParseInt("1.5", i));
    EXPECT_FALSE(text::ParseInt("3000000000", i));
}

} // namespace

TEST(TextUtil, FormatsAndParsesInTheCLocale)
{
    CheckFormatting();
    CheckParsing();
}

TEST(TextUtil, SameAnswersUnderACommaDecimalLocale)
{
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    CheckFormatting();
    CheckParsing();
    std::setlocale(LC_ALL, old.c_str());
}

TEST(TextUtil, TrimAndCaseRules)
{
    EXPECT_EQ(text::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(text::TrimLeft("  x "), "x ");
    EXPECT_EQ(text::TrimRight("  x "), "  x");
    EXPECT_EQ(text::ToUpper("Model k3"), "MODEL K3");
    EXPECT_TRUE(text::EqualsNoCase("DAMGR", "DaMgr"));
    EXPECT_FALSE(text::EqualsNoCase("DAMGR", "DAMG"));
    EXPECT_LT(text::CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(text::CompareNoCase("b", "A"), 0);
    EXPECT_EQ(text::CompareNoCase("", ""), 0);
}

TEST(TextUtil, EveryCp1252ByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = text::Cp1252ToUtf8(one);
        EXPECT_EQ(text::Utf8ToCp1252(utf8), one) << "byte " << b;
    }
    EXPECT_EQ(text::Utf8ToCp1252("¢£¥"), "\xA2\xA3\xA5");
    EXPECT_EQ(text::Cp1252ToUtf8("\x80\x81\x9F"), "€\xC2\x81Ÿ");
    EXPECT_EQ(text::Utf8ToCp1252("Ω→"), "??");         // outside the code page
    EXPECT_EQ(text::Utf8ToCp1252("a\xFF" "b"), "a?b");  // invalid UTF-8
}

TEST(TextUtil, Utf16Conversion)
{
    const std::u16string wide = u"Øl 𝄞";
    EXPECT_EQ(text::Utf16ToUtf8(wide), "Øl 𝄞");
    EXPECT_EQ(text::Utf8ToUtf16("Øl 𝄞"), wide);
    EXPECT_EQ(text::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
