// The prefix of the segment this machine sits on, for prefilling the entry.
#pragma once

#include <string>

inline constexpr const char* kFallbackSubnet = "192.168.1";

// The first three octets of the local address the system would use to reach the public
// internet, or kFallbackSubnet. Sends no packet: connecting a UDP socket only picks a route.
std::string getDefaultSubnet();
