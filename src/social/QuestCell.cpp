/*
 * Turns one element of the quest reply into a row and animates its progress bar. Fill must run
 * before Start, because Start reads the share once as the end value of the tween; a later Fill
 * changes the texts but not the bar. A claim is passed on to the quests window by Id.
 */
#include "social/QuestCell.h"

#include <algorithm>

#include "platform/json/ParseText.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"
#include "social/QuestController.h"
#include "social/SocialUi.h"

namespace {

float Number(const platform::Json& row, const char* key) {
    const std::string text = SocialUi::Value(row, key, "0");
    // Whole numbers are tried first, then decimals: "2.5" gives 2.5, while text that is no number
    // or is out of range throws and gives 0.
    if (const std::optional<std::int64_t> whole = platform::ParseInt64(text)) return static_cast<float>(*whole);
    try {
        return std::stof(text);
    } catch (const std::exception&) {
        return 0.f;
    }
}

void ShowTint(const platform::Handle<platform::Image>& tint, bool shown) {
    if (platform::Image* image = tint.get()) image->gameObject()->SetActive(shown);
}

}  // namespace

void QuestCell::RegisterMethods() {
    platform::Methods::Register<QuestCell>("OnClaim", &QuestCell::OnClaim);
}

void QuestCell::Fill(const platform::Json& row) {
    Id = SocialUi::Value(row, "_id");
    SocialUi::SetText(TitleTxt, SocialUi::Value(row, "title"));
    SocialUi::SetText(DetailTxt, SocialUi::Value(row, "status"));
    target = Number(row, "count");
    achieved = Number(row, "user_count");
    SocialUi::SetText(CoinsTxt, SocialUi::Value(row, "bonus"));
    Key = SocialUi::Value(row, "key");
    isDisable = SocialUi::Flag(row, "disable");
    ShowTint(disableTilt, isDisable);
    // The tint is the inverse of "claim": it covers the button while the quest cannot be claimed.
    ShowTint(btnClaimTilt, !SocialUi::Flag(row, "claim"));
}

void QuestCell::Start() {
    ShowTint(disableTilt, isDisable);
    OnValueChange(0.f);
    platform::Tween::Value(*gameObject(), 0.f, Share(), 1.f, [this](float v) {
        OnValueChange(v);
    }).SetEase(platform::Ease::OutExpo);
}

float QuestCell::Share() const {
    // Written as a negation so that a NaN target also ends here, before the division. With a
    // target of 10, 4 achieved gives 0.4 and 15 gives 1.
    if (!(target > 0.f)) return 0.f;
    return std::clamp(achieved / target, 0.f, 1.f);
}

void QuestCell::OnValueChange(float val) {
    if (platform::Image* bar = slider.get()) bar->SetFillAmount(std::clamp(val, 0.f, 1.f));
}

void QuestCell::OnClaim() {
    ShowTint(btnClaimTilt, true);
    if (QuestController* window = QuestController::Inst) window->OnClaim(Id);
}
