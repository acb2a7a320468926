/*
 * Checks the fixed-width number readers against strtod, strtoul and strtol on the same text, then
 * checks that they stop at the given width.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fmc/route/navdb_numbers.h"

namespace {

// Every reader gives what the runtime's reader gives for the field on its own.
TEST(NavdbNumbers, FieldsReadAsTheRuntimeReadsThem) {
    // Each text goes through all three readers, whatever it looks like: "0x1A" is 26 as a decimal
    // but 0 to the base-10 integer readers, and "1e5" is 100000 and 1.
    const char* const fields[] = {"  45.682402",  "-122.320174", "  0.00",    "   ",       "",           "-0.000000",
                                  " +12.5",       ".5",          "5.",        "-.5",       ".",          "-",
                                  "1e5",          "2.5E-3",      "1e",        "inf",       "-nan",       "0x1A",
                                  "00x1",         "abc",         "- 5",       "\t\v7.25",  "12.3456789012",
                                  "999999999",    "1234567890",  "110.30",    "1.5.5",     "3,5"};
    for (const char* field : fields) {
        SCOPED_TRACE(std::string("'") + field + "'");
        const int32_t length = static_cast<int32_t>(std::strlen(field));
        const double expected = std::strtod(field, nullptr);
        const double got = ReadDecimalField(field, length);
        // Comparing bytes tells -0.0 from 0.0 and lets a NaN equal itself.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof(double)), 0) << got << " against " << expected;
        EXPECT_EQ(ReadUnsignedField(field, length), static_cast<uint32_t>(std::strtoul(field, nullptr, 10)));
        EXPECT_EQ(ReadSignedField(field, length), static_cast<int32_t>(std::strtol(field, nullptr, 10)));
    }
}

// A field ends at its width: the next column's characters are not read.
TEST(NavdbNumbers, AFieldEndsAtItsWidth) {
    EXPECT_EQ(ReadDecimalField("47.5123", 4), 47.5);
    // Five columns hold "  161"; the 433 belongs to the next field.
    EXPECT_EQ(ReadUnsignedField("  161433", 5), 161u);
    // A minus sign wraps the unsigned value, and the cast to 16 bits brings back -5.
    EXPECT_EQ(static_cast<int16_t>(ReadUnsignedField("   -5", 5)), -5);
}

}  // namespace
