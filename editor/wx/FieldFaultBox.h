// A value a dialog could not take: the standard message over the dialog,
// then the keyboard focus on the control the value came from. The dialog
// stays open.
#pragma once
#include <string>
#include <variant>

#include "editor/DialogEntries.h"
#include "editor/ModPage.h"
#include "editor/wx/FieldControls.h"

class wxWindow;

// The box's title.
constexpr const char* FIELD_FAULT_CAPTION = "Orvex";

// The message over dialog; then the control of that id within controls
// (the part of the dialog that holds it) takes the focus, its text
// selected, when it shows.
void Show_Field_Fault(wxWindow* dialog, wxWindow* controls, int control, const std::string& message);

template <class Field>
void Show_Field_Fault(wxWindow* dialog, wxWindow* controls, const field_fault<Field>& fault) {
    Show_Field_Fault(dialog, controls, Control_Of(fault.field), fault.message);
}

// A type editor's fault: of its own fields, whose controls are within form,
// or of its modifier page's.
template <class Field>
void Show_Field_Fault(wxWindow* dialog, wxWindow* form, wxWindow* page, const type_edit_fault<Field>& fault) {
    if (const auto* own = std::get_if<field_fault<Field>>(&fault))
        Show_Field_Fault(dialog, form, *own);
    else
        Show_Field_Fault(dialog, page, std::get<mod_fault>(fault));
}
