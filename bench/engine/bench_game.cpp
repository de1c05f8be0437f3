// One frame of the quiz in its busiest state: the trail, a shot and an
// explosion near their 500 particles each, the longest question text, its
// picture, four targets and ten lives. Measured once on the recording engine
// (the game's rules and the quads it builds) and once on the SDL engine with
// the software renderer at 1000 by 650 (rules, quads and drawing). The engine's
// pauses are left out, so the time is the work of a frame.
//
// Needs the runnable tree (the game's pictures, presets and table 1); run from
// anywhere after building the target veltgame_run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quiz_library.h"
#include "recording_host.h"
#include "sdl_host.h"
#include "table_file.h"

namespace {

// The SDL engine with a steady frame time, without the pauses, and with the
// player holding space with the mouse between two targets near the bottom (the
// dummy video driver has no keyboard or mouse of its own).
class UnpausedSdlHost : public SdlHost {
 public:
  float Timer_GetDelta() override { return 0.04f; }
  void Timer_Pause(int) override {}
  bool Input_GetKeyState(int key) override { return key == kKeySpace; }
  void Input_GetMousePos(float* x, float* y) override {
    *x = 250;
    *y = 640;
  }
};

// One question: the longest text of table 1, a choice, with a picture.
QuestionTables BusiestQuestion() {
  QuestionTable shipped = LoadQuestionTable(std::string(VELTARO_RUN_DIR) + "/veltdata/game_table1.tsv");
  QuestionRecord busiest{u"", 1, u""};
  std::u16string picture;
  for (int row = 1; row <= shipped.Count(); ++row) {
    const QuestionRecord& r = shipped.Row(row);
    if (r.text.size() > busiest.text.size()) busiest.text = r.text;
    if (picture.empty() && r.image.size() > 5) picture = r.image;
  }
  busiest.image = picture;
  return QuestionTables(QuestionTable({{u"NULL", 1, u"NULL"}, busiest}), QuestionTable(), QuestionTable());
}

// Plays frames with the shot and the explosion kept going, so that all three
// systems stay near full; `frame` draws one.
template <typename Frame>
void KeepBusy(benchmark::State& state, QuizLibrary& game, Frame frame) {
  std::vector<std::int32_t> rows(QuizQuestions::kRowSlots, 1);
  if (!game.Open(rows.data(), QuizQuestions::kRowSlots - 1, 1)) {
    state.SkipWithError("the game did not start: build veltgame_run first");
    return;
  }
  auto keepGoing = [&] {
    if (!game.HasShot()) game.FrameStep();  // fires: space is held
    if (game.ExplosionFramesLeft() < 22) game.OnTargetHit(100, 20, 1);
  };
  for (int i = 0; i < 40; ++i) {
    keepGoing();
    frame();
  }
  double trail = 0;
  double shot = 0;
  double explosion = 0;
  for (auto _ : state) {
    state.PauseTiming();
    keepGoing();
    state.ResumeTiming();
    frame();
    const GameResources& r = game.Resources();
    trail += r.trail->LiveCount();
    shot += r.shot ? r.shot->LiveCount() : 0;
    explosion += r.explosion ? r.explosion->LiveCount() : 0;
  }
  // Average live particles per system while measured.
  auto n = static_cast<double>(state.iterations());
  state.counters["trail"] = trail / n;
  state.counters["shot"] = shot / n;
  state.counters["explosion"] = explosion / n;
  game.Close();
}

void BM_GameFrameRulesAndQuads(benchmark::State& state) {
  setenv("VELTARO_HOME", VELTARO_RUN_DIR, 1);
  QuestionTables tables = BusiestQuestion();
  RecordingHost* host = RecordingHost::Install(3);
  host->mouseX = 250;  // between targets, so shots fly off the top
  host->mouseY = 640;
  host->SetKey(kKeySpace, true);
  host->quads.reserve(4000);
  {
    QuizLibrary game(tables);
    KeepBusy(state, game, [&] {
      host->quads.clear();
      game.FrameStep();
      game.RenderStep();
    });
    state.counters["quads"] = static_cast<double>(host->quads.size());
  }
  host->Release();
}
BENCHMARK(BM_GameFrameRulesAndQuads)->Unit(benchmark::kMillisecond);

void BM_GameFrameOnSdlSoftwareRenderer(benchmark::State& state) {
  setenv("VELTARO_HOME", VELTARO_RUN_DIR, 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QuestionTables tables = BusiestQuestion();
  auto* host = new UnpausedSdlHost();
  InstallSharedHost(host);
  {
    QuizLibrary game(tables);
    KeepBusy(state, game, [&] {
      game.FrameStep();
      game.RenderStep();
    });
  }
  host->Release();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrameOnSdlSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
