// The character type editor and the character items dialog on the wx
// backend, driven from inside by a script of steps (see DriverSteps.h): the
// wolf type from the character tree, its dialog wholly in sight at
// 1280 x 1024 with every control whole and of the normal size, its range
// message centred on the dialog unless that would hide the edit it names
// (then clear of it), the focus back on that edit; a new name, the
// head edit clamping 40 to 23, then 7, and Iron_Skin in the modifier page's
// slot 1, placed on the map; the placed warrior through the field tree's
// "Edit this character", his items dialog putting a mace into his right
// hand and a healing potion into his backpack; Test Map shows the new wolf
// and the mace; Save Data writes the wolf type.
//   wx_char_editor_driver FOLDER ARTGEN_FOLDER SHOTS_FOLDER
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#undef TRUE
#undef FALSE

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Objects/Char/Characters.h"
#include "Objects/FieldLists.h"
#include "Objects/Item/Items.h"
#include "Objects/Map.h"
#include "Objects/ModifierKinds.h"
#include "Objects/Modifiers.h"
#include "Objects/TypeTables.h"
#include "System/ScreenType.h"
#include "editor/EditorScreen.h"
#include "editor/EditorState.h"
#include "editor/FieldObjectList.h"
#include "editor/wx/CharItemDlg.h"
#include "editor/wx/ControlIds.h"
#include "editor/wx/DataTreeCtrl.h"
#include "editor/wx/EditCharDlg.h"
#include "editor/wx/EditorDialogs.h"
#include "editor/wx/FieldControls.h"
#include "editor/wx/FieldFaultBox.h"
#include "frontend/Hooks.h"
#include "tests/gui/editor/DriverSteps.h"

using namespace driver;

namespace {

// A character type of that name, NO_INDEX when none.
std::uint16_t Char_Type_Named(const char* name) {
    for (std::size_t t = 0; t < char_data.size(); ++t)
        if (Char_Name(char_data[t]) == name) return static_cast<std::uint16_t>(t);
    return NO_INDEX;
}
std::uint16_t Item_Type_Named(const char* name) {
    for (std::size_t t = 0; t < item_types.size(); ++t)
        if (std::strncmp(item_types[t].name, name, sizeof item_types[t].name) == 0)
            return static_cast<std::uint16_t>(t);
    return NO_INDEX;
}
// The placed character of that name, NO_INDEX when none.
std::uint16_t Placed_Char_Named(const char* name) {
    for (std::uint32_t c = 0; c < chararray.Capacity(); ++c)
        if (Char_In_Use(static_cast<std::uint16_t>(c)) && Char_Name(chararray.records[c]) == name)
            return static_cast<std::uint16_t>(c);
    return NO_INDEX;
}

// A control of a dialog outside its modifier page (whose ids overlap).
wxWindow* Own_Control(wxWindow* w, int id) {
    for (wxWindow* child : w->GetChildren()) {
        if (child->GetId() == IDD_MOD_PAGE) continue;
        if (child->GetId() == id) return child;
        if (wxWindow* found = Own_Control(child, id)) return found;
    }
    return nullptr;
}
wxWindow* Dialog_Control(int dialog, int id, bool in_page = false) {
    wxWindow* d = wxWindow::FindWindowById(dialog);
    if (d == nullptr) return nullptr;
    if (in_page) {
        wxWindow* page = wxWindow::FindWindowById(IDD_MOD_PAGE, d);
        return page != nullptr ? wxWindow::FindWindowById(id, page) : nullptr;
    }
    return Own_Control(d, id);
}
// Types text into an edit of the modal dialog as the designer does: a
// click, all selected, the text (once the click has been taken).
void Type_Into(wxWindow* w, const std::string& text) {
    Click_Window(w);
    wxTheApp->CallAfter([w, text] {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(w)) edit->SelectAll();
        Input().Text(text.c_str());
    });
}

