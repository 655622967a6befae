// SkinTableTest.cpp: the table every list of skins reads: stored values, buttons, and what a
// stored value resolves to.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "skins/Skin.h"
#include "skins/SkinInterface.h"
#include "skins/SkinTable.h"

namespace {

// Values in players' settings files: a row may be added, never renumbered.
TEST(SkinTable, KeepsTheStoredValuesOfTheShippedChoices) {
    const std::map<int, std::string> shipped = {{-1, "random"}, {0, "spot"}, {1, "star"}, {2, "diamond"}};
    std::map<int, std::string> found;
    for (const skins::SkinEntry& entry : skins::skinTable()) found[entry.value] = entry.name;
    // Only the shipped values are looked up, so added rows pass. For a value that has gone from
    // the table, found[value] creates an empty name, which differs from the shipped one and fails
    // with its number.
    for (const auto& [value, name] : shipped) EXPECT_EQ(found[value], name) << "stored value " << value;
}

TEST(SkinTable, EveryRowIsDistinctAndNamesItsButtonImages) {
    // Inserting into a set reports false for a value it already holds, which is how a repeated
    // value, name or instance shows up below.
    std::set<int> values;
    std::set<std::string> names;
    std::set<skins::SkinInterface*> instances;
    for (const skins::SkinEntry& entry : skins::skinTable()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(values.insert(entry.value).second);
        EXPECT_TRUE(names.insert(entry.name).second);
        EXPECT_EQ(entry.unselectedImage, std::string(entry.name) + "-unselected@2x.png");
        EXPECT_EQ(entry.selectedImage, std::string(entry.name) + "-selected@2x.png");
        // The random row stands for a choice among the others, so it is not held to having an
        // instance of its own.
        if (entry.value == skins::SkinRandom) continue;
        ASSERT_NE(entry.instance, nullptr);
        EXPECT_TRUE(instances.insert(entry.instance()).second);
    }
    EXPECT_EQ(skins::skinTable().front().value, skins::SkinRandom);
    EXPECT_EQ(skins::drawableSkins().size(), skins::skinTable().size() - 1);
    EXPECT_EQ(skins::defaultSkin().value, skins::SkinSpots);
}

class UnknownStoredSkin : public ::testing::TestWithParam<int> {};

TEST_P(UnknownStoredSkin, ReadsAsTheDefaultAndIsLogged) {
    platform::LogCapture log;
    platform::logging::setQuiet(true);
    platform::Random random;
    // Addresses are compared, so the result has to be the default row itself and not an equal
    // copy.
    EXPECT_EQ(&skins::skinFor(GetParam()), &skins::defaultSkin());
    EXPECT_EQ(skins::resolveSkin(GetParam(), random), skins::Spots::getInstance());
    // Two lines, one from skinFor and one from resolveSkin; the capture has to see them even while
    // logging is quiet.
    EXPECT_EQ(log.count("unknown skin " + std::to_string(GetParam()) + " in the settings"), 2u);
    // The quiet setting outlives this test unless it is turned off again.
    platform::logging::setQuiet(false);
}

// 3 and -2 lie directly outside the shipped range of -1 to 2.
INSTANTIATE_TEST_SUITE_P(Values, UnknownStoredSkin, ::testing::Values(7, 3, -2, -100),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // A minus sign is not allowed in a test name, so -2 becomes
                             // "stored_minus_2".
                             return "stored_" + std::string(info.param < 0 ? "minus_" : "") +
                                    std::to_string(info.param < 0 ? -info.param : info.param);
                         });

TEST(SkinTable, KnownValuesAreReadSilently) {
    platform::LogCapture log;
    for (const skins::SkinEntry& entry : skins::skinTable()) EXPECT_EQ(&skins::skinFor(entry.value), &entry);
    EXPECT_TRUE(log.lines().empty());
}

// The random choice draws every drawable skin, each from a random number modulo their count.
TEST(SkinTable, RandomChoiceDrawsEachDrawableSkinByTheModuloOfItsNumber) {
    // Both generators share a seed, so the copy predicts each draw as long as resolveSkin takes
    // exactly one number per call; a second one would put them out of step.
    platform::Random random(11), copy(11);
    const auto drawable = skins::drawableSkins();
    std::set<skins::SkinInterface*> seen;
    for (int i = 0; i < 60; ++i) {
        skins::SkinInterface* skin = skins::resolveSkin(skins::SkinRandom, random);
        EXPECT_EQ(skin, drawable[copy.next() % drawable.size()].instance());
        seen.insert(skin);
    }
    EXPECT_EQ(seen.size(), drawable.size());
}

}  // namespace
