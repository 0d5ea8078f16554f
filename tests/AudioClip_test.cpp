/*
 * Builds small WAV files byte by byte, writes them to a temporary folder and checks what
 * tempo::LoadAudioClip makes of them. The builders nest: little-endian numbers go into chunks,
 * chunks into a RIFF file, and the finished bytes onto disk. One test loads well-formed files and
 * compares name, path, length and format. The other feeds in broken files and expects an error
 * that holds both the path and the fault.
 */
#include "platform/AudioClip.hpp"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.hpp"

namespace {

// Builders of small WAV files, little-endian as RIFF is.
std::string Le16(std::uint16_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The low half goes first, and Le16 puts the low byte of each half first: 1000 (0x03E8) becomes E8
// 03 00 00.
std::string Le32(std::uint32_t v) {
  return Le16(static_cast<std::uint16_t>(v & 0xFFFF)) + Le16(static_cast<std::uint16_t>(v >> 16));
}

std::string Chunk(const std::string& id, const std::string& body) {
  // The declared size leaves out the pad byte, which only brings the next chunk to an even offset.
  // The 7-byte body "INFOabc" declares 7 but takes up 8 bytes after its header.
  std::string chunk = id + Le32(static_cast<std::uint32_t>(body.size())) + body;
  if (body.size() % 2) chunk += '\0';
  return chunk;
}

struct Format {
  // Not explicit, so the tables can pass a braced list: {} means 16-bit mono PCM at 8000 Hz, and
  // {1, 2, 11025, 8} changes the leading fields in order.
  Format(std::uint16_t tag = 1, std::uint16_t channels = 1, std::uint32_t sampleRate = 8000,
         std::uint16_t bits = 16, std::optional<std::uint16_t> blockAlign = std::nullopt)
      : tag(tag), channels(channels), sampleRate(sampleRate), bits(bits), blockAlign(blockAlign) {}
  std::uint16_t tag;
  std::uint16_t channels;
  std::uint32_t sampleRate;
  std::uint16_t bits;
  std::optional<std::uint16_t> blockAlign;  // computed when absent
};

std::string FmtBody(const Format& f) {
  // Bytes in one frame over all channels: 2 channels of 16 bits give 4. The division drops a
  // remainder, so 12 bits mono gives 1.
  const std::uint16_t align =
      f.blockAlign.value_or(static_cast<std::uint16_t>(f.channels * f.bits / 8));
  // The bytes per second follow from the block size, so an overridden blockAlign changes both. The
  // product wraps at 32 bits: a rate of 0x80000000 with 2-byte blocks writes 0.
  return Le16(f.tag) + Le16(f.channels) + Le32(f.sampleRate) + Le32(f.sampleRate * align) +
         Le16(align) + Le16(f.bits);
}

std::string FmtChunk(const Format& f) {
  return Chunk("fmt ", FmtBody(f));
}

// WAVE_FORMAT_EXTENSIBLE with the given sub-format tag.
std::string ExtensibleFmtChunk(Format f, std::uint16_t subFormat) {
  const std::uint16_t validBits = f.bits;
  f.tag = 0xFFFE;
  // The 22 counts the bytes after it: 2 for the valid bits, 4 for the zero field, 2 for the
  // sub-format and 14 for the tail. The tail needs its explicit length because it contains zero
  // bytes, at which a plain C string would end.
  return Chunk("fmt ",
               FmtBody(f) + Le16(22) + Le16(validBits) + Le32(0) + Le16(subFormat) +
                   std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14));
}

std::string DataChunk(std::uint32_t bytes) {
  return Chunk("data", std::string(bytes, '\x01'));
}

std::string Riff(const std::string& chunks, const std::string& form = "WAVE") {
  // The RIFF size covers the 4-byte form name and the chunks, not the 8 bytes before them: one
  // 16-byte data chunk gives 4 + 8 + 16 = 28.
  return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + form + chunks;
}

std::filesystem::path WriteFixture(const TempDir& dir, const std::string& name,
                                   const std::string& bytes) {
  const auto path = dir / name;
  // The unnamed stream closes at the end of this statement, so the bytes are on file before a test
  // loads the path.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace

TEST(AudioClip, ReadsNameAndLengthFromAWavHeader) {
  TempDir dir;
  struct Case {
    std::string file;
    std::string bytes;
    float length;
    int sampleRate, channels, bits;
  };
  // The expected length is whole frames divided by the sample rate: 8000 bytes in 2-byte frames
  // are 4000 frames, 0.5 s at 8000 Hz. In Effect_A.wav, 12002 bytes hold 4000 frames of 3 bytes,
  // and the 2 bytes left over add nothing.
  const std::vector<Case> cases{
      {"Vm001_060.wav", Riff(FmtChunk({}) + DataChunk(8000)), 0.5f, 8000, 1, 16},
      // An odd-sized chunk of another kind before the format, with its pad byte.
      {"SoSweet.wav",
       Riff(Chunk("LIST", "INFOabc") + FmtChunk({1, 2, 11025, 8}) + DataChunk(2 * 11025)), 1.0f,
       11025, 2, 8},
      // The data may come before the format; a partial last frame does not count.
      {"Effect_A.wav", Riff(DataChunk(3 * 4000 + 2) + FmtChunk({1, 1, 4000, 24})), 1.0f, 4000, 1,
       24},
      {"System.wav", Riff(ExtensibleFmtChunk({1, 2, 1000, 32}, 1) + DataChunk(8 * 250)), 0.25f,
       1000, 2, 32},
      {"Empty.wav", Riff(FmtChunk({}) + DataChunk(0)), 0.0f, 8000, 1, 16},
  };
  for (const Case& c : cases) {
    const auto path = WriteFixture(dir, c.file, c.bytes);
    tempo::Result<tempo::AudioClip> clip = tempo::LoadAudioClip(path);
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ(clip->name, path.stem().string());
    EXPECT_EQ(clip->file, path);
    EXPECT_FLOAT_EQ(clip->length, c.length) << c.file;
    EXPECT_EQ(clip->sampleRate, c.sampleRate) << c.file;
    EXPECT_EQ(clip->channels, c.channels) << c.file;
    EXPECT_EQ(clip->bitsPerSample, c.bits) << c.file;
  }
}

TEST(AudioClip, RefusesMissingAndMalformedFilesNamingTheFileAndTheFault) {
  TempDir dir;
  struct Case {
    std::string bytes;
    std::string fault;
  };
  // Each case carries one fault. The second is 11 bytes long, one short of the 12 that "RIFF", the
  // size and the form take up.
  const std::vector<Case> cases{
      {"", "too short"},
      {"RIFF" + Le32(4) + "WAV", "too short"},
      {"RIFX" + Le32(4) + "WAVE", "no RIFF header"},
      {Riff(FmtChunk({}) + DataChunk(4), "AVI "), "not a WAVE"},
      {Riff(DataChunk(16)), "no fmt chunk"},
      {Riff(FmtChunk({})), "no data chunk"},
      {Riff(Chunk("fmt ", std::string(14, '\0')) + DataChunk(4)), "fmt chunk is too short"},
      {Riff(FmtChunk({3, 1, 8000, 32}) + DataChunk(4)), "not integer PCM (format tag 3)"},
      {Riff(ExtensibleFmtChunk({1, 1, 8000, 16}, 3) + DataChunk(4)), "not integer PCM"},
      {Riff(Chunk("fmt ", FmtBody({0xFFFE, 1, 8000, 16})) + DataChunk(4)), "no sub-format"},
      {Riff(FmtChunk({1, 0, 8000, 16}) + DataChunk(4)), "no channels"},
      {Riff(FmtChunk({1, 1, 0, 16}) + DataChunk(4)), "sample rate is 0"},
      // A clip keeps its rate as an int: one beyond that would read as negative.
      {Riff(FmtChunk({1, 1, 0x80000000u, 16}) + DataChunk(4)), "sample rate 2147483648"},
      {Riff(FmtChunk({1, 1, 8000, 12}) + DataChunk(4)), "12 bits per sample"},
      {Riff(FmtChunk({1, 2, 8000, 16, 2}) + DataChunk(4)), "block size 2"},
      // A data chunk that claims more than the file holds: a truncated file.
      {Riff(FmtChunk({}) + "data" + Le32(1000) + std::string(10, '\0')), "declares 1000 bytes"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The running number gives each case its own file, so the path looked for in the error belongs
    // to this case alone.
    const auto path = WriteFixture(dir, "broken" + std::to_string(index++) + ".wav", c.bytes);
    tempo::Result<tempo::AudioClip> clip = tempo::LoadAudioClip(path);
    ASSERT_FALSE(clip.ok()) << c.fault;
    EXPECT_NE(clip.error().find(path.string()), std::string::npos) << clip.error();
    EXPECT_NE(clip.error().find(c.fault), std::string::npos) << clip.error();
  }

  for (const auto& [path, fault] : {std::pair{dir / "absent.wav", "cannot open"},
                                    std::pair{dir.path(), "not a regular file"}}) {
    tempo::Result<tempo::AudioClip> clip = tempo::LoadAudioClip(path);
    ASSERT_FALSE(clip.ok());
    EXPECT_NE(clip.error().find(path.string()), std::string::npos) << clip.error();
    EXPECT_NE(clip.error().find(fault), std::string::npos) << clip.error();
  }
}