// The entry of a data tree control labelled label, made visible.
wxTreeItemId Tree_Entry(editor_wx::CDataTree* tree, const std::string& label) {
    if (tree == nullptr) return {};
    const ::CDataTree& model = tree->Model();
    std::vector<TreeItem> todo(model.Children(TREE_ROOT).begin(), model.Children(TREE_ROOT).end());
    while (!todo.empty()) {
        const TreeItem e = todo.back();
        todo.pop_back();
        if (model.Label(e) == label && model.Image(e) != TREE_FOLDER) {
            const wxTreeItemId item = tree->Item_Of(e);
            if (item.IsOk()) tree->EnsureVisible(item);
            return item;
        }
        for (TreeItem c : model.Children(e)) todo.push_back(c);
    }
    return {};
}
void Click_Tree_Entry(editor_wx::CDataTree* tree, const std::string& label) {
    const wxTreeItemId item = Tree_Entry(tree, label);
    wxRect box;
    if (!item.IsOk() || !tree->GetBoundingRect(item, box, true)) {
        Fail("no entry \"" + label + "\" in the tree");
        return;
    }
    Click_At(tree->ClientToScreen(box.GetPosition() + wxPoint(box.width / 2, box.height / 2)));
}
// Clicks the tab of the tree dialog's notebook that shows page.
void Click_Tab(int page) {
    auto* tabs = dynamic_cast<wxNotebook*>(Control(IDD_DATA_TREE, IDC_TABS));
    if (tabs == nullptr) {
        Fail("no tabs");
        return;
    }
    // Under load GTK may not have laid the tabs out yet: let it, a while.
    for (int attempt = 0; attempt < 40; ++attempt) {
        for (int y = 2; y < 40; y += 3)
            for (int x = 2; x < tabs->GetSize().x; x += 4)
                if (tabs->HitTest(wxPoint(x, y)) == page) {
                    Click_At(tabs->ClientToScreen(wxPoint(x + 4, y + 2)));
                    return;
                }
        wxMilliSleep(50);
        wxSafeYield(nullptr, true);
    }
    Fail("tab " + std::to_string(page) + " not found");
}
// Picks the entry of a drop list by its text: the list opened, then the
// keys down to it.
void Choose_In(wxWindow* w, const char* text) {
    auto* choice = dynamic_cast<wxChoice*>(w);
    if (choice == nullptr) {
        Fail(std::string("no drop list for ") + text);
        return;
    }
    const int wanted = choice->FindString(text);
    if (wanted == wxNOT_FOUND) {
        Fail(std::string("no entry ") + text);
        return;
    }
    choice->SetFocus();
    const int from = choice->GetSelection() < 0 ? 0 : choice->GetSelection();
    for (int k = from; k < wanted; ++k) Press(WXK_DOWN);
    for (int k = from; k > wanted; --k) Press(WXK_UP);
}
CEditCharDlg* Char_Dialog() { return dynamic_cast<CEditCharDlg*>(wxWindow::FindWindowById(IDD_EDIT_CHAR)); }
CCharItemDlg* Items_Dialog() { return dynamic_cast<CCharItemDlg*>(wxWindow::FindWindowById(IDD_CHAR_ITEMS)); }

// ---- The dialog at 1280 x 1024 ----

const wxSize SCREEN_SIZE(1280, 1024);

wxRect Client_On_Screen(const wxWindow* w) { return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize()); }

// Every shown window below w lies within the client area of its parent and
// within visible, is of the normal size and, for a text, shows it whole;
// how many were looked at.
int Check_Shown_Whole(const wxWindow* w, const wxRect& visible) {
    int looked_at = 0;
    for (const wxWindow* child : w->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        ++looked_at;
        const wxRect at = child->GetScreenRect();
        const std::string what = wxString(child->GetClassInfo()->GetClassName()).ToStdString() + " " +
                                 std::to_string(child->GetId()) + " \"" + child->GetLabel().ToStdString() + "\"";
        if (!Client_On_Screen(w).Contains(at)) Fail(what + " reaches out of its parent");
        if (!visible.Contains(at)) Fail(what + " is not wholly in sight");
        if (child->GetWindowVariant() != wxWINDOW_VARIANT_NORMAL) Fail(what + " is not of the normal size");
        if (dynamic_cast<const wxStaticText*>(child) != nullptr) {
            if (at.width < child->GetBestSize().x || at.height < child->GetBestSize().y)
                Fail(what + " does not show its text whole");
            if (child->GetFont().GetPointSize() < wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize())
                Fail(what + " is written smaller than the normal font");
        }
        looked_at += Check_Shown_Whole(child, visible);
    }
    return looked_at;
}

wxDialog* Fault_Box() { return Modal_Dialog(FIELD_FAULT_CAPTION); }

// Where the range message stands when it is centred on the dialog.
wxRect Centred_Box(const wxSize& box) {
    const wxRect dialog = Char_Dialog()->GetScreenRect();
    return wxRect(dialog.GetPosition() + (dialog.GetSize() - box) / 2, box);
}

