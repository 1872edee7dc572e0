/*
 * Checks how canvas elements such as images, texts, buttons and sliders turn into a draw list. The
 * pattern is the same in most tests: Build creates the elements, a property is set, Paint fills
 * the list, and the result is compared with the element's screen rectangle. Shapes are recognised
 * by exact vertex colour, so the expected colour has to be worked out with the same fades and
 * shades the painter applies. Drawing order is read from the index of the first vertex in a
 * colour. Sizes are given in reference units on a canvas 1080 wide and shrink with the screen.
 */
#include "engine/render/ui_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kPanel = Color::FromBytes(90, 160, 230);

// A canvas with one element of the given size in reference units, centred on the screen.
template <class T>
T& AddElement(Vector2 size, GameObject** canvasOut = nullptr) {
  // Each call makes a canvas of its own, so two elements added in one scene do not share a parent.
  // It creates scene objects and is meant to be called from the function handed to Build.
  GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& object = GameObject::CreateWith<RectTransform>("Element");
  object.transform().SetParent(&canvas.transform(), false);
  static_cast<RectTransform&>(object.transform()).sizeDelta = size;
  // Handed out for tests that put a CanvasGroup on the parent.
  if (canvasOut) *canvasOut = &canvas;
  return object.AddComponent<T>();
}

class UiPainterTest : public RenderTest {
 protected:
  // Each call registers and loads another scene, so tests that call it in a loop work with the
  // newly returned image and not with an earlier one.
  Image& AddPanel(Vector2 size, ImageShape shape = ImageShape::Rectangle) {
    Image* image = nullptr;
    Build([&] {
      image = &AddElement<Image>(size);
      image->color = kPanel;
      image->shape = shape;
    });
    return *image;
  }
  // A label on a screen of 540 by 960, half the reference size.
  Text& AddLabel(Vector2 size, const char* words, float fontSize) {
    Text* text = nullptr;
    // Set before the scene is built; 540 of 1080 gives a canvas scale of 0.5.
    engine.SetScreenSize(540, 960);
    Build([&] {
      text = &AddElement<Text>(size);
      text->text = words;
      text->fontSize = fontSize;
    });
    return *text;
  }
  Rect ScreenRectOf(const Component& c) {
    // Valid only for objects created with a RectTransform, as the cast is not checked.
    return static_cast<const RectTransform&>(c.transform()).screenRect();
  }
};

TEST_F(UiPainterTest, AnImageFillsItsScreenRectangle) {
  Image& image = AddPanel({540, 200});
  Paint();
  Rect r = ScreenRectOf(image);
  // 540 reference units are half of 1080, so 225 pixels on the 450 pixel screen.
  EXPECT_NEAR(r.width, 540 * 450.0f / 1080, 1e-3f);
  Bounds b = BoundsOfColor(list, kPanel);
  EXPECT_NEAR(b.minX, r.x, 1e-3f);
  EXPECT_NEAR(b.maxX, r.x + r.width, 1e-3f);
  EXPECT_NEAR(b.minY, r.y, 1e-3f);
  EXPECT_NEAR(b.maxY, r.y + r.height, 1e-3f);
}

