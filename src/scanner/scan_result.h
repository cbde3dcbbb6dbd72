// One thing a sweep reports: a device found (IP and Name set) or a message (Msg set).
#pragma once

#include <string>

struct ScanResult {
  std::string IP;
  std::string Name;
  std::string Msg;

  bool operator==(const ScanResult&) const = default;
};
