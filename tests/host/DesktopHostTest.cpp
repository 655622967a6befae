// DesktopHostTest.cpp: the desktop host serving the game's handlers and share targets, and one with
// none registered, through the real bridge.
#include <cstdlib>

#include "HostTestEngine.h"
#include "app/GameHost.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/PercentEncode.h"

using platform::DesktopHost;
using platform::engine;

namespace {

// Fixture for a bridge whose endpoint is a real DesktopHost: a test calls start() once, sends
// messages through engine().host(), then steps frames, because answers arrive on later frames and
// not inside the send. Addresses the host would open land in opened, and its answers are counted
// in rewards. The bridge is given a raw pointer to the host, so TearDown() has to detach it again.
class DesktopHostTest : public HostTestEngine {
protected:
    // A desktop host wired to the bridge whose launches are recorded instead of opened.
    void start(DesktopHost::Options options, platform::HostHandlers handlers = app::gameHostHandlers("")) {
        host = std::make_unique<DesktopHost>(options, std::move(handlers),
                                             [this](const std::string& url) { opened.push_back(url); });
        engine().host().setEndpoint(host.get());
    }
    // Runs before the fixture's members are destroyed, so the bridge lets go of the host while
    // host still points to a live object.
    void TearDown() override {
        engine().host().setEndpoint(nullptr);
        HostTestEngine::TearDown();
    }
    // Registers a reward handler on a node of the scene and returns its call count.
    const int& countRewards() {
        rewardTarget = addNode();
        const auto handler = [this](platform::Node*, const platform::HostBridge::Params&) { ++rewards; };
        engine().host().addSelector("UndoViewSelector", "rewardWasHanded", handler, rewardTarget.get());
        // Returned by reference: a test asks once, before sending, and then reads the current
        // count after each run of frames.
        return rewards;
    }

    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> opened;
    std::shared_ptr<platform::Node> rewardTarget;
    int rewards = 0;
};

TEST_F(DesktopHostTest, AutoModeAnswersARewardedAdvertisementOneSecondLater) {
    start({DesktopHost::Mode::Auto, false});
    const int& rewards = countRewards();
    engine().host().sendMessageWithParams("showAdReward", {{"isRewardAd", true}});
    // A second request made before the first is answered must get an answer of its own, so the
    // count ends at 2 and not 1.
    engine().host().sendMessageWithParams("showAdReward", {{"isRewardAd", true}});
    // One second is 60 frames here: after 59 there is no answer yet, and frame 60 brings both. The
    // 120 further frames show that neither is repeated.
    frames(59);
    EXPECT_EQ(rewards, 0);
    frames(1);
    EXPECT_EQ(rewards, 2);
    frames(120);
    EXPECT_EQ(rewards, 2);
}

TEST_F(DesktopHostTest, SilentModeNeverAnswers) {
    start({DesktopHost::Mode::Silent, false});
    const int& rewards = countRewards();
    const platform::LogCapture log;
    engine().host().sendMessageWithParams("showAdReward", {{"isRewardAd", true}});
    frames(600);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.contains("desktop host: silent mode; not answering showAdReward"));
}

TEST_F(DesktopHostTest, WithoutRegisteredHandlersNothingIsAnsweredOrOpened) {
    // The empty handler set replaces the game's default one. The mode would answer and browsing is
    // allowed, so the missing handlers alone are why nothing happens.
    start({DesktopHost::Mode::Auto, true}, {});
    const int& rewards = countRewards();
    const platform::LogCapture log;
    engine().host().sendMessageWithParams("showAdReward", {{"isRewardAd", true}});
    engine().host().sendMessageWithParams("postToTwitter", {{"message", "hello"}});
    frames(120);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains("desktop host: unknown message showAdReward; ignoring it"));
    EXPECT_TRUE(log.contains("desktop host: unknown message postToTwitter; ignoring it"));
}

TEST_F(DesktopHostTest, AdvertisementsAndRatingPromptsAreOnlyLogged) {
    start({DesktopHost::Mode::Auto, true});
    const int& rewards = countRewards();
    const platform::LogCapture log;
    engine().host().sendMessageWithParams("showAdDefaultZone", {{"isRewardAd", false}});
    engine().host().sendMessageWithParams("sendSignificantEvent", {{"donothing", true}});
    frames(120);
    EXPECT_TRUE(log.contains("desktop host: no advertisement network; ignoring showAdDefaultZone"));
    EXPECT_TRUE(log.contains("ignoring sendSignificantEvent"));
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(opened.empty());
}

// One way of sharing. The expected address is url, then the encoded text, then tail, because
// Twitter's address carries the page after the text and Facebook's carries it before.
struct Share {
    const char* message;
    const char* page;  // the build's share page
    const char* url;   // what opens: the encoded text follows it, then `tail`
    const char* tail;
};

class DesktopHostShareTest : public DesktopHostTest, public ::testing::WithParamInterface<Share> {};

// Holds characters that would break a query if left raw: & would start a new parameter and # the
// fragment, while spaces, quotes and the two-byte letter at the end have no place in a URL.
constexpr const char* kShareText = "I just scored 42 at vorlen, can you beat me? #Vorlen & \"friends\" \u00fc";
constexpr const char* kEncodedShareText =
    "I%20just%20scored%2042%20at%20vorlen%2C%20can%20you%20beat%20me%3F%20%23Vorlen%20%26%20%22friends%22%20%C3%BC";

