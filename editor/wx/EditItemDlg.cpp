#include "editor/wx/EditItemDlg.h"

#include <functional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// wx has TRUE and FALSE as macros; the platform layer has them as constants.
#undef TRUE
#undef FALSE

#include "editor/Preview.h"
#include "editor/wx/ControlIds.h"
#include "editor/wx/DialogLayout.h"
#include "editor/wx/EditModPage.h"
#include "editor/wx/EditorModal.h"
#include "editor/wx/FieldFaultBox.h"
#include "platform/Window.h"
#include "platform/wx/WxGameWindow.h"

namespace {

// The scroll bar's page: six pictures.
constexpr int PICTURE_PAGE = 6;
constexpr int DAMAGE_EDIT_WIDTH = NUMBER_EDIT_WIDTH / 2 + 8;

// The grid's rows of two labelled numbers, below the name and the class.
struct number_cell {
    const char* label;
    ItemField field;
    std::string item_form::*text;
};
const number_cell NUMBER_ROWS[][2] = {
    {{"Price:", ItemField::Price, &item_form::price}, {"Weight:", ItemField::Weight, &item_form::weight}},
    {{"Disturb:", ItemField::Disturb, &item_form::disturb}, {"MP:", ItemField::Mp, &item_form::mp}},
    {{"Defend:", ItemField::Defend, &item_form::defend}, {"Attack:", ItemField::Attack, &item_form::attack}},
};

const flag_box<item_form> FLAG_BOXES[] = {
    {IDC_ITEM_TWO_HANDED, "Two-handed item", &item_form::two_handed},
    {IDC_ITEM_SECONDARY, "Item can be used as a secondary weapon", &item_form::secondary},
    {IDC_ITEM_BURNABLE, "The item is burnable", &item_form::burnable},
    {IDC_ITEM_MAGICAL, "Magical item", &item_form::magical},
};

wxSpinButton* Add_Spin(wxWindow* parent, wxSizer* row, int id, const std::function<void(int)>& step) {
    auto* spin = new wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The spin keeps no value of its own: each press is one step.
    spin->SetRange(-1000, 1000);
    spin->Bind(wxEVT_SPIN_UP, [spin, step](wxSpinEvent&) {
        step(+1);
        spin->SetValue(0);
    });
    spin->Bind(wxEVT_SPIN_DOWN, [spin, step](wxSpinEvent&) {
        step(-1);
        spin->SetValue(0);
    });
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, DIALOG_GAP);
    return spin;
}

}  // namespace

CEditItemDlg::CEditItemDlg(wxWindow* parent, std::uint16_t type, std::int32_t instance)
    : wxDialog(parent, IDD_EDIT_ITEM, "Item type"), edit_(type, instance) {
    Build();
    Show_Class();
    Show_Size();
    if (edit_.Live()) name_->SetEditable(false);
    GetSizer()->SetSizeHints(this);
    Draw_Strip();
}

