#include "editor/wx/EditFixDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/sizer.h>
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
#include "editor/wx/SelectFixDlg.h"
#include "platform/Window.h"
#include "platform/wx/WxGameWindow.h"

namespace {

constexpr const char* BROWSE_FILTER = "Fixitem sprites (*.BMP;)|*.BMP;*.bmp|All files (*.*)|*.*";

wxButton* Button(wxWindow* parent, int id, const char* text) {
    return new wxButton(parent, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
}

// The plain number rows of the grid, below the picture and the type it
// turns into: a label, the edit and its unit.
struct number_row {
    const char* label;
    FixitemField field;
    std::string fixitem_form::*text;
    const char* unit;
};
const number_row NUMBER_ROWS[] = {
    {"MP:", FixitemField::Mp, &fixitem_form::mp, ""},
    {"Fieldfill:", FixitemField::Fill, &fixitem_form::fill, "%"},
    {"Height:", FixitemField::Height, &fixitem_form::height, ""},
    {"Defend:", FixitemField::Defend, &fixitem_form::defend, ""},
};

const flag_box<fixitem_form> FLAG_BOXES[] = {
    {IDC_FIX_GROUND, "Counts as ground", &fixitem_form::ground},
    {IDC_FIX_WATER, "Counts as water (put out fire)", &fixitem_form::water},
    {IDC_FIX_BURNABLE, "Object can burn", &fixitem_form::burnable},
    {IDC_FIX_ANIMATED, "The object is ciclyc-animated", &fixitem_form::animated},
};

}  // namespace

CEditFixDlg::CEditFixDlg(wxWindow* parent, std::uint16_t type, std::int32_t instance)
    : wxDialog(parent, IDD_EDIT_FIXITEM, "Fixitem type"), edit_(type, instance) {
    Build();
    // The type has no frame of its own; a placed fixitem keeps its name.
    if (edit_.Live())
        name_->SetEditable(false);
    else {
        frame_->SetEditable(false);
        hp_->SetEditable(false);
    }
    GetSizer()->SetSizeHints(this);
    Show_Amortized();
    Show_Picture();
    edit_.Show_Preview();
}

void CEditFixDlg::Build() {
    auto* left = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(2, DIALOG_GAP, DIALOG_GAP * 2);
    grid->AddGrowableCol(1);
    name_ = form_.Edit(this, IDC_FIX_NAME, &fixitem_form::name);
    name_->SetMaxLength(FIXITEM_NAME_LENGTH);
    Add_Cell(grid, Label(this, "Name:"), name_);
    frame_ = form_.Number(this, FixitemField::Frame, &fixitem_form::frame);
    frame_count_ = Label(this, "0", IDC_FIX_FRAME_COUNT);
    Add_Cell(grid, Label(this, "Frame:", IDC_FIX_FRAME_LABEL), Side_By_Side({frame_, Label(this, "/"), frame_count_}));

    file_name_ = new wxTextCtrl(this, IDC_FIX_FILE_NAME, "", wxDefaultPosition, wxSize(NUMBER_EDIT_WIDTH * 5 / 2, -1),
                                wxTE_READONLY);
    wxButton* browse = Button(this, IDC_FIX_BROWSE, "Browse");
    Add_Cell(grid, Label(this, "Filename:"), Side_By_Side({file_name_, browse}));
    amortized_ = new wxStaticText(this, IDC_FIX_AMORTIZED, "", wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    amortized_->SetMinSize(wxSize(NUMBER_EDIT_WIDTH * 2, -1));
    wxButton* clear = Button(this, IDC_FIX_CLEAR, "Clear");
    wxButton* set = Button(this, IDC_FIX_SET, "Set");
    Add_Cell(grid, Label(this, "Amortized:"), Side_By_Side({amortized_, clear, set}));

    for (const number_row& row : NUMBER_ROWS) {
        wxTextCtrl* edit = form_.Number(this, row.field, row.text);
        Add_Cell(grid, Label(this, row.label), Side_By_Side({edit, Label(this, row.unit)}), false);
    }
    hp_ = form_.Number(this, FixitemField::Hp, &fixitem_form::hp);
    Add_Cell(grid, Label(this, "HP:"),
             Side_By_Side({form_.Number(this, FixitemField::MaxHp, &fixitem_form::max_hp), Label(this, "/"), hp_}),
             false);
    left->Add(grid, 0, wxEXPAND | wxALL, DIALOG_GAP * 2);
    Add_Flag_Boxes(this, left, form_, FLAG_BOXES);
    page_ = new CEditModPage(this, OBJ_FIXITEM, edit_.Type(), edit_.Instance());
    Lay_Out_Type_Editor(this, left, page_, [this] { On_OK(); });

    frame_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (edit_.Live()) edit_.Frame_Typed(Text_Of(frame_));
    });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { On_Browse(); });
    clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        edit_.Clear_Amortized();
        Show_Amortized();
    });
    set->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { On_Set(); });
}

fixitem_form CEditFixDlg::Form() const {
    fixitem_form f;
    form_.Read(f);
    return f;
}

void CEditFixDlg::Show_Picture() {
    file_name_->ChangeValue(Latin1_Text(edit_.File_Name_Text()));
    frame_count_->SetLabel(wxString::Format("%d", edit_.Frame_Count()));
    Layout();
}

void CEditFixDlg::Show_Amortized() { amortized_->SetLabel(Latin1_Text(edit_.Amortized_Text())); }

void CEditFixDlg::On_Browse() {
    const wxString folder = FixitemTypeEdit::Art_Folder().string();
    wxFileDialog choose(this, FIXITEM_ART_FOLDER, folder, "", BROWSE_FILTER, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (choose.ShowModal() != wxID_OK) return;
    if (edit_.Browsed(std::filesystem::path(choose.GetPath().ToStdString()))) Show_Picture();
}

void CEditFixDlg::On_Set() {
    if (const std::optional<editor_selection_ref> picked = Run_Select_Fix_Dlg(this)) {
        edit_.Set_Amortized(*picked);
        Show_Amortized();
    }
    // The selection's tree showed its own preview.
    edit_.Show_Preview();
}

void CEditFixDlg::On_OK() { Close_Or_Show_Fault(this, page_, edit_.OK(Form(), page_->Page(), page_->Entries())); }

void Run_Edit_Fix_Dlg(std::uint16_t type, std::int32_t instance) {
    if (!Fixitem_Type_Editable(type, instance)) return;
    CEditFixDlg dialog(Wx_Game_Frame(Get_Main_Window()), type, instance);
    Run_Editor_Modal(dialog);
    dialog.Edit().Leave_Selection();
    Editor_Show_Selection_Preview();
}