TEST_F(UiPainterTest, AnImageNamingALookShowsThatLookInItsRectangleAndNotItsShape) {
  FixtureLook look;
  // The registered function keeps a pointer to this local, so the look has to stay in scope for as
  // long as the scene is painted.
  look.RegisterWith(engine);
  Image& image = AddPanel({400, 200}, ImageShape::Ellipse);
  image.look = FixtureLook::kName;
  Paint();
  Rect r = ScreenRectOf(image);
  // In units of the image's width: its height is the image's height over its width.
  EXPECT_FLOAT_EQ(look.size.x, 1);
  // The image is 400 by 200, so its height is 0.5 of its width.
  EXPECT_NEAR(look.size.y, 0.5f, 1e-6f);
  Bounds card = BoundsOfColor(list, Shade(kPanel, 0.5f));
  EXPECT_NEAR(card.minX, r.x, 1e-3f);
  EXPECT_NEAR(card.maxX, r.x + r.width, 1e-3f);
  EXPECT_NEAR(card.minY, r.y, 1e-3f);
  EXPECT_NEAR(card.maxY, r.y + r.height, 1e-3f);
  // The ellipse would be painted in the full panel colour while the look uses its half shade, so
  // any vertex in the full colour would mean both were drawn.
  EXPECT_TRUE(BoundsOfColor(list, kPanel).empty()) << "the ellipse is drawn too";
  // Without a look name the next paint goes back to the image's shape; the scene need not be
  // rebuilt.
  image.look.clear();
  Paint();
  EXPECT_FALSE(BoundsOfColor(list, kPanel).empty());
  EXPECT_TRUE(BoundsOfColor(list, Shade(kPanel, 0.5f)).empty());
}

class FillTest : public UiPainterTest, public ::testing::WithParamInterface<float> {};

