/*
 * Shows a bought pattern as owned by moving its number to the large label, and reports it to the
 * editor.
 */
#include "social/PatternCell.h"

#include "platform/object/GameObject.h"
#include "social/PlayerCustomization.h"
#include "social/SocialUi.h"

void PatternCell::OnSuccess(const std::string& itemId) {
    if (itemId != gameObject()->name()) return;
    MarkOwned();
    // Index counts from 1, the editor's items from 0.
    if (PlayerCustomization* editor = PlayerCustomization::Inst) editor->UpdateStatus(Index - 1);
}

void PatternCell::MarkOwned() {
    ColorCell::MarkOwned();
    SocialUi::SetText(id, SocialUi::TextOf(idSmall));
    SocialUi::SetText(idSmall, "");
}