TEST_P(DesktopHostShareTest, OpensTheShareUrlWithTheTextAndThePageIntact) {
    start({DesktopHost::Mode::Auto, true}, app::gameHostHandlers(GetParam().page));
    engine().host().sendMessageWithParams(GetParam().message, {{"message", kShareText}});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(GetParam().url) + kEncodedShareText + GetParam().tail);
}

TEST_P(DesktopHostShareTest, OnlyLogsWhenBrowsingIsNotAllowed) {
    start({DesktopHost::Mode::Auto, false}, app::gameHostHandlers(GetParam().page));
    const platform::LogCapture log;
    engine().host().sendMessageWithParams(GetParam().message, {{"message", kShareText}});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains(std::string("browser disabled; not opening ") + GetParam().url + kEncodedShareText +
                             GetParam().tail));
}

INSTANTIATE_TEST_SUITE_P(
    Networks, DesktopHostShareTest,
    ::testing::Values(
        Share{"postToTwitter", "https://vorlen.test/play?from=share",
              "https://twitter.com/intent/tweet?text=", "&url=https%3A%2F%2Fvorlen.test%2Fplay%3Ffrom%3Dshare"},
        Share{"postToTwitter", "", "https://twitter.com/intent/tweet?text=", ""},
        Share{
            "postToFacebook", "https://vorlen.test/play?from=share",
            "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fvorlen.test%2Fplay%3Ffrom%3Dshare&quote=", ""}),
    [](const ::testing::TestParamInfo<Share>& info) {
        // Tests the first character of page: an empty string starts with the terminating zero. The
        // suffix keeps the two postToTwitter rows apart, as test names within a suite must be
        // unique.
        return std::string(info.param.message) + (*info.param.page ? "_with_a_page" : "_without_a_page");
    });

// One share with moves. The name is more than a label: a row expects the log line about sharing
// the page alone exactly when its name contains "refused".
struct LinkCase {
    const char* name;
    const char* message;
    const char* page;
    const char* moves;
    const char* url;  // what opens, the share text taken out
};

class DesktopHostLinkTest : public DesktopHostTest, public ::testing::WithParamInterface<LinkCase> {};

// The link is the page with the game's moves in its fragment; moves that are no legal game leave
// the page alone.
TEST_P(DesktopHostLinkTest, CarriesTheGamesMovesInThePagesFragment) {
    start({DesktopHost::Mode::Auto, true}, app::gameHostHandlers(GetParam().page));
    const platform::LogCapture log;
    engine().host().sendMessageWithParams(GetParam().message, {{"message", "hi"}, {"moves", GetParam().moves}});
    ASSERT_EQ(opened.size(), 1u);
    std::string url = opened[0];
    // The message "hi" needs no encoding and occurs nowhere else in the expected addresses, so the
    // first match is the text itself. Cutting it out leaves one string to compare, whether the
    // text sits in the middle (Twitter) or at the end (Facebook).
    const std::size_t text = url.find("hi");
    ASSERT_NE(text, std::string::npos) << url;
    EXPECT_EQ(url.erase(text, 2), GetParam().url);
    EXPECT_EQ(log.contains("sharing the page alone"),
              std::string(GetParam().name).find("refused") != std::string::npos);
}

// The first two rows expect #g=144D.1 after the page, encoded as %23g%3D144D.1 so that it stays
// inside the page's parameter; the dot is unreserved and is kept. With an empty page the moves
// have nothing to attach to and are left out, without the log line about sharing the page alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopHostLinkTest,
    ::testing::Values(
        LinkCase{"twitter", "postToTwitter", "https://vorlen.test/", "144D.1",
                 "https://twitter.com/intent/tweet?text=&url=https%3A%2F%2Fvorlen.test%2F%23g%3D144D.1"},
        LinkCase{"facebook", "postToFacebook", "https://vorlen.test/", "144D.1",
                 "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fvorlen.test%2F%23g%3D144D.1&quote="},
        LinkCase{"twitter_without_a_page", "postToTwitter", "", "144D.1", "https://twitter.com/intent/tweet?text="},
        LinkCase{"twitter_refused_moves", "postToTwitter", "https://vorlen.test/", "100B",
                 "https://twitter.com/intent/tweet?text=&url=https%3A%2F%2Fvorlen.test%2F"},
        LinkCase{"facebook_refused_moves", "postToFacebook", "https://vorlen.test/",
                 "1&x=", "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fvorlen.test%2F&quote="}),
    [](const auto& info) { return std::string(info.param.name); });

// The Facebook sharer shares a page: without one, nothing opens and the log says why.
TEST_F(DesktopHostTest, FacebookWithoutASharePageOpensNothingAndSaysWhy) {
    start({DesktopHost::Mode::Auto, true});
    const platform::LogCapture log;
    engine().host().sendMessageWithParams("postToFacebook", {{"message", kShareText}});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains("desktop host: no share page was set at build time (VORLEN_SHARE_URL)"))
        << testing::PrintToString(log.lines());
}

TEST(DesktopHostEncoding, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    EXPECT_EQ(platform::percentEncode("AZaz09-._~"), "AZaz09-._~");
    // A percent sign is encoded too, or decoding would misread it. The newline, byte 10, shows
    // that both hex digits are written: %0A and not %A.
    EXPECT_EQ(platform::percentEncode("%+/=;\n"), "%25%2B%2F%3D%3B%0A");
    EXPECT_EQ(platform::percentEncode(""), "");
}

}  // namespace
