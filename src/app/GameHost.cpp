// GameHost.cpp: advertisements and rating prompts are only logged; a rewarded advertisement is
// granted after a second; posts open the networks' share pages with the text and the link to the
// game (the share page, or in a browser the page itself, with the moves in its fragment) encoded.
#include "app/GameHost.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/HostParams.h"
#include "platform/host/PercentEncode.h"
#include "rules/MoveCode.h"

namespace app {

namespace {
constexpr float kRewardDelaySeconds = 1.f;
constexpr const char* kRewardAnswer = R"({"calling_method_name":"rewardWasHanded","calling_method_params":{}})";
constexpr const char* kTwitterUrl = "https://twitter.com/intent/tweet?text=";
constexpr const char* kFacebookUrl = "https://www.facebook.com/sharer/sharer.php?u=";

// The share text of a post, or "" when the message carries none.
std::string shareText(const platform::HostParams& params) {
    const auto text = params.find("message");
    return text != params.end() && text->is_string() ? text->get<std::string>() : std::string();
}

// The page a post links to: the page the game runs in, where it runs in one; else the set page.
std::string postPage(const std::string& sharePage) {
    std::string own = platform::engine().backend().pageAddress();
    return own.empty() ? sharePage : own;
}

// The page, with the game's moves in its fragment when the post carries a legal game's code.
std::string shareLink(const std::string& sharePage, const platform::HostParams& params) {
    if (sharePage.empty()) return sharePage;
    const auto moves = params.find("moves");
    if (moves == params.end() || !moves->is_string()) return sharePage;
    const std::string code = moves->get<std::string>();
    const rules::DecodedMoves decoded = rules::decodeMoves(code);
    if (!decoded.error.empty()) {
        platform::log("desktop host: the post's moves are %s; sharing the page alone", decoded.error.c_str());
        return sharePage;
    }
    return sharePage + "#g=" + code;
}

void grantReward(const platform::HostParams&, platform::HostReply& host) {
    if (!host.answers()) {
        host.note("silent mode; not answering showAdReward");
        return;
    }
    host.note("no advertisement network; answering showAdReward with rewardWasHanded in 1 s");
    host.answerAfter(kRewardDelaySeconds, kRewardAnswer);
}
}  // namespace

platform::HostHandlers gameHostHandlers(const std::string& sharePage) {
    platform::HostHandlers h;
    h.handlers = {
        {"showAdDefaultZone",
         [](const platform::HostParams&, platform::HostReply& host) {
             host.note("no advertisement network; ignoring showAdDefaultZone");
         }},
        {"sendSignificantEvent",
         [](const platform::HostParams&, platform::HostReply& host) {
             host.note("no rating prompt; ignoring sendSignificantEvent");
         }},
        {"showAdReward", grantReward},
    };
    using platform::percentEncode;
    h.shares = {
        {"postToTwitter",
         [sharePage](const platform::HostParams& p) {
             const std::string link = shareLink(postPage(sharePage), p);
             return kTwitterUrl + percentEncode(shareText(p)) + (link.empty() ? "" : "&url=" + percentEncode(link));
         }},
        // Its sharer shares a page, with the text as a quote: nothing to share without one.
        {"postToFacebook",
         [sharePage](const platform::HostParams& p) {
             const std::string page = postPage(sharePage);
             if (page.empty()) {
                 platform::log(
                     "desktop host: no share page was set at build time (VORLEN_SHARE_URL); not opening "
                     "postToFacebook");
                 return std::string();
             }
             return kFacebookUrl + percentEncode(shareLink(page, p)) + "&quote=" + percentEncode(shareText(p));
         }},
    };
    return h;
}

}  // namespace app
