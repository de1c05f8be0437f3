#pragma once
// A round of the quiz on the recording engine: a data directory made by the
// test (solid-colour pictures, two small presets), a twelve-question table and
// helpers that play frames and sort the recorded quads by what they show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "quiz_library.h"
#include "recording_host.h"

// Rows 1 to 8 are choice questions (row 1 with a picture, answers A, B, C, D,
// A, ...); rows 9 to 12 true/false (false, true, false, true).
QuestionTable TwelveQuestionTable();
// Writes veltdata/ with every file the game reads into `dir`.
void WriteGameData(const std::filesystem::path& dir);

enum class QuadKind { Background, Picture, Aim, Particle, Target, Glyph };

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a round without the loop; the frames are played by the test.
  void Open(std::vector<std::int32_t> rows, int tableNo = 1);
  void Frame();
  void Frames(int count);
  // Moves the mouse to (x, y) for one frame, so the next shot starts there.
  void AimAt(float x, float y);
  // Fires from (x, y) and plays frames until the shot is gone; returns how many.
  int ShootFrom(float x, float y);
  // The x of target `code` (1 to 6) as the hit test sees it.
  static float TargetX(int code);
  void HitRight() { library_->OnTargetHit(100, 20, library_->Game()->AnswerCode()); }
  void HitWrong() { library_->OnTargetHit(100, 20, library_->Game()->AnswerCode() == 1 ? 2 : 1); }

  QuadKind KindOf(const HostQuad& quad) const;
  std::vector<QuadKind> Kinds() const;  // of this frame's quads, repeats merged
  std::vector<const HostQuad*> Quads(QuadKind kind) const;
  // The text the glyph quads from `first` on spell in `font`, read back through
  // the font's glyph cache; only characters from `alphabet` are recognised.
  // Whether this frame drew the wrong-answer notice (a glyph of the notice font).
  bool NoticeShown() const;
  std::u16string Spelled(const GfxFont& font, std::size_t first, std::size_t count,
                         const std::u16string& alphabet) const;

  std::filesystem::path dir_;
  QuestionTables tables_{TwelveQuestionTable(), QuestionTable(), QuestionTable()};
  RecordingHost* host_ = nullptr;
  std::unique_ptr<QuizLibrary> library_;
};

float CentreX(const HostQuad& quad);
float CentreY(const HostQuad& quad);