TEST_P(FillTest, AFilledImageShowsItsLeftPartEvenWhenRounded) {
  for (ImageShape shape : {ImageShape::Rectangle, ImageShape::RoundedRectangle}) {
    Image& image = AddPanel({600, 120}, shape);
    image.filled = true;
    image.SetFillAmount(GetParam());
    Paint();
    Rect r = ScreenRectOf(image);
    Bounds b = BoundsOfColor(list, kPanel);
    // With nothing filled there are no vertices, and the empty bounds still hold their extreme
    // starting values, so the comparisons below would mean nothing.
    if (GetParam() == 0) {
      EXPECT_TRUE(b.empty());
      continue;
    }
    EXPECT_NEAR(b.minX, r.x, 1e-3f);
    // The image is 250 pixels wide on screen, so 0.3 cuts it 75 pixels from the left.
    EXPECT_NEAR(b.maxX, r.x + r.width * GetParam(), 1e-3f);
    // The height stays full for the rounded shape as well: it is 50 pixels tall, so its corners
    // reach at most 25 pixels in, well short of the cut at 75.
    EXPECT_NEAR(b.maxY - b.minY, r.height, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Amounts, FillTest, ::testing::Values(0.0f, 0.3f, 1.0f));

TEST_F(UiPainterTest, RoundedCornersScaleWithTheCanvas) {
  for (int width : {450, 900}) {
    // Both sizes keep the 9 to 16 format, giving 450 by 800 and 900 by 1600, so just the canvas
    // scale changes.
    engine.SetScreenSize(width, width * 16 / 9);
    Image& image = AddPanel({400, 200}, ImageShape::RoundedRectangle);
    image.cornerRadius = 50;
    Paint();
    Rect r = ScreenRectOf(image);
    // 50 reference units are about 20.8 pixels at width 450 and 41.7 at 900.
    float radius = 50 * width / 1080.0f;
    // The left side runs straight only between the two rounded corners.
    Bounds left;
    for (const DrawVertex& v : list.vertices()) {
      // Keeps vertices lying on the left edge itself. The lowest and highest of them are where the
      // arcs begin, one radius in from the bottom and the top.
      if (v.color == kPanel && std::fabs(v.position.x - r.x) < 1e-3f) left.Add(v.position);
    }
    EXPECT_NEAR(left.minY, r.y + radius, 1e-2f) << width;
    EXPECT_NEAR(left.maxY, r.y + r.height - radius, 1e-2f) << width;
  }
}

TEST_F(UiPainterTest, ACanvasGroupFadesWhatItHolds) {
  Image* image = nullptr;
  Build([&] {
    GameObject* canvas = nullptr;
    image = &AddElement<Image>({300, 300}, &canvas);
    image->color = {1, 1, 1, 0.8f};
    canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
  });
  Paint();
  // The image's own alpha of 0.8 times the group's 0.5. Halving a float is exact, so the strict
  // colour comparison holds.
  EXPECT_GE(FirstVertexOf(list, Color{1, 1, 1, 0.4f}), 0);
}

TEST_F(UiPainterTest, AButtonIsDarkerWhileHeldAndFadedWhileNotInteractable) {
  Image* image = nullptr;
  Button* button = nullptr;
  Build([&] {
    image = &AddElement<Image>({400, 160});
    image->color = kPanel;
    button = &image->gameObject().AddComponent<Button>();
  });
  Paint();
  // Measured before the press, to compare with the held face later.
  Bounds face = BoundsOfColor(list, kPanel);
  ASSERT_FALSE(face.empty());

  Rect r = ScreenRectOf(*image);
  engine.PointerDown(r.center());
  // The pointer event takes effect when a frame runs, so the button is not checked before that;
  // the release below needs a frame too.
  Frames(1);
  ASSERT_TRUE(button->pressed());
  Paint();
  EXPECT_TRUE(BoundsOfColor(list, kPanel).empty());
  // Asks for the colour of the button's present state, so the call must come while it is held. The
  // painted face is then searched for in precisely this colour.
  Color held = ButtonStateColor(*button, kPanel);
  EXPECT_LT(held.r + held.g + held.b, kPanel.r + kPanel.g + kPanel.b);
  EXPECT_EQ(held.a, kPanel.a);
  Bounds heldFace = BoundsOfColor(list, held);
  EXPECT_FLOAT_EQ(heldFace.maxY, face.maxY) << "the face stays where it is pressed";

  engine.PointerUp(r.center());
  Frames(1);
  Paint();
  EXPECT_FALSE(BoundsOfColor(list, kPanel).empty());

  button->interactable = false;
  // Checked on the colour function alone, without painting.
  EXPECT_LT(ButtonStateColor(*button, kPanel).a, kPanel.a);
}

TEST_F(UiPainterTest, AButtonFaceSitsOnADarkerLipBelowIt) {
  Image* image = nullptr;
  Build([&] {
    image = &AddElement<Image>({400, 160});
    image->color = kPanel;
    image->gameObject().AddComponent<Button>();
  });
  Paint();
  Rect r = ScreenRectOf(*image);
  // If the face were missing this would be -1, the loop would not run, and the empty lip would
  // fail the test.
  int face = FirstVertexOf(list, kPanel);
  // Whatever is drawn before the face and reaches below it is the lip, and darker.
  Bounds lip;
  for (int i = 0; i < face; ++i) {
    const DrawVertex& v = list.vertices()[i];
    // Takes opaque vertices more than a pixel under the rectangle; y grows upward, so lower means
    // smaller. Full opacity leaves out soft edges and translucent layers.
    if (v.color.a == 1 && v.position.y < r.y - 1) {
      lip.Add(v.position);
      EXPECT_LT(v.color.r + v.color.g + v.color.b, kPanel.r + kPanel.g + kPanel.b);
    }
  }
  EXPECT_FALSE(lip.empty());
}

TEST_F(UiPainterTest, TextIsLaidOutInItsRectangleAtItsSizeTimesTheCanvasScale) {
  Text* text = &AddLabel({800, 100}, "Level 1", 72);
  text->alignment = TextAnchor::Left;
  Paint();
  ASSERT_EQ(list.texts().size(), 1u);
  const TextRun& run = list.texts()[0];
  EXPECT_EQ(run.text, "Level 1");
  // Font size 72 at the canvas scale of 0.5.
  EXPECT_FLOAT_EQ(run.pixelSize, 36);
  EXPECT_EQ(run.alignment, TextAnchor::Left);
  EXPECT_EQ(run.rect, ScreenRectOf(*text));
  EXPECT_EQ(run.color, text->color);
}

// A card growing or shrinking (a panel's show and close tweens) takes its labels with it: each is
// laid out at its own size, so its lines break the same way at every scale and its font stays
// the one size the text cache keeps, and the scale is drawn on the laid-out text.
TEST_F(UiPainterTest, AScaledLabelIsLaidOutAtItsOwnSizeAndDrawnScaled) {
  Text* text = &AddLabel({600, 200}, "Claim your gift", 72);
  Paint();
  ASSERT_EQ(list.texts().size(), 1u);
  // A copy and not a reference, because the following paints refill the list.
  const TextRun unscaled = list.texts()[0];
  EXPECT_EQ(unscaled.scale, Vector2::one());
  // Covers growth, strong shrinking down to a thousandth, and a scale that differs between the
  // axes.
  for (Vector2 scale : {Vector2{1.08f, 1.08f}, Vector2{0.5f, 0.5f}, Vector2{0.05f, 0.05f},
                        Vector2{0.001f, 0.001f}, Vector2{0.3f, 0.6f}}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale.x << ", " << scale.y);
    text->transform().SetLocalScale({scale.x, scale.y, 1});
    Paint();
    ASSERT_EQ(list.texts().size(), 1u);
    const TextRun& run = list.texts()[0];
    // At scale 0.5 the label covers 150 by 50 pixels on screen, yet the run still carries 300 by
    // 100 and leaves the shrinking to its scale field.
    EXPECT_FLOAT_EQ(run.rect.width, unscaled.rect.width);
    EXPECT_FLOAT_EQ(run.rect.height, unscaled.rect.height);
    EXPECT_EQ(run.pixelSize, unscaled.pixelSize);
    // The unscaled rectangle must be centred on the scaled one, or the text would wander off as
    // the card grows or shrinks.
    const Vector2 drawnCentre = ScreenRectOf(*text).center();
    EXPECT_NEAR(run.rect.center().x, drawnCentre.x, 1e-3f);
    EXPECT_NEAR(run.rect.center().y, drawnCentre.y, 1e-3f);
    EXPECT_NEAR(run.scale.x, scale.x, 1e-5f);
    EXPECT_NEAR(run.scale.y, scale.y, 1e-5f);
  }
}

TEST_F(UiPainterTest, AnElementScaledByANumberThatIsNotFiniteIsNotDrawn) {
  for (float bad : {NAN, INFINITY}) {
    // One case breaks both axes and the other just the height, so checking x alone would not be
    // enough to pass.
    for (Vector3 scale : {Vector3{bad, bad, 1}, Vector3{1, bad, 1}}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale.x << ", " << scale.y);
      Image* image = nullptr;
      Text* text = nullptr;
      Build([&] {
        image = &AddElement<Image>({400, 200});
        image->color = kPanel;
        text = &AddElement<Text>({400, 100});
        text->text = "Gift";
      });
      image->transform().SetLocalScale(scale);
      text->transform().SetLocalScale(scale);
      Paint();
      EXPECT_TRUE(BoundsOfColor(list, kPanel).empty());
      for (const DrawVertex& v : list.vertices()) {
        // Goes over the vertices of all colours, since a NaN position could also arrive with a
        // soft edge or a shade that the colour search misses.
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
      }
      EXPECT_TRUE(list.texts().empty());
    }
  }
}

