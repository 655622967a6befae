// FloatText.h: floats to and from text without the locale and without the float overloads of
// to_chars/from_chars, which the browser build's C++ library lacks.
#pragma once

#include <charconv>
#include <string>

namespace platform {

// The shortest decimal text that reads back as the same float ("0.3", "1e+20", "nan").
std::string shortestFloatText(float v);

// Reads [-]digits[.digits][(e|E)[+|-]digits] at `begin`, as std::from_chars does for floats:
// ptr past the number, or at `begin` with invalid_argument when none starts there;
// result_out_of_range when the number does not fit a float.
std::from_chars_result parseFloat(const char* begin, const char* end, float& out);

}  // namespace platform
