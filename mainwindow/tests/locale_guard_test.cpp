// The decimal-comma runs of the window tests prove something only when the
// machine really has such a locale: this test fails when it is missing.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

TEST(DecimalCommaLocale, IsInstalledAndUsesAComma) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is not installed (the test set-up generates it)";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_STREQ(text, "1,5");
}
