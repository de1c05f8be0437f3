// What a frame draws, in which order and where, read from the recorded quads.
#include "game_fixture.h"

using RenderingTest = GameTest;

TEST_F(RenderingTest, ChoiceQuestionDrawsEverythingInOrderAndInPlace) {
  Open({1, 9});  // a choice question with a picture
  host_->mouseX = 392;
  host_->mouseY = 317;
  Frame();
  EXPECT_TRUE(Quads(QuadKind::Background).empty()) << "the first frame only makes the background";
  Frame();
  using K = QuadKind;
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Background, K::Glyph, K::Picture, K::Aim, K::Particle, K::Aim, K::Target,
                                     K::Glyph}));
  EXPECT_EQ(host_->clears, std::vector<std::uint32_t>(2, 0u));
  EXPECT_EQ(host_->scenesBegun, 2);
  EXPECT_EQ(host_->scenesEnded, 2);

  const HostQuad& background = *Quads(K::Background).at(0);
  EXPECT_FLOAT_EQ(background.v[0].x, 0);
  EXPECT_FLOAT_EQ(background.v[2].x, 1000);
  EXPECT_FLOAT_EQ(background.v[2].y, 650);
  EXPECT_FLOAT_EQ(background.v[0].u, 327.0f / 1400);
  EXPECT_FLOAT_EQ(background.v[0].v, 378.0f / 1100);

  const HostQuad& picture = *Quads(K::Picture).at(0);
  EXPECT_FLOAT_EQ(picture.v[0].x, 650);
  EXPECT_FLOAT_EQ(picture.v[0].y, 400);
  EXPECT_FLOAT_EQ(picture.v[2].x, 650 + 120);
  EXPECT_FLOAT_EQ(picture.v[2].y, 400 + 90);

  std::vector<const HostQuad*> marks = Quads(K::Aim);
  ASSERT_EQ(marks.size(), 11u) << "the aim and ten lives";
  EXPECT_FLOAT_EQ(CentreX(*marks[0]), 392);
  EXPECT_FLOAT_EQ(CentreY(*marks[0]), 317);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(CentreX(*marks[i + 1]), 648 + 30 * i);
    EXPECT_FLOAT_EQ(CentreY(*marks[i + 1]), 10);
    EXPECT_EQ(marks[i + 1]->v[0].colour, 0xFFFFA000u);
  }

  std::vector<const HostQuad*> targets = Quads(K::Target);
  ASSERT_EQ(targets.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(targets[i]->tex, library_->Resources().targetTextures[i]);
    EXPECT_FLOAT_EQ(targets[i]->v[0].x, 100 + 200 * i);
    EXPECT_FLOAT_EQ(targets[i]->v[0].y, 20);
    EXPECT_FLOAT_EQ(targets[i]->v[2].x - targets[i]->v[0].x, 128);
    EXPECT_EQ(targets[i]->v[0].colour, 0xFFFFFFFFu);
  }

  // The question's glyphs come first, the cursor read-out's last.
  const GfxFont& font = *library_->Resources().questionFont;
  std::vector<const HostQuad*> glyphs = Quads(K::Glyph);
  ASSERT_EQ(glyphs.size(), 3u + 24u);
  EXPECT_EQ(Spelled(font, 1, 3, u"第1题"), u"第1题");
  EXPECT_EQ(Spelled(font, host_->quads.size() - 24, 24, u"0123456789.,_"), u"392.000000,___317.000000");
  EXPECT_EQ(glyphs[0]->v[0].colour, 0xFF0FFF0Fu);
  EXPECT_NEAR(glyphs[0]->v[0].x, 12, 4);
  EXPECT_GT(glyphs[0]->v[0].y, 145);
  EXPECT_LT(glyphs[0]->v[0].y, 145 + 26);
  EXPECT_NEAR(glyphs.back()->v[0].y, 2 + 26 / 2, 13);
}

TEST_F(RenderingTest, TrueFalseQuestionShowsTrueAtLeftAndFalseBesideIt) {
  Open({10, 9});  // true, then false
  for (int i = 0; i < 2; ++i) {
    Frame();
    std::vector<const HostQuad*> targets = Quads(QuadKind::Target);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->tex, library_->Resources().targetTextures[5]);  // select.png
    EXPECT_FLOAT_EQ(targets[0]->v[0].x, 100);
    EXPECT_EQ(targets[1]->tex, library_->Resources().targetTextures[4]);  // fileclose.png
    EXPECT_FLOAT_EQ(targets[1]->v[0].x, 300);
    HitRight();
  }
}

TEST_F(RenderingTest, QuestionTextIsDrawnAsItStandsPercentSignsIncluded) {
  tables_ = QuestionTables(QuestionTable({{u"NULL", 1, u"NULL"}, {u"100%d 的%s情况", 1, u""}}), QuestionTable(),
                           QuestionTable());
  Open({1});
  Frame();
  EXPECT_EQ(Spelled(*library_->Resources().questionFont, 0, 11, u"100%ds 的情况"), u"100%d 的%s情况");
}

TEST_F(RenderingTest, LivesShownAreTheLivesLeftAndNoneAfterTheFailure) {
  Open({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  const int wrongs[] = {1, 9, 10};
  const std::size_t marks[] = {9, 1, 0};
  int done = 0;
  for (int i = 0; i < 3; ++i) {
    for (; done < wrongs[i]; ++done) {
      HitWrong();
      HitRight();
    }
    Frame();
    EXPECT_EQ(Quads(QuadKind::Aim).size(), 1 + marks[i]) << wrongs[i] << " wrong";
  }
}

TEST_F(RenderingTest, PictureIsLoadedOncePerQuestionAndReleasedWhenItsQuestionGoes) {
  Open({1, 2});
  Frames(3);
  ASSERT_EQ(Quads(QuadKind::Picture).size(), 1u);
  TextureHandle picture = library_->Resources().pictureTexture;
  EXPECT_EQ(std::count(host_->loadedTextures.begin(), host_->loadedTextures.end(), "veltdata\\hb_4.jpg"), 1);
  HitRight();
  Frame();
  EXPECT_TRUE(Quads(QuadKind::Picture).empty());
  EXPECT_EQ(host_->Texture_GetWidth(picture), 0) << "released";
}

TEST_F(RenderingTest, NoticeShotAndExplosionTakeTheirPlacesAroundTheTargets) {
  Open({2, 3, 4});
  Frame();
  HitRight();  // an explosion glowing
  HitWrong();  // the red notice
  AimAt(250, 317);
  host_->SetKey(kKeySpace, true);
  Frame();  // a shot in flight, drawn with the explosion after the targets
  using K = QuadKind;
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Background, K::Glyph, K::Aim, K::Particle, K::Aim, K::Glyph, K::Target,
                                     K::Particle, K::Glyph}));
  std::vector<const HostQuad*> targets = Quads(K::Target);
  std::size_t lastTarget = targets.back() - host_->quads.data();
  int shotAndExplosion = 0;
  for (std::size_t i = lastTarget + 1; i < host_->quads.size(); ++i) shotAndExplosion += KindOf(host_->quads[i]) == K::Particle;
  EXPECT_GT(shotAndExplosion, 0);
  EXPECT_EQ(Quads(K::Glyph)[3]->v[0].colour, 0xFFFF0000u) << "the notice is red";
}
