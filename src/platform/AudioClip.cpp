/*
 * Reads WAV files: first their description, then, for clips short enough, their bytes.
 * LoadAudioClip opens the file, hands the descriptor to a FileReader and lets ParseWav check the
 * RIFF header, find the fmt and data chunks and work out the clip's length from them.
 * LoadAudioClipSamples starts with the same call, then either marks the clip as streamed or opens
 * the file again and keeps its whole content in memory. The inner steps word their failures as "it
 * ..." or "its ...", to follow the "sound file PATH: " that LoadAudioClip puts in front.
 */
#include "platform/AudioClip.hpp"

#include "platform/Files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace tempo {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
// With this tag the fmt chunk keeps the actual format in its sub-format field, which ReadFormat
// reads instead.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kPlainFormatBytes = 16;
// The 16-byte sub-format GUID at offset 24 ends exactly here, so a shorter chunk cannot hold it
// whole.
constexpr std::uint32_t kExtensibleFormatBytes = 40;
constexpr std::uint32_t kSubFormatOffset = 24;  // first two bytes of the sub-format GUID

// WAV numbers are little-endian; joining the bytes by hand works whatever the machine's byte order
// or the pointer's alignment. Bytes 44 AC (hex) give 0xAC44, which is 44100.
std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const unsigned char* p) {
  // Each byte is widened before its shift: as an int, a top byte of 0x80 or more would be shifted
  // into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The array has five elements because a four-letter literal carries a terminating zero, which is
// not compared. Tags are padded with spaces, hence "fmt ".
bool IsTag(const unsigned char* p, const char (&tag)[5]) {
  return std::memcmp(p, tag, 4) == 0;
}

// ReadFormat fills these by position, so the order of the members must match its initializer.
struct WavFormat {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

// Reads the parts of an open file by offset; the file closes with the reader.
class FileReader {
 public:
  // Takes over the descriptor: the caller must not close it.
  FileReader(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  // A copy would close the same descriptor a second time.
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader() { ::close(fd_); }

  std::uint64_t size() const { return size_; }
  // Exactly count bytes at offset, or false.
  bool ReadAt(std::uint64_t offset, unsigned char* out, std::size_t count) const {
    while (count > 0) {
      // pread may return fewer bytes than asked for, so the loop advances and asks for the rest. A
      // signal is retried; 0 means the file ended early and counts as failure.
      const ssize_t got = ::pread(fd_, out, count, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      out += got;
      offset += static_cast<std::uint64_t>(got);
      count -= static_cast<std::size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

Result<WavFormat> ReadFormat(const FileReader& file, std::uint64_t body, std::uint32_t bytes) {
  if (bytes < kPlainFormatBytes)
    return Failure{"its fmt chunk is too short (" + std::to_string(bytes) + " bytes)"};
  std::array<unsigned char, kExtensibleFormatBytes> raw{};
  // Reads no more than the chunk holds, so an 18-byte chunk leaves the rest of the buffer zero and
  // the next chunk is not mistaken for format data.
  const std::size_t wanted = std::min<std::uint32_t>(bytes, kExtensibleFormatBytes);
  if (!file.ReadAt(body, raw.data(), wanted)) return Failure{"its fmt chunk is cut off"};
  // Bytes 8 to 11, the average byte rate, are skipped; nothing here depends on them.
  WavFormat format{U16(&raw[0]), U16(&raw[2]), U32(&raw[4]), U16(&raw[12]), U16(&raw[14])};
  if (format.tag == kFormatExtensible) {
    if (bytes < kExtensibleFormatBytes)
      return Failure{"its extensible fmt chunk has no sub-format"};
    format.tag = U16(&raw[kSubFormatOffset]);
  }
  return format;
}

// Returns the problem, or an empty string for a usable format. ParseWav divides by the block size
// and the sample rate, so it must call this first.
std::string CheckFormat(const WavFormat& f) {
  if (f.tag != kFormatPcm)
    return "it is not integer PCM (format tag " + std::to_string(f.tag) + ")";
  if (f.channels == 0) return "it has no channels";
  if (f.sampleRate == 0) return "its sample rate is 0";
  // The clip keeps the rate as an int, as every audio library takes it.
  if (f.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    return "its sample rate " + std::to_string(f.sampleRate) + " is beyond any sound device's";
  const int bits = f.bitsPerSample;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "it has " + std::to_string(bits) + " bits per sample (8, 16, 24 or 32 expected)";
  // Stereo at 16 bits needs 2 * 2 = 4 bytes per block. As channels and bits are already known to
  // be nonzero, a match also rules out a block size of 0.
  if (f.blockAlign != f.channels * (bits / 8))
    return "its block size " + std::to_string(f.blockAlign) + " does not match " +
           std::to_string(f.channels) + " channels of " + std::to_string(bits) + " bits";
  return {};
}

// Optionals tell a chunk not met yet from a data chunk that is present but holds 0 bytes.
struct WavChunks {
  std::optional<WavFormat> format;
  std::optional<std::uint32_t> dataBytes;
};

// Walks the chunks after the RIFF header until both the format and the data are found.
// Chunks of odd size are followed by a pad byte.
Result<WavChunks> FindChunks(const FileReader& file) {
  WavChunks found;
  // The first chunk follows "RIFF", a 4-byte size and "WAVE".
  std::uint64_t offset = 12;
  // The chunks may come in either order. Offsets are 64-bit, so adding a chunk's 32-bit size does
  // not wrap, and a size reaching past the end simply ends the walk.
  while (offset + 8 <= file.size() && !(found.format && found.dataBytes)) {
    unsigned char header[8];
    if (!file.ReadAt(offset, header, 8)) return Failure{"it cannot be read past its header"};
    const std::uint32_t bytes = U32(header + 4);
    const std::uint64_t body = offset + 8;
    if (IsTag(header, "fmt ") && !found.format) {
      Result<WavFormat> format = ReadFormat(file, body, bytes);
      if (!format) return Failure{format.error()};
      found.format = *format;
    } else if (IsTag(header, "data") && !found.dataBytes) {
      // The length is computed from the declared size, so a truncated file would otherwise claim
      // sound it does not hold. The loop condition keeps body within the file, so the subtraction
      // below cannot go under 0.
      if (body + bytes > file.size())
        return Failure{"its data chunk declares " + std::to_string(bytes) + " bytes but only " +
                       std::to_string(file.size() - body) + " are in the file"};
      found.dataBytes = bytes;
    }
    // Other chunks and repeated ones are stepped over. A 5-byte chunk at offset 12 has its body at
    // 20 and the next header at 20 + 5 + 1 = 26.
    offset = body + bytes + (bytes & 1u);
  }
  if (!found.format) return Failure{"it has no fmt chunk"};
  if (!found.dataBytes) return Failure{"it has no data chunk"};
  return found;
}

Result<AudioClip> ParseWav(const FileReader& file) {
  unsigned char riff[12];
  if (file.size() < sizeof riff || !file.ReadAt(0, riff, sizeof riff))
    return Failure{"it is too short to be a WAV file (" + std::to_string(file.size()) + " bytes)"};
  if (!IsTag(riff, "RIFF")) return Failure{"it is not a WAV file (no RIFF header)"};
  if (!IsTag(riff + 8, "WAVE")) return Failure{"it is a RIFF file but not a WAVE one"};
  Result<WavChunks> chunks = FindChunks(file);
  if (!chunks) return Failure{chunks.error()};
  const WavFormat& format = *chunks->format;
  if (std::string problem = CheckFormat(format); !problem.empty()) return Failure{problem};
  // A partial block at the end is not counted: 176402 bytes in blocks of 4 are 44100 frames, or 1
  // second at 44100 Hz.
  const std::uint32_t frames = *chunks->dataBytes / format.blockAlign;
  AudioClip clip;
  // Divided as doubles, since a float cannot hold every frame count above 16777216 exactly.
  clip.length = static_cast<float>(static_cast<double>(frames) / format.sampleRate);
  clip.sampleRate = static_cast<int>(format.sampleRate);
  clip.channels = format.channels;
  clip.bitsPerSample = format.bitsPerSample;
  return clip;
}

// The descriptor of a regular file, its size in `size`. A FIFO would block the open, and so the
// start, until something wrote to it.
Result<int> OpenSized(const std::filesystem::path& file, std::uint64_t& size) {
  const Result<int> opened = OpenRegularFile(file);
  if (!opened) return opened;
  struct stat info {};
  // No FileReader owns the descriptor yet, so this failure has to close it itself.
  if (::fstat(*opened, &info) != 0) {
    ::close(*opened);
    return Failure{"cannot read its size"};
  }
  size = static_cast<std::uint64_t>(info.st_size);
  // The descriptor is still open; the caller must give it to a FileReader.
  return opened;
}

}  // namespace

Result<AudioClip> LoadAudioClip(const std::filesystem::path& file) {
  const std::string prefix = "sound file " + file.string() + ": ";
  std::uint64_t size = 0;
  const Result<int> opened = OpenSized(file, size);
  if (!opened) return Failure{prefix + opened.error()};
  // Made before parsing, so the file is closed on every return below.
  const FileReader reader(*opened, size);
  Result<AudioClip> clip = ParseWav(reader);
  if (!clip) return Failure{prefix + clip.error()};
  clip->name = file.stem().string();
  clip->file = file;
  return clip;
}

Result<AudioClip> LoadAudioClipSamples(const std::filesystem::path& file) {
  Result<AudioClip> clip = LoadAudioClip(file);
  if (!clip) return clip;
  // The header alone decides this. A clip of exactly the limit is still read into memory, while a
  // longer one returns without its bytes.
  if (clip->length > kStreamedClipSeconds) {
    clip->streamed = true;
    return clip;
  }
  const Failure unreadable{"sound file " + file.string() + ": cannot read its samples"};
  std::uint64_t size = 0;
  const Result<int> opened = OpenSized(file, size);
  if (!opened) return unreadable;
  const FileReader reader(*opened, size);
  // The buffer takes the whole file, headers included, not just the data chunk.
  auto bytes = std::make_shared<std::vector<unsigned char>>(reader.size());
  if (!reader.ReadAt(0, bytes->data(), bytes->size())) return unreadable;
  clip->wav = std::move(bytes);
  return clip;
}

}  // namespace tempo
