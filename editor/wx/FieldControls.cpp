#include "editor/wx/FieldControls.h"

#include "editor/wx/ControlIds.h"

namespace {

template <class Field>
struct field_control {
    Field field;
    int control;
};

// The control of field in table; 0 (no control) for a field it lacks.
template <class Field, std::size_t N>
int Look_Up(const field_control<Field> (&table)[N], Field field) {
    for (const field_control<Field>& row : table)
        if (row.field == field) return row.control;
    return 0;
}

constexpr field_control<CharField> CHAR_CONTROLS[] = {
    {CharField::Head, IDC_CHAR_HEAD},
    {CharField::Corpse, IDC_CHAR_CORPSE},
    {CharField::Palette, IDC_CHAR_PALETTE},
    {CharField::Level, IDC_CHAR_LEVEL},
    {CharField::Experience, IDC_CHAR_EXPERIENCE},
    {CharField::Hp, IDC_CHAR_HP},
    {CharField::HpMax, IDC_CHAR_HP_MAX},
    {CharField::Stamina, IDC_CHAR_STAMINA},
    {CharField::StaminaMax, IDC_CHAR_STAMINA_MAX},
    {CharField::Attack, IDC_CHAR_ATTACK},
    {CharField::Defend, IDC_CHAR_DEFEND},
    {CharField::Braveness, IDC_CHAR_BRAVENESS},
    {CharField::Strength, IDC_CHAR_STRENGTH},
    {CharField::Dexterity, IDC_CHAR_DEXTERITY},
    {CharField::Spirit, IDC_CHAR_SPIRIT},
    {CharField::Iq, IDC_CHAR_IQ},
    {CharField::FireMana, IDC_CHAR_FIRE_MANA},
    {CharField::FireManaMax, IDC_CHAR_FIRE_MANA_MAX},
    {CharField::WaterMana, IDC_CHAR_WATER_MANA},
    {CharField::WaterManaMax, IDC_CHAR_WATER_MANA_MAX},
    {CharField::AirMana, IDC_CHAR_AIR_MANA},
    {CharField::AirManaMax, IDC_CHAR_AIR_MANA_MAX},
    {CharField::EarthMana, IDC_CHAR_EARTH_MANA},
    {CharField::EarthManaMax, IDC_CHAR_EARTH_MANA_MAX},
    {CharField::Energy, IDC_CHAR_ENERGY},
    {CharField::Nature, IDC_CHAR_NATURE},
    {CharField::SpiritProtection, IDC_CHAR_SPIRIT_PROTECTION},
    {CharField::Darkness, IDC_CHAR_DARKNESS},
    {CharField::Maces, IDC_CHAR_MACES},
    {CharField::Axes, IDC_CHAR_AXES},
    {CharField::Pikes, IDC_CHAR_PIKES},
    {CharField::Swords, IDC_CHAR_SWORDS},
    {CharField::Knives, IDC_CHAR_KNIVES},
    {CharField::Assassin, IDC_CHAR_ASSASSIN},
    {CharField::Bows, IDC_CHAR_BOWS},
    {CharField::Shields, IDC_CHAR_SHIELDS},
    {CharField::Fist, IDC_CHAR_FIST},
    {CharField::TwoHanded, IDC_CHAR_TWO_HANDED},
    {CharField::LeftHand, IDC_CHAR_LEFT_HAND},
    {CharField::Leadership, IDC_CHAR_LEADERSHIP},
    {CharField::Locks, IDC_CHAR_LOCKS},
    {CharField::Detect, IDC_CHAR_DETECT},
    {CharField::Persuasion, IDC_CHAR_PERSUASION},
    {CharField::Backstab, IDC_CHAR_BACKSTAB},
    {CharField::Poisons, IDC_CHAR_POISONS},
    {CharField::Thievery, IDC_CHAR_THIEVERY},
    {CharField::Herbs, IDC_CHAR_HERBS},
    {CharField::Animals, IDC_CHAR_ANIMALS},
    {CharField::Monsters, IDC_CHAR_MONSTERS},
    {CharField::Humanoids, IDC_CHAR_HUMANOIDS},
    {CharField::Anatomy, IDC_CHAR_ANATOMY},
    {CharField::Artifacts, IDC_CHAR_ARTIFACTS},
};

constexpr field_control<ItemField> ITEM_CONTROLS[] = {
    {ItemField::Recognize, IDC_ITEM_RECOGNIZE},
    {ItemField::Price, IDC_ITEM_PRICE},
    {ItemField::Weight, IDC_ITEM_WEIGHT},
    {ItemField::Disturb, IDC_ITEM_DISTURB},
    {ItemField::Mp, IDC_ITEM_MP},
    {ItemField::Defend, IDC_ITEM_DEFEND},
    {ItemField::Attack, IDC_ITEM_ATTACK},
    {ItemField::DamageMin, IDC_ITEM_DAMAGE_MIN},
    {ItemField::DamageMax, IDC_ITEM_DAMAGE_MAX},
    {ItemField::Palette, IDC_ITEM_PALETTE},
    {ItemField::Picture, IDC_ITEM_PICTURE},
    {ItemField::MaxDistance, IDC_ITEM_MAX_DISTANCE},
};

constexpr field_control<FixitemField> FIXITEM_CONTROLS[] = {
    {FixitemField::Mp, IDC_FIX_MP},         {FixitemField::Fill, IDC_FIX_FILL},
    {FixitemField::Height, IDC_FIX_HEIGHT}, {FixitemField::Defend, IDC_FIX_DEFEND},
    {FixitemField::MaxHp, IDC_FIX_MAX_HP},  {FixitemField::Hp, IDC_FIX_HP},
    {FixitemField::Frame, IDC_FIX_FRAME},
};

constexpr field_control<ModField> MOD_CONTROLS[] = {
    {ModField::Kind, IDC_MOD_KIND},     {ModField::Level, IDC_MOD_LEVEL},   {ModField::Param1, IDC_MOD_PARAM1},
    {ModField::Param2, IDC_MOD_PARAM2}, {ModField::Param3, IDC_MOD_PARAM3}, {ModField::Param4, IDC_MOD_PARAM4},
};

}  // namespace

int Control_Of(CharField field) { return Look_Up(CHAR_CONTROLS, field); }
int Control_Of(ItemField field) { return Look_Up(ITEM_CONTROLS, field); }
int Control_Of(FixitemField field) { return Look_Up(FIXITEM_CONTROLS, field); }
int Control_Of(ModField field) { return Look_Up(MOD_CONTROLS, field); }
