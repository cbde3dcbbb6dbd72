// Paces typing to the frames that ImGui reads it in. ImGui 1.86 reads each key's state
// once per frame, so a key pressed and let go between two frames (synthetic input, a
// remote desktop's batch, a fast macro, a slow frame) would never be seen, nor would a
// shortcut whose modifier is let go before the frame that sees its letter. So once a key
// has been pressed since the last frame, the next release, and all typing after it, is
// held back until a frame has shown the press. Typing that
// follows a mouse press waits likewise for the frame that handles the press, so that keys
// typed right after a click on an entry reach that entry. Also notes whether any input
// arrived since the loop last looked, since every batch of input needs frames of its own.
// UI thread only; knows nothing of GLFW or ImGui, so it runs without a display.
#pragma once

#include <deque>
#include <functional>

namespace toolkit {

class InputPacer {
 public:
  enum class Action { Release, Press, Repeat };
  using KeySink = std::function<void(int key, int scancode, Action action, int mods)>;
  using CharacterSink = std::function<void(unsigned int codepoint)>;

  InputPacer(KeySink keys, CharacterSink characters);

  void key(int key, int scancode, Action action, int mods);
  void character(unsigned int codepoint);
  void mouseButton(Action action);
  // Any other input: it earns frames but needs no pacing.
  void noteInput() { inputSeen_ = true; }

  // True once for each stretch of input (or typing still held back) since the last call.
  bool takeInputSeen();
  // After a frame has been drawn: hands on the typing held back for it, up to the first
  // release after a press it hands on.
  void frameDone();

 private:
  struct Event {
    bool isCharacter;
    int key, scancode;
    Action action;
    int mods;
    unsigned int codepoint;
  };

  void handOn(const Event& event);
  void holdOrHandOn(const Event& event, bool mustHold);

  KeySink keys_;
  CharacterSink characters_;
  bool inputSeen_ = false;
  bool clickedThisFrame_ = false;
  bool pressedThisFrame_ = false;
  std::deque<Event> held_;
};

}  // namespace toolkit
