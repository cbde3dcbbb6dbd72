/*
 * Holds back key and character events until a frame has shown what came before them, and hands the
 * rest straight on to the two sinks. key, character and mouseButton feed holdOrHandOn, which
 * queues an event in held_ while a release must wait, a click is pending or earlier events are
 * still queued, so order is kept. frameDone clears the per-frame flags and drains held_ until a
 * release would follow a press it has just handed on. The three flags and held_ are shared by
 * every call, so frameDone must follow each drawn frame.
 */
#include "toolkit/input_pacer.h"

#include <utility>

namespace toolkit {

InputPacer::InputPacer(KeySink keys, CharacterSink characters)
    : keys_(std::move(keys)), characters_(std::move(characters)) {}

void InputPacer::key(int key, int scancode, Action action, int mods) {
  // A release is held only when a press was handed on since the last frameDone, so ImGui sees the
  // key down for at least one frame.
  holdOrHandOn({false, key, scancode, action, mods, 0},
               action == Action::Release && pressedThisFrame_);
}

void InputPacer::character(unsigned int codepoint) {
  holdOrHandOn({true, 0, 0, Action::Press, 0, codepoint}, false);
}

void InputPacer::mouseButton(Action action) {
  inputSeen_ = true;
  if (action == Action::Press) clickedThisFrame_ = true;
}

void InputPacer::holdOrHandOn(const Event& event, bool mustHold) {
  inputSeen_ = true;
  // Once anything is held, every later event queues behind it, even one that need not wait, so
  // order is kept.
  if (mustHold || clickedThisFrame_ || !held_.empty()) {
    held_.push_back(event);
  } else {
    handOn(event);
  }
}

bool InputPacer::takeInputSeen() {
  return std::exchange(inputSeen_, false);
}

void InputPacer::frameDone() {
  pressedThisFrame_ = false;
  clickedThisFrame_ = false;
  // With nothing held, inputSeen_ is left as the callbacks set it.
  if (held_.empty()) return;
  while (!held_.empty()) {
    const Event event = held_.front();
    // pressedThisFrame_ was cleared above, so this is true only for a press handed on earlier in
    // this same loop; its release and all after it wait for the next frame.
    if (!event.isCharacter && event.action == Action::Release && pressedThisFrame_) {
      break;
    }
    held_.pop_front();
    handOn(event);
  }
  // Events just handed on need a frame of their own to be read.
  inputSeen_ = true;
}

void InputPacer::handOn(const Event& event) {
  if (event.isCharacter) {
    characters_(event.codepoint);
    return;
  }
  // Repeats do not set the flag, so only a real press makes the next release wait.
  if (event.action == Action::Press) pressedThisFrame_ = true;
  keys_(event.key, event.scancode, event.action, event.mods);
}

}  // namespace toolkit
