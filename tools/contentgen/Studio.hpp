#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Canvas.hpp"
#include "Manifest.hpp"
#include "Text.hpp"

namespace contentgen {

// Compresses and writes PNG files on a few worker threads while the next picture is drawn; the
// bytes of each file do not depend on which thread wrote it.
class PngWriter {
 public:
  explicit PngWriter(unsigned threads);
  ~PngWriter();  // waits for every queued file
  void Write(std::filesystem::path file, std::vector<unsigned char> rgba, int width, int height);
  // Counts a file that could not be written elsewhere as a failure of the whole run.
  void Fail();
  // False once any file could not be written; waits for the queue first.
  bool Finish();

 private:
  struct Job {
    std::filesystem::path file;
    std::vector<unsigned char> rgba;
    int width, height;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool closing_ = false;
  bool failed_ = false;
  std::vector<std::thread> workers_;
};

// Where the pictures go: saves each under content/pictures/NAME[_CODE].png, where NAME is the
// sprite name the screens use and CODE the language of a language-specific picture, and records
// it in the manifest.
class Studio {
 public:
  Studio(std::filesystem::path contentDir, Manifest& manifest, PngWriter& writer)
      : contentDir_(std::move(contentDir)), manifest_(manifest), writer_(writer) {}

  Fonts& fonts() { return fonts_; }
  void Save(const Canvas& canvas, std::string_view name, std::optional<Lang> lang,
            std::string shows);
  // Writes content/FILE (a rig) and records it in the manifest.
  void SaveRig(const std::string& file, const std::string& text,
               std::vector<std::string> animations, std::string shows);

 private:
  std::filesystem::path contentDir_;
  Manifest& manifest_;
  Fonts fonts_;
  PngWriter& writer_;
};

// The picture groups, each drawn by its own file.
void DrawTitlePictures(Studio& studio);
void DrawIntroComic(Studio& studio);
void DrawStoryComic(Studio& studio);
void DrawAlternateComic(Studio& studio);
void DrawPlayPictures(Studio& studio);
void DrawMenuPictures(Studio& studio);
void DrawManualPictures(Studio& studio);
void DrawLanguagePictures(Studio& studio);
// The play screen's characters: their parts' pictures and their rigs.
void DrawRigs(Studio& studio);

}  // namespace contentgen
