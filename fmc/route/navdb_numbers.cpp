#include "fmc/route/navdb_numbers.h"

#include <cstdlib>
#include <cstring>

namespace {

// The longest field a reader is given is 11 columns; a longer one is cut.
constexpr int kMaxFieldLength = 63;

// The field as a string of its own, for the runtime's readers.
void CopyField(char* out, const char* field, int32_t length) {
    if (length > kMaxFieldLength) length = kMaxFieldLength;
    if (length < 0) length = 0;
    std::memcpy(out, field, static_cast<size_t>(length));
    out[length] = '\0';
}

}  // namespace

uint32_t ReadUnsignedWithRuntime(const char* field, int32_t length) {
    char text[kMaxFieldLength + 1];
    CopyField(text, field, length);
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

int32_t ReadSignedWithRuntime(const char* field, int32_t length) {
    char text[kMaxFieldLength + 1];
    CopyField(text, field, length);
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

double ReadDecimalWithRuntime(const char* field, int32_t length) {
    char text[kMaxFieldLength + 1];
    CopyField(text, field, length);
    return std::strtod(text, nullptr);
}
