#include "collection/RepeatingKeys.h"

#include <algorithm>

namespace {

constexpr quint32 ImageType = 0x00B2D882;
constexpr quint32 ComplateType = 0x044AE110;

constexpr TRepeatingKey Keys[] = {
    {0x0166038C,
     {},
     {},
     "_KEY",
     "the name map of a package's own resources, written by package editors under a fixed key; tools "
     "read it, the game does not. The name map of instance 0x9A04BBD3B97097D5, which other conflict "
     "checkers skip by itself, is of this type too, so this row covers it"},
    {0x73E93EEB,
     {},
     {},
     "_XML",
     "the manifest that packages made from a Sims3Pack carry under one fixed key; it describes the "
     "package it sits in and replaces nothing"},
    {ImageType, 0, 0x75F8F21E0F143CAC, "_IMG",
     "the empty overlay: a blank texture of the game that CAS tools put into the parts they make, "
     "under the game's own key; whichever copy the game takes, the overlay stays empty"},
    {ImageType, 0, 0x8BBC4B03744AE422, "_IMG",
     "the drop shadow: a texture of the game that tools put into the objects they make, under the "
     "game's own key; whichever copy the game takes, the shadow looks the same"},
    {ComplateType, 0x02000000, 0, "COMP",
     "a pattern preset (complate) that CAS and pattern tools put into the packages they make, under "
     "one fixed key of the game's; the copies stand for the game's own and change nothing the player "
     "sees"},
};

bool Matches(const TRepeatingKey& row, const TResourceKey& key) {
    return row.Type == key.Type && (!row.Group || *row.Group == key.Group) &&
           (!row.Instance || *row.Instance == key.Instance);
}

} // namespace

std::span<const TRepeatingKey> RepeatingKeys() {
    return Keys;
}

bool IsRepeatingKey(const TResourceKey& key) {
    return std::any_of(std::begin(Keys), std::end(Keys),
                       [&key](const TRepeatingKey& row) { return Matches(row, key); });
}
