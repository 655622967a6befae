// HostBridgeTest.cpp: framing, registrations and delivery of host messages through the real engine.
#include <thread>

#include "HostTestEngine.h"
#include "platform/host/HostBridge.h"

using platform::engine;
using platform::HostBridge;

namespace {

constexpr const char* kReward = R"({"calling_method_name":"rewardWasHanded","calling_method_params":{}})";

// Counts the calls of a handler and remembers what it saw.
struct Calls {
    int count = 0;
    platform::Node* target = nullptr;
    std::thread::id thread;
    HostBridge::Params params;
    // The handler captures this, so the Calls object must stay where it is for as long as a
    // message can reach it.
    HostBridge::Handler handler() {
        return [this](platform::Node* t, const HostBridge::Params& p) {
            ++count;
            target = t;
            thread = std::this_thread::get_id();
            params = p;
        };
    }
};

class Recorder : public platform::HostEndpoint {
public:
    void deliver(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class HostBridgeTest : public HostTestEngine {};

// The ways a node can go: removed with the default cleanup, removed without it while the test's
// pointer keeps the node alive, or removed with that pointer dropped as well.
enum class Departure { RemovedWithCleanup, RemovedKeptAlive, Destroyed };

class HostBridgeDepartureTest : public HostBridgeTest, public ::testing::WithParamInterface<Departure> {};

TEST_P(HostBridgeDepartureTest, RegistrationLeavesWithItsNode) {
    Calls calls;
    auto view = addNode();
    engine().host().addSelector("UndoViewSelector", "rewardWasHanded", calls.handler(), view.get());
    frames(1);
    switch (GetParam()) {
        case Departure::RemovedWithCleanup: view->removeFromParent(); break;
        case Departure::RemovedKeptAlive: view->removeFromParent(false); break;
        case Departure::Destroyed:
            view->removeFromParent(false);
            view.reset();
            break;
    }
    frames(1);
    const platform::LogCapture log;
    engine().host().receive(kReward);
    frames(2);
    EXPECT_EQ(calls.count, 0);
    EXPECT_EQ(log.count("host message dropped: no handler for \"rewardWasHanded\""), 1u);
    EXPECT_FALSE(engine().host().hasSelector("UndoViewSelector", "rewardWasHanded"));
    if (view) {
        // Back in the scene, the node has to register again.
        scene->addChild(view);
        engine().host().receive(kReward);
        frames(1);
        EXPECT_EQ(calls.count, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Departures, HostBridgeDepartureTest,
                         ::testing::Values(Departure::RemovedWithCleanup, Departure::RemovedKeptAlive,
                                           Departure::Destroyed),
                         [](const ::testing::TestParamInfo<Departure>& info) -> std::string {
                             switch (info.param) {
                                 case Departure::RemovedWithCleanup: return "removed_with_cleanup";
                                 case Departure::RemovedKeptAlive: return "removed_kept_alive";
                                 case Departure::Destroyed: return "destroyed";
                             }
                             // Reached by no enumerator; it covers a value outside the enum, since
                             // running off the end of a function that returns a value is
                             // undefined.
                             return "unknown";
                         });

// Both selectors register the same method name and the message names just the method, so the
// bridge has to choose. The earlier registration hides the later one without discarding it: once a
// has left the scene, the same message reaches b.
TEST_F(HostBridgeTest, FirstRegistrationWinsUntilItsNodeLeaves) {
    Calls first, second;
    auto a = addNode();
    auto b = addNode();
    engine().host().addSelector("NewGameSelector", "runGame", first.handler(), a.get());
    engine().host().addSelector("OtherSelector", "runGame", second.handler(), b.get());
    engine().host().receive(R"({"calling_method_name":"runGame"})");
    frames(1);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.target, a.get());
    EXPECT_EQ(second.count, 0);

    a->removeFromParent();
    engine().host().receive(R"({"calling_method_name":"runGame"})");
    frames(1);
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(second.target, b.get());
}

TEST_F(HostBridgeTest, TwoRewardsWithOneRegistrationRunTheHandlerTwice) {
    Calls calls;
    auto view = addNode();
    engine().host().addSelector("UndoViewSelector", "rewardWasHanded", calls.handler(), view.get());
    engine().host().receive(kReward);
    engine().host().receive(R"({"calling_method_name":"rewardWasHanded"})");  // no params: an empty map
    // Both texts are waiting when this one frame runs, and neither replaces the other, so the
    // count is 2.
    frames(1);
    EXPECT_EQ(calls.count, 2);
    EXPECT_EQ(calls.params, HostBridge::Params::object());
}

TEST_F(HostBridgeTest, TextFromAnotherThreadRunsItsHandlerOnTheMainThreadAtTheNextFrame) {
    Calls calls;
    auto view = addNode();
    engine().host().addSelector("UndoViewSelector", "rewardWasHanded", calls.handler(), view.get());
    std::thread host([] {
        engine().host().receive(R"({"calling_method_name":"rewardWasHanded","calling_method_params":{"n":7}})");
    });
    // After the join the text has certainly been handed over, so a count of 0 shows that receive()
    // leaves the handler to a later frame instead of calling it on the sending thread.
    host.join();
    EXPECT_EQ(calls.count, 0);
    frames(1);
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.thread, std::this_thread::get_id());
    // The outer parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(calls.params, (HostBridge::Params{{"n", 7}}));
}

TEST_F(HostBridgeTest, HandlerOfATextReceivedOnTheMainThreadRunsAtTheNextActionUpdate) {
    Calls calls;
    auto view = addNode();
    engine().host().addSelector("UndoViewSelector", "rewardWasHanded", calls.handler(), view.get());
    engine().host().receive(kReward);
    EXPECT_EQ(calls.count, 0);
    frames(1);
    EXPECT_EQ(calls.count, 1);
}

// One text the bridge must refuse: label names the test, and logged is the reason its log line has
// to contain.
struct Malformed {
    const char* label;
    const char* text;
    const char* logged;
};

// Parameters nested this deep once crashed the game while they were copied for the handler.
const std::string& deepMessage() {
    // The static string lives until the program ends, so the pointer from c_str() in the table of
    // cases stays valid. Its brackets are balanced, which leaves the depth of 100,000 as the only
    // ground for refusal.
    static const std::string text = R"({"calling_method_name":"rewardWasHanded","calling_method_params":{"a":)" +
                                    std::string(100'000, '[') + std::string(100'000, ']') + "}}";
    return text;
}

class HostBridgeMalformedTest : public HostBridgeTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(HostBridgeMalformedTest, IsDroppedWithOneLogLineAndChangesNothing) {
    Calls calls;
    auto view = addNode();
    engine().host().addSelector("UndoViewSelector", "rewardWasHanded", calls.handler(), view.get());
    // Tracing is a global switch, so the old value is kept and put back before the first
    // expectation. It is on here so that a trace line repeating the text would show up in the
    // counts below.
    const bool tracing = platform::logging::tracing();
    platform::logging::setTracing(true);
    const platform::LogCapture log;
    engine().host().receive(GetParam().text);
    frames(1);
    platform::logging::setTracing(tracing);
    EXPECT_EQ(calls.count, 0);
    EXPECT_EQ(log.count("host message dropped"), 1u);
    EXPECT_EQ(log.count(GetParam().logged), 1u);
    // Named once, by its start: no trace line repeats it.
    const std::string text = GetParam().text;
    // substr() stops at the end of a shorter text, so the array case, 19 characters long, is
    // searched for whole.
    EXPECT_EQ(log.count(text.substr(0, 20)), 1u) << ::testing::PrintToString(log.lines());
    // Holds for the nested text too, which is over 200,000 characters long, so the log line can
    // quote no more than its beginning.
    EXPECT_LT(log.lines().front().size(), 400u);
    // A good message right after the bad one still arrives, so the refusal has not cost the
    // handler its registration.
    engine().host().receive(kReward);
    frames(1);
    EXPECT_EQ(calls.count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostBridgeMalformedTest,
    ::testing::Values(
        Malformed{"NotJson", R"({"calling_method_name":"rewardWasHanded")", "not JSON"},
        Malformed{"Array", R"(["rewardWasHanded"])", "not a JSON object"},
        Malformed{"MissingName", R"({"calling_method_params":{}})", "no \"calling_method_name\""},
        Malformed{"NameNotText", R"({"calling_method_name":7,"calling_method_params":{}})", "is not text"},
        Malformed{"NestedTooDeep", deepMessage().c_str(), "not JSON (nested deeper than 32 levels)"},
        Malformed{"ParamsNotObject", R"({"calling_method_name":"rewardWasHanded","calling_method_params":[1]})",
                  "is not an object"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.label); });

TEST_F(HostBridgeTest, SendsOneJsonObjectWithBooleansAsJsonBooleans) {
    Recorder host;
    engine().host().setEndpoint(&host);
    engine().host().sendMessageWithParams("showAdDefaultZone", {{"isRewardAd", false}});
    engine().host().sendMessageWithParams("postToTwitter", {{"message", "a \"quoted\" & ü"}});
    // The endpoint is a local object, so it is detached before the assertions: a failing ASSERT_EQ
    // returns at once and would leave the bridge with a dangling pointer.
    engine().host().setEndpoint(nullptr);
    ASSERT_EQ(host.texts.size(), 2u);
    EXPECT_EQ(host.texts[0], R"({"calling_method_name":"showAdDefaultZone",)"
                             R"("calling_method_params":{"isRewardAd":false}})");
    // Parsed rather than compared as text, so the test depends on the message surviving the round
    // trip and not on how its quotes and ü are escaped.
    const auto post = nlohmann::json::parse(host.texts[1]);
    EXPECT_EQ(post["calling_method_params"]["message"], "a \"quoted\" & ü");
}

}  // namespace
