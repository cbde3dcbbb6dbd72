/*
 * Walks the system's interface address list, keeps the up, non-loopback IPv4 entries and turns
 * each address into its three-octet prefix. The unique_ptr frees the list on every return after a
 * successful getifaddrs.
 */
#include "scanner/local_segments.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <memory>

std::vector<LocalSegment> localSegments() {
  std::vector<LocalSegment> segments;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return segments;
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    const std::uint32_t host = ntohl(address->sin_addr.s_addr);
    LocalSegment segment{entry->ifa_name, std::to_string(host >> 24) + "." +
                                              std::to_string((host >> 16) & 0xFF) + "." +
                                              std::to_string((host >> 8) & 0xFF)};
    // A linear search for duplicates, as one interface may carry several addresses in the same
    // segment.
    const bool seen = std::any_of(segments.begin(), segments.end(), [&](const LocalSegment& s) {
      return s.interface == segment.interface && s.prefix == segment.prefix;
    });
    if (!seen) segments.push_back(std::move(segment));
  }
  return segments;
}
