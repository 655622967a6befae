// ImageDecodeWorker.cpp: a queue of paths and promises behind one mutex.
#include "platform/draw/ImageDecodeWorker.h"

namespace platform {

// Hands paths from decode() to one thread, which runs them in turn and answers each through its
// promise. The destructor sets stopping_, wakes the thread and joins it; futures of jobs still
// queued then report a broken promise.
ImageDecodeWorker::~ImageDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

std::future<DecodedImage> ImageDecodeWorker::decode(std::string path) {
    std::promise<DecodedImage> promise;
    std::future<DecodedImage> result = promise.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(std::move(path), std::move(promise));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return result;
}

void ImageDecodeWorker::run() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping is tested before the queue, so waiting jobs are left undone.
        if (stopping_) {
            lock.unlock();
            if (atThreadEnd_) atThreadEnd_();
            return;
        }
        auto [path, promise] = std::move(jobs_.front());
        jobs_.pop_front();
        // Decoding runs without the lock, so decode() can queue more files meanwhile.
        lock.unlock();
        DecodedImage decoded;
        decoded.ok = decoder_(path, decoded.image);
        promise.set_value(std::move(decoded));
    }
}

}  // namespace platform
