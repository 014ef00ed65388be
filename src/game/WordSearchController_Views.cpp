// WordSearchController: the grid and the word list it fills, and the views it talks out through.
// Each reaches its target only when the target is there, so the controller also runs alone
// (tests, a scene without some area).
#include "game/GameViews.h"
#include "game/WordList.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "platform/engine/core/Engine.h"

namespace lexora {

void WordSearchController::FieldViews(Archive& ar) {
    Field(ar, "characterGrid", characterGrid);
    Field(ar, "wordList", wordList);
    Field(ar, "UIOptionObj", UIOptionObj);
    Field(ar, "PopSlotObj", PopSlotObj);
}

void WordSearchController::InitializeViews() {
    if (CharacterGrid* grid = characterGrid.Get()) grid->Initialize();
    if (WordList* list = wordList.Get()) list->Initialize();
    Views().Initialize(*this);
}

GameViews& WordSearchController::Views() const {
    static GameViews alone;  // holds nothing: the controller on its own
    GameViews* views = GetEngine().Service<GameViews>();
    return views ? *views : alone;
}

bool WordSearchController::OnGameScreen() const {
    return Views().OnGameScreen();
}

void WordSearchController::ViewsClear() {
    if (CharacterGrid* grid = characterGrid.Get()) grid->Clear();
    if (WordList* list = wordList.Get()) list->Clear();
}

void WordSearchController::ViewsSetup(const Board& board) {
    if (CharacterGrid* grid = characterGrid.Get()) grid->Setup(board);
    if (WordList* list = wordList.Get()) list->Setup(board);
}

void WordSearchController::ViewsWordFound(const std::string& word) {
    if (WordList* list = wordList.Get()) list->SetWordFound(word, false);
}

void WordSearchController::ViewsRestoreFound(const std::string& word, Position first,
                                             Position last) {
    if (CharacterGrid* grid = characterGrid.Get()) grid->RestoreFoundWord(first, last);
    if (WordList* list = wordList.Get()) list->SetWordFound(word, true);
}

void WordSearchController::ViewsWordCount(int found, int total) {
    if (WordList* list = wordList.Get()) list->UIWordCountChanger(found, total);
}

}  // namespace lexora
