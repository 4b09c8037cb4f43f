// nyla_test_script FILE: the scenario runner with the test worlds linked in (`game fixture`),
// for the scenarios that drive the runtime rather than the game.
#include <iostream>

#include "harness/script_runner.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nyla_test_script FILE\n";
    return 2;
  }
  return nyla::run_script(argv[1], nyla::ScriptOptions{}, std::cout, std::cerr);
}
