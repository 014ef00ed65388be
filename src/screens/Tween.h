// The game's own small animation component, one per running animation, on the animated element:
// one coordinate of a position, a graphic's colour or a canvas group's alpha, from one value to
// another over a time in milliseconds of the wall clock (so it keeps going while the game is
// paused). At the end it snaps to the end value and, unless it loops, removes itself; it calls
// back at the end of every run. Screen slides, the top bar, the word list and the floating found
// words use it; every other animation goes through the engine's tweening library.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/EnumNames.h"

namespace lexora {

class CanvasGroup;
class Graphic;

enum class TweenType : int {
    PositionX = 0,
    PositionY = 1,
    PositionZ = 2,
    ScaleX = 3,
    ScaleY = 4,
    ScaleZ = 5,
    RotateX = 6,
    RotateY = 7,
    RotateZ = 8,
    Rotation = 9,
    RotationPoint = 10,
    ColourGraphic = 11,
    ColourMaterial = 12,
    PivotX = 13,
    PivotY = 14,
    RectTransformWidth = 15,
    RectTransformHeight = 16,
    CanvaGroup = 17,
};

enum class TweenStyle : int { Linear = 0, EaseIn = 1, EaseOut = 2 };

enum class LoopType : int { None = 0, Reset = 1, Reverse = 2 };

template <>
struct EnumNames<TweenType> {
    static constexpr EnumName<TweenType> kNames[] = {
        {TweenType::PositionX, "PositionX"},
        {TweenType::PositionY, "PositionY"},
        {TweenType::PositionZ, "PositionZ"},
        {TweenType::ScaleX, "ScaleX"},
        {TweenType::ScaleY, "ScaleY"},
        {TweenType::ScaleZ, "ScaleZ"},
        {TweenType::RotateX, "RotateX"},
        {TweenType::RotateY, "RotateY"},
        {TweenType::RotateZ, "RotateZ"},
        {TweenType::Rotation, "Rotation"},
        {TweenType::RotationPoint, "RotationPoint"},
        {TweenType::ColourGraphic, "ColourGraphic"},
        {TweenType::ColourMaterial, "ColourMaterial"},
        {TweenType::PivotX, "PivotX"},
        {TweenType::PivotY, "PivotY"},
        {TweenType::RectTransformWidth, "RectTransformWidth"},
        {TweenType::RectTransformHeight, "RectTransformHeight"},
        {TweenType::CanvaGroup, "CanvaGroup"}};
};

template <>
struct EnumNames<TweenStyle> {
    static constexpr EnumName<TweenStyle> kNames[] = {{TweenStyle::Linear, "Linear"},
                                                      {TweenStyle::EaseIn, "EaseIn"},
                                                      {TweenStyle::EaseOut, "EaseOut"}};
};

template <>
struct EnumNames<LoopType> {
    static constexpr EnumName<LoopType> kNames[] = {
        {LoopType::None, "None"}, {LoopType::Reset, "Reset"}, {LoopType::Reverse, "Reverse"}};
};

// Called with the tweened element at the end of each run.
using OnTweenFinished = std::function<void(Element&)>;

class Tween final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Tween";

    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0;    // one run, milliseconds
    double startTime = 0;  // wall-clock ms when the current run started
    double endTime = 0;    // startTime + duration
    LoopType loopType = LoopType::None;
    bool useRectTransform = false;  // position kinds write the anchored position
    OnTweenFinished finishCallback;
    bool isDestroyed = false;  // asked to remove itself; lookups no longer find it
    float fromValue = 0;
    float toValue = 0;
    bool useLocal = false;  // position kinds write the parent-relative position; wins
    Color fromColour;
    Color toColour;

    // --- Making tweens. Each returns the tween now driving that animation, which starts on the
    // next frame tick. A live tween of the same kind on the element is reused and keeps its clock.
    static Tween& PositionX(Element& element, TweenStyle tweenStyle, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    static Tween& PositionY(Element& element, TweenStyle tweenStyle, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    // The colour of the graphic; the tween sits on the graphic's element.
    static Tween& Colour(Graphic& graphic, TweenStyle tweenStyle, Color fromColour, Color toColour,
                         float duration, LoopType loopType);
    // The alpha of the canvas group; the tween sits on the group's element and does not loop.
    static Tween& CanvasGroupAlpha(CanvasGroup& canvasGroup, TweenStyle tweenStyle, float fromValue,
                                   float toValue, float duration);

    static Tween& CreateTween(Element& element, TweenType tweenType, TweenStyle tweenStyle,
                              float fromValue, float toValue, float duration, bool transformLocal,
                              LoopType loopType);
    static Tween& CreateColourTween(Element& element, TweenType tweenType, TweenStyle tweenStyle,
                                    Color fromColour, Color toColour, float duration,
                                    LoopType loopType);

    // The live tween of that kind on the element, or null. Only the first Tween of the kind
    // counts: if it is on its way out, there is none.
    static Tween* GetTween(const Element& element, TweenType tweenType);

    // Removed by the engine at the end of this frame; lookups stop finding it at once.
    void DestroyTween();
    void SetFinishCallback(OnTweenFinished callback) { finishCallback = std::move(callback); }
    void SetUseRectTransform(bool flag) { useRectTransform = flag; }

    // Progress of the current run, eased, not clamped.
    float GetLerpT() const;

    void Start() override;
    void Update(float deltaTime) override;

    // What an animation is, so that a copied element brings its running animations along.
    void Fields(Archive& ar) override {
        Field(ar, "tweenType", tweenType);
        Field(ar, "tweenStyle", tweenStyle);
        Field(ar, "duration", duration);
        Field(ar, "loopType", loopType);
        Field(ar, "useRectTransform", useRectTransform);
        Field(ar, "fromValue", fromValue);
        Field(ar, "toValue", toValue);
        Field(ar, "useLocal", useLocal);
        Field(ar, "fromColour", fromColour);
        Field(ar, "toColour", toColour);
    }
    // A copy calls back as the original does and starts its own run when it starts.
    void OnCopied(const Component& original,
                  const std::function<Component*(const Component*)>& copyOf) override;

  private:
    double Now() const;
    void BeginRun(double now);
    void ApplyValue(float value);
    void ApplyColour(const Color& colour);
    void ApplyFrom();
    void ApplyTo();
    bool IsColourKind() const { return tweenType == TweenType::ColourGraphic; }
};

}  // namespace lexora
