#include "editor/wx/EditCharDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// wx has TRUE and FALSE as macros; the platform layer has them as constants.
#undef TRUE
#undef FALSE

#include "Objects/Acts.h"
#include "editor/CharPreview.h"
#include "editor/EditorState.h"
#include "editor/EditorView.h"
#include "editor/FieldObjectList.h"
#include "editor/Preview.h"
#include "editor/wx/CharItemDlg.h"
#include "editor/wx/ControlIds.h"
#include "editor/wx/DialogLayout.h"
#include "editor/wx/EditModPage.h"
#include "editor/wx/EditorModal.h"
#include "editor/wx/FieldControls.h"
#include "editor/wx/FieldFaultBox.h"
#include "editor/wx/Latin1Text.h"
#include "frontend/CharPage.h"
#include "frontend/GameLoop.h"
#include "platform/PathResolver.h"
#include "platform/Window.h"
#include "platform/wx/WxGameWindow.h"

namespace {

constexpr int NUMBER_WIDTH = 52;
constexpr int SHORT_WIDTH = 40;
// Room around an edit's text.
constexpr int EDIT_PADDING = 24;
constexpr int LIST_WIDTH = 120;
constexpr int SPELL_ROW_PADDING = 6;
constexpr const char* DIALOG_TITLE = "Edit character";
constexpr const char* BROWSE_TITLE = "Select character sprite";
constexpr const char* BROWSE_FILTER = "Character sprites (*.DYS;)|*.DYS;*.dys;*.Dys|All files (*.*)|*";

// A grid of columns label-and-control pairs.
wxFlexGridSizer* Form_Grid(int columns) { return new wxFlexGridSizer(2 * columns, DIALOG_GAP, 2 * DIALOG_GAP); }

}  // namespace

// A titled group of number rows, in columns (the rows run down the first
// column, then the next).
struct char_number_group {
    const char* title;
    std::vector<CEditCharDlg::number_row> rows;
    int columns;
};

namespace {

// Beside the name and the numbers of the body, one above the other.
const char_number_group ATTRIBUTE_GROUPS[] = {
    {"Main attributes",
     {{"Strength:", CharField::Strength},
      {"Dexterity:", CharField::Dexterity},
      {"Spirit:", CharField::Spirit},
      {"IQ:", CharField::Iq}},
     2},
    {"Magic protections",
     {{"Energy:", CharField::Energy},
      {"Nature:", CharField::Nature},
      {"Spirit:", CharField::SpiritProtection},
      {"Darkness:", CharField::Darkness}},
     2},
    {"Mana points",
     {{"Fire:", CharField::FireMana, CharField::FireManaMax},
      {"Water:", CharField::WaterMana, CharField::WaterManaMax},
      {"Air:", CharField::AirMana, CharField::AirManaMax},
      {"Earth:", CharField::EarthMana, CharField::EarthManaMax}},
     2},
};

// Below them, side by side.
const char_number_group SKILL_GROUPS[] = {
    {"Combat skills",
     {{"Maces", CharField::Maces},
      {"Axes", CharField::Axes},
      {"Pikes", CharField::Pikes},
      {"Swords", CharField::Swords},
      {"Knives", CharField::Knives},
      {"Assassin", CharField::Assassin},
      {"Bows && throw.", CharField::Bows},
      {"Shields", CharField::Shields},
      {"Fist fight", CharField::Fist},
      {"Two-handed", CharField::TwoHanded},
      {"Left hand", CharField::LeftHand},
      {"Leadership", CharField::Leadership}},
     2},
    // Shown in this order; the record keeps poisons before backstab.
    {"Thief skills",
     {{"Locks", CharField::Locks},
      {"Detect", CharField::Detect},
      {"Persuation", CharField::Persuasion},
      {"Backstab", CharField::Backstab},
      {"Poisons", CharField::Poisons},
      {"Thiefery", CharField::Thievery}},
     2},
    {"Lores",
     {{"Herbs", CharField::Herbs},
      {"Animals", CharField::Animals},
      {"Monsters", CharField::Monsters},
      {"Humanoids", CharField::Humanoids},
      {"Anatomy", CharField::Anatomy},
      {"Artifacts", CharField::Artifacts}},
     2},
};

// The body's numbers below the level.
const char_number_group BODY = {nullptr,
                                {{"Experience:", CharField::Experience},
                                 {"Hitpoint:", CharField::Hp, CharField::HpMax},
                                 {"Stamina:", CharField::Stamina, CharField::StaminaMax},
                                 {"Attack:", CharField::Attack},
                                 {"Defend:", CharField::Defend},
                                 {"Braveness:", CharField::Braveness}},
                                1};

}  // namespace

