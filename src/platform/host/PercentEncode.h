// PercentEncode.h: text made safe for the query part of a web address.
#pragma once

#include <string>

namespace platform {

// RFC 3986: unreserved characters kept, every other byte of the UTF-8 text as %XX.
std::string percentEncode(const std::string& text);

}  // namespace platform