TEST_F(UiPainterTest, TheUiIsDrawnOverTheWorld) {
  // Being static, the constant can be used inside the captureless lambda below.
  static constexpr Color kWorld{1, 0, 0, 1};
  Build([] {
    AddCamera();
    GameObject& box = GameObject::Create("box");
    box.transform().SetPosition({10, 1, 0});
    box.AddComponent<SpriteRenderer>().color = kWorld;
    AddElement<Image>({200, 200}).color = kPanel;
  });
  Paint();
  // Rules out -1 for the world's box, with which the order check after it would pass for a box
  // that was not drawn.
  ASSERT_GE(FirstVertexOf(list, kWorld), 0);
  EXPECT_GT(FirstVertexOf(list, kPanel), FirstVertexOf(list, kWorld));
}

TEST_F(UiPainterTest, AWorldRendererSortedOverTheUiIsDrawnAfterIt) {
  static constexpr Color kBehind{1, 0, 0, 1};
  static constexpr Color kOver{0, 1, 0, 1};
  Build([] {
    AddCamera();
    // The box meant to be on top is created first, so creation order cannot produce the expected
    // result. The two orders sit on either side of the limit: kSortingOrderOverUi itself goes over
    // the UI, one less stays under it.
    for (auto [name, color, order] :
         {std::tuple{"over", kOver, Renderer::kSortingOrderOverUi},
          std::tuple{"behind", kBehind, Renderer::kSortingOrderOverUi - 1}}) {
      GameObject& box = GameObject::Create(name);
      box.transform().SetPosition({10, 1, 0});
      auto& sprite = box.AddComponent<SpriteRenderer>();
      sprite.color = color;
      sprite.sortingOrder = order;
    }
    AddElement<Image>({200, 200}).color = kPanel;
  });
  Paint();
  ASSERT_GE(FirstVertexOf(list, kOver), 0);
  EXPECT_LT(FirstVertexOf(list, kBehind), FirstVertexOf(list, kPanel));
  EXPECT_GT(FirstVertexOf(list, kOver), FirstVertexOf(list, kPanel));
}

}  // namespace