CharField faulty_field = CharField::Maces;
std::string faulty_text;
wxSize box_size;

wxTextCtrl* Field_Edit(CharField field) {
    return Char_Dialog() != nullptr ? dynamic_cast<wxTextCtrl*>(Char_Dialog()->Own_Control(Control_Of(field)))
                                    : nullptr;
}
wxTextCtrl* Faulty_Edit() { return Field_Edit(faulty_field); }

// A number edit the centred box would hide, Level when there is none.
CharField Field_Under_The_Box() {
    for (const char_number_field& f : Char_Number_Fields())
        if (const wxTextCtrl* edit = Field_Edit(f.field);
            edit != nullptr && edit->IsShownOnScreen() && Centred_Box(box_size).Intersects(edit->GetScreenRect()))
            return f.field;
    Fail("no edit lies where the centred box stands");
    return CharField::Level;
}

// "x" typed into the edit of the field pick() gives and OK pressed: the
// range message comes up (check looks at it); its OK gives the focus back to
// the edit, its text selected; the edit is set back.
void Add_Fault_Steps(std::vector<step>& s, const std::string& what, CharField (*pick)(), void (*check)()) {
    s.push_back({what,
                 [pick] {
                     faulty_field = pick();
                     faulty_text = Char_Dialog()->Edit().texts[faulty_field];
                     Type_Into(Faulty_Edit(), "x");
                     wxTheApp->CallAfter([] { Click_Window(Dialog_Control(IDD_EDIT_CHAR, IDC_DIALOG_OK)); });
                 },
                 [] { return Fault_Box() != nullptr && Fault_Box()->IsShownOnScreen(); },
                 [check] {
                     bool said = false;
                     for (const wxWindow* w : Fault_Box()->GetChildren())
                         said = said || w->GetLabel() == TEXT_ENTER_INTEGER;
                     if (!said) Fail("the box does not ask for an integer");
                     if (!wxRect(wxPoint(0, 0), wxGetDisplaySize()).Contains(Fault_Box()->GetScreenRect()))
                         Fail("the box is off the screen");
                     if (Fault_Box()->GetScreenRect().Intersects(Faulty_Edit()->GetScreenRect()))
                         Fail("the range message hides the edit it names");
                     check();
                 }});
    s.push_back({what + "-ok-back-to-the-edit",
                 [] {
                     if (wxWindow* ok = wxWindow::FindWindowById(wxID_OK, Fault_Box())) Click_Window(ok);
                 },
                 [] { return Fault_Box() == nullptr && wxWindow::FindFocus() == Faulty_Edit(); },
                 [] {
                     long from = 0, to = 0;
                     Faulty_Edit()->GetSelection(&from, &to);
                     if (from != 0 || to != Faulty_Edit()->GetLastPosition()) Fail("the edit's text is not selected");
                 }});
    s.push_back({what + "-set-back", [] { Type_Into(Faulty_Edit(), faulty_text); },
                 [] { return Faulty_Edit()->GetValue() == faulty_text; }, nullptr});
}

// At 1280 x 1024 the whole dialog is in sight, every control whole within
// it and of the normal size, each number edit showing its field. A value
// it refuses brings the range message up over the dialog's middle, unless
// it would hide the edit it names: then it stands clear of it.
void Add_Whole_Dialog_Steps(std::vector<step>& s) {
    s.push_back({"every-control-shows-whole", nullptr, [] { return Char_Dialog()->IsShownOnScreen(); },
                 [] {
                     CEditCharDlg* dialog = Char_Dialog();
                     if (wxGetDisplaySize() != SCREEN_SIZE)
                         Fail("the screen is " + std::to_string(wxGetDisplaySize().x) + " x " +
                              std::to_string(wxGetDisplaySize().y) + ", not 1280 x 1024");
                     const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
                     if (!screen.Contains(dialog->GetScreenRect())) Fail("the dialog reaches off the screen");
                     if (dialog->GetWindowVariant() != wxWINDOW_VARIANT_NORMAL)
                         Fail("the dialog is not of the normal size");
                     if (dialog->HasScrollbar(wxHORIZONTAL) || dialog->HasScrollbar(wxVERTICAL))
                         Fail("the dialog scrolls");
                     const wxSize needed = dialog->GetSizer()->GetMinSize();
                     if (dialog->GetClientSize().x < needed.x || dialog->GetClientSize().y < needed.y)
                         Fail("the dialog is smaller than its controls need");
                     if (Check_Shown_Whole(dialog, Client_On_Screen(dialog).Intersect(screen)) < 100)
                         Fail("the dialog shows too few controls");
                     for (const char_number_field& f : Char_Number_Fields()) {
                         const wxTextCtrl* edit = Field_Edit(f.field);
                         if (edit == nullptr || edit->GetValue() != dialog->Edit().texts[f.field])
                             Fail("the edit " + std::to_string(Control_Of(f.field)) + " does not show its field");
                     }
                 }});
    Add_Fault_Steps(
        s, "a-range-box-over-the-middle", [] { return CharField::Maces; },
        [] {
            box_size = Fault_Box()->GetSize();
            const wxRect box = Fault_Box()->GetScreenRect();
            const wxRect centred = Centred_Box(box_size);
            if (std::abs(box.x - centred.x) > 1 || std::abs(box.y - centred.y) > 1)
                Fail("a box clear of its edit is not centred on the dialog");
        });
    Add_Fault_Steps(s, "a-range-box-clear-of-its-edit", &Field_Under_The_Box, [] {
        if (!Centred_Box(box_size).Intersects(Faulty_Edit()->GetScreenRect()))
            Fail("the edit was clear of the centred box anyway");
    });
}

