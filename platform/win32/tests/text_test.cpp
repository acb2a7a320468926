/*
 * Pins down what wsprintfA writes and returns: its narrow string forms, C number formatting, the
 * 1024-byte limit and floats. Each test formats into a local buffer and compares the text.
 */
#include <string>

#include "fixture.h"

namespace {

TEST(WsprintfTest, ReturnsTheLengthWritten) {
    char buffer[1024];
    EXPECT_EQ(wsprintfA(buffer, "%3.3d.%2.2d", 123, 4), 6);
    EXPECT_STREQ(buffer, "123.04");
}

TEST(WsprintfTest, NarrowStringFormsWithWidthAndPrecision) {
    char buffer[1024];
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%hs", "KSEA"}, {"[%-6hs]", "[KSEA  ]"}, {"[%6.2hs]", "[    KS]"}, {"%s/%hs", "KSEA/KSEA"},
    };
    // Both arguments are passed each time; formats that use one ignore the other.
    for (const auto& c : cases) {
        wsprintfA(buffer, c.format, "KSEA", "KSEA");
        EXPECT_STREQ(buffer, c.expected) << c.format;
    }
    wsprintfA(buffer, "%hc%c", 'K', 'S');
    EXPECT_STREQ(buffer, "KS");
}

TEST(WsprintfTest, NumbersFollowTheCRules) {
    char buffer[1024];
    // A precision of 0 prints no digits for the value 0, leaving just the width's blanks. Any
    // precision also cancels the 0 flag, so "%05.4d" pads with a blank.
    const struct {
        const char* format;
        int value;
        const char* expected;
    } cases[] = {
        {"%3.3d", 7, "007"},   {"%3.0d", 0, "   "},  {"%05.4d", 5000, " 5000"}, {"%02.2d", 5, "05"},
        {"%x", 255, "ff"},     {"%X", 255, "FF"},    {"%u", -1, "4294967295"}, {"%ld", -42, "-42"},
        {"%lu", 42, "42"},     {"%lx", 0xBEEF, "beef"}, {"%i%%", 50, "50%"},   {"%+d", 3, "+3"},
    };
    for (const auto& c : cases) {
        wsprintfA(buffer, c.format, c.value);
        EXPECT_STREQ(buffer, c.expected) << c.format;
    }
}

TEST(WsprintfTest, OutputIsCutAt1024BytesWithItsTerminator) {
    std::string buffer(2048, '#');
    const std::string longText(1500, 'A');
    EXPECT_EQ(wsprintfA(buffer.data(), "%s", longText.c_str()), 1023);
    EXPECT_EQ(buffer.find('\0'), 1023u);
    EXPECT_EQ(buffer[1024], '#');
}

TEST(WsprintfTest, FloatsPassThroughToTheCFormatter) {
    char buffer[64];
    // 2.25 is exact in binary, so the tie rounds to the even digit, 2.2.
    wsprintfA(buffer, "%-5.1f|%04.1f", 2.25, 3.14159);
    EXPECT_STREQ(buffer, "2.2  |03.1");
}

}  // namespace