namespace {

class SliderPaintTest : public UiPainterTest, public ::testing::WithParamInterface<float> {};

TEST_P(SliderPaintTest, TheFillRunsToTheValueAndTheHandleSitsThere) {
  Slider* slider = nullptr;
  Build([&] { slider = &AddElement<Slider>({800, 40}); });
  slider->fillColor = Color::FromBytes(10, 200, 20);
  slider->handleColor = Color::FromBytes(250, 10, 10);
  slider->SetValue(GetParam());
  Paint();
  Rect r = ScreenRectOf(*slider);
  // The slider is about 333.3 pixels wide, so a value of 0.4 lies 133.3 pixels from its left end.
  float at = r.x + r.width * GetParam();
  Bounds track = BoundsOfColor(list, slider->color);
  EXPECT_NEAR(track.minX, r.x, 1e-3f);
  EXPECT_NEAR(track.maxX, r.x + r.width, 1e-3f);
  Bounds fill = BoundsOfColor(list, slider->fillColor);
  // At zero the fill must leave no vertices at all, so there are no bounds to compare.
  if (GetParam() == 0) {
    EXPECT_TRUE(fill.empty());
  } else {
    EXPECT_NEAR(fill.minX, r.x, 1e-3f);
    EXPECT_NEAR(fill.maxX, at, 1e-3f);
  }
  Bounds handle = BoundsOfColor(list, slider->handleColor);
  EXPECT_NEAR((handle.minX + handle.maxX) / 2, at, 0.5f);  // a polygon of a circle, not quite round
  EXPECT_NEAR((handle.minY + handle.maxY) / 2, r.y + r.height / 2, 0.5f);
  // The handle stands out above and below the slider's rectangle.
  EXPECT_GT(handle.maxY - handle.minY, r.height);
  // The fill and the handle go over the track.
  EXPECT_LT(FirstVertexOf(list, slider->color), FirstVertexOf(list, slider->handleColor));
}

INSTANTIATE_TEST_SUITE_P(Values, SliderPaintTest, ::testing::Values(0.0f, 0.4f, 1.0f));

TEST_F(UiPainterTest, ASliderFadesWithItsCanvasGroup) {
  Slider* slider = nullptr;
  GameObject* canvas = nullptr;
  Build([&] { slider = &AddElement<Slider>({800, 40}, &canvas); });
  // The group is added after the scene has loaded and must still count in the next paint.
  canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
  slider->SetValue(0.5f);
  Paint();
  Color fill = slider->fillColor;
  // The expected colours are the slider's own with alpha halved by the group.
  fill.a *= 0.5f;
  Color handle = slider->handleColor;
  handle.a *= 0.5f;
  EXPECT_FALSE(BoundsOfColor(list, fill).empty());
  EXPECT_FALSE(BoundsOfColor(list, handle).empty());
  // No part of the fill may remain at its unfaded alpha.
  EXPECT_TRUE(BoundsOfColor(list, slider->fillColor).empty());
}

}  // namespace
