// The Classic set-up screen: three difficulty buttons and one button per category, built from
// the controller's category list. Tapping a category starts the game at once. The selected
// category is tinted in the difficulty's colour and carries a check numbered after it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "screens/UIScreen.h"

namespace lexora {

class UIOption final : public UIScreen {
  public:
    static constexpr std::string_view kTypeName = "UIOption";
    // Category button tints by difficulty, and the looks of unselected buttons.
    static constexpr std::array<Color, 3> kDifficultyTints = {
        Color{255 / 255.f, 163 / 255.f, 162 / 255.f}, Color{113 / 255.f, 187 / 255.f, 130 / 255.f},
        Color{107 / 255.f, 124 / 255.f, 140 / 255.f}};
    static constexpr Color kIconOffTint{177 / 255.f, 177 / 255.f, 177 / 255.f};
    static constexpr Color kCategoryOffBackground{230 / 255.f, 230 / 255.f, 230 / 255.f};
    static constexpr float kCategoryBoxWidth = 440;
    static constexpr float kCategoryRowHeight = 82;

    int Current_Difficulty = 0;
    int Current_Category = 0;
    Color Current_Category_Color = kDifficultyTints[0];
    // The three difficulty buttons in difficulty order, each with "Check" and "DottedGroup";
    // authored.
    std::vector<WeakRef<Element>> Btn_Level;
    // The category buttons, built by Initialize in category order.
    std::vector<WeakRef<Element>> Btn_Category;
    // Text colours of the selected and of the other category buttons; authored.
    Color Category_On{1, 1, 1, 1};
    Color Category_Off{0.55f, 0.6f, 0.68f, 1};
    // The category button template ("Icon_on", "Icon_off", "Text", "CheckBox"{"Check1".."3"})
    // and the container the copies go into; authored.
    WeakRef<Element> Btn_Cate;
    WeakRef<Element> Btn_Box_Parent;
    // Logical font names for English/Korean names and for Japanese names; authored.
    std::string font_other = "bold";
    std::string font_jpn = "japanese_bold";

    void Initialize() override;
    void OnClick_Select_Level(int index);
    void OnClick_Select_Category(int index);
    void Btn_Level_OnOff(int index);
    void Btn_Category_OnOff(int index);
    // Relabels the category buttons in language `index`.
    void Btn_Languege_Changer(int index);
    // Starts the Classic game with the selected difficulty and category (`index` is not used).
    void Onclick_StartGame(int index);
    void Onclick_BackMain();
    void Onclick_Setting_Open();

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& h) override;

  private:
    // The category's name in language `language`.
    std::string CategoryName(int category, int language) const;
    void SetCategoryLabel(Element& button, int category, int language);
    bool initialized = false;
};

}  // namespace lexora
