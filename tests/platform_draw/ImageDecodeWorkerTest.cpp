// ImageDecodeWorkerTest.cpp: the background decoder answers in the order it was asked, never
// makes its caller wait, and stops cleanly with files still queued, cleaning up on its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw/ImageDecodeWorker.h"

namespace platform_draw_tests {
namespace {

using namespace std::chrono_literals;

// A decoder held at a gate: each file waits until the test opens it, and is "decoded" into a
// one-pixel image whose width is the length of its path.
class GatedDecoder {
public:
    platform::ImageDecodeWorker::Decoder decoder() {
        return [this](const std::string& path, platform::Image& out) {
            gate_.wait();
            {
                std::lock_guard lock(mutex_);
                order_.push_back(path);
            }
            out.width = static_cast<int>(path.size());
            out.height = 1;
            out.rgba.assign(static_cast<size_t>(out.width) * 4, 0);
            return path.find("bad") == std::string::npos;
        };
    }
    void open() { opener_.set_value(); }
    std::vector<std::string> order() {
        std::lock_guard lock(mutex_);
        return order_;
    }

private:
    std::promise<void> opener_;
    std::shared_future<void> gate_ = opener_.get_future().share();
    std::mutex mutex_;
    std::vector<std::string> order_;
};

TEST(ImageDecodeWorkerTest, AnswersInOrderWithoutMakingTheCallerWait) {
    GatedDecoder gated;
    platform::ImageDecodeWorker worker(gated.decoder());
    auto first = worker.decode("one.png");
    auto second = worker.decode("bad.png");
    auto third = worker.decode("three33.png");
    EXPECT_EQ(first.wait_for(50ms), std::future_status::timeout) << "decode() returned before the file was read";
    gated.open();
    const platform::DecodedImage a = first.get(), b = second.get(), c = third.get();
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.image.width, 7);
    EXPECT_FALSE(b.ok) << "a file the decoder refuses is told as such";
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.image.width, 11);
    EXPECT_EQ(gated.order(), (std::vector<std::string>{"one.png", "bad.png", "three33.png"}));
}

TEST(ImageDecodeWorkerTest, StopsWithFilesStillQueuedAndBreaksTheirPromises) {
    GatedDecoder gated;
    std::future<platform::DecodedImage> queued;
    std::thread opener;
    std::thread::id endedOn;
    {
        platform::ImageDecodeWorker worker(gated.decoder(), [&] { endedOn = std::this_thread::get_id(); });
        auto running = worker.decode("running.png");
        queued = worker.decode("queued.png");
        std::this_thread::sleep_for(10ms);  // let the worker take the first file
        opener = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            gated.open();
        });
    }  // waits for the running file only
    opener.join();
    EXPECT_THROW(queued.get(), std::future_error);
    EXPECT_LE(gated.order().size(), 1u);
    EXPECT_NE(endedOn, std::thread::id()) << "the thread's own clean-up ran";
    EXPECT_NE(endedOn, std::this_thread::get_id()) << "on the worker's thread, not the caller's";
}

}  // namespace
}  // namespace platform_draw_tests
