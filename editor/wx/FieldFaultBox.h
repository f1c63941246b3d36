// A value a dialog could not take: the standard message over the dialog,
// standing clear of the control the value came from, then the keyboard
// focus on that control. The dialog stays open.
#pragma once
// Before wx, whose TRUE and FALSE macros would spoil the platform's constants.
#include "editor/DialogEntries.h"
#include "editor/ModPage.h"

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <variant>

// wx has TRUE and FALSE as macros; the platform layer has them as constants.
#undef TRUE
#undef FALSE

#include "editor/wx/ControlIds.h"
#include "editor/wx/FieldControls.h"

// The box's title.
constexpr const char* FIELD_FAULT_CAPTION = "Orvex";

// The message over dialog, moved off entry (the control the value came
// from; nullptr when there is none) when it would hide it; then entry
// takes the focus, its text selected, when it shows.
void Show_Field_Fault(wxWindow* dialog, wxWindow* entry, const std::string& message);

// A fault of the modifier page, whose controls are within page.
void Show_Field_Fault(wxWindow* dialog, wxWindow* page, const mod_fault& fault);

// A type editor's fault: entry_of(field) is the control of one of its own
// fields; the page's are within page.
template <class Field, class EntryOf>
void Show_Field_Fault(wxWindow* dialog, wxWindow* page, const type_edit_fault<Field>& fault, const EntryOf& entry_of) {
    if (const auto* own = std::get_if<field_fault<Field>>(&fault))
        Show_Field_Fault(dialog, entry_of(own->field), own->message);
    else
        Show_Field_Fault(dialog, page, std::get<mod_fault>(fault));
}

// The end of a type editor's OK: the dialog closes with OK when the logic
// took everything, else the fault shows and the dialog stays open.
template <class Field, class EntryOf>
void Close_Or_Show_Fault(wxDialog* dialog, wxWindow* page, const std::optional<type_edit_fault<Field>>& fault,
                         const EntryOf& entry_of) {
    if (fault)
        Show_Field_Fault(dialog, page, *fault, entry_of);
    else
        dialog->EndModal(IDC_DIALOG_OK);
}
// The same where the dialog's own controls are found by their ids.
template <class Field>
void Close_Or_Show_Fault(wxDialog* dialog, wxWindow* page, const std::optional<type_edit_fault<Field>>& fault) {
    Close_Or_Show_Fault(dialog, page, fault,
                        [dialog](Field field) { return wxWindow::FindWindowById(Control_Of(field), dialog); });
}