CEditCharDlg::CEditCharDlg(wxWindow* parent, std::int32_t type, std::int32_t instance)
    : wxDialog(parent, IDD_EDIT_CHAR, DIALOG_TITLE), edit_(type, instance) {
    // The type editors open on what they edit: the preview shows a character.
    edit_.Leave_Selection();
    // Two rows: the name, the body and the attributes beside the known
    // spells; the skills beside the modifier page.
    form_ = new wxPanel(this);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(Identity_Column(), 0, wxALL, DIALOG_GAP);
    first->Add(Numbers_Column(), 0, wxALL, DIALOG_GAP);
    auto* attributes = new wxBoxSizer(wxVERTICAL);
    for (const char_number_group& g : ATTRIBUTE_GROUPS)
        attributes->Add(Group(form_, g), 0, wxEXPAND | wxBOTTOM, DIALOG_GAP);
    first->Add(attributes, 0, wxALL, DIALOG_GAP);
    form_->SetSizer(first);
    skills_ = new wxPanel(this);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    for (const char_number_group& g : SKILL_GROUPS) second->Add(Group(skills_, g), 0, wxALL, DIALOG_GAP);
    skills_->SetSizer(second);

    auto* spells_box = new wxStaticBoxSizer(wxVERTICAL, this, "Known spells");
    spells_ = new wxListBox(spells_box->GetStaticBox(), IDC_CHAR_SPELLS, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxLB_EXTENDED);
    for (int s = 0; s < SPELL_COUNT; ++s) {
        spells_->Append(Latin1_Text(spell_table[s].act->name));
        if (edit_.Spell_Known(s)) spells_->SetSelection(s);
    }
    // Every spell in sight.
    spells_->SetMinSize(wxSize(-1, SPELL_COUNT * (spells_->GetCharHeight() + SPELL_ROW_PADDING)));
    spells_box->Add(spells_, 1, wxEXPAND | wxALL, DIALOG_GAP);
    const std::int32_t page_type = type >= 0 ? type : 0;
    page_ = new CEditModPage(this, OBJ_CHAR, static_cast<std::uint16_t>(page_type), instance);

    auto* top_row = new wxBoxSizer(wxHORIZONTAL);
    top_row->Add(form_, 0);
    top_row->Add(spells_box, 1, wxEXPAND | wxALL, DIALOG_GAP);
    auto* skills_row = new wxBoxSizer(wxHORIZONTAL);
    skills_row->Add(skills_, 0);
    skills_row->Add(page_, 1, wxEXPAND | wxALL, DIALOG_GAP);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    scroll_ = new wxScrollBar(this, IDC_CHAR_PREVIEW_SCROLL, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    bottom->Add(scroll_, 1, wxALIGN_CENTER_VERTICAL | wxALL, DIALOG_GAP);
    auto* items = new wxButton(this, IDC_CHAR_EDIT_ITEMS, "Edit character's items");
    bottom->Add(items, 0, wxALL, DIALOG_GAP);
    const auto [buttons, ok, cancel] = Ok_Cancel_Row(this);
    bottom->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, DIALOG_GAP);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(top_row, 0, wxEXPAND);
    top->Add(skills_row, 1, wxEXPAND);
    top->Add(bottom, 0, wxEXPAND);
    SetSizerAndFit(top);

    SetEscapeId(IDC_DIALOG_CANCEL);
    SetAffirmativeId(IDC_DIALOG_OK);
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { On_OK(); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { On_Cancel(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { On_Cancel(); });
    items->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { On_Edit_Items(); });
    Bind_Scroll_Moves(scroll_, [this](wxScrollEvent& e) { On_Scroll(e); });

    Set_Mode(CharPreviewMode::Directions);
}

CEditCharDlg::~CEditCharDlg() { Release_Char_Preview(); }

wxWindow* CEditCharDlg::Own_Control(int id) const {
    if (id == IDC_DIALOG_OK || id == IDC_DIALOG_CANCEL || id == IDC_CHAR_PREVIEW_SCROLL || id == IDC_CHAR_EDIT_ITEMS ||
        id == IDC_CHAR_SPELLS)
        return FindWindowById(id, const_cast<CEditCharDlg*>(this));
    wxWindow* in_form = FindWindowById(id, form_);
    return in_form != nullptr ? in_form : FindWindowById(id, skills_);
}

wxTextCtrl* CEditCharDlg::Number_Edit(wxWindow* parent, CharField field, int width) {
    auto* text = new wxTextCtrl(parent, Control_Of(field), Latin1_Text(edit_.texts[field]), wxDefaultPosition,
                                wxSize(width, -1), wxTE_RIGHT);
    numbers_[field] = text;
    return text;
}

void CEditCharDlg::Add_Number_Rows(wxWindow* parent, wxSizer* grid, const char_number_group& group) {
    const int count = static_cast<int>(group.rows.size());
    const int per_column = (count + group.columns - 1) / group.columns;
    for (int r = 0; r < per_column; ++r)
        for (int c = 0; c < group.columns; ++c) {
            const int i = c * per_column + r;
            if (i >= count) {
                grid->AddSpacer(0);
                grid->AddSpacer(0);
                continue;
            }
            const number_row& row = group.rows[static_cast<std::size_t>(i)];
            wxTextCtrl* edit = Number_Edit(parent, row.field, NUMBER_WIDTH);
            wxWindow* label = Label(parent, row.label);
            if (row.max)
                Add_Cell(grid, label,
                         Side_By_Side({edit, Label(parent, "/"), Number_Edit(parent, *row.max, NUMBER_WIDTH)}), false);
            else
                Add_Cell(grid, label, edit, false);
        }
}

wxSizer* CEditCharDlg::Group(wxWindow* parent, const char_number_group& group) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, group.title);
    wxFlexGridSizer* grid = Form_Grid(group.columns);
    Add_Number_Rows(parent, grid, group);
    box->Add(grid, 0, wxEXPAND | wxALL, DIALOG_GAP);
    return box;
}