void CEditItemDlg::Build() {
    const item_form& f = edit_.Opening_Form();
    auto* left = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(4, DIALOG_GAP, DIALOG_GAP * 2);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    name_ = form_.Edit(this, IDC_ITEM_NAME, &item_form::name, -1);
    name_->SetMaxLength(ITEM_NAME_LENGTH);
    Add_Cell(grid, Label(this, "Name:"), name_);
    Add_Cell(grid, Label(this, "Recognize:"), form_.Number(this, ItemField::Recognize, &item_form::recognize));

    class_ = new wxChoice(this, IDC_ITEM_CLASS);
    for (const char* class_name : item_class_names) class_->Append(class_name);
    class_->SetSelection(f.item_class);
    Add_Cell(grid, Label(this, "Type:"), class_);
    extra_label_ = Label(this, "", IDC_ITEM_EXTRA_LABEL);
    extra_label_->SetMinSize(extra_label_->GetTextExtent(TEXT_MAX_DISTANCE));
    max_distance_ = form_.Number(this, ItemField::MaxDistance, &item_form::max_distance);
    Add_Cell(grid, extra_label_, max_distance_);

    for (const auto& row : NUMBER_ROWS)
        for (const number_cell& c : row) Add_Cell(grid, Label(this, c.label), form_.Number(this, c.field, c.text));

    auto* damage = new wxBoxSizer(wxHORIZONTAL);
    damage->Add(form_.Number(this, ItemField::DamageMin, &item_form::damage_min, DAMAGE_EDIT_WIDTH), 1);
    damage->Add(Label(this, " _ "), 0, wxALIGN_CENTER_VERTICAL);
    damage->Add(form_.Number(this, ItemField::DamageMax, &item_form::damage_max, DAMAGE_EDIT_WIDTH), 1);
    Add_Cell(grid, Label(this, "Damage:"), damage);
    palette_ = form_.Number(this, ItemField::Palette, &item_form::palette);
    Add_Cell(grid, Label(this, "Palette:"), palette_);
    left->Add(grid, 0, wxEXPAND | wxALL, DIALOG_GAP * 2);

    auto* picture_box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Picture");
    picture_box->Add(new wxStaticText(picture_box->GetStaticBox(), wxID_ANY, "num.:"), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, DIALOG_GAP);
    picture_ = form_.Number(picture_box->GetStaticBox(), ItemField::Picture, &item_form::picture);
    picture_box->Add(picture_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, DIALOG_GAP);
    picture_bar_ = new wxScrollBar(picture_box->GetStaticBox(), IDC_ITEM_PICTURE_SCROLL);
    picture_bar_->SetScrollbar(edit_.Picture(), 1, std::max(1, edit_.Frames()), PICTURE_PAGE);
    picture_box->Add(picture_bar_, 1, wxALIGN_CENTER_VERTICAL);
    left->Add(picture_box, 0, wxEXPAND | wxLEFT | wxRIGHT, DIALOG_GAP * 2);

    auto* size_row = new wxBoxSizer(wxHORIZONTAL);
    size_row->Add(new wxStaticText(this, wxID_ANY, "Size"), 0, wxALIGN_CENTER_VERTICAL);
    Add_Spin(this, size_row, IDC_ITEM_WIDTH_SPIN, [this](int step) {
        edit_.Spin_Width(step);
        Show_Size();
        Draw_Strip();
    });
    Add_Spin(this, size_row, IDC_ITEM_HEIGHT_SPIN, [this](int step) {
        edit_.Spin_Height(step);
        Show_Size();
        Draw_Strip();
    });
    size_ = new wxStaticText(this, wxID_ANY, "");
    size_row->Add(size_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, DIALOG_GAP * 2);
    left->Add(size_row, 0, wxALL, DIALOG_GAP * 2);

    Add_Flag_Boxes(this, left, form_, FLAG_BOXES);
    page_ = new CEditModPage(this, OBJ_ITEM, edit_.Type(), edit_.Instance());
    Lay_Out_Type_Editor(this, left, page_, [this] { On_OK(); });

    class_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Show_Class(); });
    picture_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        picture_bar_->SetThumbPosition(edit_.Picture_Typed(Text_Of(picture_)));
        Draw_Strip();
    });
    Bind_Scroll_Moves(picture_bar_, [this](wxScrollEvent& e) {
        const int picture = edit_.Picture_Scrolled(e.GetPosition());
        picture_->ChangeValue(wxString::Format("%d", picture));
        picture_bar_->SetThumbPosition(picture);
        Draw_Strip();
    });
}

item_form CEditItemDlg::Form() const {
    item_form f;
    form_.Read(f);
    f.item_class = class_->GetSelection();
    return f;
}

void CEditItemDlg::Show_Class() {
    const int item_class = class_->GetSelection();
    extra_label_->SetLabel(ItemTypeEdit::Extra_Label(item_class));
    max_distance_->Show(ItemTypeEdit::Max_Distance_Shown(item_class));
    Layout();
}

void CEditItemDlg::Show_Size() { size_->SetLabel(wxString::Format("%d x %d", edit_.Width(), edit_.Height())); }

void CEditItemDlg::Draw_Strip() { edit_.Draw_Picture_Strip(Text_Of(palette_)); }

void CEditItemDlg::On_OK() { Close_Or_Show_Fault(this, page_, edit_.OK(Form(), page_->Page(), page_->Entries())); }

void Run_Edit_Item_Dlg(std::uint16_t type, std::int32_t instance) {
    if (!Item_Type_Editable(type)) return;
    CEditItemDlg dialog(Wx_Game_Frame(Get_Main_Window()), type, instance);
    Run_Editor_Modal(dialog);
    dialog.Edit().Leave_Selection();
    Editor_Show_Selection_Preview();
}
