/*
 * Builds the rating card as a tree of UI objects: a canvas at the root, a full-size shade under
 * it, and the card with its texts and buttons on the shade. Three helpers do the repeated work:
 * Element makes and places an object, and Label and AnswerButton build on it. Nothing is kept
 * here. The buttons call RatingPrompt's answers directly, and the caller gets the canvas and
 * decides when it goes.
 */
#include "engine/services/rating_card.h"

#include "platform/engine/ui.h"
#include "platform/rating.h"

namespace engine {
namespace {

// Above every canvas of the game, fades included.
constexpr int kCardOrder = 1000;
// Alpha 170 of 255, about two thirds opaque, so the game stays visible behind the card.
constexpr Color kShade = Color::FromBytes(20, 16, 36, 170);
constexpr Color kCard = Color::FromBytes(255, 250, 240);
constexpr Color kInk = Color::FromBytes(52, 48, 70);
constexpr Color kRate = Color::FromBytes(96, 196, 110);
constexpr Color kLater = Color::FromBytes(88, 160, 232);
constexpr Color kNever = Color::FromBytes(170, 164, 180);

// The parent is set first, since the position and size that follow are meant relative to it. The
// static_cast holds because the object was created with a RectTransform.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject& object = GameObject::CreateWith<RectTransform>(name);
  object.transform().SetParent(&parent.transform(), false);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
            Vector2 size, float fontSize, Color color) {
  auto& label = Element(parent, name, position, size).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

// The answer is a plain function pointer without captured state, so the listener holds nothing
// that could go away before the button does.
void AnswerButton(GameObject& card, const std::string& name, const std::string& text,
                  Vector2 position, Color color, void (*answer)()) {
  GameObject& object = Element(card, name, position, {600, 130});
  auto& face = object.AddComponent<Image>();
  face.color = color;
  face.cornerRadius = 40;
  auto& button = object.AddComponent<Button>();
  button.onClick.AddPersistentListener(answer);
  // The label is as large as the button's face and lies over it; with raycasts off it leaves the
  // press to the button.
  Label(object, "Label", text, {0, 0}, {600, 130}, 56, Color::white()).raycastTarget = false;
}

}  // namespace

GameObject& BuildRatingCard(const std::string& appName) {
  GameObject& canvasObject = GameObject::CreateWith<RectTransform>("RatingPrompt");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.sortingLayerName = "UI";
  canvas.sortingOrder = kCardOrder;
  static_cast<RectTransform&>(canvasObject.transform()).Fill();

  // The shade takes every press, so nothing under the card is touched while it asks.
  GameObject& shade = GameObject::CreateWith<RectTransform>("Shade");
  shade.transform().SetParent(&canvasObject.transform(), false);
  static_cast<RectTransform&>(shade.transform()).Fill();
  auto& shadeImage = shade.AddComponent<Image>();
  shadeImage.shape = ImageShape::Rectangle;
  shadeImage.color = kShade;
  shadeImage.layoutRole = LayoutRole::Backdrop;

  GameObject& card = Element(shade, "Card", {0, 0}, {820, 860});
  auto& cardImage = card.AddComponent<Image>();
  cardImage.color = kCard;
  cardImage.cornerRadius = 60;
  Label(card, "Title", "Enjoying " + appName + "?", {0, 310}, {760, 110}, 68, kInk);
  Label(card, "Text", "A rating helps other players find it.", {0, 200}, {760, 90}, 38, kInk);
  // The buttons stand 160 apart and are 130 high, which leaves gaps of 30; a fourth one or a
  // taller face needs new positions.
  AnswerButton(card, "btnRatingRate", "Rate", {0, 40}, kRate, &RatingPrompt::AnswerRate);
  AnswerButton(card, "btnRatingLater", "Later", {0, -120}, kLater, &RatingPrompt::AnswerLater);
  AnswerButton(card, "btnRatingNever", "Never", {0, -280}, kNever, &RatingPrompt::AnswerNever);
  DontDestroyOnLoad(canvasObject);
  // The root and not the card, because RatingPrompt destroys what it gets here, and the shade has
  // to go along with the card.
  return canvasObject;
}

}  // namespace engine