wxSizer* CEditCharDlg::Identity_Column() {
    // The name and the file name are as wide as the file name of the longest
    // sprite name.
    const std::string longest = CHAR_SPRITE_FOLDER + std::string(SPRITE_NAME_CHARS, 'N') + CHAR_SPRITE_EXTENSION;
    const wxSize name_size(form_->GetTextExtent(longest).x + EDIT_PADDING, -1);
    name_ = new wxTextCtrl(form_, IDC_CHAR_NAME, Latin1_Text(edit_.name), wxDefaultPosition, name_size);
    name_->SetMaxLength(CHAR_NAME_CHARS);
    file_name_ = new wxTextCtrl(form_, IDC_CHAR_FILENAME, Latin1_Text(edit_.File_Text()), wxDefaultPosition, name_size,
                                wxTE_READONLY);
    auto* browse = new wxButton(form_, IDC_CHAR_BROWSE, "Browse", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    head_ = Number_Edit(form_, CharField::Head, SHORT_WIDTH);
    corpse_ = Number_Edit(form_, CharField::Corpse, SHORT_WIDTH);
    palette_ = Number_Edit(form_, CharField::Palette, SHORT_WIDTH);
    shadow_ = Check_Box(IDC_CHAR_SHADOW, "Shadow pal", edit_.shadow);
    female_ = Check_Box(IDC_CHAR_FEMALE, "Female", edit_.female);
    flying_ = Check_Box(IDC_CHAR_FLYING, "Flying", edit_.flying);
    animal_ = Check_Box(IDC_CHAR_ANIMAL, "Animal", edit_.animal);
    monster_ = Check_Box(IDC_CHAR_MONSTER, "Monster", edit_.monster);
    race_ = new wxChoice(form_, IDC_CHAR_RACE, wxDefaultPosition, wxSize(LIST_WIDTH, -1));
    Fill_Race_List();
    profession_ = new wxChoice(form_, IDC_CHAR_PROFESSION, wxDefaultPosition, wxSize(LIST_WIDTH, -1));
    for (const char* p : profession_names) profession_->Append(p);
    profession_->SetSelection(edit_.Profession_Row());
    lobby_ = new wxChoice(form_, IDC_CHAR_LOBBY, wxDefaultPosition, wxSize(LIST_WIDTH, -1));
    for (const char* l : lobby_names) lobby_->Append(Latin1_Text(l));
    lobby_->SetSelection(edit_.Lobby_Row());

    const std::pair<const char*, std::vector<wxWindow*>> rows[] = {
        {"Name:", {name_}},
        {"Filename:", {file_name_, browse}},
        {"Head:", {head_, Label(form_, "Corpse:"), corpse_}},
        {"Palette:", {palette_, shadow_}},
        {nullptr, {female_, flying_}},
        {"Race:", {race_}},
        {nullptr, {animal_, monster_}},
        {"Profession:", {profession_}},
        {"Lobby:", {lobby_}},
    };
    wxFlexGridSizer* grid = Form_Grid(1);
    for (const auto& [label, controls] : rows)
        Add_Cell(grid, label != nullptr ? Label(form_, label) : nullptr, Side_By_Side(controls), false);

    // What the preview shows follows the edit the designer works in.
    for (wxTextCtrl* t : {name_, file_name_})
        t->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            Set_Mode(CharPreviewMode::Directions);
            e.Skip();
        });
    head_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        Set_Mode(CharPreviewMode::Heads);
        e.Skip();
    });
    corpse_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        Set_Mode(CharPreviewMode::CorpseFrames);
        e.Skip();
    });
    head_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { On_Head_Changed(); });
    corpse_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { On_Corpse_Changed(); });
    palette_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { On_Palette_Changed(); });
    shadow_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { On_Palette_Changed(); });
    // Leaving an edit shows the value taken.
    head_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        head_->ChangeValue(edit_.Head_Text());
        e.Skip();
    });
    corpse_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        corpse_->ChangeValue(edit_.Corpse_Text());
        e.Skip();
    });
    palette_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        palette_->ChangeValue(edit_.Palette_Text());
        e.Skip();
    });
    animal_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { On_Category(); });
    monster_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { On_Category(); });
    race_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { edit_.Pick_Race(race_->GetSelection()); });
    profession_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { edit_.Pick_Profession(profession_->GetSelection()); });
    lobby_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { edit_.Pick_Lobby(lobby_->GetSelection()); });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { On_Browse(); });
    return grid;
}

