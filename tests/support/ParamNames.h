// ParamNames.h: readable names for the cases of parameterised tests ("score_80_records"), instead
// of the index or the raw bytes of the parameter.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <type_traits>

namespace testsupport {

namespace detail {
inline void appendPart(std::string& name, const std::string& part) {
    if (part.empty()) return;
    if (!name.empty()) name += '_';
    for (const char c : part) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
}

template <typename T>
std::string partText(const T& part) {
    if constexpr (std::is_same_v<T, bool>) {
        return part ? "yes" : "no";
    } else if constexpr (std::is_integral_v<T>) {
        // Through the unsigned type, so that the most negative value has a magnitude too.
        using Unsigned = std::make_unsigned_t<T>;
        const Unsigned magnitude = part < 0 ? Unsigned(0) - static_cast<Unsigned>(part) : static_cast<Unsigned>(part);
        return (part < 0 ? "minus_" : "") + std::to_string(magnitude);
    } else if constexpr (std::is_floating_point_v<T>) {
        std::ostringstream text;
        text << std::fabs(part);
        return (part < 0 ? "minus_" : "") + text.str();
    } else {
        return std::string(part);
    }
}
}  // namespace detail

// The parts joined by "_": numbers as written ("-2" gives "minus_2", 0.3 gives "0_3"), booleans as
// "yes" or "no", and every character but letters and digits as "_".
template <typename... Parts>
std::string testName(const Parts&... parts) {
    std::string name;
    (detail::appendPart(name, detail::partText(parts)), ...);
    return name;
}

// "540x960" for a frame or window size.
inline std::string frameName(double width, double height) {
    return std::to_string(static_cast<long>(width)) + "x" + std::to_string(static_cast<long>(height));
}

}  // namespace testsupport
