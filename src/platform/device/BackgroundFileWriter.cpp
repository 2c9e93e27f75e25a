#include "platform/device/BackgroundFileWriter.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace platform {

BackgroundFileWriter::BackgroundFileWriter(const std::filesystem::path& file) : file_(file) {
    for (std::string* buffer : {&filling_, &pending_, &writing_}) buffer->reserve(kHandOver);
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        Log::Warning(std::string("File writer: no thread of its own (") + e.what() + "); the caller writes");
    }
}

BackgroundFileWriter::~BackgroundFileWriter() { Stop(); }

void BackgroundFileWriter::Append(std::string_view bytes) {
    if (!thread_.joinable()) {
        file_.Append(bytes);
        return;
    }
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kHandOver - filling_.size());
        filling_.append(bytes.data(), n);
        bytes.remove_prefix(n);
        if (filling_.size() == kHandOver) HandOver();
    }
}

// The gathered bytes go to the thread once it has taken the last ones.
void BackgroundFileWriter::HandOver() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !hasPending_; });
    std::swap(filling_, pending_);  // filling_ takes the buffer the thread has emptied
    hasPending_ = true;
    lock.unlock();
    changed_.notify_all();
}

void BackgroundFileWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return hasPending_ || closing_; });
        if (!hasPending_) return;  // closing, everything written
        std::swap(pending_, writing_);
        hasPending_ = false;
        lock.unlock();
        changed_.notify_all();
        file_.Append(writing_);  // after a failed piece the writer tries no more
        writing_.clear();
        lock.lock();
    }
}

// Everything handed over is written, then the thread ends.
void BackgroundFileWriter::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool BackgroundFileWriter::Commit() {
    if (thread_.joinable()) {
        if (!filling_.empty()) HandOver();
        Stop();
    }
    return file_.Commit();
}

}  // namespace platform