wxCheckBox* CEditCharDlg::Check_Box(int id, const char* label, bool checked) {
    auto* box = new wxCheckBox(form_, id, label);
    box->SetValue(checked);
    return box;
}

wxSizer* CEditCharDlg::Numbers_Column() {
    wxFlexGridSizer* grid = Form_Grid(1);
    level_spin_ = new wxSpinButton(form_, IDC_CHAR_LEVEL_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    level_spin_->SetRange(LEVEL_FIRST - 1, LEVEL_LAST + 1);
    level_spin_->SetValue(LEVEL_FIRST);
    Add_Cell(grid, Label(form_, "Level:"),
             Side_By_Side({Number_Edit(form_, CharField::Level, NUMBER_WIDTH), level_spin_}), false);
    Add_Number_Rows(form_, grid, BODY);
    level_spin_->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { On_Level_Spin(-1); });
    level_spin_->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { On_Level_Spin(+1); });
    return grid;
}

void CEditCharDlg::Fill_Race_List() {
    race_->Clear();
    for (const std::string& r : edit_.Race_List()) race_->Append(Latin1_Text(r));
    race_->SetSelection(edit_.Race_Position());
}

// ---- The preview ----

void CEditCharDlg::Redraw_Preview() {
    switch (edit_.mode) {
        case CharPreviewMode::Directions:
            edit_.body_frames = Char_Preview_Directions(edit_.sprite_name, edit_.direction, edit_.Palette_Byte());
            break;
        case CharPreviewMode::Heads: Char_Preview_Heads(edit_.head, edit_.Palette_Byte()); break;
        case CharPreviewMode::CorpseFrames: Char_Preview_Body_Frames(edit_.corpse, edit_.Palette_Byte()); break;
    }
}

void CEditCharDlg::Show_Scroll_Bar() {
    const int min = edit_.Scroll_Min();
    const int range = edit_.Scroll_Max() - min + 1;
    scroll_->SetScrollbar(edit_.Scroll_Value() - min, 1, range, SCROLL_PAGE);
}

void CEditCharDlg::Set_Mode(CharPreviewMode mode) {
    edit_.mode = mode;
    Redraw_Preview();
    Show_Scroll_Bar();
}

void CEditCharDlg::On_Scroll(wxScrollEvent& e) {
    const wxEventType t = e.GetEventType();
    ScrollMove move = ScrollMove::Thumb;
    if (t == wxEVT_SCROLL_LINEUP) move = ScrollMove::LineLeft;
    if (t == wxEVT_SCROLL_LINEDOWN) move = ScrollMove::LineRight;
    if (t == wxEVT_SCROLL_PAGEUP) move = ScrollMove::PageLeft;
    if (t == wxEVT_SCROLL_PAGEDOWN) move = ScrollMove::PageRight;
    if (t == wxEVT_SCROLL_TOP) move = ScrollMove::Home;
    if (t == wxEVT_SCROLL_BOTTOM) move = ScrollMove::End;
    edit_.Scroll(move, e.GetPosition() + edit_.Scroll_Min());
    if (edit_.mode == CharPreviewMode::Heads) head_->ChangeValue(edit_.Head_Text());
    if (edit_.mode == CharPreviewMode::CorpseFrames) corpse_->ChangeValue(edit_.Corpse_Text());
    Redraw_Preview();
    Show_Scroll_Bar();
}

