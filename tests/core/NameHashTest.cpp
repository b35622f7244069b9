/*
 * Checks the hashes held by a default-constructed NameHash against Animator::StringToHash of the
 * expected names, for its numbered lists and for single fields.
 */
#include <gtest/gtest.h>

#include "core/NameHash.h"
#include "platform/anim/Animator.h"

using Halvex::Cricket::Engine::NameHash;
using platform::Animator;

TEST(NameHash, ListsHaveTheirCountsAndStartWhereTheNamesStart) {
    const NameHash h;
    // Numbering from "0" makes "69" the last of 70 names. The lists differ in where they start: CS
    // and DS begin at 0, so six entries end at D5, while AS and GS begin at 1.
    EXPECT_EQ(h.ShotHas.size(), 70u);
    EXPECT_EQ(h.ShotHas.front(), Animator::StringToHash("0"));
    EXPECT_EQ(h.ShotHas.back(), Animator::StringToHash("69"));
    EXPECT_EQ(h.CS.size(), 7u);
    EXPECT_EQ(h.CS.front(), Animator::StringToHash("C0"));
    EXPECT_EQ(h.DS.size(), 6u);
    EXPECT_EQ(h.DS.front(), Animator::StringToHash("D0"));
    EXPECT_EQ(h.DS.back(), Animator::StringToHash("D5"));
    for (const auto* list : {&h.AS, &h.OS, &h.SS}) EXPECT_EQ(list->size(), 3u);
    for (const auto* list : {&h.FS, &h.GS, &h.ES}) EXPECT_EQ(list->size(), 5u);
    EXPECT_EQ(h.AS.front(), Animator::StringToHash("A1"));
    EXPECT_EQ(h.OS.back(), Animator::StringToHash("O3"));
    EXPECT_EQ(h.GS.front(), Animator::StringToHash("G1"));
    EXPECT_EQ(h.ES.back(), Animator::StringToHash("E5"));
}

TEST(NameHash, FieldsHashTheNamesAsWrittenLetterCaseIncluded) {
    const NameHash h;
    EXPECT_EQ(h.TP, Animator::StringToHash("TakePos"));
    // The hash follows the string's letter case, not the field's spelling, so tidying "CId" to
    // match the field would give another number.
    EXPECT_EQ(h.CID, Animator::StringToHash("CId"));
    EXPECT_NE(h.CID, Animator::StringToHash("CID"));
    EXPECT_EQ(h.Speed, Animator::StringToHash("speed"));
    EXPECT_EQ(h.STANCE, Animator::StringToHash("stance"));
    EXPECT_EQ(h.MOTION, Animator::StringToHash("Motion"));
    EXPECT_EQ(h.MOVE, Animator::StringToHash("Move"));
    EXPECT_EQ(h.FootWork, Animator::StringToHash("FootWork"));
    EXPECT_EQ(h.WD, Animator::StringToHash("WD"));
}
