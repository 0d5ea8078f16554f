/*
 * Saves pictures and rigs and lists them in the manifest. Studio builds the paths and records the
 * entries on the calling thread; rigs are written there too, while pictures go through a bounded
 * queue to the PngWriter's workers. One mutex and one condition variable serve both ends of that
 * queue, and a failure from either route sets a flag that Finish reports.
 */
#include "Studio.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace contentgen {

namespace {
// Enough files in flight to keep the workers busy without holding many pictures in memory.
constexpr std::size_t kMaxQueued = 8;
}  // namespace

PngWriter::PngWriter(unsigned threads) {
  // At least one worker is started, as with none the queue would fill and Write would wait
  // forever.
  for (unsigned i = 0; i < std::max(1u, threads); ++i) workers_.emplace_back([this] { Work(); });
}

PngWriter::~PngWriter() {
  // Harmless after an explicit Finish, which leaves no workers to join.
  Finish();
}

void PngWriter::Write(std::filesystem::path file, std::vector<unsigned char> rgba, int width,
                      int height) {
  std::unique_lock lock(mutex_);
  // Blocks the drawing thread while eight jobs wait. Pictures already taken by workers are not
  // counted. Files must be queued before Finish, since no worker is left afterwards.
  changed_.wait(lock, [&] { return jobs_.size() < kMaxQueued; });
  jobs_.push_back(Job{std::move(file), std::move(rgba), width, height});
  // Writers and workers wait on the same condition, so waking just one thread could pick the wrong
  // kind.
  changed_.notify_all();
}

bool PngWriter::Finish() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that a worker cannot miss it between testing its condition and going
    // to sleep.
    closing_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_)
    if (worker.joinable()) worker.join();
  workers_.clear();
  return !failed_;
}

void PngWriter::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return closing_ || !jobs_.empty(); });
      // Closing alone does not end a worker; it leaves only once the queue is empty, so queued
      // files are still written.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Tells a blocked Write that there is room. The lock is released by now, so workers compress
    // in parallel.
    changed_.notify_all();
    const bool saved = SavePng(job.file, job.rgba, job.width, job.height);
    if (!saved) {
      std::fprintf(stderr, "contentgen: cannot write %s\n", job.file.string().c_str());
      std::lock_guard lock(mutex_);
      failed_ = true;
    }
  }
}

void PngWriter::Fail() {
  std::lock_guard lock(mutex_);
  failed_ = true;
}

void Studio::SaveRig(const std::string& file, const std::string& text,
                     std::vector<std::string> animations, std::string shows) {
  const std::filesystem::path path = contentDir_ / file;
  std::error_code ignored;  // a failure shows when the file cannot be written
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "contentgen: cannot write %s\n", path.string().c_str());
    writer_.Fail();
  }
  // The entry is added even when writing failed; the failure itself reaches the caller through
  // Finish.
  manifest_.Add(RigEntry{file, std::move(animations), std::move(shows)});
}

void Studio::Save(const Canvas& canvas, std::string_view name, std::optional<Lang> lang,
                  std::string shows) {
  std::string file = "pictures/" + std::string(name);
  if (lang) file += "_" + std::string(Code(*lang));
  file += ".png";
  const std::filesystem::path path = contentDir_ / file;
  std::error_code ignored;  // a failure shows when the file cannot be written
  std::filesystem::create_directories(path.parent_path(), ignored);
  // The job owns its bytes, so the canvas need not outlive this call.
  writer_.Write(path, canvas.Bytes(), canvas.width(), canvas.height());
  std::replace(shows.begin(), shows.end(), '\n', ' ');  // captions keep their line breaks
  manifest_.Add(PictureEntry{file, canvas.width(), canvas.height(),
                             lang ? std::string(Code(*lang)) : std::string(), std::move(shows)});
}

}  // namespace contentgen
