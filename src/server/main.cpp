// quadflight-server: the maker's side of quadflight's network on one machine. See README.md.
#include <iostream>

#include "server/cli/ServerCommandLine.h"

int main(int argc, char** argv) {
  return qf::server::runServerCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                          std::cerr);
}
