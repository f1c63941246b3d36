// Taking an image of the world for the map writer, putting a checked image
// into the world for the map loader, and the run-time handles in between.
#include "datafiles/MapImage.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <type_traits>

#include "Objects/AIData.h"
#include "Objects/Acts.h"
#include "Objects/ObserverGrid.h"
#include "Objects/WorldState.h"
#include "datafiles/MapParts.h"

namespace {

// Copies a number, a fixed array or a table of arrays element by element
// (the image keeps a std::array where the world keeps a plain array); the
// image keeps each value in the very type the world does.
template <class To, class From>
void Copy_Whole(To& to, const From& from) {
    if constexpr (std::ranges::range<To>) {
        static_assert(sizeof(To) == sizeof(From));
        for (std::size_t i = 0; i < std::size(to); ++i) Copy_Whole(to[i], from[i]);
    } else {
        static_assert(std::is_same_v<To, From>);
        to = from;
    }
}

template <class T>
const std::vector<T>& Records_Of(const std::vector<T>& records) {
    return records;
}
template <class Array>
const auto& Records_Of(const Array& array) {
    return array.records;
}

// The relation matrix as wide as the AI slot array, whatever width it has
// in memory (cells outside the matrix read 0).
std::vector<std::int8_t> Relations_For(std::size_t width) {
    std::vector<std::int8_t> cells(width * width, 0);
    const std::size_t old_width = relationarray.capacity;
    if (relationarray.cells.size() < old_width * old_width) return cells;
    for (std::size_t row = 0; row < std::min(width, old_width); ++row)
        std::copy_n(relationarray.cells.begin() + static_cast<std::ptrdiff_t>(row * old_width),
                    std::min(width, old_width), cells.begin() + static_cast<std::ptrdiff_t>(row * width));
    return cells;
}

// What the capture and the install leave to the file: its checks and the
// values it alone keeps.
struct WorldWalker {
    void Part(const char*) {}
    void Check(bool, const char*) {}
    template <class T>
    void Value(T&) {}
};

// Takes each part of the image from the world.
struct Capture : WorldWalker {
    using WorldWalker::Value;

    void Header(std::uint32_t (&sizes)[MAP_RECORD_KINDS]) {
        std::copy(std::begin(MAP_RECORD_SIZES), std::end(MAP_RECORD_SIZES), sizes);
    }
    template <class T, class World>
    void Value(T& part, const World& world) {
        Copy_Whole(part, world);
    }
    template <class T, class World>
    void Records(std::vector<T>& part, std::uint64_t, MapRecordKind, const World& world) {
        part = Records_Of(world);
    }
    template <class Fixed, class World>
    void Table(Fixed& part, MapRecordKind, const World& world) {
        Copy_Whole(part, world);
    }
    void Bytes(std::vector<std::int8_t>& part, std::uint64_t, const RelationArray&) {
        part = Relations_For(iqarray.Capacity());
    }
};

// Puts each part of the image into the world, moving its vectors out.
struct Install : WorldWalker {
    using WorldWalker::Value;

