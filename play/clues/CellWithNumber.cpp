// Clue label text and colour.
#include "play/clues/CellWithNumber.h"

#include "engine/ui/Text.h"

// Hands text and colour on to textNumber; with none set, both calls do nothing.
void CellWithNumber::SetText(std::string str) {
    if (textNumber) textNumber->SetText(std::move(str));
}

void CellWithNumber::SetColorText(engine::Color color) {
    if (textNumber) textNumber->SetColor(color);
}
