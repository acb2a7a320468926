/*
 * Checks the string table parser and the block builder on short sources held in the tests. The
 * sources spell non-ASCII characters as UTF-8 bytes, and the expected values are UTF-16 texts,
 * exact problem messages or exact block bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "rc/string_table_source.h"

namespace {

TEST(StringTableSource, ReadsIdsTextsAndEscapesAsUtf16) {
    const rc::StringTableSource table = rc::ParseStringTable(
        "# German\r\nlanguage 1031\r\n\r\n"
        "232 \"Links drehen (%d\xC2\xB0)\"\r\n"
        "  321\t\"\\\"&New Failure\\\" \\\\ \"  \n"
        "80 \"\\n\\nT\xC3\xBC" "r \xE2\x82\xAC \xF0\x9F\x9B\xA9\"");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(table.problems.empty()) << table.problems.front();
    EXPECT_EQ(table.language, 1031);
    ASSERT_EQ(table.entries.size(), 3u);
    EXPECT_EQ(table.entries[0].id, 232);
    EXPECT_EQ(table.entries[0].text, u"Links drehen (%d\u00b0)");
    EXPECT_EQ(table.entries[1].text, u"\"&New Failure\" \\ ");
    EXPECT_EQ(table.entries[2].text, u"\n\nT\u00fcr \u20ac \U0001F6E9");
    EXPECT_EQ(table.entries[2].line, 6);
}

TEST(StringTableSource, RefusesBadLinesWithTheirNumbers) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"1 \"before\"", "line 1: a text before the language line"},
        {"language 1033\nlanguage 1031", "line 2: a second language line"},
        {"language 70000", "line 1: a language id 0..65535 expected"},
        {"language 9\n65536 \"x\"", "line 2: an id 0..65535 expected"},
        {"language 9\n12\"x\"", "line 2: a blank expected after the id"},
        {"language 9\n12 x", "line 2: a text in double quotes expected"},
        {"language 9\n12 \"open", "line 2: no closing quote"},
        {"language 9\n12 \"a\\tb\"", "line 2: unknown escape \\t"},
        {"language 9\n12 \"a\" b", "line 2: something after the closing quote"},
        {"language 9\n12 \"\xE9t\xE9\"", "line 2: not UTF-8"},
        {"language 9\n12 \"\xC3\"", "line 2: not UTF-8"},
        {"language 9\n12 \"a\tb\"", "line 2: a control character inside the text"},
        {"language 9\n12 \"a\"\n12 \"b\"", "line 3: id 12 given twice"},
        {"# nothing", "no language line"},
    };
    for (const auto& c : cases) {
        const rc::StringTableSource table = rc::ParseStringTable(c.text);
        ASSERT_FALSE(table.problems.empty()) << c.text;
        // Compares the first problem alone, since one bad line can cause further ones.
        EXPECT_EQ(table.problems.front(), c.problem) << c.text;
    }
}

TEST(StringTableSource, BlocksHoldSixteenCountedTextsEach) {
    // The ids are given in descending order to show that the blocks still come out by number.
    const rc::StringTableSource table = rc::ParseStringTable("language 0\n17 \"Ab\"\n1 \"\xC3\xA0\"\n");
    const std::vector<rc::StringBlock> blocks = rc::BuildStringBlocks(table);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].number, 1);
    // Slot 0 is empty, slot 1 holds one unit, and the 14 slots left take 28 zero bytes. The
    // explicit size is needed because the literal contains zeros.
    EXPECT_EQ(blocks[0].bytes, std::string("\0\0\1\0\xE0\0", 6) + std::string(28, '\0'));
    EXPECT_EQ(blocks[1].number, 2);
    EXPECT_EQ(blocks[1].bytes, std::string("\0\0\2\0A\0b\0", 8) + std::string(28, '\0'));
}

}  // namespace
