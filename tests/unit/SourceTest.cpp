#include "player/Source.h"

#include <gtest/gtest.h>

#include "FakePlayer.h"
#include "player/PlayerProtocol.h"

namespace mirrowen {
namespace {

using test::FakePlayer;
using test::RecordingView;

// A session source that writes one marker label and logs its commands.
class FakeSession : public Source {
 public:
  bool present = false;
  int shown = 0;
  std::vector<std::uint32_t> commands;
  bool Available() override { return present; }
  void Show(StatusView& view, std::int32_t) override {
    ++shown;
    view.SetLabel(StatusLabel::Title, "session");
  }
  bool Command(std::uint32_t command) override {
    commands.push_back(command);
    return true;
  }
};

TEST(Sources, TheWindowPlayerFirstElseTheSessionElseNoPlayer) {
  struct Case {
    bool window, session;
    PlayerSource shown;
    const char* title;  // what the tick wrote as the title
  };
  const Case cases[] = {
      {true, true, PlayerSource::Window, ""},
      {true, false, PlayerSource::Window, ""},
      {false, true, PlayerSource::Session, "session"},
      {false, false, PlayerSource::None, "seed5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window) + std::to_string(c.session));
    FakePlayer player;  // stopped, with an empty title
    if (!c.window) player.window = 0;
    WindowPlayerSource window(player);
    FakeSession session;
    session.present = c.session;
    RecordingView view;
    EXPECT_EQ(PollSources(window, session, view, 0), c.shown);
    EXPECT_EQ(view[StatusLabel::Title], c.title);
    EXPECT_EQ(session.shown, c.shown == PlayerSource::Session ? 1 : 0);
    // Without a player window the window's poll resets the panel: the "no player" glyph.
    if (c.shown == PlayerSource::None) {
      EXPECT_EQ(view[StatusLabel::Glyph], "+");
    }
    EXPECT_EQ(window.Window(), c.window ? player.window : 0);

    player.log.clear();
    SourceInOrder(window, session).Command(PC_NEXT);
    const bool toSession = c.shown == PlayerSource::Session;
    EXPECT_EQ(session.commands, toSession ? std::vector<std::uint32_t>{PC_NEXT} : std::vector<std::uint32_t>{});
    const bool windowGotIt = !player.log.empty() && player.log.back() == "command 4660 40048";
    EXPECT_EQ(windowGotIt, c.window);
  }
}

// Where there is no session, a tick is the window player's poll alone, call for call.
TEST(Sources, WithoutASessionTheTickIsThePlayersPollAlone) {
  FakePlayer alone, wrapped;
  RecordingView aloneView, wrappedView;
  PollStatus(alone, aloneView, 0);
  WindowPlayerSource window(wrapped);
  FakeSession session;
  PollSources(window, session, wrappedView, 0);
  EXPECT_EQ(wrapped.log, alone.log);
  EXPECT_EQ(wrappedView.labels, aloneView.labels);
}

}  // namespace
}  // namespace mirrowen
