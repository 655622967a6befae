// BoundedJsonTest.cpp: the shared parser of outside JSON refuses nesting beyond its cap, at once and
// without recursion, and reads everything else as nlohmann does.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/BoundedJson.h"

namespace {

// Feeds strings to platform::parseBoundedJson and checks its optional result together with the
// reason it writes through the error parameter. nested() wraps an inner value in balanced
// brackets, so nested(2) gives "[[1]]" and only the depth varies. A test reuses one error string
// across its calls, so a check on it must directly follow the call it is about.
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(BoundedJson, NestingUpToTheCapIsReadAndOneLevelMoreIsRefused) {
    std::string error;
    const auto atCap = platform::parseBoundedJson(nested(platform::kMaxJsonDepth), error);
    ASSERT_TRUE(atCap.has_value()) << error;
    EXPECT_TRUE(atCap->is_array());
    EXPECT_FALSE(platform::parseBoundedJson(nested(platform::kMaxJsonDepth + 1), error).has_value());
    EXPECT_EQ(error, "nested deeper than 32 levels");
    // Objects count like arrays.
    std::string objects;
    // The <= opens one object more than the cap: with 32 levels allowed, i runs from 0 to 32 and
    // opens 33, closed by as many braces below.
    for (int i = 0; i <= platform::kMaxJsonDepth; ++i) objects += "{\"a\":";
    objects += "1" + std::string(platform::kMaxJsonDepth + 1, '}');
    EXPECT_FALSE(platform::parseBoundedJson(objects, error).has_value());
    EXPECT_EQ(error, "nested deeper than 32 levels");
}

TEST(BoundedJson, AMegabyteOfOpeningBracketsIsRefusedWithoutACrash) {
    std::string error;
    EXPECT_FALSE(platform::parseBoundedJson(std::string(1 << 20, '['), error).has_value());
    // These brackets are balanced, unlike the run above, so depth is the only ground for refusal.
    EXPECT_FALSE(platform::parseBoundedJson(nested(500'000), error).has_value());
    EXPECT_EQ(error, "nested deeper than 32 levels");
}

TEST(BoundedJson, SyntaxAndRangeErrorsSayWhat) {
    std::string error;
    EXPECT_FALSE(platform::parseBoundedJson(R"({"undo": 3, "hin)", error).has_value());
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    // Well-formed JSON whose value overflows a double, so the failure is one of range and not of
    // syntax.
    EXPECT_FALSE(platform::parseBoundedJson("1e999999", error).has_value());
    EXPECT_FALSE(error.empty());
    const auto ok = platform::parseBoundedJson(R"({"undo": 3, "skin": -1, "x": [1, {"y": null}]})", error);
    ASSERT_TRUE(ok.has_value()) << error;
    EXPECT_EQ((*ok)["x"][1], (nlohmann::json{{"y", nullptr}}));
}

// The parser quotes the token it stopped in: a megabyte-long string once made a megabyte-long reason.
TEST(BoundedJson, TheReasonStaysShortWhateverItQuotes) {
    std::string error;
    EXPECT_FALSE(platform::parseBoundedJson(R"({"skin": ")" + std::string(1 << 20, 'a'), error).has_value());
    EXPECT_LT(error.size(), 300u) << error.substr(0, 400);
    EXPECT_NE(error.find("missing closing quote; last read: '\"aaaa"), std::string::npos) << error.substr(0, 400);
    // The shortened quote still ends in an ellipsis and its closing apostrophe.
    EXPECT_EQ(error.substr(error.size() - 4), "...'");
}

}  // namespace
