// The rules of a round, played frame by frame on the recording engine.
#include "game_fixture.h"

namespace {

const char kFailure[] = "任务完成失败!\r\n共有：12道题\r\n答对个数：0\r\n打错个数:10";

}  // namespace

TEST_F(GameTest, ShotFromY317HitsOnItsSixthDrawnFrame) {
  Open({1, 2});  // answers A, B
  AimAt(TargetX(1), 317);
  host_->SetKey(kKeySpace, true);
  Frame();
  host_->SetKey(kKeySpace, false);
  EXPECT_FLOAT_EQ(library_->ShotY(), 267);
  Frames(4);
  ASSERT_TRUE(library_->HasShot());
  EXPECT_FLOAT_EQ(library_->ShotY(), 67);
  EXPECT_EQ(library_->Game()->CurrentIndex(), 1);
  Frame();  // y 17: inside target A
  EXPECT_FALSE(library_->HasShot());
  EXPECT_EQ(library_->Game()->RightCount(), 1);
  EXPECT_EQ(library_->Game()->CurrentIndex(), 2);
  EXPECT_EQ(library_->ExplosionFramesLeft(), 29) << "the afterglow runs on the frame of the hit too";
  ASSERT_EQ(host_->playedSounds.size(), 1u);
  const RecordingHost::PlayedSound& bang = host_->playedSounds[0];
  EXPECT_EQ(bang.effect, 1u);
  EXPECT_EQ(bang.volume, 100);
  EXPECT_EQ(bang.pan, 0);
  EXPECT_FLOAT_EQ(bang.pitch, 1.0f);
  EXPECT_FALSE(bang.loop);
}

TEST_F(GameTest, EachSpanHitsItsTargetAndTheGapsHitNothing) {
  struct Case {
    std::int32_t row;  // its answer code
    float x;
    int right, wrong;
  };
  const Case cases[] = {
      {1, 100, 1, 0}, {1, 228, 1, 0}, {2, 300, 1, 0}, {3, 628, 1, 0}, {4, 828, 1, 0},  // span edges
      {1, 300, 0, 1}, {4, 500, 0, 1},                                                   // wrong choice
      {9, 300, 1, 0}, {10, 100, 1, 0}, {9, 100, 0, 1}, {10, 400, 0, 1},               // true/false
      {1, 250, 0, 0}, {1, 99, 0, 0},  {1, 829, 0, 0}, {9, 500, 0, 0}, {10, 700, 0, 0},  // nothing there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " x " << c.x);
    library_ = std::make_unique<QuizLibrary>(tables_);
    Open({c.row, 1});
    int frames = ShootFrom(c.x, 317);
    EXPECT_EQ(library_->Game()->RightCount(), c.right);
    EXPECT_EQ(library_->Game()->WrongCount(), c.wrong);
    // A miss rises to y -60 or above and is gone after eight frames, a hit after six.
    EXPECT_EQ(frames, c.right + c.wrong > 0 ? 6 : 8);
    library_->Close();
  }
}

TEST_F(GameTest, HoldingFireShootsAgainOnceTheShotIsGone) {
  Open({1, 2});
  AimAt(250, 317);
  host_->SetKey(kKeySpace, true);
  Frames(8);
  EXPECT_FALSE(library_->HasShot());
  Frame();
  EXPECT_TRUE(library_->HasShot());
  EXPECT_FLOAT_EQ(library_->ShotY(), 267);
}

TEST_F(GameTest, ArrowsShiftOnlyTheStartOfAShotFiredInTheSameFrame) {
  Open({1, 2});
  AimAt(235, 317);  // between targets A and B
  host_->SetKey(kKeyLeft, true);
  host_->SetKey(kKeyUp, true);
  host_->SetKey(kKeySpace, true);
  Frame();
  host_->SetKey(kKeyLeft, false);
  host_->SetKey(kKeyUp, false);
  host_->SetKey(kKeySpace, false);
  EXPECT_FLOAT_EQ(library_->ShotY(), 257);  // 317 - 10 - 50
  Frames(5);
  EXPECT_EQ(library_->Game()->RightCount(), 1) << "started at x 225, inside target A";
  Frame();
  const HostQuad& aim = host_->quads[std::find_if(host_->quads.begin(), host_->quads.end(),
                                                  [&](const HostQuad& q) { return KindOf(q) == QuadKind::Aim; }) -
                                     host_->quads.begin()];
  EXPECT_FLOAT_EQ(CentreX(aim), 235) << "the aim follows the mouse again";
}

