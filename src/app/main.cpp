#include <iostream>
#include <string_view>
#include <vector>

#include "app/App.hpp"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return tempo::RunTempo(args, std::cin, std::cout, std::cerr);
}
