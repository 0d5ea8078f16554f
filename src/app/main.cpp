#include <iostream>
#include <string_view>
#include <vector>

#include "app/App.hpp"
#include "app/ProcessStart.hpp"

int main(int argc, char** argv) {
  tempo::ProcessStart();  // first, so that start-up is measured from here
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return tempo::RunTempo(args, std::cin, std::cout, std::cerr);
}
