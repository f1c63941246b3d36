// The kept sight costs of fields: while a loop looks along many lines, the
// sight cost of a field that does not ask its objects (no MF_ASK_SIGHT) is
// worked out once and kept until something on that field, or any modifier,
// changes. The code that changes a field's objects or any modifier chain
// says so here.
#pragma once
#include <cstdint>

// While one lives, sight costs are kept (Field_Sight_Cost). Sound only while
// no modifier kind makes a character's cover depend on who asks (the kinds
// as built). Outside a Sight_Cost_Keeping, each scope starts and ends with
// nothing kept.
class Sight_Cost_Scope {
  public:
    Sight_Cost_Scope();
    ~Sight_Cost_Scope();
    Sight_Cost_Scope(const Sight_Cost_Scope&) = delete;
    Sight_Cost_Scope& operator=(const Sight_Cost_Scope&) = delete;
};

// While one lives (a game tick), what a Sight_Cost_Scope kept stays kept for
// the next one: the changes of fields and modifiers below forget it. It
// starts and ends with nothing kept, so nothing done between ticks (the
// editor, a map load) is ever seen through a kept cost.
class Sight_Cost_Keeping {
  public:
    Sight_Cost_Keeping();
    ~Sight_Cost_Keeping();
    Sight_Cost_Keeping(const Sight_Cost_Keeping&) = delete;
    Sight_Cost_Keeping& operator=(const Sight_Cost_Keeping&) = delete;
};

// Drops every kept cost: any modifier chain or the objects of a field not
// known changed.
void Forget_Sight_Costs();
// Drops the kept cost of one field: its list of objects changed.
void Forget_Field_Sight_Cost(std::uint16_t field);
