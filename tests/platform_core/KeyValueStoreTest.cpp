// KeyValueStoreTest.cpp: the settings file on disk: defaults, typed round trips, wrong types,
// damaged files kept aside, and failed writes.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "EngineFixture.h"
#include "platform/core/KeyValueStore.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Exercises KeyValueStore through its settings file: a test prepares or omits the file, constructs
// a store on it, then checks the values, the log and what is left on disk. The constructor does
// the reading and flush() the writing, so persistence is checked by constructing a second store on
// the same path. Damaged content is moved aside and the store stays usable, whereas something that
// is not a regular file blocks writing for that store. slurp() and write() reach the file without
// going through the store.
std::string slurp(const std::string& path) {
    std::string out;
    FileUtils::readFile(path, out);
    return out;
}

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path = dir.path() + "/settings.json";
};

TEST_F(KeyValueStoreTest, MissingKeysReadAsDefaultsAndAMissingFileIsSilent) {
    LogCapture capture;
    const KeyValueStore store(path);
    EXPECT_EQ(store.getIntegerForKey("undo"), 0);
    EXPECT_EQ(store.getFloatForKey("music"), 0.f);
    EXPECT_FALSE(store.getBoolForKey("hints"));
    EXPECT_EQ(store.getStringForKey("name"), "");
    EXPECT_FALSE(store.hasKey("undo"));
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(KeyValueStoreTest, ValuesSurviveAReopenWithTheirJsonTypes) {
    {
        KeyValueStore store(path);
        store.setIntegerForKey("undo", 3);
        store.setFloatForKey("music", 0.3f);
        // A whole number is the risky case: it must be stored as a float such as 1.0, because a
        // bare 1 would come back as an integer.
        store.setFloatForKey("fx", 1.f);
        store.setBoolForKey("hints", true);
        store.setStringForKey("skin", "stars");
        ASSERT_TRUE(store.flush());
        // Five values were set but only the flush counts as a write.
        EXPECT_EQ(store.writeCount(), 1u);
    }
    const auto json = nlohmann::json::parse(slurp(path));
    EXPECT_TRUE(json["undo"].is_number_integer());
    EXPECT_TRUE(json["music"].is_number_float());
    EXPECT_TRUE(json["fx"].is_number_float());
    EXPECT_TRUE(json["hints"].is_boolean());
    EXPECT_TRUE(json["skin"].is_string());
    // Compared as doubles on purpose: 0.3f widened to double is about 0.300000012, so this holds
    // only if the file carries the short decimal 0.3. Narrowing that back to float gives exactly
    // 0.3f, as checked on the reopened store.
    EXPECT_EQ(json["music"].get<double>(), 0.3);

    const KeyValueStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("undo"), 3);
    EXPECT_EQ(reopened.getFloatForKey("music"), 0.3f);
    EXPECT_EQ(reopened.getFloatForKey("fx"), 1.f);
    EXPECT_TRUE(reopened.getBoolForKey("hints"));
    EXPECT_EQ(reopened.getStringForKey("skin"), "stars");
    // flush() writes through a .tmp file beside the settings; after a success none may remain.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(KeyValueStoreTest, AKeyOfAnotherTypeReadsAsAbsentAndIsLogged) {
    // Near misses are included: 1 is not taken as true, and 1.5 is not cut down to 1 but reads as
    // the default 0.
    write(path, R"({"undo": "three", "hints": 1, "music": true, "skin": 2, "ads": 1.5})");
    LogCapture capture;
    const KeyValueStore store(path);
    EXPECT_EQ(store.getIntegerForKey("undo"), 0);
    EXPECT_TRUE(capture.contains("settings key \"undo\": expected integer, found string"));
    EXPECT_FALSE(store.getBoolForKey("hints"));
    EXPECT_TRUE(capture.contains("settings key \"hints\": expected boolean, found integer"));
    EXPECT_EQ(store.getFloatForKey("music"), 0.f);
    EXPECT_TRUE(capture.contains("settings key \"music\": expected float, found boolean"));
    EXPECT_EQ(store.getStringForKey("skin"), "");
    EXPECT_TRUE(capture.contains("settings key \"skin\": expected string, found integer"));
    EXPECT_EQ(store.getIntegerForKey("ads"), 0);
    EXPECT_TRUE(capture.contains("settings key \"ads\": expected integer, found float"));
}

struct Damage {
    const char* name;
    const char* text;
    const char* reason;
};

// A settings file nested 40 levels deep once crashed every start, while it was written back.
const std::string& deepSettings() {
    // Static because the Damage row keeps only the c_str() pointer, which must stay valid until
    // the tests run. The 40 arrays sit inside the outer object, which makes 41 levels against the
    // 32 allowed.
    static const std::string text = "{\"undo\": " + std::string(40, '[') + std::string(40, ']') + "}";
    return text;
}

// KeyValueStoreTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class DamagedFile : public KeyValueStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsKeptAsideNeverOverwritingAnEarlierCopyAndTheStoreStartsEmpty) {
    // Occupies the first aside name, so the store has to move on to .corrupt-2 and leave this text
    // alone.
    write(path + ".corrupt-1", "older damage");
    write(path, GetParam().text);
    LogCapture capture;
    KeyValueStore store(path);
    EXPECT_FALSE(store.hasKey("undo"));
    const std::string aside = path + ".corrupt-2";
    // An ASSERT, since the next line takes front() of the captured lines, which must not be empty.
    ASSERT_EQ(capture.count("is damaged"), 1u);
    const std::string& line = capture.lines().front();
    EXPECT_THAT(line, ::testing::StartsWith("settings file " + path + " is damaged ("));
    EXPECT_THAT(line, ::testing::HasSubstr(GetParam().reason));
    EXPECT_THAT(line, ::testing::EndsWith("); kept as " + aside + " and starting empty"));
    EXPECT_EQ(slurp(aside), GetParam().text);
    EXPECT_EQ(slurp(path + ".corrupt-1"), "older damage");
    EXPECT_FALSE(std::filesystem::exists(path));
    // Having moved the damaged file away, the same store can save again at the original path.
    store.setIntegerForKey("undo", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(path).getIntegerForKey("undo"), 2);
}

// An empty file counts as damaged, unlike a missing one, which is silent. The array is valid JSON
// and is refused only because settings must be an object at the top.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile,
                         ::testing::Values(Damage{"truncated", R"({"undo": 3, "hin)", "parse error"},
                                           Damage{"empty", "", "parse error"},
                                           Damage{"array", "[1, 2]", "not an object"},
                                           Damage{"binary", "\x89PNG\r\n", "parse error"},
                                           Damage{"nested_too_deep", deepSettings().c_str(), "nested deeper than 32"}),
                         [](const auto& info) { return std::string(info.param.name); });

// make puts something at the settings path and kept tells whether it is still there afterwards.
// Both are plain function pointers, so the lambdas in the table cannot capture.
struct NotAFile {
    const char* name;
    void (*make)(const std::string& path);
    bool (*kept)(const std::string& path);
};

class NotARegularFile : public KeyValueStoreTest, public ::testing::WithParamInterface<NotAFile> {};

// A folder, a FIFO or a link to a device where the file should be is nobody's damaged settings:
// it is neither read (a FIFO would wait for a writer, a device never ends) nor moved nor replaced.
TEST_P(NotARegularFile, IsLoggedAndLeftAsItIsAndNeverWrittenOver) {
    GetParam().make(path);
    LogCapture capture;
    KeyValueStore store(path);
    EXPECT_TRUE(capture.contains("settings file " + path + " cannot be read (not a regular file but "))
        << ::testing::PrintToString(capture.lines());
    EXPECT_FALSE(store.hasKey("undo"));
    store.setIntegerForKey("undo", 2);
    // The failed read at construction still counts here: flush() refuses instead of replacing what
    // it could not read.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(capture.contains("settings file " + path + " is not written: it could not be read at start"));
    EXPECT_TRUE(GetParam().kept(path));
    // symlink_status looks at the entry itself, so a link moved aside would be noticed whatever it
    // points to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".corrupt-1")));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The link row compares the link's own target, which would fail if a flush had put a regular file
// in its place.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    ::testing::Values(NotAFile{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); },
                               [](const std::string& p) { return std::filesystem::is_directory(p); }},
                      NotAFile{"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
                               [](const std::string& p) { return std::filesystem::is_fifo(p); }},
                      NotAFile{"LinkToDevZero",
                               [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
                               [](const std::string& p) { return std::filesystem::read_symlink(p) == "/dev/zero"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, AFailedFlushIsLoggedAndKeepsTheValuesInMemory) {
    // The parent folder does not exist, so opening the .tmp file fails, and the log names that
    // path and not the final one.
    const std::string unwritable = dir.path() + "/missing-folder/settings.json";
    KeyValueStore store(unwritable);
    store.setStringForKey("skin", "spots");
    LogCapture capture;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(capture.contains("cannot write settings file " + unwritable + ".tmp"));
    EXPECT_EQ(store.getStringForKey("skin"), "spots");
    EXPECT_EQ(store.writeCount(), 0u);
}

TEST_F(KeyValueStoreTest, AStringThatIsNotUtf8IsWrittenReplacedAndTheOtherValuesKept) {
    {
        KeyValueStore store(path);
        store.setIntegerForKey("undo", 4);
        // The lone byte e9 is Latin-1 and not valid UTF-8. nlohmann's dump throws on such text by
        // default, which would lose the whole save, "undo" included.
        store.setStringForKey("name", "caf\xe9");
        ASSERT_TRUE(store.flush());
    }
    const KeyValueStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("undo"), 4);
    // ef bf bd is the UTF-8 form of U+FFFD, the replacement character, so the 4 bytes that were
    // set come back as 6.
    EXPECT_EQ(reopened.getStringForKey("name"), "caf\xef\xbf\xbd");
}

}  // namespace
}  // namespace platform_core_tests
