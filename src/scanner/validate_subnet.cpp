#include "scanner/validate_subnet.h"

#include <regex>

namespace {

// "255.255.255" and "000.000.000" are the longest texts the pattern accepts. Anything
// longer is refused before matching: std::regex recurses per character and a long
// pasted text would exhaust the stack.
constexpr std::size_t kLongestPrefix = 11;

}  // namespace

std::optional<std::string> validateSubnet(std::string_view s) {
  static const std::regex pattern(
      R"(^(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){2}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$)");
  if (s.size() <= kLongestPrefix && std::regex_match(s.begin(), s.end(), pattern)) {
    return std::nullopt;
  }
  return std::string(kInvalidSubnetMsg);
}
