// A parsed http URL of a device page. Pure; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct Url {
  std::string scheme;
  std::string host;
  std::string text;  // the whole URL as given
};

// Parses "http://HOST" where HOST is a host name or a dotted address, with no port, path,
// user part or anything a shell or a program's options could take for its own.
std::optional<Url> parseHttpUrl(std::string_view text);

}  // namespace toolkit
