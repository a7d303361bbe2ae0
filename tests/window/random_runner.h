// Runs actions on the real window and on the model side by side and reports the first
// step where they disagree.
#pragma once

#include <QRect>
#include <cstdint>

#include <optional>
#include <string>
#include <vector>

#include "random_actions.h"

namespace fokuro::testing {

struct Disagreement {
  std::size_t step;  // index of the action after which window and model differed
  std::string what;
};

// Opens a fresh main window, runs `actions` in it (stopping when it ends, closing it if they
// leave it open) and compares after every action. `generate`, when given, draws further
// actions from `random` until `budget` actions ran or the window ended; they are appended to
// `actions`, so a failure can be replayed.
struct EpisodeResult {
  std::optional<Disagreement> disagreement;
  std::size_t actionsRun = 0;
  std::size_t windowTaken = 0;  // steps where a caret or selection was taken from the window
};

class RandomWindowRunner {
 public:
  RandomWindowRunner();
  ~RandomWindowRunner();
  RandomWindowRunner(const RandomWindowRunner&) = delete;
  RandomWindowRunner& operator=(const RandomWindowRunner&) = delete;

  EpisodeResult Replay(const std::vector<Action>& actions);
  EpisodeResult Explore(SplitMix64& random, std::size_t budget, std::vector<Action>& actions);

  // The shortest sequence found that still disagrees, by removing chunks and then single
  // actions for as long as the disagreement stays.
  std::vector<Action> Shrink(std::vector<Action> failing, int maxReplays = 3000);

  // What a click lands on, by the model's reading of the window's geometry.
  std::string NoteOf(const Action& action) const;

 private:
  EpisodeResult Run(std::vector<Action>& actions, SplitMix64* random, std::size_t budget);

  struct Environment;
  Environment* m_environment;
  std::vector<std::pair<int, QRect>> m_controlRects;
};

}  // namespace fokuro::testing
