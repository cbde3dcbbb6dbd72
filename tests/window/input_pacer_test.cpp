// Typing reaches ImGui at a pace its frames can see: every press is seen down by a frame,
// and keys and characters keep their order.
#include "toolkit/input_pacer.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using toolkit::InputPacer;
using Action = InputPacer::Action;

// What ImGui would read at each frame: the keys held down, and the text typed since the
// last frame. Events are written "+K" (press), "-K" (release), "*K" (repeat) and "'c"
// (a character), where K is a key's name or "mouse" for the mouse button.
class Frames {
 public:
  void feed(const std::vector<std::string>& events) {
    for (const std::string& e : events) {
      if (e[0] == '\'') {
        pacer_.character(static_cast<unsigned char>(e[1]));
        continue;
      }
      const Action action = e[0] == '+'   ? Action::Press
                            : e[0] == '-' ? Action::Release
                                          : Action::Repeat;
      if (e.substr(1) == "mouse") {
        pacer_.mouseButton(action);
      } else {
        pacer_.key(code(e.substr(1)), 0, action, 0);
      }
    }
  }

  // Draws a frame: what it saw, as "down:K,K typed:text".
  std::string frame() {
    std::ostringstream seen;
    seen << "down:";
    const char* comma = "";
    for (const auto& [name, isDown] : down_) {
      if (isDown) seen << comma << name;
      if (isDown) comma = ",";
    }
    seen << " typed:" << typed_;
    typed_.clear();
    pacer_.frameDone();
    return seen.str();
  }

  InputPacer& pacer() { return pacer_; }

 private:
  int code(const std::string& name) {
    auto [it, added] = codes_.try_emplace(name, static_cast<int>(codes_.size()) + 32);
    names_[it->second] = name;
    return it->second;
  }

  std::map<std::string, int> codes_;
  std::map<int, std::string> names_;
  std::map<std::string, bool> down_;
  std::string typed_;
  InputPacer pacer_{[this](int key, int, Action action, int) {
                      if (action != Action::Repeat) down_[names_[key]] = action == Action::Press;
                    },
                    [this](unsigned int c) { typed_ += static_cast<char>(c); }};
};

struct Batch {
  const char* what;
  std::vector<std::string> events;  // all arriving between two frames
  std::vector<std::string> frames;  // what the frames after them see
};

TEST(InputPacer, EveryPressIsSeenByAFrameAndOrderIsKept) {
  const std::vector<Batch> batches = {
      {"a key held across frames is handed on as it comes", {"+a"}, {"down:a typed:"}},
      {"select all, then copy, each shortcut in a frame of its own",
       {"+ctrl", "+a", "-a", "-ctrl", "+ctrl", "+c", "-c", "-ctrl"},
       {"down:a,ctrl typed:", "down:c,ctrl typed:", "down: typed:"}},
      {"a modifier let go before its letter still counts for it",
       {"+ctrl", "+c", "-ctrl", "-c"},
       {"down:c,ctrl typed:", "down: typed:"}},
      {"text typed after a held release waits for it",
       {"+x", "'x", "-x", "+backspace", "-backspace", "+y", "'y", "-y"},
       {"down:x typed:x", "down:backspace typed:", "down:y typed:y", "down: typed:"}},
      {"typing right after a click waits for the frame that handles the click",
       {"+mouse", "-mouse", "+ctrl", "+a", "-a", "-ctrl", "'9"},
       {"down: typed:", "down:a,ctrl typed:", "down: typed:9"}},
      {"characters alone are never held", {"'1", "'0", "'."}, {"down: typed:10."}},
      {"repeats pass straight on",
       {"+left", "*left", "*left", "-left"},
       {"down:left typed:", "down: typed:"}},
  };
  for (const Batch& batch : batches) {
    SCOPED_TRACE(batch.what);
    Frames frames;
    frames.feed(batch.events);
    for (const std::string& expected : batch.frames) EXPECT_EQ(frames.frame(), expected);
  }
}

TEST(InputPacer, AReleaseInALaterBatchIsHandedOnAtOnce) {
  Frames frames;
  frames.feed({"+shift"});
  EXPECT_EQ(frames.frame(), "down:shift typed:");
  frames.feed({"-shift", "+q"});
  EXPECT_EQ(frames.frame(), "down:q typed:");
}

TEST(InputPacer, InputAndHeldTypingEarnFrames) {
  Frames frames;
  EXPECT_FALSE(frames.pacer().takeInputSeen());
  frames.pacer().noteInput();
  EXPECT_TRUE(frames.pacer().takeInputSeen());
  EXPECT_FALSE(frames.pacer().takeInputSeen());

  frames.feed({"+a", "-a", "+b", "-b"});
  EXPECT_TRUE(frames.pacer().takeInputSeen());
  // Each frame hands on more of what was held, and asks for a frame to show it.
  frames.frame();
  EXPECT_TRUE(frames.pacer().takeInputSeen());
  frames.frame();
  EXPECT_TRUE(frames.pacer().takeInputSeen());
  frames.frame();
  EXPECT_FALSE(frames.pacer().takeInputSeen());
}

}  // namespace
