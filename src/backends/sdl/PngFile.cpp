#include "backends/sdl/PngFile.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "backends/sdl/SdlOwned.hpp"

namespace tempo {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kBytesPerPixel = 3;
// The "Up" filter (each byte minus the one above it): screens are mostly rows that repeat the
// row above, which it turns into zeros that deflate takes almost for free.
constexpr unsigned char kFilterUp = 2;

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk: its length, its type, its data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char (&type)[5], const unsigned char* data,
              std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const auto crc = crc32(0, out.data() + typeAt, static_cast<uInt>(size + 4));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<unsigned char> Header(int width, int height) {
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits per channel, colour type 2 (RGB), deflate, filters of method 0, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  return header;
}

// One row of RGB bytes from a row of 32-bit pixels of SDL_PIXELFORMAT_XRGB8888.
void RowToRgb(const Uint8* row, int width, unsigned char* rgb) {
  for (int x = 0; x < width; ++x) {
    Uint32 pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    rgb[3 * x] = static_cast<unsigned char>(pixel >> 16);
    rgb[3 * x + 1] = static_cast<unsigned char>(pixel >> 8);
    rgb[3 * x + 2] = static_cast<unsigned char>(pixel);
  }
}

struct Deflater {
  z_stream stream{};
  bool started = false;
  ~Deflater() {
    if (started) deflateEnd(&stream);
  }
};

// Rows [from, to) filtered and deflated as raw deflate blocks, ending on a byte boundary (the
// last stripe with the final block), and the Adler-32 of what went in.
struct Stripe {
  int from = 0, to = 0;
  bool last = false;
  std::vector<unsigned char> out;
  uLong adler = 0;
  uLong length = 0;
  bool ok = false;
};

void DeflateStripe(SDL_Surface* surface, Stripe& stripe) {
  const int width = surface->w;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  std::vector<unsigned char> above(rowBytes, 0), current(rowBytes), filtered(rowBytes + 1);
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  if (stripe.from > 0) RowToRgb(pixels + (stripe.from - 1) * surface->pitch, width, above.data());
  Deflater deflater;
  if (deflateInit2(&deflater.stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return;
  deflater.started = true;
  stripe.length =
      static_cast<uLong>((rowBytes + 1) * static_cast<std::size_t>(stripe.to - stripe.from));
  stripe.out.resize(deflateBound(&deflater.stream, stripe.length) + 16);
  deflater.stream.next_out = stripe.out.data();
  deflater.stream.avail_out = static_cast<uInt>(stripe.out.size());
  stripe.adler = adler32(0, nullptr, 0);
  filtered[0] = kFilterUp;
  for (int y = stripe.from; y < stripe.to; ++y) {
    RowToRgb(pixels + y * surface->pitch, width, current.data());
    for (std::size_t i = 0; i < rowBytes; ++i)
      filtered[i + 1] = static_cast<unsigned char>(current[i] - above[i]);
    above.swap(current);
    stripe.adler = adler32(stripe.adler, filtered.data(), static_cast<uInt>(filtered.size()));
    deflater.stream.next_in = filtered.data();
    deflater.stream.avail_in = static_cast<uInt>(filtered.size());
    const bool end = y + 1 == stripe.to;
    const int flush = !end ? Z_NO_FLUSH : stripe.last ? Z_FINISH : Z_SYNC_FLUSH;
    const int result = deflate(&deflater.stream, flush);
    if (result != (end && stripe.last ? Z_STREAM_END : Z_OK)) return;
  }
  stripe.out.resize(deflater.stream.total_out);
  stripe.ok = true;
}

// The filtered rows as one zlib stream; nothing when zlib fails. Stripes of rows are deflated
// side by side, each on its own, and joined as one stream, as pigz does: a screenshot takes a
// fraction of the time, in a file a few hundred bytes larger.
std::optional<std::vector<unsigned char>> CompressedRows(SDL_Surface* surface) {
  constexpr int kRowsPerStripe = 96;
  const int stripes =
      std::clamp((surface->h + kRowsPerStripe - 1) / kRowsPerStripe, 1,
                 std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8));
  std::vector<Stripe> parts(static_cast<std::size_t>(stripes));
  for (int i = 0; i < stripes; ++i) {
    Stripe& part = parts[static_cast<std::size_t>(i)];
    part.from = surface->h * i / stripes;
    part.to = surface->h * (i + 1) / stripes;
    part.last = i + 1 == stripes;
  }
  {
    std::vector<std::jthread> others;
    for (std::size_t i = 1; i < parts.size(); ++i)
      others.emplace_back([surface, &part = parts[i]] { DeflateStripe(surface, part); });
    DeflateStripe(surface, parts[0]);
  }
  // A zlib header (deflate, 32 KiB window, fastest), the stripes, and the Adler-32 of them all.
  std::vector<unsigned char> out{0x78, 0x01};
  uLong adler = adler32(0, nullptr, 0);
  for (const Stripe& part : parts) {
    if (!part.ok) return std::nullopt;
    out.insert(out.end(), part.out.begin(), part.out.end());
    adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.length));
  }
  PutBigEndian(out, static_cast<std::uint32_t>(adler));
  return out;
}

Status WriteFile(const std::vector<unsigned char>& bytes, const std::filesystem::path& file) {
  // A regular file already there is removed, not overwritten: ext4 writes a file that is cut
  // short and written again out to the disk at once when it is closed (milliseconds), a new one
  // when it sees fit. A link or a device stays, and is written through.
  std::error_code ec;
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::regular)
    std::filesystem::remove(file, ec);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out)
    return Failure{"cannot open " + file.string() + " for writing: " + std::strerror(errno)};
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const bool flushed = std::fflush(out) == 0;
  const int error = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && flushed && closed) return {};
  // Only a file of our own making goes: a device such as /dev/full must stay where it is.
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  return Failure{"cannot write " + file.string() + ": " + std::strerror(error)};
}

}  // namespace

Status WriteOpaquePng(SDL_Surface* surface, const std::filesystem::path& file) {
  OwnedSurface converted;
  if (surface->format->format != SDL_PIXELFORMAT_XRGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_XRGB8888, 0));
    if (!converted) return Failure{std::string("cannot convert the picture: ") + SDL_GetError()};
    surface = converted.get();
  }
  if (surface->w < 1 || surface->h < 1) return Failure{"a picture of no pixels"};
  if (SDL_LockSurface(surface) != 0) return Failure{SDL_GetError()};
  const auto rows = CompressedRows(surface);
  const int width = surface->w;
  const int height = surface->h;
  SDL_UnlockSurface(surface);
  if (!rows) return Failure{"cannot compress the picture"};
  std::vector<unsigned char> png(kSignature.begin(), kSignature.end());
  const std::vector<unsigned char> header = Header(width, height);
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", rows->data(), rows->size());
  PutChunk(png, "IEND", nullptr, 0);
  return WriteFile(png, file);
}

}  // namespace tempo
