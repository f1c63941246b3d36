#include "editor/wx/FieldFaultBox.h"

// The generic box needs the declarations of the native one first.
#include <wx/msgdlg.h>

#include <wx/generic/msgdlgg.h>
#include <wx/textctrl.h>

void Show_Field_Fault(wxWindow* dialog, wxWindow* controls, int control, const std::string& message) {
    // wx's own box, a dialog like the editor's others.
    wxGenericMessageDialog box(dialog, wxString(message.c_str(), wxConvISO8859_1), FIELD_FAULT_CAPTION,
                               wxOK | wxICON_EXCLAMATION);
    box.ShowModal();
    wxWindow* entry = controls != nullptr ? wxWindow::FindWindowById(control, controls) : nullptr;
    if (entry == nullptr || !entry->IsShownOnScreen()) return;
    entry->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(entry)) text->SelectAll();
}
