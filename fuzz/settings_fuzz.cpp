// The bytes of the settings file "Data", read by the store at start-up.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzTargets.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// The file is scrambled byte by byte, so mutations of its bytes would rarely make JSON: they
// are made on the text instead (the dictionary's words included), and the text scrambled again.
// The scramble is its own inverse.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned) {
  auto scramble = [&](std::size_t length) {
    const std::vector<std::uint8_t> flipped =
        Encryption::EncodeText(std::string_view(reinterpret_cast<const char*>(data), length));
    std::memcpy(data, flipped.data(), length);
  };
  scramble(size);
  const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
  scramble(mutated);
  return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const tempo_fuzz::Problem problem = tempo_fuzz::Settings(bytes)) {
    std::fprintf(stderr, "broken promise: %s\n", problem->c_str());
    std::abort();
  }
  return 0;
}