    void Header(const std::uint32_t (&)[MAP_RECORD_KINDS]) {}
    template <class T, class World>
    void Value(const T& part, World& world) {
        Copy_Whole(world, part);
    }
    template <class T>
    void Records(std::vector<T>& part, std::uint64_t, MapRecordKind, std::vector<T>& world) {
        world = std::move(part);
    }
    // A record array, whose free-list head the walk has put in before its
    // records: the free marks follow from both.
    template <class T, class Array>
    void Records(std::vector<T>& part, std::uint64_t, MapRecordKind, Array& world) {
        world.Install(std::move(part), world.first_free);
    }
    template <class Fixed, class World>
    void Table(const Fixed& part, MapRecordKind, World& world) {
        Copy_Whole(world, part);
    }
    void Bytes(std::vector<std::int8_t>& part, std::uint64_t, RelationArray& world) {
        world.cells = std::move(part);
        world.capacity = iqarray.Capacity();
    }
};

// The state a character returns to: an animated character keeps it in its
// running animation entry. -1 where there is no character record.
std::vector<std::int32_t> Char_States(const MapImage& m) {
    std::vector<std::int32_t> states(m.chars.size());
    for (std::size_t c = 0; c < m.chars.size(); ++c) states[c] = m.chars[c].state;
    std::size_t steps = 0;
    for (std::uint32_t e = m.anim_active; e < m.anim_entries.size() && steps++ < m.anim_entries.size();
         e = m.anim_entries[e].next) {
        const anim_entry& a = m.anim_entries[e];
        if (a.obj_kind == OBJ_CHAR && a.obj_index < states.size() && states[a.obj_index] == CS_SUSPENDED)
            states[a.obj_index] = a.saved_state;
    }
    return states;
}

// An act handle that names one of the game's own act records is the same in
// every run; any other handle named a record of that run only.
std::uint32_t Lasting_Act_Handle(std::uint32_t handle) { return handle <= ACT_RECORD_COUNT ? handle : 0; }

bool Carries_Act(std::int32_t state) {
    return state == CS_EXECUTING || state == CS_ACT_PREPARED || state == CS_ITEM_ACT;
}

}  // namespace

void Capture_Map_Image(MapImage& m) {
    m.width = map_width;
    m.height = map_height;
    m.levels = map_levels;
    Capture capture;
    Walk_Map_Parts(capture, m);
    // A word for every field, also where the world holds fewer.
    m.mapfield.resize(m.Total_Fields(), 0);
}

void Capture_Play_Settings(MapImage& m) {
    Capture capture;
    Walk_Play_Settings(capture, m);
}

void Install_Map_Image(MapImage& m) {
    // Nothing of the map in play that the file does not replace may name
    // its fields or records afterwards; the old characters let go of their
    // stored paths and held target lists.
    Reset_Map_Play_State();
    Free_Char_Array();
    Set_Map_Geometry(m.width, m.height, m.levels);  // before the field words go in
    Install install;
    Walk_Map_Parts(install, m);
    Rebuild_Map_Anim_Marks();  // also forgets an earlier shortage of map animations
    // The object the player works with is not stored: it becomes the leading
    // selected character, so it never names an object of the old map.
    current_object = selected_count > 0 ? Make_Obj(OBJ_CHAR, selected[0]) : NOOBJ;
    Invalidate_Observer_Grid();
    Act_Lists_Replaced();
}

void Clear_Held_Handles(MapImage& m) {
    const std::vector<std::int32_t> states = Char_States(m);
    for (std::size_t c = 0; c < m.chars.size(); ++c) {
        char_record& r = m.chars[c];
        r.path = 0;
        if ((r.flags & CF_FREE) == 0) {
            r.path_entry = 0;
            r.path_target = NOOBJ;
        }
        if (Carries_Act(states[c])) r.target = 0;  // a held target list
    }
    for (act_entry& a : m.acts) {
        switch (a.type & ACT_KIND_MASK) {
            case ACT_START: a.arg2 = 0; break;  // a held target list
            case ACT_FIXGO: a.arg1 = 0; break;  // a stored path
            default: break;
        }
    }
}

void Clear_Run_Time_Handles(MapImage& m) {
    for (fixitem_type& t : m.fixitem_types)
        if (t.sprite != 0) t.sprite = SPRITE_MISSING;
    for (anim_type& t : m.anim_types) t.sprite = 0;
    const std::vector<std::int32_t> states = Char_States(m);
    for (std::size_t c = 0; c < m.chars.size(); ++c) {
        char_record& r = m.chars[c];
        r.body_sprite = 0;
        r.head_sprite = 0;
        if (Carries_Act(states[c])) r.act = Lasting_Act_Handle(r.act);
    }
    for (act_entry& a : m.acts)
        if ((a.type & ACT_KIND_MASK) == ACT_START) a.arg1 = Lasting_Act_Handle(a.arg1);
    Clear_Held_Handles(m);
}
