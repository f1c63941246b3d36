// Pieces the type editors' dialogs are built from: an edit's text in the
// records' character set, the cells of a form's grid (a label, then its
// controls side by side), the edits and check boxes of a form, the row of
// OK and Cancel, and the frame of a type editor around its form.
#pragma once
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "editor/wx/ControlIds.h"
#include "editor/wx/FieldControls.h"
#include "editor/wx/Latin1Text.h"

inline std::string Text_Of(const wxTextCtrl* text) { return Latin1_String(text->GetValue()); }

// Width of an edit that takes a number.
constexpr int NUMBER_EDIT_WIDTH = 72;
constexpr int DIALOG_GAP = 4;

// A text of the dialog: a label, or a "/" between two edits.
inline wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, text);
}

// Controls side by side, each centred on the row's middle line.
inline wxBoxSizer* Side_By_Side(const std::vector<wxWindow*>& windows) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w : windows) row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, DIALOG_GAP);
    return row;
}

// A label (nullptr: an empty cell) and what stands beside it (a control or
// a sizer of controls) as the next two cells of grid; the second cell
// fills its column's width when fill is set.
template <class Cell>
void Add_Cell(wxSizer* grid, wxWindow* label, Cell* cell, bool fill = true) {
    if (label != nullptr)
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    else
        grid->AddSpacer(0);
    grid->Add(cell, 0, fill ? static_cast<int>(wxEXPAND) : static_cast<int>(wxALIGN_CENTER_VERTICAL));
}

// The edits and check boxes of a dialog whose form (the values its logic
// takes) keeps each entry's text or flag in a member: each control is made
// with its id and the opening form's value, and the values are read back
// into a form.
template <class Form>
class FormControls {
  public:
    explicit FormControls(const Form& opening) : opening_(opening) {}

    wxTextCtrl* Edit(wxWindow* parent, int control, std::string Form::*text, int width = NUMBER_EDIT_WIDTH) {
        auto* edit = new wxTextCtrl(parent, control, Latin1_Text(opening_.*text), wxDefaultPosition, wxSize(width, -1));
        texts_.emplace_back(text, edit);
        return edit;
    }
    // The edit of a field of the editor's logic.
    template <class Field>
    wxTextCtrl* Number(wxWindow* parent, Field field, std::string Form::*text, int width = NUMBER_EDIT_WIDTH) {
        return Edit(parent, Control_Of(field), text, width);
    }
    wxCheckBox* Flag(wxWindow* parent, int control, const char* label, bool Form::*flag) {
        auto* box = new wxCheckBox(parent, control, label);
        box->SetValue(opening_.*flag);
        flags_.emplace_back(flag, box);
        return box;
    }
    void Read(Form& form) const {
        for (const auto& [text, edit] : texts_) form.*text = Text_Of(edit);
        for (const auto& [flag, box] : flags_) form.*flag = box->GetValue();
    }

  private:
    const Form& opening_;
    std::vector<std::pair<std::string Form::*, wxTextCtrl*>> texts_;
    std::vector<std::pair<bool Form::*, wxCheckBox*>> flags_;
};

// A check box of a form's flag.
template <class Form>
struct flag_box {
    int control;
    const char* label;
    bool Form::*flag;
};
// The boxes one below the other in column.
template <class Form, std::size_t N>
void Add_Flag_Boxes(wxWindow* parent, wxSizer* column, FormControls<Form>& controls, const flag_box<Form> (&boxes)[N]) {
    for (const flag_box<Form>& b : boxes)
        column->Add(controls.Flag(parent, b.control, b.label, b.flag), 0, wxLEFT | wxRIGHT | wxBOTTOM, DIALOG_GAP * 2);
}

// Binds every move of a scroll bar (a line or a page either way, a drag,
// home, end) to handler.
template <class Handler>
void Bind_Scroll_Moves(wxScrollBar* bar, const Handler& handler) {
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK})
        bar->Bind(type, handler);
}

// The closing row of a dialog: OK, the default button, then Cancel.
struct ok_cancel_row {
    wxBoxSizer* row;
    wxButton* ok;
    wxButton* cancel;
};
inline ok_cancel_row Ok_Cancel_Row(wxWindow* parent) {
    ok_cancel_row r{new wxBoxSizer(wxHORIZONTAL), new wxButton(parent, IDC_DIALOG_OK, "OK"),
                    new wxButton(parent, IDC_DIALOG_CANCEL, "Cancel")};
    r.ok->SetDefault();
    r.row->Add(r.ok, 0, wxRIGHT, DIALOG_GAP * 2);
    r.row->Add(r.cancel);
    return r;
}

// Lays a type editor out: the column of its form beside its modifier page,
// OK and Cancel below at the right. OK runs on_ok; Cancel and Esc close
// the dialog.
template <class OnOk>
void Lay_Out_Type_Editor(wxDialog* dialog, wxSizer* form, wxWindow* page, const OnOk& on_ok) {
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(form, 0, wxEXPAND);
    body->Add(page, 1, wxEXPAND | wxALL, DIALOG_GAP * 2);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    const ok_cancel_row buttons = Ok_Cancel_Row(dialog);
    top->Add(buttons.row, 0, wxALIGN_RIGHT | wxALL, DIALOG_GAP * 2);
    dialog->SetSizer(top);
    dialog->SetEscapeId(IDC_DIALOG_CANCEL);
    dialog->SetAffirmativeId(IDC_DIALOG_OK);
    buttons.ok->Bind(wxEVT_BUTTON, [on_ok](wxCommandEvent&) { on_ok(); });
    buttons.cancel->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { dialog->EndModal(IDC_DIALOG_CANCEL); });
}
