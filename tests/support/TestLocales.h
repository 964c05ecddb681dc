#pragma once
// The locales the number and export tests run under: the C locale and a comma-decimal one,
// which scripts/install-deps generates. A locale that cannot be set fails the test (a skipped
// locale would let a decimal-comma fault through unseen).
#include <gtest/gtest.h>

#include <clocale>

namespace testsupport {

inline constexpr const char* kTestLocales[] = {"C", "de_DE.UTF-8"};

// Sets the locale for everything; false, with a test failure, when it is not installed.
inline bool UseLocale(const char* locale)
{
    if (std::setlocale(LC_ALL, locale))
        return true;
    ADD_FAILURE() << "locale " << locale << " is not installed (scripts/install-deps generates it)";
    return false;
}

} // namespace testsupport
