// Entry of the network test binaries: they run only inside the test lab namespace, so
// that no test can ever send a packet to a real network.
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "lab/fake_peer.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  if (!listing && !lab::insideLab()) {
    std::fprintf(stderr, "refusing to run network tests outside the test lab (scripts/lab.sh)\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