// ---- The edits ----

void CEditCharDlg::On_Head_Changed() {
    edit_.Head_Changed(Text_Of(head_));
    edit_.mode = CharPreviewMode::Heads;
    Redraw_Preview();
    Show_Scroll_Bar();
}

void CEditCharDlg::On_Corpse_Changed() {
    edit_.Corpse_Changed(Text_Of(corpse_));
    edit_.mode = CharPreviewMode::CorpseFrames;
    Redraw_Preview();
    Show_Scroll_Bar();
}

void CEditCharDlg::On_Palette_Changed() {
    edit_.Palette_Changed(Text_Of(palette_), shadow_->GetValue());
    Redraw_Preview();
}

void CEditCharDlg::On_Level_Spin(int delta) {
    edit_.texts[CharField::Level] = Text_Of(numbers_[CharField::Level]);
    edit_.Level_Spin(delta);
    numbers_[CharField::Level]->ChangeValue(Latin1_Text(edit_.texts[CharField::Level]));
    // The spin itself never stops at an end: the level does.
    level_spin_->SetValue(LEVEL_FIRST);
}

void CEditCharDlg::On_Category() {
    edit_.Category_Changed(animal_->GetValue(), monster_->GetValue());
    Fill_Race_List();
}

void CEditCharDlg::On_Browse() {
    const std::optional<std::filesystem::path> folder = Resolve_Path(CHAR_SPRITE_FOLDER);
    wxFileDialog dialog(this, BROWSE_TITLE, folder ? wxString(folder->string()) : wxString(), "", BROWSE_FILTER,
                        wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK && edit_.Browse_Chosen(Latin1_String(dialog.GetPath())))
        file_name_->ChangeValue(Latin1_Text(edit_.File_Text()));
    Set_Mode(CharPreviewMode::Directions);
}

void CEditCharDlg::On_Edit_Items() {
    {
        const SelectionGuard kept;
        CCharItemDlg items(this, edit_.Live(),
                           static_cast<std::uint16_t>(edit_.Live() ? edit_.Instance_Index() : edit_.Type_Index()));
        Run_Editor_Modal(items);
    }
    Set_Mode(CharPreviewMode::Directions);
}

// ---- OK and Cancel ----

void CEditCharDlg::Take_Controls() {
    edit_.name = Latin1_String(name_->GetValue());
    for (const auto& [field, text] : numbers_) edit_.texts[field] = Text_Of(text);
    edit_.Head_Changed(Text_Of(head_));
    edit_.Corpse_Changed(Text_Of(corpse_));
    edit_.Palette_Changed(Text_Of(palette_), shadow_->GetValue());
    edit_.female = female_->GetValue();
    edit_.flying = flying_->GetValue();
    for (int s = 0; s < SPELL_COUNT; ++s) edit_.Set_Spell(s, spells_->IsSelected(s));
}

void CEditCharDlg::On_OK() {
    Take_Controls();
    Close_Or_Show_Fault(
        this, page_,
        edit_.OK([this] { return page_->Page().Check(page_->Entries()); }, [this] { page_->Page().Save(); }),
        [this](CharField field) { return numbers_.at(field); });
}

void CEditCharDlg::On_Cancel() {
    edit_.Leave_Selection();
    EndModal(IDC_DIALOG_CANCEL);
}

void Run_Edit_Char_Dialog(std::int32_t type, std::int32_t instance) {
    {
        CEditCharDlg dialog(Wx_Game_Frame(Get_Main_Window()), type, instance);
        Run_Editor_Modal(dialog);
    }
    redraw_request = 1;
    if (instance >= 0)
        Editor_List_Field_Objects(instance, OBJ_CHAR);
    else
        Editor_Show_Selection_Preview();
}

void Install_Char_Editor_Dialogs() {
    Editor_Dialogs().edit_character = [](std::uint16_t c) { Run_Edit_Char_Dialog(-1, c); };
    Editor_Dialogs().edit_char_type = [](std::uint16_t type) { Run_Edit_Char_Dialog(type, -1); };
}
