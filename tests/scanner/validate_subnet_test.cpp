/*
 * Pins down validateSubnet: it returns no value for exactly three dot-separated decimal octets of
 * one to three digits, each at most 255, leading zeros allowed, and returns the one error message
 * for anything else, including whitespace or line ends around it, signs, a trailing dot, a fourth
 * octet or very long input.
 */
#include "scanner/validate_subnet.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(ValidateSubnet, AcceptsExactlyThreeOctets) {
  for (const char* valid :
       {"192.168.1", "0.0.0", "10.0.5", "255.255.255", "010.001.1", "00.0.99", "199.249.250"}) {
    EXPECT_EQ(validateSubnet(valid), std::nullopt) << valid;
  }
}

TEST(ValidateSubnet, RefusesEverythingElseWithTheMessage) {
  for (const char* invalid :
       {"256.1.1", "192.168.1.", "192.168.1.5", "192.168", " 192.168.1", "192.168.1 ", "",
        "192.168.1\n", "\n192.168.1", "+1.2.3", "-1.2.3", "1.2.3.", "1..2", "0001.2.3", "a.b.c",
        "192.168.1\r", "1.2.300", "1,2,3"}) {
    EXPECT_EQ(validateSubnet(invalid), "Invalid format. Use 3 octets (e.g., 192.168.1)")
        << '"' << invalid << '"';
  }
}

TEST(ValidateSubnet, SurvivesAHugePastedText) {
  EXPECT_TRUE(validateSubnet(std::string(100'000, '1')).has_value());
  EXPECT_TRUE(validateSubnet("192.168.1" + std::string(100'000, ' ')).has_value());
}

}  // namespace
