// One quest row: title, status, coin bonus, a progress bar that fills to the share achieved, and the claim
// button ("CLAIM" through the quests window), tinted while the quest cannot be claimed.
// Contract: main thread; made by a quest list from its row template (no position number).
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/ListCell.h"

class QuestCell : public ListCell {
public:
    platform::Handle<platform::Text> TitleTxt, DetailTxt, CoinsTxt;
    platform::Handle<platform::Image> btnClaimTilt;
    platform::Handle<platform::Image> slider;
    platform::Handle<platform::Image> disableTilt;
    std::string Id;
    std::string Key;
    float target = 0.f;
    float achieved = 0.f;
    bool isDisable = false;

    static void RegisterMethods();

    // The row's values from one element of "array".
    void Fill(const platform::Json& row);
    // A quest row does not grow in: its bar fills instead.
    void Awake() override {}
    void Start() override;
    void OnValueChange(float val);
    void OnClaim();
    // The share the bar fills to: achieved / target within 0..1, 0 for a target that is not above 0.
    float Share() const;
};
