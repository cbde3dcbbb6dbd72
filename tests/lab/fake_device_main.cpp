// lab_fake_device ADDRESS TEXT: serves TEXT as the answer on port 80 of ADDRESS until
// killed. For the end-to-end tests inside the lab.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <string>

#include "lab/fake_peer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lab_fake_device ADDRESS TEXT\n");
    return 2;
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  lab::FakePeer peer(argv[1], lab::answer(argv[2]));
  if (!peer.listening()) {
    std::fprintf(stderr, "lab_fake_device: cannot listen on %s:80\n", argv[1]);
    return 1;
  }
  int signal = 0;
  sigwait(&stop, &signal);
  return 0;
}
