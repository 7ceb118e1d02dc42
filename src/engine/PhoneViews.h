#pragma once
// Drawing helpers for the phone's own views above the game (the SDK
// stand-ins' ads and share sheet, the card of a scene that did not open):
// overlay canvases kept across scene loads, and the boxes, pictures and
// texts on them.
#include <string>

#include "engine/Object.h"
#include "engine/Render.h"

namespace bank {

inline const Color kPhoneInk = Color::fromHex("#2B2B2B");
inline const Color kPhoneCream = Color::fromHex("#F6EEDC");

// The overlay canvas `canvas` names, made again when a load has taken it.
SceneObject* phoneCanvas(Obj& canvas, const std::string& name, int order);
Obj phoneChild(SceneObject* parent, const std::string& name, Vec3 pos);
// The picture, or a plain box of `fallback` when there is none.
Image* phonePicture(SceneObject& o, const std::string& pic, Vec2 size, Color fallback);
Text* phoneLabel(SceneObject& o, const std::string& text, float fontSize, Vec2 box, Color color);

}  // namespace bank