std::uint16_t wolf_type = NO_INDEX;
std::uint16_t new_wolf_field = NO_FIELD;
std::uint16_t warrior = NO_INDEX;
std::uint16_t mace_type = NO_INDEX;
std::uint16_t potion_type = NO_INDEX;
constexpr const char* NEW_WOLF_NAME = "Grey wolf";

void Add_Char_Editor_Steps(std::vector<step>& s) {
    s.push_back({"chars-tab-select-the-wolf",
                 [] {
                     wolf_type = Char_Type_Named("Wolf");
                     mace_type = Item_Type_Named("Mace");
                     potion_type = Item_Type_Named("Healing potion");
                     warrior = Placed_Char_Named("Aldric");
                     if (wolf_type == NO_INDEX || mace_type == NO_INDEX || potion_type == NO_INDEX ||
                         warrior == NO_INDEX)
                         Fail("artgen's wolf, mace, healing potion or warrior is missing");
                     Click_Tab(2);
                     wxTheApp->CallAfter([] {
                         auto* trees = dynamic_cast<CDataTreeDlg*>(wxWindow::FindWindowById(IDD_DATA_TREE));
                         Click_Tree_Entry(trees != nullptr ? trees->Data_Tree(OBJ_CHAR) : nullptr, "Wolf");
                     });
                 },
                 [] {
                     return editor_selection == editor_selection_ref{OBJ_CHAR, wolf_type} && !selection_on_map;
                 },
                 nullptr});
    s.push_back({"edit-opens-the-wolf-type", [] { Click_Control(IDD_DATA_TREE, IDC_EDIT); },
                 [] { return Char_Dialog() != nullptr && Char_Dialog()->IsShownOnScreen(); },
                 [] {
                     if (Char_Dialog()->Edit().Live()) Fail("the wolf type opens as a placed character");
                 }});
    Add_Whole_Dialog_Steps(s);
    s.push_back({"name-the-wolf", [] { Type_Into(Dialog_Control(IDD_EDIT_CHAR, IDC_CHAR_NAME), NEW_WOLF_NAME); },
                 [] {
                     auto* name = dynamic_cast<wxTextCtrl*>(Dialog_Control(IDD_EDIT_CHAR, IDC_CHAR_NAME));
                     return name != nullptr && name->GetValue() == NEW_WOLF_NAME;
                 },
                 nullptr});
    s.push_back({"head-40-shows-23", [] { Type_Into(Dialog_Control(IDD_EDIT_CHAR, IDC_CHAR_HEAD), "40"); },
                 [] { return Char_Dialog()->Edit().head == 23; },
                 [] {
                     if (Char_Dialog()->Edit().mode != CharPreviewMode::Heads) Fail("the heads are not shown");
                 }});
    s.push_back({"head-7", [] { Type_Into(Dialog_Control(IDD_EDIT_CHAR, IDC_CHAR_HEAD), "7"); },
                 [] { return Char_Dialog()->Edit().head == 7; }, nullptr});
    // The wolf keeps its program in slot 0; Iron_Skin goes into slot 1.
    s.push_back({"modifier-slot-1",
                 [] {
                     wxWindow* spin = Dialog_Control(IDD_EDIT_CHAR, IDC_MOD_SLOT_SPIN, true);
                     if (spin == nullptr) {
                         Fail("no slot spin");
                         return;
                     }
                     // The spin's "+" half.
                     Click_At(spin->GetScreenRect().GetPosition() +
                              wxPoint(spin->GetSize().x * 3 / 4, spin->GetSize().y / 2));
                 },
                 [] {
                     auto* slot = dynamic_cast<wxTextCtrl*>(Dialog_Control(IDD_EDIT_CHAR, IDC_MOD_SLOT, true));
                     return slot != nullptr && slot->GetValue() == "1";
                 },
                 nullptr});
    s.push_back({"a-modifier-iron-skin",
                 [] { Choose_In(Dialog_Control(IDD_EDIT_CHAR, IDC_MOD_KIND, true), "Iron_Skin"); },
                 [] {
                     auto* kinds = dynamic_cast<wxChoice*>(Dialog_Control(IDD_EDIT_CHAR, IDC_MOD_KIND, true));
                     return kinds != nullptr && kinds->GetStringSelection() == "Iron_Skin";
                 },
                 nullptr});
    s.push_back({"ok-writes-the-wolf-type", [] { Click_Window(Dialog_Control(IDD_EDIT_CHAR, IDC_DIALOG_OK)); },
                 [] { return Char_Dialog() == nullptr; },
                 [] {
                     const char_record& r = char_data[wolf_type];
                     if (Char_Name(r) != NEW_WOLF_NAME || r.head != 7)
                         Fail("the wolf type did not take its name and head");
                     std::vector<std::uint32_t> kinds;
                     for (std::uint32_t m = r.first_mod; m < mod_data.Capacity() && kinds.size() < 100;
                          m = mod_data.records[m].next)
                         kinds.push_back(mod_data.records[m].type);
                     if (kinds != std::vector<std::uint32_t>{MK_BASIC_MONSTER, MK_IRON_SKIN})
                         Fail("the wolf type's modifiers are not its program and Iron_Skin");
                     if (editor_selection != editor_selection_ref{OBJ_CHAR, wolf_type})
                         Fail("the selection left the wolf");
                 }});
    s.push_back({"place-the-new-wolf",
                 [] {
                     new_wolf_field = Find_Free_Field(NO_FIELD, NO_FIELD);
                     Click_Field(new_wolf_field);
                 },
                 [] { return Char_On_Field(new_wolf_field) != NO_INDEX; },
                 [] {
                     if (Char_Name(chararray.records[Char_On_Field(new_wolf_field)]) != NEW_WOLF_NAME)
                         Fail("the placed wolf has not the new name");
                 }});
    s.push_back({"right-click-the-warrior",
                 [] { Click_Field(Object_Field(Make_Obj(OBJ_CHAR, warrior)), wxMOUSE_BTN_RIGHT); },
                 [] {
                     for (const field_object_entry& e : field_objects.entries)
                         if (e.image == OBJ_CHAR && e.parameter == warrior) return true;
                     return false;
                 },
                 nullptr});
    s.push_back({"edit-this-character",
                 [] {
                     // The menu of the entry: its first entry is "Edit this character".
                     if (!Click_Field_Entry(OBJ_CHAR, warrior, "warrior", wxMOUSE_BTN_RIGHT)) return;
                     wxTheApp->CallAfter([] {
                         Press(WXK_DOWN);
                         Press(WXK_RETURN);
                     });
                 },
                 [] { return Char_Dialog() != nullptr && Char_Dialog()->IsShownOnScreen(); },
                 [] {
                     if (!Char_Dialog()->Edit().Live() || Char_Dialog()->Edit().Instance_Index() != warrior)
                         Fail("the dialog is not on the placed warrior");
                 }});
    s.push_back({"edit-characters-items", [] { Click_Window(Dialog_Control(IDD_EDIT_CHAR, IDC_CHAR_EDIT_ITEMS)); },
                 [] { return Items_Dialog() != nullptr && Items_Dialog()->IsShownOnScreen(); },
                 [] {
                     if (!Items_Dialog()->Items().Live()) Fail("the items dialog is not on a placed character");
                     if (editor_selection != editor_selection_ref{}) Fail("the items dialog starts with a selection");
                 }});
    s.push_back({"choose-the-mace", [] { Click_Tree_Entry(Items_Dialog()->Item_Tree(), "Mace"); },
                 [] {
                     return editor_selection == editor_selection_ref{OBJ_ITEM, mace_type};
                 },
                 nullptr});
    s.push_back({"mace-into-the-right-hand", [] { Click_Window(wxWindow::FindWindowById(1212, Items_Dialog())); },
                 [] {
                     const std::int16_t i = chararray.records[warrior].slots[SLOT_RIGHT_HAND];
                     return i > 0 && itemarray.records[static_cast<std::uint16_t>(i)].type == mace_type;
                 },
                 [] {
                     auto* b = dynamic_cast<wxButton*>(wxWindow::FindWindowById(1212, Items_Dialog()));
                     if (b == nullptr || b->GetLabel() != "Mace") Fail("the right hand's button does not say Mace");
                 }});
    s.push_back({"choose-the-potion", [] { Click_Tree_Entry(Items_Dialog()->Item_Tree(), "Healing potion"); },
                 [] {
                     return editor_selection == editor_selection_ref{OBJ_ITEM, potion_type};
                 },
                 nullptr});
    s.push_back({"potion-into-the-backpack",
                 [] { Click_Window(wxWindow::FindWindowById(IDC_ITEMS_PUT_INTO_BACKPACK, Items_Dialog())); },
                 [] {
                     for (int c = 0; c < BACKPACK_SLOTS; ++c) {
                         const std::int16_t i = chararray.records[warrior].slots[c];
                         if (i > 0 && itemarray.records[static_cast<std::uint16_t>(i)].type == potion_type) return true;
                     }
                     return false;
                 },
                 nullptr});
    s.push_back({"items-ok", [] { Click_Window(wxWindow::FindWindowById(IDC_DIALOG_OK, Items_Dialog())); },
                 [] { return Items_Dialog() == nullptr; },
                 [] {
                     if (editor_selection != editor_selection_ref{OBJ_CHAR, warrior} || !selection_on_map)
                         Fail("the selection is not back on the warrior");
                 }});
    s.push_back({"warrior-ok", [] { Click_Window(Dialog_Control(IDD_EDIT_CHAR, IDC_DIALOG_OK)); },
                 [] { return Char_Dialog() == nullptr; },
                 [] {
                     if (chararray.records[warrior].db_type != -1) Fail("the warrior keeps its database type");
                     Map_Checks_Pass("after the items");
                 }});
    s.push_back({"test-map-with-the-wolf-and-the-mace", [] { Click_Control(IDD_EDITOR, IDC_TEST_MAP); },
                 [] { return ScreenType == SCREEN_HEXAMAP && test_play == 1; },
                 [] {
                     const std::uint16_t wolf = Char_On_Field(new_wolf_field);
                     if (wolf == NO_INDEX || Char_Name(chararray.records[wolf]) != NEW_WOLF_NAME)
                         Fail("the new wolf is not on the map in the test play");
                     const std::uint16_t w = Placed_Char_Named("Aldric");
                     const std::int16_t i = w != NO_INDEX ? chararray.records[w].slots[SLOT_RIGHT_HAND] : 0;
                     if (i <= 0 || itemarray.records[static_cast<std::uint16_t>(i)].type != mace_type)
                         Fail("the warrior does not hold the mace in the test play");
                 }});
    s.push_back({"esc-back-after-the-test", [] { Press(WXK_ESCAPE); },
                 [] { return ScreenType == SCREEN_EDITOR && editor_open == 1; }, nullptr});
    s.push_back({"save-data-keeps-the-wolf", [] { Click_Control(IDD_EDITOR, IDC_SAVE_DATA); },
                 [] { return Status_Text() == "Database saved"; },
                 [] {
                     const std::string chars = File_Bytes("char.dat");
                     if (chars.find(NEW_WOLF_NAME) == std::string::npos) Fail("char.dat does not hold the new wolf");
                 }});
}

std::vector<step> Script() {
    std::vector<step> s;
    s.push_back({"hexamap", nullptr, [] { return ScreenType == SCREEN_HEXAMAP; }, nullptr});
    s.push_back({"editor-opens", [] { Press('E'); },
                 [] { return ScreenType == SCREEN_EDITOR && Status_Text() == "Database loaded"; }, nullptr});
    Add_Char_Editor_Steps(s);
    s.push_back({"ok-closes-the-editor", [] { Click_Control(IDD_EDITOR, IDC_OK); },
                 [] { return ScreenType == SCREEN_HEXAMAP && editor_open == 0; }, nullptr});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    driver::shot_prefix = "chars-";
    return driver::Run_Driver(argc, argv, &Script);
}
