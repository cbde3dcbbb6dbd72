/*
 * Finds the local IPv4 address that the system would route public traffic from and returns its
 * first three octets. It falls back to kFallbackSubnet whenever the socket, the connect,
 * getsockname or the text conversion fails.
 */
#include "scanner/default_subnet.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <string_view>
#include <vector>

#include "scanner/socket.h"

namespace {

// Splits at every dot and keeps empty parts, so "1..2" gives three parts, the middle one empty.
std::vector<std::string_view> splitOnDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

}  // namespace

std::string getDefaultSubnet() {
  // A fixed public address whose route decides which local address is chosen.
  const auto routeProbe = parseIpv4("8.8.8.8", 80);
  Fd conn(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!conn.valid() || ::connect(conn.get(), reinterpret_cast<const sockaddr*>(&*routeProbe),
                                 sizeof *routeProbe) != 0) {
    return kFallbackSubnet;
  }
  sockaddr_in local{};
  socklen_t length = sizeof local;
  char text[INET_ADDRSTRLEN];
  if (::getsockname(conn.get(), reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
      local.sin_family != AF_INET || !::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text)) {
    return kFallbackSubnet;
  }
  const auto ipParts = splitOnDots(text);
  if (ipParts.size() != 4) return kFallbackSubnet;
  return std::string(ipParts[0]) + "." + std::string(ipParts[1]) + "." + std::string(ipParts[2]);
}
