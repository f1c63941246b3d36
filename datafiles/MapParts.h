// The parts of a map in one list, in the order the map file holds them: for
// each, how the file stores it, the member of the image that keeps it and
// the part of the world it stands for. The file's reader and writer and the
// image's capture from the world and install into it all walk this list,
// each doing its own with every part, so that a new part of the map is one
// line here (and its member in MapImage).
//
// A walker has, where `part` is a member of the image (const for the
// writer) and `world` the part of the world it stands for:
//   Header(sizes)                    the magic and the twelve record sizes
//   Part(fault)                      what the reader reports when the file
//                                    ends within the steps that follow
//   Check(ok, fault)                 the reader's test of what it has read
//   Value(part[, world])             a number or a fixed array of numbers
//   Records(part, count, kind, world)  count records of a kind
//   Table(part, kind, world)         a fixed table of records of a kind
//   Bytes(part, count, world)        count single bytes
// A value without a world is the file's own: a count, or the map size,
// which the world takes through Set_Map_Geometry. Counts are worked out
// from the image before its part is walked (the writer writes them, the
// reader reads them); the install walker moves the image's vectors out as
// it goes and reads no count.
#pragma once
#include <cstdint>

#include "Objects/AIData.h"
#include "Objects/Char/Characters.h"
#include "Objects/Char/Party.h"
#include "Objects/CharTick.h"
#include "Objects/GameClock.h"
#include "Objects/Item/Items.h"
#include "Objects/Map.h"
#include "Objects/MapAnims.h"
#include "Objects/Modifiers.h"
#include "datafiles/MapImage.h"

// Area modifiers, like every other array, are named by 16-bit indexes.
constexpr std::uint32_t MAX_AREA_MODS = 0xFFFF;

template <class Records>
std::uint16_t Capacity_Of(const Records& records) {
    return static_cast<std::uint16_t>(records.size());
}

// An array as the file holds it: its capacity, the head of its free list
// (for the AI slots, how many have been used), then its records.
template <class Walker, class Records, class Index, class World, class WorldIndex>
void Walk_Array_Part(Walker& w, Records& records, Index& first_free, MapRecordKind kind, World& world,
                     WorldIndex& world_first_free) {
    std::uint16_t capacity = Capacity_Of(records);
    w.Value(capacity);
    w.Value(first_free, world_first_free);
    w.Records(records, capacity, kind, world);
}

// Where the view stands and how the game runs.
template <class Walker, class Image>
void Walk_Play_Settings(Walker& w, Image& m) {
    w.Value(m.scroll_x, scroll_x);
    w.Value(m.scroll_y, scroll_y);
    w.Value(m.shown_level, shown_level);
    w.Value(m.turn_mode, turn_mode);
    w.Value(m.clock_step, clock_step);
    w.Value(m.game_speed, game_speed);
}

template <class Walker, class Image>
void Walk_Map_Parts(Walker& w, Image& m) {
    w.Part("truncated header");
    w.Header(m.record_sizes);
    w.Value(m.width);
    w.Value(m.height);
    w.Value(m.levels);
    Walk_Play_Settings(w, m);
    w.Check(Map_Size_In_Range(m.width, m.height, m.levels), "map size out of range");

    w.Part("truncated map records");
    Walk_Array_Part(w, m.map_records, m.map_first_free, MRK_MAP_RECORD, maparray, maparray.first_free);
    w.Check(m.map_records.size() >= m.Total_Fields(), "fewer map records than fields");
    w.Part("truncated fixitem types");
    w.Table(m.fixitem_types, MRK_FIXITEM_TYPE, fixitem_types);
    w.Part("truncated field words");
    w.Records(m.mapfield, m.Total_Fields(), MRK_FIELD_WORD, mapfield);

    w.Part("truncated animation state");
    w.Value(m.anim_wait, anim_wait);
    w.Value(m.anim_cycle, anim_cycle);
    w.Value(m.mapanim_first_free, mapanim.first_free);
    std::uint16_t entry_capacity = Capacity_Of(m.anim_entries);
    std::uint16_t mapanim_capacity = Capacity_Of(m.mapanims);
    w.Value(entry_capacity);
    w.Value(mapanim_capacity);
    w.Value(m.anim_first_free, animated_fixitems.first_free);
    w.Value(m.anim_active, animated_fixitems.active);
    w.Part("truncated animations");
    w.Records(m.anim_entries, entry_capacity, MRK_ANIM_ENTRY, animated_fixitems);
    w.Part("truncated map animations");
    w.Records(m.mapanims, mapanim_capacity, MRK_MAPANIM, mapanim);
    w.Part("truncated animation types");
    w.Table(m.anim_types, MRK_ANIM_TYPE, anim_types);

    w.Part("truncated items");
    Walk_Array_Part(w, m.items, m.item_first_free, MRK_ITEM, itemarray, itemarray.first_free);
    w.Part("truncated characters");
    Walk_Array_Part(w, m.chars, m.char_first_free, MRK_CHAR, chararray, chararray.first_free);
    w.Part("truncated modifiers");
    Walk_Array_Part(w, m.mods, m.mod_first_free, MRK_MODIFIER, mod_array, mod_array.first_free);
    w.Part("truncated area modifiers");
    auto area_mod_count = static_cast<std::uint32_t>(m.area_mods.size());
    w.Value(area_mod_count);
    w.Check(area_mod_count <= MAX_AREA_MODS, "too many area modifiers");
    w.Records(m.area_mods, area_mod_count, MRK_AREA_MOD, global_modifiers);

    w.Part("truncated selection");
    w.Value(m.selected_count, selected_count);
    w.Value(m.selected, selected);
    w.Value(m.select_groups, select_groups);
    w.Value(m.page_char, page_char);
    w.Value(m.decision_budget, decision_budget);
    w.Value(m.tick_cursor, tick_cursor);

    w.Part("truncated acts");
    Walk_Array_Part(w, m.acts, m.act_first_free, MRK_ACT, actarray, actarray.first_free);
    w.Part("truncated AI slots");
    Walk_Array_Part(w, m.iq_slots, m.iq_used, MRK_IQ_SLOT, iqarray.records, iqarray.used);
    w.Part("truncated party");
    w.Value(m.iq_free_count, iqarray.free_count);
    w.Value(m.iq_free_stack, iqarray.free_stack);
    w.Value(m.main_char, main_char);
    w.Value(m.main_char_slot, main_char_slot);
    w.Value(m.player_count, player_count);
    w.Value(m.portrait_offset, portrait_offset);
    w.Value(m.player_chars, player_chars);
    // The relation matrix, as wide as the AI slot array.
    w.Part("truncated relations");
    const std::uint64_t slots = m.iq_slots.size();
    w.Bytes(m.relations, slots * slots, relationarray);
}
