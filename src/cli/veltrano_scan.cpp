// veltrano-scan: sweeps one /24 segment from the command line and prints what the
// window would list, a line per result as it arrives.
#include <cstdio>
#include <cstring>
#include <string>

#include "scanner/scanner.h"
#include "scanner/thread.h"

namespace {

constexpr const char* kUsage =
    "Usage: veltrano-scan [PREFIX]\n"
    "Finds Veltrano devices on the /24 segment PREFIX (three octets, e.g. 192.168.1),\n"
    "or on this machine's own segment when PREFIX is left out.\n"
    "Prints \"[+] IP - Name\" for each device found and \"Scan complete.\" at the end.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::string subnet = argc == 2 ? argv[1] : getDefaultSubnet();
  if (const auto error = validateSubnet(subnet)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 2;
  }
  std::fprintf(stderr, "Scanning %s.1 - %s.254 (port %d)...\n", subnet.c_str(), subnet.c_str(),
               kDevicePort);

  ResultsQueue resultsChan;
  auto sweep = Thread::start([&] { scanNetwork(subnet, resultsChan); });
  if (!sweep) {
    std::fputs("veltrano-scan: cannot start a thread\n", stderr);
    return 1;
  }
  for (;;) {
    const ScanResult res = resultsChan.take();
    if (!res.IP.empty()) {
      std::printf("[+] %s - %s\n", res.IP.c_str(), res.Name.c_str());
    } else {
      std::printf("%s\n", res.Msg.c_str());
    }
    std::fflush(stdout);
    if (res.IP.empty()) break;  // one sweep: its only message is the completion marker
  }
  sweep->join();
  return 0;
}
