// FloatText.cpp: the grammar is scanned here and only a checked span reaches strtof, so no
// locale, hexadecimal form or leading blank can change what is read.
#include "platform/core/FloatText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

const char* skipDigits(const char* p, const char* end) {
    while (p != end && *p >= '0' && *p <= '9') ++p;
    return p;
}

}  // namespace

std::string shortestFloatText(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char scientific[32];
    // Nine significant digits always read back exactly; most values need far fewer.
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(v));
        if (std::strtof(scientific, nullptr) == v) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(v));
    // The same digits written plainly, when that is no longer ("100" rather than "1e+02").
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    if (exponent >= -5 && exponent < 17) {
        char plain[40];
        std::snprintf(plain, sizeof plain, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(v));
        if (std::strlen(plain) <= std::strlen(scientific)) return plain;
    }
    return scientific;
}

std::from_chars_result parseFloat(const char* begin, const char* end, float& out) {
    const char* p = begin;
    if (p != end && *p == '-') ++p;
    const char* const whole = p;
    p = skipDigits(p, end);
    bool digits = p != whole;
    if (p != end && *p == '.') {
        const char* const fraction = p + 1;
        const char* const after = skipDigits(fraction, end);
        if (digits || after != fraction) {
            digits = true;
            p = after;
        }
    }
    if (!digits) return {begin, std::errc::invalid_argument};
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != end && (*q == '+' || *q == '-')) ++q;
        const char* const exponentEnd = skipDigits(q, end);
        if (exponentEnd != q) p = exponentEnd;  // a bare "e" is not part of the number
    }
    const std::string span(begin, p);
    errno = 0;
    const float value = std::strtof(span.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(value) || value == 0.f)) return {p, std::errc::result_out_of_range};
    out = value;
    return {p, std::errc()};
}

}  // namespace platform
