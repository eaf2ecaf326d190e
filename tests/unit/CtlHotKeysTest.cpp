/*
 * Checks the hotkeys verb from the typed word to the printed line. The real parser turns the word
 * into a request, RunHotKeys puts it to a fake window, and the bits of the answer decide the text
 * and the exit status. The fakes only record and reply, so each case sees exactly what was asked
 * and printed.
 */
#include "ctl/HotKeysCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl/Arguments.h"

namespace mirrowen::ctl {
namespace {

class FakeHost : public Host {
 public:
  std::string out, err;
  bool Print(const std::string& text) override {
    out += text;
    return true;
  }
  // Adds the line end itself, while Print adds nothing: that is why the expected output carries
  // \r\n of its own and the expected errors end in a bare \n.
  void PrintError(const std::string& line) override { err += line + "\n"; }
  std::optional<OutputFailure> ReplaceFile(const std::string&, const std::string&) override {
    return OutputFailure{"unused", false};
  }
  std::uint64_t NowMs() override { return 0; }
  bool Wait(std::uint64_t) override { return false; }
};

// Gives the same preset answer to whatever is asked; nullopt stands for no window to ask.
class FakeMirrowen : public MirrowenWindow {
 public:
  std::optional<std::uint32_t> answer;
  std::vector<SuspendRequest> asked;
  std::optional<std::uint32_t> Ask(SuspendRequest request) override {
    asked.push_back(request);
    return answer;
  }
};

TEST(CtlHotKeys, EachWordAsksItsRequestAndPrintsTheAnsweredState) {
  struct Case {
    const char* word;
    SuspendRequest request;
    std::optional<std::uint32_t> answer;
    int exit;
    const char* out;
    const char* err;
  };
  // An answer counts only with the mark set. S alone decides between Suspended and Active, F adds
  // the full screen remark, and O by itself changes nothing in the text: M | O still prints
  // Active.
  constexpr std::uint32_t M = kSuspendAnswerMark, S = kSuspendAnswerSuspended, F = kSuspendAnswerByFullScreen,
                          O = kSuspendAnswerFullScreenOption;
  const Case cases[] = {
      {"suspend", SuspendRequest::Suspend, M | S, 0, "Suspended\r\n", ""},
      {"resume", SuspendRequest::Resume, M, 0, "Active\r\n", ""},
      {"toggle", SuspendRequest::Toggle, M | S | O, 0, "Suspended\r\n", ""},
      {"status", SuspendRequest::Status, M | S | F | O, 0, "Suspended (full screen)\r\n", ""},
      {"status", SuspendRequest::Status, M | O, 0, "Active\r\n", ""},
      {"status", SuspendRequest::Status, std::nullopt, 1, "", "Mirrowen is not running\n"},
      // Another program's window of the same class answers 0, or anything without the mark.
      {"suspend", SuspendRequest::Suspend, 0u, 1, "", "Mirrowen is not running\n"},
      {"suspend", SuspendRequest::Suspend, 0x1u, 1, "", "Mirrowen is not running\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string error;
    const std::optional<Options> options = ParseArguments({"hotkeys", c.word}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(options->action, Action::HotKeys);
    FakeMirrowen mirrowen;
    mirrowen.answer = c.answer;
    FakeHost host;
    EXPECT_EQ(RunHotKeys(options->hotKeys, mirrowen, host), c.exit);
    // Compares the whole list, so a second request sent after the first would fail as surely as a
    // wrong one.
    EXPECT_EQ(mirrowen.asked, std::vector<SuspendRequest>{c.request});
    EXPECT_EQ(host.out, c.out);
    EXPECT_EQ(host.err, c.err);
  }
}

// The words are matched with their case, so Suspend is refused. Options of other verbs are refused
// after a valid word too.
TEST(CtlHotKeys, AWordIsNeededAndOnlyOne) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"hotkeys"}, "'hotkeys' needs suspend, resume, toggle or status"},
      {{"hotkeys", "off"}, "unknown hotkeys word 'off'"},
      {{"hotkeys", "Suspend"}, "unknown hotkeys word 'Suspend'"},
      {{"hotkeys", "suspend", "now"}, "unexpected argument 'now'"},
      {{"hotkeys", "status", "--json"}, "'--json' works with metadata only"},
      {{"hotkeys", "status", "-F"}, "'--follow' works with status and metadata only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(ParseArguments(c.arguments, error));
    EXPECT_EQ(error, c.error);
  }
  // Holds the usage line to the column layout: the indent and the 14 characters of the name fill
  // 16 columns, and ten blanks bring the description to column 26.
  EXPECT_NE(UsageText().find("\n  hotkeys ACTION          suspend, resume, toggle or status: Mirrowen's hot keys"), std::string::npos);
}

}  // namespace
}  // namespace mirrowen::ctl
