// Whether a text is a three-octet prefix such as 192.168.1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kInvalidSubnetMsg = "Invalid format. Use 3 octets (e.g., 192.168.1)";

// Nothing for a valid prefix, else the error message. Leading zeros are accepted.
std::optional<std::string> validateSubnet(std::string_view s);
