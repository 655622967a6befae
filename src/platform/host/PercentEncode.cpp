// PercentEncode.cpp: byte by byte, upper-case hex digits.
#include "platform/host/PercentEncode.h"

namespace platform {

namespace {
// Encodes text for a web address by copying unreserved ASCII characters and writing other bytes as
// a percent sign and two hex digits.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
}  // namespace

std::string percentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and give a bad index into
        // kHex; 0xC3 becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace platform
