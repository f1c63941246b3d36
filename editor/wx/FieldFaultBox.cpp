#include "editor/wx/FieldFaultBox.h"

// The generic box needs the declarations of the native one first.
#include <wx/msgdlg.h>

#include <wx/generic/msgdlgg.h>
#include <wx/textctrl.h>

#include "editor/wx/FieldControls.h"
#include "editor/wx/OnScreen.h"

namespace {

// Between the box and the entry it names.
constexpr int ENTRY_MARGIN = 8;

// Where a box of that rectangle (centred over the dialog) stands without
// hiding entry: where it is when the entry shows beside it, else right
// below the entry, above it, right or left of it, whichever is first clear
// of it once kept on screen.
wxPoint Clear_Of(const wxRect& box, const wxRect& entry, const wxRect& screen) {
    if (!box.Intersects(entry)) return box.GetPosition();
    const wxPoint beside[] = {
        {entry.x, entry.GetBottom() + 1 + ENTRY_MARGIN},
        {entry.x, entry.y - ENTRY_MARGIN - box.height},
        {entry.GetRight() + 1 + ENTRY_MARGIN, entry.y},
        {entry.x - ENTRY_MARGIN - box.width, entry.y},
    };
    for (const wxPoint& at : beside) {
        const wxRect moved(Kept_On(screen, wxRect(at, box.GetSize())), box.GetSize());
        if (!moved.Intersects(entry)) return moved.GetPosition();
    }
    return box.GetPosition();
}

}  // namespace

void Show_Field_Fault(wxWindow* dialog, wxWindow* entry, const std::string& message) {
    if (entry != nullptr && !entry->IsShownOnScreen()) entry = nullptr;
    // wx's own box, a dialog like the editor's others, over the dialog but
    // never over the entry it names.
    wxGenericMessageDialog box(dialog, wxString(message.c_str(), wxConvISO8859_1), FIELD_FAULT_CAPTION,
                               wxOK | wxICON_EXCLAMATION);
    if (entry != nullptr)
        box.Bind(wxEVT_INIT_DIALOG, [&box, entry](wxInitDialogEvent& e) {
            box.Move(Clear_Of(box.GetScreenRect(), entry->GetScreenRect(), Screen_Of(entry)));
            e.Skip();
        });
    box.ShowModal();
    if (entry == nullptr) return;
    entry->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(entry)) text->SelectAll();
}

void Show_Field_Fault(wxWindow* dialog, wxWindow* page, const mod_fault& fault) {
    Show_Field_Fault(dialog, page != nullptr ? wxWindow::FindWindowById(Control_Of(fault.field), page) : nullptr,
                     fault.message);
}
