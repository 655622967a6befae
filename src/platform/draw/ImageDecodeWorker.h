// ImageDecodeWorker.h: one background thread that decodes image files in the order they were
// asked for, so that a frame never waits for a large file; the texture is made on the frame's
// thread once the pixels are there.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "platform/draw/Renderer.h"

namespace platform {

struct DecodedImage {
    bool ok = false;
    Image image;
};

class ImageDecodeWorker {
public:
    // Reads and decodes a file into pixels; it must be safe to call from another thread.
    using Decoder = std::function<bool(const std::string& path, Image& out)>;

    // `atThreadEnd` runs on the worker's thread as it stops.
    explicit ImageDecodeWorker(Decoder decoder, std::function<void()> atThreadEnd = {})
        : decoder_(std::move(decoder)), atThreadEnd_(std::move(atThreadEnd)) {}
    // Waits for the file being decoded, drops the rest.
    ~ImageDecodeWorker();
    ImageDecodeWorker(const ImageDecodeWorker&) = delete;
    ImageDecodeWorker& operator=(const ImageDecodeWorker&) = delete;

    // The thread starts with the first file.
    std::future<DecodedImage> decode(std::string path);

private:
    void run();

    Decoder decoder_;
    std::function<void()> atThreadEnd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::promise<DecodedImage>>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
