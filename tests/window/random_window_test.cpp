// The model-based random tester: random user actions over the whole window, each checked
// against the model of what the user sees. CI runs a fixed budget; a big run sets
//   FOKURO_RANDOM_ACTIONS=1000000 FOKURO_RANDOM_SEED=<any number>
// A disagreement prints the seeds and the shortest action sequence that still disagrees,
// written as C++ for the table of regressions below.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "named_rows.h"
#include "random_actions.h"
#include "random_runner.h"
#include "window_fixture.h"

namespace fokuro::testing {
namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 0) : fallback;
}

// Long enough to reach deep states, short enough that a window is opened often.
constexpr std::size_t kLongestEpisode = 400;

using RandomWindowTest = WindowTest;

TEST_F(RandomWindowTest, ModelAndWindowAgreeAfterEveryAction) {
  const std::uint64_t budget = FromEnvironment("FOKURO_RANDOM_ACTIONS", 5000);
  const std::uint64_t seed = FromEnvironment("FOKURO_RANDOM_SEED", 20261212);
  SplitMix64 seeds(seed);
  RandomWindowRunner runner;
  std::uint64_t actions = 0;
  std::uint64_t episodes = 0;
  std::uint64_t taken = 0;
  const auto start = std::chrono::steady_clock::now();
  while (actions < budget) {
    const std::uint64_t episodeSeed = seeds.Next();
    SplitMix64 random(episodeSeed);
    std::vector<Action> sequence;
    const EpisodeResult result = runner.Explore(
        random, std::min<std::uint64_t>(kLongestEpisode, budget - actions), sequence);
    actions += result.actionsRun;
    taken += result.windowTaken;
    ++episodes;
    if (result.disagreement) {
      const std::vector<Action> shortest = runner.Shrink(sequence);
      const EpisodeResult again = runner.Replay(shortest);
      std::ostringstream report;
      report << "run seed " << seed << ", episode " << episodes << " (episode seed " << episodeSeed
             << "), after action " << result.disagreement->step + 1 << ":\n"
             << result.disagreement->what << "\nshortest sequence that still disagrees ("
             << shortest.size() << " actions):\n";
      PrintSequence(shortest, report, [&](const Action& action) { return runner.NoteOf(action); });
      report << "\nit says:\n"
             << (again.disagreement ? again.disagreement->what : "(passes alone)");
      FAIL() << report.str();
    }
    if (episodes == 0 || result.actionsRun == 0) {
      FAIL() << "an episode ran no action";
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "random window run: seed " << seed << ", " << actions << " actions in " << episodes
            << " windows, " << seconds << " s, " << taken
            << " steps took a caret, selection or undone text from the window\n";
}

struct RegressionRow : NamedRow {
  std::vector<Action> actions;
};

class RandomWindowRegressionTest : public WindowTest,
                                   public ::testing::WithParamInterface<RegressionRow> {};

TEST_P(RandomWindowRegressionTest, ModelAndWindowAgree) {
  RandomWindowRunner runner;
  const EpisodeResult result = runner.Replay(GetParam().actions);
  ASSERT_FALSE(result.disagreement.has_value())
      << "after action " << result.disagreement->step + 1 << ":\n"
      << result.disagreement->what;
  EXPECT_EQ(result.actionsRun, GetParam().actions.size());
}

// Sequences the random tester once found disagreeing, kept as it printed them (the points
// are client pixels with the window's Gothic face; each comment names the control hit).
INSTANTIATE_TEST_SUITE_P(
    Rows, RandomWindowRegressionTest,
    ::testing::Values(
        // Up on a push button went through the toolkit's focus chain back to 1005.
        RegressionRow{"arrow_on_push_button_leaves_the_focus_there",
                      {
                          Action::ClickAt(204, 125),  // on 1005
                          Action::ClickAt(94, 400),   // on 2011
                          Action::Press(Qt::Key_Up),
                      }},
        // Alt+Down moved the check by the buttons' places, as plain Down but without wrapping.
        RegressionRow{"alt_down_on_radio_does_nothing",
                      {
                          Action::ClickAt(174, 103),  // on 1004
                          Action::Press(Qt::Key_Down, Qt::AltModifier),
                      }},
        // The release that ends a double click was taken for a second click.
        RegressionRow{"double_click_on_icon_opens_the_page_once",
                      {
                          Action::DoubleClickAt(30, 397),  // on 2012
                      }},
        // What the user pastes stops at the fields' bound; the rest of the field stays editable.
        RegressionRow{"paste_past_the_bound_stops_at_32767",
                      {
                          Action::Clipboard(QString(35776, QChar(0x31))),
                          Action::Press(Qt::Key_V, Qt::ControlModifier),
                          Action::Press(Qt::Key_Home),
                          Action::TypeChar(QChar(0x32)),
                          Action::Press(Qt::Key_Delete),
                          Action::TypeChar(QChar(0x33)),
                          Action::TypeChar(QChar(0x34)),
                      }},
        RegressionRow{"typed_space_on_clear_button_clicks_it",
                      {
                          Action::TypeChar(QChar(0x37)),
                          Action::ClickAt(206, 404),  // on 2008
                          Action::Press(Qt::Key_Tab),
                          Action::TypeChar(QChar(0x20)),
                      }}),
    RowName{});

}  // namespace
}  // namespace fokuro::testing