TEST_F(GameTest, WrongThenRightCountsWrongOnceAndMovesOn) {
  Open({1, 2, 3});
  HitWrong();
  HitWrong();
  EXPECT_EQ(library_->Lives(), 9) << "two wrong hits on one question cost one life";
  EXPECT_EQ(library_->Game()->WrongCount(), 1);
  EXPECT_EQ(library_->Game()->CurrentIndex(), 1) << "a wrong hit leaves the question";
  HitRight();
  EXPECT_EQ(library_->Game()->RightCount(), 0);
  EXPECT_EQ(library_->Game()->WrongCount(), 1);
  EXPECT_EQ(library_->Game()->CurrentIndex(), 2);
  EXPECT_EQ(library_->Lives(), 9);
  EXPECT_TRUE(host_->messages.empty());
}

TEST_F(GameTest, TenWrongQuestionsShowOneFailureNoticeAndLivesStopFalling) {
  Open({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(host_->messages.empty());
    HitWrong();
    HitRight();
  }
  EXPECT_EQ(library_->Lives(), -1);
  ASSERT_EQ(host_->messages.size(), 1u);
  EXPECT_EQ(host_->messages[0].text, kFailure);
  EXPECT_EQ(host_->messages[0].caption, "失败");

  Frames(81);
  ASSERT_FALSE(NoticeShown()) << "the notice has run out";
  HitWrong();  // an eleventh wrong question
  EXPECT_EQ(library_->Lives(), -1);
  EXPECT_EQ(library_->Game()->WrongCount(), 10);
  EXPECT_EQ(host_->messages.size(), 1u);
  Frame();
  EXPECT_TRUE(NoticeShown()) << "the red notice still shows";
}

TEST_F(GameTest, WrongNoticeShowsOnEightyFramesFromTheNextOneAndIsNotLengthened) {
  Open({1, 2, 3});
  Frame();
  HitWrong();
  std::string shown;
  for (int frame = 0; frame < 100; ++frame) {
    if (frame == 40) HitWrong();
    Frame();
    shown += NoticeShown() ? '#' : '.';
  }
  EXPECT_EQ(shown, std::string(80, '#') + std::string(20, '.'));
  HitWrong();
  Frame();
  EXPECT_TRUE(NoticeShown()) << "a wrong hit after the end starts it afresh";
}

TEST_F(GameTest, CompletionShowsOnceAndANewRoundRearmsIt) {
  Open({3});
  HitWrong();
  EXPECT_TRUE(host_->messages.empty());
  HitRight();
  ASSERT_EQ(host_->messages.size(), 1u);
  EXPECT_EQ(host_->messages[0].text, "任务已经完成!\r\n共有：1道题\r\n答对个数：0\r\n打错个数:1");
  EXPECT_EQ(host_->messages[0].caption, "任务已经完成!");
  HitRight();  // the last question stays and can be hit again
  EXPECT_EQ(host_->messages.size(), 1u);
  EXPECT_EQ(library_->Game()->CurrentIndex(), 1);
  EXPECT_EQ(library_->Game()->RightCount(), 0);

  // A second round handed to the running loop counts its position 1 although
  // the first round counted position 1 last, and can complete as well.
  const std::int32_t rows[] = {0, 4};
  EXPECT_EQ(library_->Load(rows, 1, 1), 1);
  Frame();
  HitRight();
  EXPECT_EQ(library_->Game()->RightCount(), 1);
  ASSERT_EQ(host_->messages.size(), 2u);
  EXPECT_EQ(host_->messages[1].text, "任务已经完成!\r\n共有：1道题\r\n答对个数：1\r\n打错个数:0");
}

TEST_F(GameTest, AutomaticRunMovesOneQuestionAFrameUncounted) {
  Open({2, 3, 4, 1});  // the picture question last
  host_->SetKey(kKeyS, true);
  Frame();
  host_->SetKey(kKeyS, false);
  EXPECT_TRUE(library_->AutoAdvance());
  EXPECT_EQ(library_->Game()->CurrentIndex(), 2);
  host_->pauses.clear();
  Frame();
  EXPECT_EQ(library_->Game()->CurrentIndex(), 3);
  EXPECT_EQ(host_->pauses, (std::vector<int>{30, 10}));
  Frame();
  Frame();  // at the last question, which has a picture
  EXPECT_EQ(library_->Game()->CurrentIndex(), 4);
  EXPECT_EQ(host_->pauses, (std::vector<int>{30, 10, 30, 10, 30, 10, 800}));
  EXPECT_EQ(library_->Game()->RightCount() + library_->Game()->WrongCount(), 0);

  host_->pauses.clear();
  host_->SetKey(kKeyS, true);
  Frames(2);  // held: toggled once per frame
  host_->SetKey(kKeyS, false);
  EXPECT_TRUE(library_->AutoAdvance());
  EXPECT_EQ(host_->pauses, (std::vector<int>{30, 10, 100, 30, 10, 100, 800}));
}
