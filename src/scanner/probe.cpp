#include "scanner/probe.h"

#include "scanner/device_classifier.h"
#include "scanner/line_reader.h"
#include "scanner/socket.h"

std::string identifyDevice(const std::string& ip) {
  // An address that is not plain dotted decimal (a leading zero in an octet, say) is not
  // contacted at all: it is never looked up as a name nor read as octal.
  const auto address = parseIpv4(ip, kDevicePort);
  if (!address) return {};
  auto conn = connectTcp(*address, kConnectLimit);
  if (!conn) return {};
  const auto deadline = SteadyClock::now() + kExchangeLimit;

  const std::string request = "GET / HTTP/1.0\r\nHost: " + ip + "\r\n\r\n";
  if (!sendAll(conn->get(), request, deadline)) return {};

  LineReader reader([fd = conn->get(), deadline](char* buffer, std::size_t size) {
    return receiveSome(fd, buffer, size, deadline);
  });
  DeviceClassifier classifier;
  for (int linesRead = 0; linesRead < kMaxLines; ++linesRead) {
    const auto line = reader.next();
    if (!line) break;
    // Once the first model's signature is seen nothing can change the verdict.
    if (classifier.addLine(*line)) break;
  }
  return std::string(classifier.deviceName());
}

void probeHost(const std::string& subnet, int lastOctet, ResultsQueue& resultsChan) {
  const std::string ip = subnet + "." + std::to_string(lastOctet);
  std::string deviceName = identifyDevice(ip);
  if (!deviceName.empty()) resultsChan.put(ScanResult{ip, std::move(deviceName), {}});
}
