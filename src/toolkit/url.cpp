/*
 * Checks the prefix, then every host character against letters, digits, dots and hyphens.
 */
#include "toolkit/url.h"

namespace toolkit {

std::optional<Url> parseHttpUrl(std::string_view text) {
  constexpr std::string_view kPrefix = "http://";
  // substr clamps to the text's length, so shorter text simply fails to match.
  if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view host = text.substr(kPrefix.size());
  if (host.empty() || host.front() == '.' || host.front() == '-') return std::nullopt;
  for (char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!allowed) return std::nullopt;
  }
  return Url{"http", std::string(host), std::string(text)};
}

}  // namespace toolkit
