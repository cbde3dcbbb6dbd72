// The IPv4 segments this machine sits on, for offering them as choices. Any thread.
#pragma once

#include <string>
#include <vector>

struct LocalSegment {
  std::string interface;  // e.g. "eth0"
  std::string prefix;     // the three-octet prefix of its address, e.g. "192.168.1"
};

// Every up, non-loopback interface with an IPv4 address, in the system's order, each
// interface and prefix pair once.
std::vector<LocalSegment> localSegments();
