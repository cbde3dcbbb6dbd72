/*
 * Builds the Help menu's texts around kMakerAddress and queues them as information dialogs on the
 * given window.
 */
#include "window/help_dialogs.h"

std::string instructionsText() {
  return std::string("This application is designed to find ") + kMakerAddress +
         " devices connected to your LAN.\n\nIMPORTANT: The computer running this app must be "
         "in the same network segment (subnet) as the Veltranos. If they are on different "
         "VLANs or subnets, the scanner will not be able to reach them.";
}

std::string aboutText() {
  return std::string("Veltrano Finder\nVersion: 1.0\n\nFinds devices from ") + kMakerAddress;
}

void showInstructions(toolkit::Window& w) {
  // Returns at once; the dialog waits behind any already queued on the window.
  w.showInformation("How to use", instructionsText());
}

void showAbout(toolkit::Window& w) {
  w.showInformation("About", aboutText());
}
